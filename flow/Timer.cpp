#include "flow/Timer.h"

#include "flow/GameManager.h"
#include "host/Host.h"

#include <cmath>
#include <cstdio>

namespace sw {

std::string FormatCountdown(float seconds) {
  const double minutes = std::floor(seconds / 60.0f);
  const double secs = std::floor(std::fmod(seconds, 60.0f));
  const double hundredths = std::floor(std::fmod(seconds * 100.0f, 100.0f));
  char text[64];
  std::snprintf(text, sizeof text, "%02.0f:%02.0f:%03.0f", minutes, secs, hundredths);
  return text;
}

void Timer::Reflect(Reflector& r) {
  r.Field("timerText", timerText);
  r.Field("time", time);
  r.Field("isGameOver", isGameOver);
  r.Op("StartCoundownTimer", [this] { StartCoundownTimer(); });
  r.Op("UpdateTimer", [this] { UpdateTimer(); });
}

void Timer::OnStart() {
  isGameOver = false;
  StartCoundownTimer();
}

void Timer::StartCoundownTimer() {
  if (!timerText) return;
  timerText->text = "20:00:000";
  InvokeRepeating("UpdateTimer", 0, 0.01667f, [this] { UpdateTimer(); });
}

void Timer::UpdateTimer() {
  if (!timerText || isGameOver) return;
  time -= host().DeltaTime();
  if (time > 0) timerText->text = FormatCountdown(time);
  if (time <= 0) {
    isGameOver = true;
    StartRoutine("delayGameOver", delayGameOver());
  }
}

Routine Timer::delayGameOver() {
  co_await Wait(2);
  GameManager::Instance->GameOver();
}

}  // namespace sw
