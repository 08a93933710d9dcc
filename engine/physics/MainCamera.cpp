// The main camera and the screen rays that taps are picked with.
#include "engine/Engine.h"
#include "host/Rendering.h"
#include "host/SceneObject.h"

#include <cmath>

namespace sw {
namespace {

constexpr float kAspect = Camera::kScreenWidth / Camera::kScreenHeight;

}  // namespace

Camera* Camera::Main() {
  // Among several tagged cameras the one drawn last is the one the player sees.
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  CurrentEngine().ForEachComponent(ComponentKind::Camera, [&](Component& c) {
    if (!c.ActiveAndEnabled()) return;
    auto& camera = static_cast<Camera&>(c);
    if (!first) first = &camera;
    if (camera.Owner().CompareTag("MainCamera") && (!tagged || camera.depth > tagged->depth))
      tagged = &camera;
  });
  return tagged ? tagged : first;
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
  const SceneObject& object = Owner();
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float x = (2.0f * pixel.x / kScreenWidth - 1.0f) * tanHalf * kAspect;
  const float y = (1.0f - 2.0f * pixel.y / kScreenHeight) * tanHalf;
  const Vec3 local(x, y, 1.0f);  // on the plane one unit ahead
  Ray ray;
  ray.direction = glm::normalize(object.Rotation() * local);
  ray.origin = object.Position() + object.Rotation() * (local * nearClip);
  return ray;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const SceneObject& object = Owner();
  const Vec3 local = glm::inverse(object.Rotation()) * (world - object.Position());
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float depth = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
  const float x = local.x / depth / (tanHalf * kAspect);
  const float y = local.y / depth / tanHalf;
  return Vec2((x + 1.0f) * 0.5f * kScreenWidth, (1.0f - y) * 0.5f * kScreenHeight);
}

}  // namespace sw
