#pragma once
// The frame's shapes gathered from the engine into one batch per shape and material, so each
// batch is a single instanced draw. Built on the CPU; the GL side only uploads it.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <unordered_map>
#include <vector>

#include "app/window/render/Material.h"
#include "app/window/render/Mesh.h"
#include "engine/Engine.h"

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

 private:
  Batch& Slot(Shape shape, Material material);
  // The swing of every limb of a walking animator, as a world-space transform about its pivot.
  void PoseLimbs(Engine& engine, double time);
  std::vector<Batch> mBatches;
  std::unordered_map<const SceneObject*, glm::mat4> mSwings;
};

}  // namespace sw::render
