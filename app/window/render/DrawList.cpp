#include "app/window/render/DrawList.h"

#include <cassert>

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

void DrawList::Collect(Engine& engine) {
  for (Batch& b : mBatches) b.instances.clear();
  engine.ForEachComponent(ComponentKind::Renderer, [&](Component& c) {
    if (!c.ActiveAndEnabled()) return;
    const auto& r = static_cast<const Renderer&>(c);
    // Names no mesh or material exists for draw as painted boxes rather than vanish.
    Shape shape = Shape::Box;
    ParseShape(r.shape, &shape);
    Material material = Material::Paint;
    ParseMaterial(r.material, &material);
    const SceneObject& o = r.Owner();
    Slot(shape, material)
        .instances.push_back({ModelMatrix(o.Position(), o.Rotation(), o.LossyScale() * r.size),
                              glm::vec4(r.color, 1.0f)});
  });
}

}  // namespace sw::render
