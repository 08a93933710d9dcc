#pragma once
// Triangle meshes of the primitive shapes that scene renderers name, built once on the CPU.
// Each shape fits the unit box centred on the origin, so a renderer's size scales it directly.
// Triangles wind counter-clockwise seen from outside.

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/Math.h"

namespace sw::render {

// Box to Plane are plain solids; Block and the rest are made with the mesh kit (MeshKit.h).
enum class Shape : uint8_t {
  Box,
  Cylinder,
  Sphere,
  Capsule,
  Wedge,
  Wheel,
  Cone,
  Plane,
  Block,
  Tube,
  Torus,
  Track,
  Lattice,
  Drum,
  Bucket,
  Hook,
  Blade,
  HardHat,
  Count
};

// The shape a renderer's `shape` names; false for a name no mesh exists for.
bool ParseShape(std::string_view name, Shape* shape);

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  float accent = 0.0f;   // 1 where the surface takes the accent colour (a wheel's rim)
  float ambient = 1.0f;  // the share of ambient light that reaches it (baked occlusion)
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

// The mesh of one shape, smooth where the surface is round and faceted at edges.
MeshData BuildMesh(Shape shape);
// A stand-in of few vertices for the sun's depth map, the minimap and shapes small on screen,
// which show a shape's outline but not its detail: a wheel, drum, tube or torus as a
// cylinder, a block, track, bucket, blade or hook as a box, a sphere or capsule with half the
// rings and segments, a hard hat as that sphere. The lattice keeps its bars (its shadow shows
// them) and the other plain solids are already cheap.
MeshData BuildCoarseMesh(Shape shape);
// True when BuildCoarseMesh gives the shape a cheaper mesh than BuildMesh.
bool HasStandIn(Shape shape);
// How many times the main view's detail cut a shape may span on screen and still be drawn
// with its stand-in: 1 for the kit's shapes, whose stand-ins lose their detail, 3 for the
// sphere and the capsule, whose stand-ins keep their outline (a 40 px ball shows its twelve
// sides no more than its twenty).
float StandInReach(Shape shape);
// The kit's shapes (Block and after), in MeshParts.cpp.
MeshData BuildKitMesh(Shape shape);

// Scales a mesh by `scale` per axis, turning normals with the inverse so they stay normal.
void ScaleMesh(MeshData& mesh, Vec3 scale);

}  // namespace sw::render
