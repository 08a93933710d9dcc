#pragma once
// An on-screen thumb stick: dragging its knob drives two virtual axes (by default the worker's
// "Horizontal" and "Vertical"), each -1..1, with a small dead zone; letting go returns both to 0.
// The window feeds it the knob's offset from the centre; contributions add up with the other
// sources of the same axes (keys, hold-to-move buttons).

#include <string>

#include "host/Component.h"
#include "host/Math.h"

namespace sw {

class Joystick final : public Component {
 public:
  Joystick() : Component(ComponentKind::Ui) {}
  ~Joystick() override;

  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float deadZone = 0.1f;  // fraction of the radius that reads 0

  // Holds the knob at `offset` (fractions of the radius, +x right, +y up); kept within the
  // unit circle.
  void Drag(Vec2 offset);
  void Release();
  // The knob's offset as last dragged, within the unit circle (0 when released).
  Vec2 Knob() const { return mKnob; }

  void Reflect(Reflector& r) override;

 private:
  std::string SourceName() const;
  void Feed(Vec2 axes);

  Vec2 mKnob{0.0f};
  std::string mHeldX, mHeldY;  // the axes fed, in case the names change while held
};

}  // namespace sw
