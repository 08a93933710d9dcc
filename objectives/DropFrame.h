#pragma once
// The frame drop zone: the first loaded tool (tag "Hand") to touch it puts the frames in place
// (the frame on the tool, its child 1, hides) and the level completes under a screen fade.

#include "host/Object.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class DropFrame : public Script {
 public:
  Ref<SceneObject> blinkerObject;  // the blinking frame outline; switched off on drop
  Ref<SceneObject> ActualFrames;   // the frames in their final place; shown on drop

 private:
  bool isComplete = false;  // the drop has been accepted

 public:
  void OnStart() override { isComplete = false; }
  void OnTriggerEnter(Collider& other) override;
  // Marks the drop accepted at once, waits 2 s, then requests the level's completion.
  Routine delayInLevelComplete();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
