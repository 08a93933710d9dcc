#include "app/window/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "host/Rendering.h"

namespace sw::render {
namespace {

constexpr float kSpeed = 4.0f;     // world units per second along the stream
constexpr int kMaxPerEffect = 96;  // bounds the sprites of a dense effect

// A well-mixed 32-bit hash mapped to [0, 1).
float Hash01(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return static_cast<float>(x & 0xffffffU) / static_cast<float>(0x1000000);
}

}  // namespace

void AppendEffectSprites(Vec3 origin, Vec3 direction, float range, float rate, Vec3 color,
                         double time, uint32_t seed, std::vector<Sprite>& out, SpriteStyle style) {
  if (range <= 0 || rate <= 0) return;
  const bool pour = style == SpriteStyle::Pour;
  const float speed = pour ? kSpeed * 1.5f : kSpeed;
  const Vec3 dir = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vec3(0, -1, 0);
  const Vec3 side = glm::normalize(std::abs(dir.y) > 0.9f ? glm::cross(dir, Vec3(1, 0, 0))
                                                          : glm::cross(dir, Vec3(0, 1, 0)));
  const Vec3 lift = glm::cross(side, dir);
  // Every particle lives for the time it takes to cover the range.
  const float life = std::max(range / speed, 0.05f);
  const float density = pour ? 3.0f : 1.0f;  // a pour reads as a column, not as drops
  const int count =
      std::clamp(static_cast<int>(std::ceil(rate * life * density)), 1, kMaxPerEffect);
  for (int i = 0; i < count; ++i) {
    const uint32_t key = seed * 977u + static_cast<uint32_t>(i) * 7919u;
    const double phase = time / life + Hash01(key);
    const float age = static_cast<float>(phase - std::floor(phase));  // 0 born, 1 at range
    const uint32_t generation = static_cast<uint32_t>(std::floor(phase));
    const float a = 6.2831853f * Hash01(key ^ (generation * 2654435761u));
    const float spread = pour ? 0.06f + 0.06f * age : 0.08f + 0.22f * age * range / 3.0f;
    const Vec3 p = origin + dir * (age * range) +
                   (side * std::cos(a) + lift * std::sin(a)) * spread * Hash01(key + 17u);
    if (pour) {
      out.push_back({glm::vec4(p, 0.13f), glm::vec4(color, 0.95f)});
      continue;
    }
    const float fade = std::min(1.0f, age * 6.0f) * (1.0f - age * age);
    out.push_back({glm::vec4(p, 0.12f + 0.18f * age), glm::vec4(color, 0.85f * fade)});
  }
}

void BuildSprites(Engine& engine, double time, std::vector<Sprite>& out) {
  out.clear();
  uint32_t seed = 1;
  engine.ForEachComponent(ComponentKind::Particle, [&](Component& c) {
    ++seed;
    if (!c.ActiveAndEnabled()) return;
    const auto& effect = static_cast<const ParticleEffect&>(c);
    const SceneObject& o = effect.Owner();
    AppendEffectSprites(o.Position(), o.Rotation() * effect.direction, effect.range, effect.rate,
                        effect.color, time, seed, out,
                        effect.collides ? SpriteStyle::Pour : SpriteStyle::Cloud);
  });
}

}  // namespace sw::render
