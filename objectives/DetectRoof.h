#pragma once
// The drop zone of a hooked roof (tag "Connect"): the hanging roof goes, the blinking outline's
// mesh hides, and the level completes under a screen fade.

#include "host/Object.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class DetectRoof : public Script {
 public:
  Ref<SceneObject> RoofBlinker;  // the blinking roof outline; its mesh renderer hides on drop
  // Wired by the level's content; the drop reads none of them.
  Ref<SceneObject> rigCamera;
  Ref<SceneObject> Controls;
  Ref<SceneObject> Level10;
  Ref<SceneObject> CutSceneCam;
  Ref<SceneObject> TimerImage;
  Ref<SceneObject> Crane;
  Ref<SceneObject> CraneControls;
  Ref<SceneObject> Civilians;

  void OnTriggerEnter(Collider& other) override;
  // Waits 2 s, then requests the level's completion.
  Routine delayGameComplete();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
