/*
 * Turns a collider's authored fields and its object's world scale into a Bullet shape in two
 * stages. ShapeKindOf picks the kind that the other functions switch on, KeyOf reduces fields and
 * scale to final dimensions, and MakeShape builds from that key alone. Equal keys therefore mean
 * that an existing shape can be kept.
 */
#include "engine/physics/ColliderShape.h"

#include "engine/physics/BulletMath.h"
#include "host/Physics.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace sw {
namespace {

// Degenerate sizes would make Bullet divide by zero; a shape is never thinner than this.
constexpr float kMinExtent = 0.001f;

}  // namespace

int ShapeKindOf(const Collider& collider) {
  if (dynamic_cast<const BoxCollider*>(&collider)) return 0;
  if (dynamic_cast<const SphereCollider*>(&collider)) return 1;
  if (dynamic_cast<const CapsuleCollider*>(&collider)) return 2;
  return -1;
}

// Fields that the kind does not use stay at their defaults and so cannot make two inputs differ.
// The kind must come from ShapeKindOf for this same collider, because the casts here are
// unchecked.
ShapeInputs InputsOf(const Collider& collider, int kind) {
  ShapeInputs in;
  in.center = collider.center;
  if (kind == 0) {
    in.size = static_cast<const BoxCollider&>(collider).size;
  } else if (kind == 1) {
    in.radius = static_cast<const SphereCollider&>(collider).radius;
  } else if (kind == 2) {
    const auto& capsule = static_cast<const CapsuleCollider&>(collider);
    in.radius = capsule.radius;
    in.height = capsule.height;
    in.direction = capsule.direction;
  }
  return in;
}

ShapeKey KeyOf(const Collider& collider, int kind, Vec3 scale) {
  const Vec3 s = glm::abs(scale);
  ShapeKey key;
  // The signed scale is used here, so a mirrored object carries its centre to the other side,
  // while sizes use the absolute scale.
  key.center = collider.center * scale;
  if (kind == 0) {
    const auto* box = static_cast<const BoxCollider*>(&collider);
    key.kind = 0;
    key.dims = glm::max(glm::abs(box->size) * s * 0.5f, Vec3(kMinExtent));
  } else if (kind == 1) {
    const auto* sphere = static_cast<const SphereCollider*>(&collider);
    key.kind = 1;
    key.dims = Vec3(std::max(std::abs(sphere->radius) * std::max({s.x, s.y, s.z}), kMinExtent));
  } else if (kind == 2) {
    const auto* capsule = static_cast<const CapsuleCollider*>(&collider);
    const int axis = std::clamp(capsule->direction, 0, 2);
    const float along = s[axis];
    // The caps stay round under uneven scale by taking the larger of the two cross axes. Radius
    // 0.5, height 2, direction 1 and scale (1, 2, 3) give radius 1.5, height 4 and a straight part
    // of 1.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(std::abs(capsule->radius) * across, kMinExtent);
    const float height = std::abs(capsule->height) * along;
    key.kind = 2;
    // Bullet's capsule height is the straight part between the two caps.
    key.dims = Vec3(radius, std::max(height - 2.0f * radius, 0.0f), static_cast<float>(axis));
  }
  // Sizes that are not finite become the thinnest shape rather than poison for the broadphase.
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(key.dims[i])) key.dims[i] = i == 2 && key.kind == 2 ? 1.0f : kMinExtent;
    if (!std::isfinite(key.center[i])) key.center[i] = 0.0f;
  }
  return key;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
  switch (key.kind) {
    case 0:
      // Bullet takes half extents, which is why the key holds halved sizes.
      return std::make_unique<btBoxShape>(ToBt(key.dims));
    case 1:
      return std::make_unique<btSphereShape>(key.dims.x);
    case 2: {
      const int axis = static_cast<int>(key.dims.z);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(key.dims.x, key.dims.y);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(key.dims.x, key.dims.y);
      return std::make_unique<btCapsuleShape>(key.dims.x, key.dims.y);
    }
    default:
      return nullptr;
  }
}

}  // namespace sw
