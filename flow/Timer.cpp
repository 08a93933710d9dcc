#include "flow/Timer.h"

#include "flow/GameManager.h"
#include "host/Host.h"

#include <charconv>
#include <cmath>

namespace sw {

namespace {

// Appends `value` with at least `width` digits, zero-padded.
void AppendPadded(std::string& out, long long value, size_t width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const size_t length = static_cast<size_t>(end - digits);
  if (length < width) out.append(width - length, '0');
  out.append(digits, length);
}

}  // namespace

std::string FormatCountdown(float seconds) {
  const auto minutes = static_cast<long long>(std::floor(seconds / 60.0f));
  const auto secs = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
  const auto hundredths = static_cast<long long>(std::floor(std::fmod(seconds * 100.0f, 100.0f)));
  std::string text;
  text.reserve(12);
  AppendPadded(text, minutes, 2);
  text += ':';
  AppendPadded(text, secs, 2);
  text += ':';
  AppendPadded(text, hundredths, 3);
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
  // The frame that starts the countdown counts in full, as the first step's frame does.
  mCountedUntil = host().Time() - host().DeltaTime();
  InvokeRepeating("UpdateTimer", 0, 0.01667f, [this] { UpdateTimer(); });
}

void Timer::UpdateTimer() {
  if (!timerText || isGameOver) return;
  // A repeating call runs at most once a frame, so short frames can pass between two steps.
  const double now = host().Time();
  time -= static_cast<float>(now - mCountedUntil);
  mCountedUntil = now;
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
