#pragma once
// Bullet shapes for the host's colliders, and the key that tells when a shape must be rebuilt.

#include "host/Math.h"

#include <memory>

class btCollisionShape;

namespace sw {

class Collider;

// What a collider's shape depends on: its kind, dimensions and centre, scaled by its object.
struct ShapeKey {
  int kind = -1;  // 0 box, 1 sphere, 2 capsule
  Vec3 dims{0.0f};
  Vec3 center{0.0f};  // scaled, in the object's rotated frame
  bool operator==(const ShapeKey&) const = default;
};

// The authored fields a shape is made from; the same fields give the same key.
struct ShapeInputs {
  Vec3 center{0.0f};
  Vec3 size{0.0f};
  float radius = 0.0f;
  float height = 0.0f;
  int direction = 0;
  bool operator==(const ShapeInputs&) const = default;
};

// The shape kind of a collider (0 box, 1 sphere, 2 capsule), -1 for an unknown collider. It
// never changes, so the physics world asks once.
int ShapeKindOf(const Collider& collider);
ShapeInputs InputsOf(const Collider& collider, int kind);
// The key of `collider`, of kind `kind`, on an object of world scale `scale`.
ShapeKey KeyOf(const Collider& collider, int kind, Vec3 scale);
// A new shape for a key (null for kind -1). The centre is not part of the shape.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key);

}  // namespace sw
