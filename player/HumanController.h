#pragma once
// Walks and turns the worker with the on-screen joystick.

#include "host/Script.h"

namespace sw {

class HumanController : public Script {
 public:
  float moveSpeed = 0.0f;       // world units per second
  float rotateSpeed = 0.0f;     // degrees per second
  bool ActivatePlayer = false;  // input switch; while off the worker stands

  // Every frame: read "Vertical" and "Horizontal"; any deflection moves at full speed.
  void OnFrame() override;

  // Sets the animator's "isWalk" to `walk` and "isStand" to its opposite.
  void isWalk(bool walk);

  void Reflect(Reflector& r) override;
};

}  // namespace sw
