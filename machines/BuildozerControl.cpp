/*
 * Steps the blade's local rotation by a fixed Euler amount per physics step, with the slider's
 * side of 0.5 choosing the direction.
 */
#include "machines/BuildozerControl.h"

namespace sw {

void BuildozerControl::OnPhysicsStep() {
  const float v = controlSlider->Value();
  if (v < 0.5f) {
    angle = WrapAngle(hand->LocalEulerAngles().x);
    // The limit is tested before the step: with maxHand 30 and a 1-degree x step, 29.5 still
    // moves, to 30.5.
    if (angle < maxHand) hand->SetLocalEulerAngles(hand->LocalEulerAngles() + value);
  } else if (v > 0.5f) {
    angle = WrapAngle(hand->LocalEulerAngles().x);
    if (angle > minHand) hand->SetLocalEulerAngles(hand->LocalEulerAngles() - value);
  }
}

void BuildozerControl::ResetSlider() { controlSlider->SetValue(0.5f); }

void BuildozerControl::Reflect(Reflector& r) {
  r.Field("hand", hand);
  r.Field("minHand", minHand);
  r.Field("maxHand", maxHand);
  r.Field("StateHand", StateHand);
  r.Field("value", value);
  r.Field("controlSlider", controlSlider);
  r.Op("ResetSlider", [this] { ResetSlider(); });
}

}  // namespace sw
