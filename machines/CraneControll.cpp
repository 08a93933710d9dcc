/*
 * Polls two sliders every frame and moves the crane's parts at constant speed; a slider's distance
 * from 0.5 sets only the direction. Extension is bounded by local z limits, while turning has
 * none.
 */
#include "machines/CraneControll.h"

#include "host/Host.h"

namespace sw {

namespace {
// The extending part travels between these local z values, one frame's step past either end.
constexpr float kExtendTop = 55;
// Lies above kExtendTop so that an overshoot can be undone: at speed 5 and a 0.02 s frame, z 55
// extends to 55.1, which retraction still accepts.
constexpr float kRetractTop = 56;
constexpr float kRetractBottom = 3;
}  // namespace

void CraneControll::OnFrame() {
  const float dt = host().SmoothDeltaTime();

  if (extendSlider->Value() > 0.5f) {
    Vec3 p = extenderArm->LocalPosition();
    if (p.z <= kExtendTop) extenderArm->SetLocalPosition({p.x, p.y, p.z + speedMove * dt});
  }
  if (extendSlider->Value() < 0.5f) {
    Vec3 p = extenderArm->LocalPosition();
    if (p.z >= kRetractBottom && p.z <= kRetractTop)
      extenderArm->SetLocalPosition({p.x, p.y, p.z - speedMove * dt});
  }
  if (rotateSlider->Value() > 0.5f) {
    Vec3 e = rotateArm->LocalEulerAngles();
    rotateArm->SetLocalEulerAngles({e.x, e.y - speedRote * dt, e.z});
  }
  if (rotateSlider->Value() < 0.5f) {
    Vec3 e = rotateArm->LocalEulerAngles();
    rotateArm->SetLocalEulerAngles({e.x, e.y + speedRote * dt, e.z});
  }
}

void CraneControll::Reset() {
  rotateSlider->SetValue(0.5f);
  extendSlider->SetValue(0.5f);
}

void CraneControll::Reflect(Reflector& r) {
  r.Field("rotateArm", rotateArm);
  r.Field("extenderArm", extenderArm);
  r.Field("speedRote", speedRote);
  r.Field("speedMove", speedMove);
  r.Field("rotateSlider", rotateSlider);
  r.Field("extendSlider", extendSlider);
  r.Op("Reset", [this] { Reset(); });
}

}  // namespace sw
