#pragma once
// Spins its object about its local z axis at a speed per second of scaled time.

#include "host/Script.h"

namespace sw {

class ObjectRotator : public Script {
 public:
  float RotationSpeedY = 0;  // degrees per second, about local z despite the name

  // Every frame: RotationSpeedY x the scaled frame time; still while paused.
  void OnFrame() override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
