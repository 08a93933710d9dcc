#include "engine/physics/ContactDelivery.h"

#include "engine/Engine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

#include <algorithm>

namespace sw {
namespace {

void Tell(Engine& engine, const Ref<Collider>& self, const Ref<Collider>& other, bool trigger) {
  Collider* c = self.Get();
  if (!c || !other) return;
  auto* proxy = static_cast<ColliderProxy*>(c->proxy);
  const Ref<SceneObject> own(c->Owner());
  const Ref<SceneObject> carrier(proxy && proxy->body ? &proxy->body->rigidbody->Owner() : nullptr);
  auto hear = [&](const Ref<SceneObject>& target) {
    if (!target) return;
    engine.ForEachScript(*target, trigger ? "OnTriggerEnter" : "OnCollisionEnter", [&](Script& s) {
      Collider* o = other.Get();
      if (!o) return;
      if (trigger)
        s.OnTriggerEnter(*o);
      else
        s.OnCollisionEnter(*o);
    });
  };
  hear(own);
  if (carrier && carrier.Get() != own.Get()) hear(carrier);
}

}  // namespace

void DeliverContactPairs(Engine& engine, const std::vector<ContactTracker::Pair>& began,
                         const std::vector<std::unique_ptr<ColliderProxy>>& colliders) {
  // Looked up afresh for every pair: a callback may add colliders to the list.
  auto byOrder = [&colliders](uint64_t order) {
    auto it = std::lower_bound(colliders.begin(), colliders.end(), order,
                               [](const auto& c, uint64_t o) { return c->order < o; });
    return it != colliders.end() && (*it)->order == order ? (*it)->collider : Ref<Collider>();
  };
  for (const auto& [x, y] : began) {
    const Ref<Collider> a = byOrder(x);
    const Ref<Collider> b = byOrder(y);
    // A collider switched off or deactivated by an earlier callback of this delivery has ended
    // its overlaps: its later pairs are not reported.
    if (!a || !b || !a->ActiveAndEnabled() || !b->ActiveAndEnabled()) continue;
    const bool trigger = a->isTrigger || b->isTrigger;
    Tell(engine, a, b, trigger);
    Tell(engine, b, a, trigger);
  }
}

}  // namespace sw
