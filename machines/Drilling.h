#pragma once
// Swaps the bulldozer's drill between its resting and its turning rod.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class Drilling : public Script {
 public:
  Ref<SceneObject> staticRod;  // the drill rod at rest
  Ref<SceneObject> DrilRod;    // the turning drill rod

  // Shows the turning rod in place of the resting one.
  void Startdrilling();
  // Shows the resting rod again.
  void stopDrilling();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
