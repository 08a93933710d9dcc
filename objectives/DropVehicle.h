#pragma once
// Delivery zone of the pour-on-demand mission: parks and locks the mixer truck on the zone,
// then shows the side camera and the pouring controls; the pour button runs MixtureFunction.

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace sw {

class DropVehicle : public Script {
 public:
  Ref<SceneObject> CarControls;        // authored; not read
  Ref<SceneObject> MixerControls;      // the pouring panel, shown after parking
  Ref<SceneObject> SideCamera;         // shown after parking
  Ref<SceneObject> RigCamera;          // the driving camera rig, hidden after parking
  Ref<SceneObject> ConcreteParticles;  // the concrete stream
  Ref<SceneObject> FillImageParent;    // the panel of FillImage, shown after parking
  Ref<SceneObject> Concrete;           // the poured concrete, raised during the pour
  Ref<Image> FillImage;

  void OnStart() override;
  // While the stream pours, the bar fills over the pour's 2 s, up to the final fade.
  void OnFrame() override;
  // The truck ("Player" collider, its root two levels up) is parked and locked on the zone.
  void OnTriggerEnter(Collider& other) override;
  // Pour button: starts the stream and the pour sequence (no guard).
  void MixtureFunction();
  Routine delayInPositioning();
  Routine DelayInMixtureParticle();
  Routine delayInGameComplete();

  void Reflect(Reflector& r) override;

 private:
  bool stopfilling = false;
  bool pouring = false;  // the pour button was pressed
};

}  // namespace sw
