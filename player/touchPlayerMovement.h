#pragma once
// Walks the worker to the tapped points; each arrival fills the progress bar by
// counttouch / total_Touch, and a full bar completes the level.

#include "host/Object.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace sw {

class touchPlayerMovement : public Script {
 public:
  float total_Touch = 0.0f;  // arrivals that fill the bar
  float counttouch = 0.0f;   // amount added per arrival; 1 from the first frame on
  Ref<Image> fillBar;        // its fill fraction is the progress itself
  Ref<SceneObject> ImageMessage;
  Ref<SceneObject> ImageDialog;
  bool GameComplete = false;

  static constexpr float kWalkSpeed = 1.2f;  // units per second

  void OnStart() override;
  // Every frame: walk toward the picker's target and count an arrival.
  void OnFrame() override;

  // Shows the message, fades and completes the level.
  Routine delayGameComplete();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
