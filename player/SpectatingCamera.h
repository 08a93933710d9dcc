#pragma once
// Holds a camera at an eased distance from a target, with an orbit orientation measured once
// when it is enabled.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class SpectatingCamera : public Script {
 public:
  Ref<SceneObject> target;  // created as "Cam Target" when missing at initialisation
  Vec3 targetOffset{0.0f};  // world-space shift; the camera moves by minus this
  float distance = 5.0f;
  float maxDistance = 20.0f;
  float minDistance = 0.6f;
  int yMinLimit = -80;  // lowest pitch, degrees
  int yMaxLimit = 80;   // highest pitch, degrees
  float NewDistance = 0.0f;
  float zoomDampening = 5.0f;  // easing rate of rotation and distance, per second
  float xDeg = 0.0f;
  float yDeg = 0.0f;
  float currentDistance = 0.0f;
  float desiredDistance = 0.0f;
  Quat currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Quat desiredRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 position{0.0f};

  // Each enable and once more before the first frame: measure from where the camera stands.
  void OnEnable() override { Init(); }
  void OnStart() override { Init(); }
  // After every frame, while the target exists: ease rotation and distance.
  void OnAfterFrame() override;

  void Init();
  // Pitch limiter: one wrap of an angle beyond a full turn, then a clamp to [min, max].
  static float ClampAngle(float angle, float min, float max);

  void Reflect(Reflector& r) override;
};

}  // namespace sw
