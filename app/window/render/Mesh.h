#pragma once
// Triangle meshes of the primitive shapes that scene renderers name, built once on the CPU.
// Each shape fits the unit box centred on the origin, so a renderer's size scales it directly.
// Triangles wind counter-clockwise seen from outside.

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/Math.h"

namespace sw::render {

enum class Shape : uint8_t { Box, Cylinder, Sphere, Capsule, Wedge, Wheel, Cone, Plane, Count };

// The shape a renderer's `shape` names; false for a name no mesh exists for.
bool ParseShape(std::string_view name, Shape* shape);

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  float accent = 0.0f;  // 1 where the surface takes the accent colour (a wheel's hub)
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

// The mesh of one shape, smooth where the surface is round and faceted at edges.
MeshData BuildMesh(Shape shape);

}  // namespace sw::render
