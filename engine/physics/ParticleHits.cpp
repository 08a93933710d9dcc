/*
 * Collect casts the rays and compares the object each effect hits with the one mTouching holds for
 * it, queuing a hit when a different object appears. The new state is built in mNext and swapped
 * in at the end. Deliver later empties the queue into the scripts.
 */
#include "engine/physics/ParticleHits.h"

#include "engine/Engine.h"
#include "host/Script.h"

#include <algorithm>

namespace sw {

void ParticleHits::Collect(Engine& engine, const RayCast& cast) {
  // Leftover entries in mTouching call for one more pass after the last effect is gone, which
  // drops them.
  if (engine.ActiveScene().All(ComponentKind::Particle).empty() &&
      engine.KeptScene().All(ComponentKind::Particle).empty() && mTouching.empty())
    return;
  mNext.clear();
  engine.ForEachComponent(ComponentKind::Particle, [&](Component& c) {
    auto* effect = static_cast<ParticleEffect*>(&c);  // the only part of this kind
    if (!effect->collides || !effect->ActiveAndEnabled()) return;
    const SceneObject& object = effect->Owner();
    if (glm::length(effect->direction) < 1e-6f) return;
    const Vec3 direction = glm::normalize(object.Rotation() * effect->direction);
    const auto hit = cast(object.Position(), direction, effect->range);
    SceneObject* now = hit && hit->collider ? &hit->collider->Owner() : nullptr;
    const auto key = std::make_pair(effect->Slot(), effect->Generation());
    auto before = std::find_if(mTouching.begin(), mTouching.end(),
                               [&key](const Touch& t) { return t.first == key; });
    if (now && (before == mTouching.end() || before->second.Get() != now))
      mHits.push_back({Ref<ParticleEffect>(*effect), Ref<SceneObject>(now)});
    // Misses are stored too, as an empty Ref: hitting A, nothing, then A reports twice, but A
    // twice running reports once.
    mNext.emplace_back(key, Ref<SceneObject>(now));
  });
  std::swap(mTouching, mNext);
}

void ParticleHits::Deliver(Engine& engine) {
  // The queue is moved out first, so a script that leads to new hits or a Clear() cannot disturb
  // this loop.
  auto hits = std::move(mHits);
  mHits.clear();
  for (auto& hit : hits) {
    ParticleEffect* effect = hit.effect.Get();
    if (!effect || !hit.other) continue;
    const Ref<SceneObject> other = hit.other;
    engine.ForEachScript(effect->Owner(), "OnParticleHit", [&](Script& s) {
      if (SceneObject* o = other.Get()) s.OnParticleHit(*o);
    });
  }
}

}  // namespace sw
