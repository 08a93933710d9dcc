/*
 * Applies one shared step about each enabled axis in turn; with several axes on, their order
 * affects the final orientation.
 */
#include "machines/WheelMover.h"

#include "host/SceneObject.h"

namespace sw {

void WheelMover::OnFrame() {
  const float step = direction * turnSpeed;
  SceneObject& self = Owner();
  if (X) self.Rotate(Vec3(step, 0, 0));
  if (Y) self.Rotate(Vec3(0, step, 0));
  if (Z) self.Rotate(Vec3(0, 0, step));
}

void WheelMover::Reflect(Reflector& r) {
  r.Field("turnSpeed", turnSpeed);
  r.Field("X", X);
  r.Field("Y", Y);
  r.Field("Z", Z);
  r.Field("direction", direction);
}

}  // namespace sw
