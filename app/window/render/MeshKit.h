#pragma once
// The mesh kit: builders of bevelled, round and profiled solids that the renderer's shapes are
// made of, and the bake of ambient occlusion into their vertices. Every solid is closed and
// winds counter-clockwise seen from outside; each triangle is oriented by its vertices' normals,
// so a builder only has to get the normals right.

#include <glm/mat4x4.hpp>
#include <span>

#include "app/window/render/Mesh.h"

namespace sw::render::kit {

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& mesh) : mMesh(mesh) {}

  // Where the next parts go: positions and normals pass through it (rotation, translation and
  // uniform scale only, so normals stay normals).
  void SetTransform(const glm::mat4& transform) { mTransform = transform; }
  // The accent share of the next parts' vertices (1 draws them in the accent colour).
  void SetAccent(float accent) { mAccent = accent; }

  uint16_t Vertex(Vec3 position, Vec3 normal);
  // A triangle wound so that its face agrees with its vertices' normals.
  void Face(uint16_t a, uint16_t b, uint16_t c);
  // A flat quad a-b-c-d (a convex loop in either direction) facing `normal`.
  void FlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal);

  // A box of half extents `half` around `centre` whose twelve edges are cut at 45 degrees by
  // `bevel` (0 gives a sharp box), so its edges catch the light.
  void BevelBox(Vec3 centre, Vec3 half, float bevel);
  // A square bar of width `width` from `a` to `b`, its sides turned to face `up` (lattice
  // members, struts).
  void Strut(Vec3 a, Vec3 b, float width, Vec3 up);
  // A solid of revolution about the y axis. `profile` holds (radius, height) points running
  // from the bottom of the axis up round the outside; a point at radius 0 closes the solid
  // there. `loop` joins the last point back to the first (a tube's section). Corners sharper
  // than 35 degrees keep a crease; the rest are smooth.
  void Lathe(std::span<const Vec2> profile, int segments, bool loop = false);
  // Shorthands made with Lathe: a capped cylinder, a frustum (a cone when `top` is 0), a tube
  // with a wall between `inner` and `outer`, all along y and centred on the origin.
  void Cylinder(float radius, float height, int segments);
  void Frustum(float bottom, float top, float height, int segments);
  void Tube(float outer, float inner, float height, int segments);
  // A ring about the y axis: `major` from the axis to the middle of its section, of radius
  // `minor`; a part ring of `sweep` radians from the +x axis gets flat end caps.
  void Torus(float major, float minor, int segments, int sides, float sweep = 6.2831853f);
  // A prism of a star-shaped outline in the xy plane (every point seen from its centroid),
  // `depth` deep along z and centred on z = 0.
  void Extrude(std::span<const Vec2> outline, float depth);
  // A swept square bar of side `width` through `path` (at least two points), with flat ends.
  void Sweep(std::span<const Vec3> path, float width);

 private:
  MeshData& mMesh;
  glm::mat4 mTransform{1.0f};
  float mAccent = 0.0f;
};

// Darkens each vertex by how much of the open hemisphere over it the mesh's own surface covers
// (nearby triangles facing it, weighted by area and angle, within `radius`), so grooves,
// recesses and the inner faces of a lattice read as shaded. Leaves open surfaces at 1.
void BakeOcclusion(MeshData& mesh, float radius);

}  // namespace sw::render::kit
