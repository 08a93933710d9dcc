#pragma once
// Delivery zone of the pour-while-driving mission: holds the mixer truck for 2 s under a fade,
// places it on the zone and releases it drivable with the stream running and the fill bar shown.

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class DropVehiclel8 : public Script {
 public:
  Ref<SceneObject> Forward;            // forward button, hidden after parking
  Ref<SceneObject> BreakButton;        // brake button, hidden after parking
  Ref<SceneObject> ConcreteParticles;  // the concrete stream, started after parking
  Ref<SceneObject> SimpleCamera;       // fixed camera, shown after parking
  Ref<SceneObject> RigCamera;          // the driving camera rig, hidden after parking
  Ref<SceneObject> MixtureExtension;   // the mixer's extension piece, shown after parking
  Ref<SceneObject> fillImage;          // fill-bar panel; child 0 carries the progress image

  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
  Routine delayPositioning(Ref<Collider> other);

  void Reflect(Reflector& r) override;
};

}  // namespace sw
