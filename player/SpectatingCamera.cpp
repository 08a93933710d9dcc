/*
 * Keeps a camera at a set distance from its target, easing both rotation and zoom. Init reads the
 * starting distance, rotation and angles from the scene and creates a target if there is none;
 * OnAfterFrame then moves the current values toward the desired ones.
 */
#include "player/SpectatingCamera.h"

#include "host/Host.h"

#include <algorithm>

namespace sw {

void SpectatingCamera::Init() {
  SceneObject& camera = Owner();
  // Saved first because OnAfterFrame overwrites both distance limits with NewDistance; this makes
  // the authored minimum the distance the camera settles at.
  NewDistance = minDistance;
  if (!target) {
    SceneObject& created = host().CreateObject("Cam Target");
    created.SetPosition(camera.Position() + camera.Forward() * distance);
    target = Ref<SceneObject>(created);
  }
  distance = glm::length(camera.Position() - target->Position());
  currentDistance = distance;
  desiredDistance = distance;
  position = camera.Position();
  rotation = camera.Rotation();
  currentRotation = rotation;
  desiredRotation = rotation;
  xDeg = AngleBetween(Vec3(1, 0, 0), camera.Right());
  yDeg = AngleBetween(Vec3(0, 1, 0), camera.Up());
}

void SpectatingCamera::OnAfterFrame() {
  SceneObject* followed = target.Get();
  if (!followed) return;
  SceneObject& camera = Owner();
  // The clamp keeps a long frame from overshooting: at most, the blend lands on the desired
  // values.
  const float t = Clamp01(host().DeltaTime() * zoomDampening);

  maxDistance = NewDistance;
  minDistance = NewDistance;
  yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  desiredRotation = QuatFromEuler(Vec3(yDeg, xDeg, 0.0f));
  currentRotation = camera.Rotation();
  rotation = Nlerp(currentRotation, desiredRotation, t);
  camera.SetRotation(rotation);

  // Both limits equal NewDistance, so the clamp always yields that value. With NewDistance 5 and a
  // current distance of 12, t = 0.1 gives 12 + (5 - 12) * 0.1 = 11.3.
  desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
  currentDistance = currentDistance + (desiredDistance - currentDistance) * t;
  // The offset is subtracted along with the view direction, so a positive y in targetOffset lowers
  // the camera.
  position = followed->Position() - (rotation * Vec3(0, 0, 1) * currentDistance + targetOffset);
  camera.SetPosition(position);
}

float SpectatingCamera::ClampAngle(float angle, float min, float max) {
  // At most one full turn is taken off before the limits apply: -400 becomes -40.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  // Not std::clamp: authored limits in the wrong order must not be undefined behaviour.
  if (angle < min) return min;
  if (angle > max) return max;
  return angle;
}

void SpectatingCamera::Reflect(Reflector& r) {
  r.Field("target", target);
  r.Field("targetOffset", targetOffset);
  r.Field("distance", distance);
  r.Field("maxDistance", maxDistance);
  r.Field("minDistance", minDistance);
  r.Field("yMinLimit", yMinLimit);
  r.Field("yMaxLimit", yMaxLimit);
  r.Field("NewDistance", NewDistance);
  r.Field("zoomDampening", zoomDampening);
  r.Field("xDeg", xDeg);
  r.Field("yDeg", yDeg);
  r.Field("currentDistance", currentDistance);
  r.Field("desiredDistance", desiredDistance);
  r.Field("currentRotation", currentRotation);
  r.Field("desiredRotation", desiredRotation);
  r.Field("rotation", rotation);
  r.Field("position", position);
}

}  // namespace sw
