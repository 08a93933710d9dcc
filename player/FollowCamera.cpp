/*
 * Switch picks one of two paths after each frame: 0 follows the target, other values hold the
 * camera at a viewpoint. CameraSwitch steps through them, and AdjustLineOfSight shortens the
 * follow distance.
 */
#include "player/FollowCamera.h"

#include "host/Host.h"
#include "host/Physics.h"

namespace sw {

void FollowCamera::OnAfterFrame() {
  SceneObject& camera = Owner();
  const float dt = host().DeltaTime();

  if (Switch != 0) {
    // Viewpoint k is stored at index k - 1. The position jumps there while the rotation eases: a
    // 0.02 s frame covers 5 * 0.02 = a tenth of the blend.
    SceneObject& view = *cameraSwitchView[Switch - 1];
    camera.SetPosition(view.Position());
    camera.SetRotation(Nlerp(camera.Rotation(), view.Rotation(), Clamp01(5.0f * dt)));
    return;
  }

  // Without a target there is nothing to follow; the camera stays where it is.
  SceneObject* followed = target.Get();
  if (!followed) return;

  const float yaw =
      SmoothDampAngle(camera.EulerAngles().y, followed->EulerAngles().y, yVelocity, smooth, dt);
  camera.SetEulerAngles(Vec3(Angle, yaw, 0.0f));
  // The rotation must be set first, since the backward direction is taken from it.
  const Vec3 back = camera.Rotation() * Vec3(0.0f, 0.0f, -1.0f);
  const Vec3 pivot = followed->Position() + Vec3(0.0f, height, 0.0f);
  camera.SetPosition(pivot + back * AdjustLineOfSight(pivot, back));
}

void FollowCamera::CameraSwitch() {
  Switch += 1;
  // With three viewpoints Switch runs 0, 1, 2, 3, 0; with none it stays at 0.
  if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

float FollowCamera::AdjustLineOfSight(Vec3 target, Vec3 direction) {
  const auto hit =
      host().Physics().Raycast(target, direction, distance, static_cast<uint32_t>(lineOfSightMask));
  return hit ? hit->distance : distance;
}

void FollowCamera::Reflect(Reflector& r) {
  r.Field("target", target);
  r.Field("smooth", smooth);
  r.Field("distance", distance);
  r.Field("height", height);
  r.Field("Angle", Angle);
  r.Field("cameraSwitchView", cameraSwitchView);
  r.Field("lineOfSightMask", lineOfSightMask);
  r.Field("yVelocity", yVelocity);
  r.Field("Switch", Switch);
  r.Op("CameraSwitch", [this] { CameraSwitch(); });
}

}  // namespace sw
