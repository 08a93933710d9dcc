/*
 * Scales each turn by the frame's time, so the speed holds at any frame rate.
 */
#include "machines/ObjectRotator.h"

#include "host/Host.h"
#include "host/SceneObject.h"

namespace sw {

void ObjectRotator::OnFrame() { Owner().Rotate(Vec3(0, 0, RotationSpeedY * host().DeltaTime())); }

void ObjectRotator::Reflect(Reflector& r) { r.Field("RotationSpeedY", RotationSpeedY); }

}  // namespace sw
