/*
 * Adds up two stores per axis, the driver's own value and the contributions by source name, and
 * holds a queued tap back until the next BeginFrame.
 */
#include "engine/InputState.h"

#include "engine/InputObserver.h"

#include <algorithm>

namespace sw {

float InputState::GetAxis(std::string_view name) const {
  float value = 0;
  if (auto it = mAxes.find(name); it != mAxes.end()) value += it->second;
  if (auto it = mSources.find(name); it != mSources.end())
    for (const auto& [source, v] : it->second) value += v;
  // The sum is clamped again, so an axis held at 1 with sources of -1 and 0.5 reads 0.5, and two
  // sources of 1 read 1.
  return std::clamp(value, -1.0f, 1.0f);
}

void InputState::SetAxis(const std::string& name, float value) {
  const float held = std::clamp(value, -1.0f, 1.0f);
  mAxes[name] = held;
  if (mObserver) mObserver->AxisSet(name, held);
}

void InputState::SetAxisSource(const std::string& name, const std::string& source, float value) {
  if (value == 0)
    mSources[name].erase(source);
  else
    mSources[name][source] = std::clamp(value, -1.0f, 1.0f);
}

void InputState::ClearAxes() {
  mAxes.clear();
  mSources.clear();
}

void InputState::QueuePointerDown(Vec2 pixel) {
  mPointer = pixel;
  mDownQueued = true;
  if (mObserver) mObserver->ScreenTapped(pixel);
}

void InputState::BeginFrame() {
  mDownThisFrame = mDownQueued;
  mDownQueued = false;
}

}  // namespace sw
