#pragma once
// Conversions between the host's glm types and Bullet's.

#include "host/Math.h"

#include <LinearMath/btTransform.h>

#include <cmath>

namespace sw {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(Vec3 position, Quat rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}
// No NaN or infinity in it. A pose that is not finite (a script divided by zero) is never given
// to Bullet, whose broadphase cannot sort it.
inline bool Finite(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  const btQuaternion q = t.getRotation();
  for (float v : {o.x(), o.y(), o.z(), q.x(), q.y(), q.z(), q.w()})
    if (!std::isfinite(v)) return false;
  return true;
}
// `t`, or the identity when it is not finite: for a first pose that must be something.
inline btTransform SafePose(const btTransform& t) {
  return Finite(t) ? t : btTransform::getIdentity();
}

}  // namespace sw
