/*
 * Gathers the engine's renderers into fixed batches and picks from them what a view has to draw.
 * Collect empties the batches, works out the walk swings, then turns each drawn renderer into one
 * instance, or several for a span, with a bounding sphere beside it. Cull and CullCasters read
 * those batches and spheres and append the survivors to a buffer of the caller's. Batches, spheres
 * and ranges share one index, the slot of a shape and material, so their order must stay the same
 * throughout.
 */
#include "app/window/render/DrawList.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/CameraMath.h"
#include "host/Rendering.h"

namespace sw::render {
namespace {

constexpr size_t kMaterials = static_cast<size_t>(Material::Count);

// Shapes are the outer order and materials the inner: shape 2 with material 1 is slot 2 *
// kMaterials + 1. The constructor fills mBatches in this same order.
size_t SlotIndex(Shape shape, Material material) {
  assert(shape < Shape::Count && material < Material::Count);
  return static_cast<size_t>(shape) * kMaterials + static_cast<size_t>(material);
}

}  // namespace

Frustum::Frustum(const glm::mat4& m) {
  // Row r of the matrix dotted with a point is clip coordinate r; inside means -w <= x,y,z <= w.
  const auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const glm::vec4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    // w + row >= 0 is the test -w <= x, and w - row >= 0 is x <= w; the same holds for y and z.
    mPlanes[axis * 2] = w + row(axis);
    mPlanes[axis * 2 + 1] = w - row(axis);
  }
  // Unit normals make the plane distances world units, which Sees needs to compare them with a
  // radius. The lower bound avoids a division by zero.
  for (glm::vec4& p : mPlanes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
}

// A sphere beyond a corner can still pass, since no single plane has it wholly outside; that costs
// a draw but loses nothing visible.
bool Frustum::Sees(Vec3 centre, float radius) const {
  for (const glm::vec4& p : mPlanes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

DrawList::DrawList() {
  mBatches.resize(static_cast<size_t>(Shape::Count) * kMaterials);
  mBounds.resize(mBatches.size());
  for (size_t s = 0; s < static_cast<size_t>(Shape::Count); ++s)
    for (size_t m = 0; m < kMaterials; ++m)
      mBatches[s * kMaterials + m] = Batch{static_cast<Shape>(s), static_cast<Material>(m), {}};
}

Batch& DrawList::Slot(Shape shape, Material material) {
  return mBatches[SlotIndex(shape, material)];
}

const Batch& DrawList::BatchOf(Shape shape, Material material) const {
  return mBatches[SlotIndex(shape, material)];
}

size_t DrawList::InstanceCount() const {
  size_t n = 0;
  for (const Batch& b : mBatches) n += b.instances.size();
  return n;
}

// Neither buffer use nor ranges assume an empty `packed`: new instances go after what it holds,
// and `first` counts from its start.
void DrawList::Cull(const Frustum& frustum, std::vector<Instance>& packed,
                    std::vector<BatchRange>& ranges, const DetailCut* cut,
                    std::vector<BatchRange>* farRanges) const {
  assert(!cut || farRanges);
  ranges.resize(mBatches.size());
  if (farRanges) farRanges->assign(mBatches.size(), BatchRange{});
  // The scratch list is a member to keep its storage between calls, so two Cull calls on one list
  // must not overlap.
  std::vector<size_t>& far = mFarScratch;
  for (size_t b = 0; b < mBatches.size(); ++b) {
    const std::vector<Instance>& instances = mBatches[b].instances;
    const std::vector<glm::vec4>& bounds = mBounds[b];
    assert(bounds.size() == instances.size());
    const bool split = cut && HasStandIn(mBatches[b].shape);
    const float limit = split ? cut->minPixels * StandInReach(mBatches[b].shape) : 0.0f;
    far.clear();
    ranges[b].first = packed.size();
    for (size_t i = 0; i < instances.size(); ++i) {
      const Vec3 centre(bounds[i]);
      const float radius = bounds[i].w;
      if (!frustum.Sees(centre, radius)) continue;
      // Compared squared: radius * pixelsPerUnit / distance < limit.
      const float reach = radius * (split ? cut->pixelsPerUnit : 0.0f);
      // Squaring avoids a root per instance. With radius 0.5, 1000 pixels per unit, distance 100
      // and limit 6, 250000 < 36 * 10000 holds, so it goes far (5 pixels). An eye at the centre
      // makes the right side 0 and keeps it near.
      if (split && reach * reach < limit * limit * glm::dot(centre - cut->eye, centre - cut->eye))
        far.push_back(i);
      else
        packed.push_back(instances[i]);
    }
    // Taken before the far instances are appended, so the near count leaves them out although both
    // parts lie in the same buffer.
    ranges[b].count = packed.size() - ranges[b].first;
    if (farRanges) {
      (*farRanges)[b].first = packed.size();
      for (size_t i : far) packed.push_back(instances[i]);
      (*farRanges)[b].count = far.size();
    }
  }
}

void DrawList::CullCasters(const Frustum& frustum, float floor, std::vector<Instance>& packed,
                           std::vector<BatchRange>& ranges) const {
  ranges.resize(mBatches.size());
  for (size_t b = 0; b < mBatches.size(); ++b) {
    const std::vector<Instance>& instances = mBatches[b].instances;
    const std::vector<glm::vec4>& bounds = mBounds[b];
    const Shape shape = mBatches[b].shape;
    assert(bounds.size() == instances.size());
    ranges[b].first = packed.size();
    for (size_t i = 0; i < instances.size(); ++i) {
      if (!frustum.Sees(Vec3(bounds[i]), bounds[i].w)) continue;
      // The comparison includes equality: with floor 0, a level plane at y = 0 is left out, while
      // one at 0.1 still casts.
      if (TopOf(shape, instances[i].model) <= floor) continue;
      packed.push_back(instances[i]);
    }
    ranges[b].count = packed.size() - ranges[b].first;
  }
}

float DrawList::TopOf(Shape shape, const glm::mat4& model) {
  // Each axis of the unit box reaches half its column up or down; a plane has no height.
  const float up = shape == Shape::Plane ? 0.0f : std::abs(model[1].y);
  // A box 2 high standing on the ground has its centre at y = 1 and gets 1 + 0.5 * 2 = 2. When it
  // is tilted, the other columns gain a y part and add to the reach.
  return model[3].y + 0.5f * (std::abs(model[0].y) + up + std::abs(model[2].y));
}

void DrawList::PoseLimbs(Engine& engine, double time) {
  // Starting empty puts a limb back at rest once its animator stops walking.
  mSwings.clear();
  engine.ForEachComponent(ComponentKind::Animator, [&](Component& c) {
    const auto& animator = static_cast<const Animator&>(c);
    if (!animator.ActiveAndEnabled() || !animator.GetBool("isWalk")) return;
    // One sine drives all the limbs of an animator, and the sign of walkSwing sets which way a
    // limb goes. A walkRate of 2 reaches the full swing at 0.125 s.
    const double cycle = std::sin(2.0 * 3.14159265358979 * animator.walkRate * time);
    // The shorter of the two lists ends the loop, so a limb without a swing stays at rest.
    for (size_t i = 0; i < animator.walkLimbs.size() && i < animator.walkSwing.size(); ++i) {
      const SceneObject* limb = animator.walkLimbs[i].Get();
      if (!limb) continue;
      const float angle = glm::radians(animator.walkSwing[i] * static_cast<float>(cycle));
      const WorldPose pose = mPoses.Of(*limb);
      const Vec3 pivot = pose.position;
      // Read from right to left: the pivot moves to the origin, the limb turns about its own right
      // axis, and the pivot moves back. Being in world space, the result can be multiplied onto a
      // finished model matrix.
      mSwings[limb] = glm::translate(glm::mat4(1.0f), pivot) *
                      glm::rotate(glm::mat4(1.0f), angle, pose.rotation * Vec3(1, 0, 0)) *
                      glm::translate(glm::mat4(1.0f), -pivot);
    }
  });
}

void DrawList::Collect(Engine& engine, double time) {
  for (Batch& b : mBatches) b.instances.clear();
  for (std::vector<glm::vec4>& b : mBounds) b.clear();
  // The poses belong to one frame, so they are dropped before PoseLimbs asks for the first.
  // PoseLimbs in turn must come before the renderers, which look up its swings.
  mPoses.Clear();
  PoseLimbs(engine, time);
  engine.ForEachComponent(ComponentKind::Renderer, [&](Component& c) {
    if (!c.ActiveAndEnabled()) return;
    const auto& r = static_cast<const Renderer&>(c);
    if (r.showWhenGone && r.showWhenGone->ActiveInHierarchy()) return;  // not gone yet
    // Names no mesh or material exists for draw as painted boxes rather than vanish.
    Shape shape = Shape::Box;
    ParseShape(r.shape, &shape);
    Material material = Material::Paint;
    ParseMaterial(r.material, &material);
    const SceneObject& o = r.Owner();
    if (const SceneObject* to = r.stretchTo.Get()) {
      AddSpan(r, shape, material, *to);
      return;
    }
    const WorldPose pose = mPoses.Of(o);
    glm::mat4 model = ModelMatrix(pose.position, pose.rotation, pose.scale * r.size);
    if (!mSwings.empty())
      for (const SceneObject* a = &o; a; a = a->Parent()) {
        // The walk goes from the object up to its root and multiplies on the left, so an inner
        // limb's swing applies first and an outer one then carries it along.
        auto swing = mSwings.find(a);
        if (swing != mSwings.end()) model = swing->second * model;
      }
    Add(shape, material, model, r.color);
  });
}

// Instance and sphere are appended together, because the culling pairs them by index. A box of 2 x
// 1 x 2 has the diagonal 3 and so the radius 1.5, whichever way it is turned.
void DrawList::Add(Shape shape, Material material, const glm::mat4& model, Vec3 color) {
  Slot(shape, material).instances.push_back({model, glm::vec4(color, 1.0f)});
  // Every shape fits the unit box, so half the scaled box's diagonal bounds it.
  const float radius = 0.5f * std::sqrt(glm::dot(Vec3(model[0]), Vec3(model[0])) +
                                        glm::dot(Vec3(model[1]), Vec3(model[1])) +
                                        glm::dot(Vec3(model[2]), Vec3(model[2])));
  mBounds[SlotIndex(shape, material)].emplace_back(Vec3(model[3]), radius);
}

void DrawList::AddSpan(const Renderer& r, Shape shape, Material material, const SceneObject& to) {
  const WorldPose pose = mPoses.Of(r.Owner());
  const Vec3 from = pose.position, span = mPoses.Of(to).position - from;
  const float length = glm::length(span);
  // Ends that coincide give no direction to stretch along, and the division below would fail.
  if (length < 1e-4f) return;
  // The y axis along the span; x kept as near the object's own right as the span allows.
  const Vec3 y = span / length;
  const Vec3 right = pose.rotation * Vec3(1, 0, 0);
  Vec3 x = right - y * glm::dot(right, y);
  // When the object's right lies along the span nothing is left of x, so a world axis that is
  // clearly not parallel to the span stands in. The next line makes it perpendicular.
  if (glm::dot(x, x) < 1e-8f) x = std::abs(y.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  x = glm::normalize(x - y * glm::dot(x, y));
  const Vec3 z = glm::cross(x, y);
  const Vec3 scale = pose.scale * r.size;
  // scale.y is the wished length of a piece, and rounding fits a whole number in. A span of 5 with
  // scale.y 2 gives lround(2.5) = 3 pieces of about 1.67 each. At least one is drawn, and the
  // upper bound keeps a tiny scale.y from flooding the batch.
  const int pieces = std::clamp(static_cast<int>(std::lround(length / std::max(scale.y, 1e-3f))), 1,
                                kMaxSpanPieces);
  const float piece = length / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    glm::mat4 model(1.0f);
    model[0] = glm::vec4(x * scale.x, 0.0f);
    model[1] = glm::vec4(y * piece, 0.0f);
    model[2] = glm::vec4(z * scale.z, 0.0f);
    // The unit box is centred on its origin, so a piece sits half a length past its start: the
    // first begins at `from` and the last ends at the target.
    model[3] = glm::vec4(from + y * (piece * (static_cast<float>(i) + 0.5f)), 1.0f);
    Add(shape, material, model, r.color);
  }
}

}  // namespace sw::render
