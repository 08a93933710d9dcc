#pragma once
// The frame's shapes gathered from the engine into one batch per shape and material, so each
// batch is a single instanced draw. Built on the CPU; the GL side only uploads it.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <unordered_map>
#include <vector>

#include "app/window/render/Material.h"
#include "app/window/render/Mesh.h"
#include "app/window/render/WorldPoses.h"
#include "engine/Engine.h"
#include "host/Rendering.h"

namespace sw::render {

// Per-instance data, laid out as the vertex shader's instance attributes read it.
struct Instance {
  glm::mat4 model;
  glm::vec4 color;  // rgb, alpha unused
};

struct Batch {
  Shape shape;
  Material material;
  std::vector<Instance> instances;
};

// Where one batch's instances lie in a packed buffer, counted in instances.
struct BatchRange {
  size_t first = 0, count = 0;
};

// The six planes of a view's frustum (the rows of its view-projection matrix combined, each a
// normal pointing inside and a distance), for testing bounding spheres against it.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProj);
  // False when the sphere lies wholly outside one of the planes.
  bool Sees(Vec3 centre, float radius) const;

 private:
  glm::vec4 mPlanes[6];
};

// Detail by distance for the main view: an instance whose bounding sphere spans fewer than
// `minPixels` on screen (times its shape's StandInReach) is drawn with its shape's stand-in of
// few vertices (the vertex work of a software GL runs on the main thread, and detail that
// small is not seen).
struct DetailCut {
  Vec3 eye{0.0f};
  float pixelsPerUnit = 0.0f;  // screen pixels a unit spans at a distance of one unit
  float minPixels = 0.0f;
};

class DrawList {
 public:
  DrawList();
  // Replaces the contents with every renderer that is enabled on an active object, posed at
  // `time` seconds (walk cycles). Batch storage is reused from frame to frame.
  void Collect(Engine& engine, double time = 0.0);

  // One batch per shape and material, in a fixed order; empty ones are kept.
  const std::vector<Batch>& Batches() const { return mBatches; }
  const Batch& BatchOf(Shape shape, Material material) const;
  size_t InstanceCount() const;
  // Appends to `packed` the instances of every batch that `frustum` sees, and sets `ranges`
  // to where each batch's part starts and how many it has (one range per batch, in order).
  // With a `cut`, the seen instances of shapes that have a stand-in and are smaller on screen
  // than its limit go to `farRanges` instead (one range per batch, after the near ones).
  void Cull(const Frustum& frustum, std::vector<Instance>& packed, std::vector<BatchRange>& ranges,
            const DetailCut* cut = nullptr, std::vector<BatchRange>* farRanges = nullptr) const;
  // Cull for the sun's map: leaves out, besides what `frustum` does not see, every instance
  // whose box lies wholly at or below `floor` (world y). The ground and the patches laid flat
  // on it lie under everything else, so their shadow falls on nothing, and the ground alone
  // would cover the whole map with depth on every redraw.
  void CullCasters(const Frustum& frustum, float floor, std::vector<Instance>& packed,
                   std::vector<BatchRange>& ranges) const;
  // The highest world y of a shape's unit box under its model matrix (a plane's box is flat).
  static float TopOf(Shape shape, const glm::mat4& model);

 private:
  Batch& Slot(Shape shape, Material material);
  void Add(Shape shape, Material material, const glm::mat4& model, Vec3 color);
  // A renderer with `stretchTo`: pieces of its shape end to end from its object to that one.
  void AddSpan(const Renderer& r, Shape shape, Material material, const SceneObject& to);
  static constexpr int kMaxSpanPieces = 64;
  // The swing of every limb of a walking animator, as a world-space transform about its pivot.
  void PoseLimbs(Engine& engine, double time);
  std::vector<Batch> mBatches;
  // Per batch, the bounding sphere of each instance (centre and radius), in the same order.
  std::vector<std::vector<glm::vec4>> mBounds;
  std::unordered_map<const SceneObject*, glm::mat4> mSwings;
  WorldPoses mPoses;                        // this frame's, for the objects drawn and their parents
  mutable std::vector<size_t> mFarScratch;  // Cull's far instances of one batch
};

}  // namespace sw::render
