#pragma once
// Particle hits: every effect with `collides` set casts its stream as a ray along its direction
// each physics step; the first solid object within range is reported once per start of contact
// to the scripts on the effect's object.

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/SceneObject.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace sw {

class Engine;

class ParticleHits {
 public:
  // The nearest solid collider along a ray; its object is the collider's own.
  using RayCast = std::function<std::optional<RaycastHit>(Vec3, Vec3, float)>;

  // Casts every colliding effect's ray and queues the hits that began.
  void Collect(Engine& engine, const RayCast& cast);
  // Reports the queued hits, each inside the content-error guard.
  void Deliver(Engine& engine);
  bool Pending() const { return !mHits.empty(); }
  void Clear() { mHits.clear(); }

 private:
  struct Hit {
    Ref<ParticleEffect> effect;
    Ref<SceneObject> other;
  };
  std::vector<Hit> mHits;
  // What each effect (by slot and generation) touched after the last step; the buffers are kept
  // from step to step.
  using Touch = std::pair<std::pair<uint32_t, uint32_t>, Ref<SceneObject>>;
  std::vector<Touch> mTouching, mNext;
};

}  // namespace sw
