#pragma once
// A hold-to-move panel button that drives a named virtual axis: while it is held the axis reads
// `value` (contributions of several held buttons add up, as the input's sources do). It is
// pressed and released through the pointer-down and pointer-up bindings of its object
// (PointerEvents calling its operations "Press" and "Release").

#include "host/Component.h"

#include <string>

namespace sw {

class AxisButton final : public Component {
 public:
  AxisButton() : Component(ComponentKind::Ui) {}
  ~AxisButton() override;

  std::string axis;  // the virtual axis this button drives
  float value = 1;   // the axis value while held, -1..1

  // Starts holding the axis at `value`; a second press changes nothing.
  void Press();
  // Lets the axis go.
  void Release();
  bool Held() const { return mHeld; }

  void Reflect(Reflector& r) override;

 private:
  std::string SourceName() const;

  bool mHeld = false;
  std::string mHeldAxis;  // the axis held, in case `axis` is changed while held
};

}  // namespace sw
