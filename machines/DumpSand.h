#pragma once
// The dump place: a loaded bucket entering it pours out for 3 s, the progress bar fills and the
// level completes under a screen fade.

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace sw {

class DumpSand : public Script {
 private:
  Ref<SceneObject> sandDustParticles;  // the pouring dust of the bucket that entered last

 public:
  Ref<Image> fillImage;       // the mission's progress bar; its parent object is the bar's panel
  float totalDropPoints = 0;  // reset before the first frame; nothing depends on it
  float count = 0;            // reset before the first frame; nothing depends on it

  // Shows the bar's panel and empties the bar.
  void OnStart() override;
  // A bucket (tag "Hand") carrying a load starts pouring.
  void OnTriggerEnter(Collider& other) override;
  // After 3 s: stops the dust, fills the bar, empties the bucket, completes when the bar is full.
  Routine delayInControls(Ref<Collider> collider);
  // Screen fade, then LevelComplete 2 s later.
  Routine delayGameComplete();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
