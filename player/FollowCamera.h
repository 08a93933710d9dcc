#pragma once
// Keeps a camera behind and above a target, turning smoothly with the target's heading and
// pulling in when scenery on the line-of-sight layers blocks the view; can be switched through
// fixed viewpoints instead.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

#include <cstdint>

namespace sw {

class FollowCamera : public Script {
 public:
  Ref<SceneObject> target;
  float smooth = 0.3f;    // heading smoothing time, seconds
  float distance = 5.0f;  // camera distance from the pivot when the view is clear
  float height = 1.0f;    // pivot height above the target's origin
  float Angle = 20.0f;    // fixed downward pitch, degrees
  Array<Ref<SceneObject>> cameraSwitchView;
  int lineOfSightMask = 0;  // layers that block the view (bit per layer)
  float yVelocity = 0.0f;   // heading smoothing state, degrees per second
  int Switch = 0;           // 0 = follow, k >= 1 = viewpoint k

  // After every frame: follow the target, or ease toward the selected viewpoint.
  void OnAfterFrame() override;

  // Steps to the next view: follow, viewpoint 1, ..., viewpoint n, follow.
  void CameraSwitch();
  // Free distance along `direction` (a unit vector) from `target`, at most `distance`, against
  // colliders on the layers of `lineOfSightMask`.
  float AdjustLineOfSight(Vec3 target, Vec3 direction);

  void Reflect(Reflector& r) override;
};

}  // namespace sw
