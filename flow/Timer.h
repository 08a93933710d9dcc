#pragma once
// The level's countdown: shows the remaining time as "MM:SS:HHH" and ends the level in failure
// 2 s after it runs out. It counts scaled time, so it stands still while the game is paused.

#include "host/Object.h"
#include "host/Routine.h"
#include "host/Script.h"
#include "host/Ui.h"

#include <string>

namespace sw {

class Timer : public Script {
 public:
  // Label of the remaining time; without it the timer does nothing.
  Ref<Text> timerText;
  // Remaining seconds.
  float time = 200;
  bool isGameOver = false;

  // Shows "20:00:000" and schedules UpdateTimer at once and then every 0.01667 s.
  void StartCoundownTimer();
  // One countdown step by the scaled time since the previous step (since the start of the frame
  // that started the countdown, for the first), so frames shorter than the repeat interval lose
  // no time.
  void UpdateTimer();

  void Reflect(Reflector& r) override;
  void OnStart() override;

 private:
  Routine delayGameOver();

  double mCountedUntil = 0;  // scaled game time up to which the countdown has been counted
};

// The label text of `seconds` left: minutes and seconds with two digits, hundredths with three
// ("01:15:025" for 75.25).
std::string FormatCountdown(float seconds);

}  // namespace sw
