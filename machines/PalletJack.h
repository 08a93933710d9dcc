#pragma once
// Raises and lowers the fork lifter's carriage from the hold-to-move buttons and the
// "PalletHand" axis.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class PalletJack : public Script {
 public:
  Ref<SceneObject> lifter;  // the carriage
  float moveSpeed = 2;      // units per second, buttons and axis alike

 private:
  bool moveUp = false;    // the up button is held
  bool moveDown = false;  // the down button is held

 public:
  int StateHand = 0;               // "PalletHand" this step, truncated: -1, 0 or +1
  float minHand = 0, maxHand = 0;  // local height limits of the carriage for the axis

 private:
  float angle = 0;  // not used by the carriage update

 public:
  // Every physics step: buttons first (fixed travel), then the axis (authored travel).
  void OnPhysicsStep() override;
  // Bound to the pointer-down and pointer-up events of the up and down buttons.
  void UpPointerDown() { moveUp = true; }
  void UpPointerUp() { moveUp = false; }
  void DownPointerDown() { moveDown = true; }
  void DownPointerUp() { moveDown = false; }

  void Reflect(Reflector& r) override;

 private:
  // Moves the carriage along its own up axis by `sign` x moveSpeed x the step time.
  void Move(float sign);
};

}  // namespace sw
