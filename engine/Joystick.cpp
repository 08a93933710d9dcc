#include "engine/Joystick.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/InputState.h"

namespace sw {

std::string Joystick::SourceName() const {
  return "Joystick#" + std::to_string(Slot()) + "." + std::to_string(Generation());
}

void Joystick::Feed(Vec2 axes) {
  InputState& input = CurrentEngine().Driver();
  if (!mHeldX.empty()) input.SetAxisSource(mHeldX, SourceName(), axes.x);
  if (!mHeldY.empty()) input.SetAxisSource(mHeldY, SourceName(), axes.y);
}

void Joystick::Drag(Vec2 offset) {
  const float length = glm::length(offset);
  mKnob = length > 1.0f ? offset / length : offset;
  if (mHeldX.empty() && mHeldY.empty()) {
    mHeldX = horizontalAxis;
    mHeldY = verticalAxis;
  }
  // Past the dead zone the reading rises from 0 to 1 at the rim, in the knob's direction.
  const float reach = glm::length(mKnob);
  Vec2 axes{0.0f};
  if (reach > deadZone && deadZone < 1.0f)
    axes = mKnob / reach * ((reach - deadZone) / (1.0f - deadZone));
  Feed(axes);
}

void Joystick::Release() {
  mKnob = Vec2(0.0f);
  Feed(Vec2(0.0f));
  mHeldX.clear();
  mHeldY.clear();
}

Joystick::~Joystick() {
  // A stick removed while held (its scene unloaded) must not leave its axes held.
  try {
    Release();
  } catch (...) {
  }
}

void Joystick::Reflect(Reflector& r) {
  r.Field("horizontalAxis", horizontalAxis);
  r.Field("verticalAxis", verticalAxis);
  r.Field("deadZone", deadZone);
}

}  // namespace sw
