#pragma once
// Spins its object by a fixed step every frame, whatever the frame time or time scale.

#include "host/Script.h"

namespace sw {

class WheelMover : public Script {
 public:
  float turnSpeed = 10;  // degrees per frame
  bool X = false;        // turn about the local x axis
  bool Y = false;        // turn about the local y axis
  bool Z = false;        // turn about the local z axis
  float direction = 1;   // sign and scale of the turn

  // Every frame: about x, then y, then z, by direction x turnSpeed degrees each.
  void OnFrame() override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
