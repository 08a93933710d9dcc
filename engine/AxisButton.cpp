#include "engine/AxisButton.h"

#include "engine/Engine.h"
#include "engine/InputState.h"

namespace sw {

std::string AxisButton::SourceName() const {
  return "AxisButton#" + std::to_string(Slot()) + "." + std::to_string(Generation());
}

void AxisButton::Press() {
  if (mHeld) return;
  mHeld = true;
  mHeldAxis = axis;
  CurrentEngine().Driver().SetAxisSource(mHeldAxis, SourceName(), value);
}

void AxisButton::Release() {
  if (!mHeld) return;
  mHeld = false;
  CurrentEngine().Driver().SetAxisSource(mHeldAxis, SourceName(), 0);
}

AxisButton::~AxisButton() {
  // A button removed while held (its scene unloaded) must not leave its axis held.
  try {
    Release();
  } catch (...) {
  }
}

void AxisButton::Reflect(Reflector& r) {
  r.Field("axis", axis);
  r.Field("value", value);
  r.Op("Press", [this] { Press(); });
  r.Op("Release", [this] { Release(); });
}

}  // namespace sw
