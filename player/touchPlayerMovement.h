#pragma once
// Walks the worker to the tapped points. Arrivals are counted as a whole number; the progress bar
// shows arrivals / total_Touch, and the arrival that brings the count to total_Touch completes
// the level.

#include "host/Object.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace sw {

class touchScript;

class touchPlayerMovement : public Script {
 public:
  float total_Touch = 0.0f;  // arrivals that fill the bar; below 1 counts as 1
  float counttouch = 0.0f;   // set to 1 before the first frame; each arrival counts one
  int arrivals = 0;          // arrivals counted since the first frame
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

 private:
  // Counts one arrival, shows it on the bar and completes the level on the last one.
  void CountArrival(touchScript& picker);
};

}  // namespace sw
