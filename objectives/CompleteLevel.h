#pragma once
// End zone of a driving mission: the vehicle entering it fades the screen, stops the concrete
// stream and completes the level.

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class CompleteLevel : public Script {
 public:
  Ref<SceneObject> concreteParticles;

  void OnTriggerEnter(Collider& other) override;
  Routine delayLevelComplete();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
