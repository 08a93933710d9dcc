#include "app/window/render/DrawList.h"

#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/CameraMath.h"
#include "host/Rendering.h"

namespace sw::render {
namespace {

constexpr size_t kMaterials = static_cast<size_t>(Material::Count);

size_t SlotIndex(Shape shape, Material material) {
  assert(shape < Shape::Count && material < Material::Count);
  return static_cast<size_t>(shape) * kMaterials + static_cast<size_t>(material);
}

}  // namespace

DrawList::DrawList() {
  mBatches.resize(static_cast<size_t>(Shape::Count) * kMaterials);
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

void DrawList::PoseLimbs(Engine& engine, double time) {
  mSwings.clear();
  engine.ForEachComponent(ComponentKind::Animator, [&](Component& c) {
    const auto& animator = static_cast<const Animator&>(c);
    if (!animator.ActiveAndEnabled() || !animator.GetBool("isWalk")) return;
    const double cycle = std::sin(2.0 * 3.14159265358979 * animator.walkRate * time);
    for (size_t i = 0; i < animator.walkLimbs.size() && i < animator.walkSwing.size(); ++i) {
      const SceneObject* limb = animator.walkLimbs[i].Get();
      if (!limb) continue;
      const float angle = glm::radians(animator.walkSwing[i] * static_cast<float>(cycle));
      const Vec3 pivot = limb->Position();
      mSwings[limb] = glm::translate(glm::mat4(1.0f), pivot) *
                      glm::rotate(glm::mat4(1.0f), angle, limb->Right()) *
                      glm::translate(glm::mat4(1.0f), -pivot);
    }
  });
}

void DrawList::Collect(Engine& engine, double time) {
  for (Batch& b : mBatches) b.instances.clear();
  PoseLimbs(engine, time);
  engine.ForEachComponent(ComponentKind::Renderer, [&](Component& c) {
    if (!c.ActiveAndEnabled()) return;
    const auto& r = static_cast<const Renderer&>(c);
    // Names no mesh or material exists for draw as painted boxes rather than vanish.
    Shape shape = Shape::Box;
    ParseShape(r.shape, &shape);
    Material material = Material::Paint;
    ParseMaterial(r.material, &material);
    const SceneObject& o = r.Owner();
    glm::mat4 model = ModelMatrix(o.Position(), o.Rotation(), o.LossyScale() * r.size);
    if (!mSwings.empty())
      for (const SceneObject* a = &o; a; a = a->Parent()) {
        auto swing = mSwings.find(a);
        if (swing != mSwings.end()) model = swing->second * model;
      }
    Slot(shape, material).instances.push_back({model, glm::vec4(r.color, 1.0f)});
  });
}

}  // namespace sw::render
