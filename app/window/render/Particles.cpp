#include "app/window/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/InputState.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Vehicle.h"

namespace sw::render {
namespace {

constexpr float kTau = 6.2831853f;
const Vec3 kUp(0, 1, 0);
const Vec3 kWind(0.35f, 0.0f, 0.15f);  // metres per second the site's air drifts
constexpr int kMaxDust = 64, kMaxPour = 128, kMaxExhaust = 48, kMaxChips = 64;
constexpr float kDustLife = 1.8f, kExhaustLife = 2.0f, kSplashLife = 0.35f, kChipLife = 1.6f;
constexpr float kGravity = 9.8f;

// A well-mixed 32-bit hash mapped to [0, 1).
float Hash01(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return static_cast<float>(x & 0xffffffU) / static_cast<float>(0x1000000);
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// One particle of an effect: its age in its life (0 born, 1 gone) and four numbers of its
// current life, fresh for each generation so a stream never repeats itself.
struct Particle {
  float age;
  float r[4];
};

Particle ParticleAt(uint32_t seed, int index, double time, float life) {
  const uint32_t key = seed * 977u + static_cast<uint32_t>(index) * 7919u;
  const double phase = time / life + Hash01(key);
  const auto generation = static_cast<uint32_t>(std::floor(phase));
  Particle p{static_cast<float>(phase - std::floor(phase)), {}};
  for (uint32_t k = 0; k < 4; ++k) p.r[k] = Hash01(key ^ (generation * 2654435761u + k * 40503u));
  return p;
}

struct Frame {
  Vec3 dir, side, lift;
};

Frame FrameOf(Vec3 direction) {
  const Vec3 dir = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vec3(0, -1, 0);
  const Vec3 side = glm::normalize(std::abs(dir.y) > 0.9f ? glm::cross(dir, Vec3(1, 0, 0))
                                                          : glm::cross(dir, kUp));
  return {dir, side, glm::cross(side, dir)};
}

int CountOf(float rate, float life, float density, int cap) {
  return std::clamp(static_cast<int>(std::ceil(rate * life * density)), 1, cap);
}

// Dust travels along the stream, slowing as air holds it; what it would travel past the stop
// spreads out over what it met and lifts, so a stream into the ground billows on it.
void AppendDust(const EffectPose& e, const Frame& f, double time, std::vector<Sprite>& out) {
  const int count = CountOf(e.rate, kDustLife, 1.0f, kMaxDust);
  for (int i = 0; i < count; ++i) {
    const Particle p = ParticleAt(e.seed, i, time, kDustLife);
    const float t = p.age * kDustLife;
    const float travel = e.range * (1.0f - std::exp(-3.0f * t)) * (0.7f + 0.3f * p.r[0]);
    const float along = std::min(travel, e.stop);
    const float over = travel - along;
    const float a = kTau * p.r[1];
    const Vec3 radial = f.side * std::cos(a) + f.lift * std::sin(a);
    const float size = (0.14f + 0.4f * std::sqrt(p.age)) * (0.8f + 0.4f * p.r[3]);
    const float spread = (0.08f + 0.3f * t + 1.1f * over) * (0.35f + 0.65f * p.r[2]);
    const float landed = std::min(over / 0.2f, 1.0f);
    const Vec3 at = e.origin + f.dir * along + radial * spread +
                    kUp * (0.16f * t + 0.3f * over + 0.55f * size * landed) + kWind * t;
    const float opacity = 0.45f * Smooth(0.0f, 0.1f, p.age) * std::pow(1.0f - p.age, 1.5f);
    out.push_back({glm::vec4(at, size), glm::vec4(e.color, opacity),
                   glm::vec4(kTau * p.r[3], 0.8f, 0.0f, 0.0f)});
  }
}

// A pour falls, gathering speed, to where it meets something and splashes there briefly.
void AppendPour(const EffectPose& e, const Frame& f, double time, std::vector<Sprite>& out) {
  const float v0 = 2.0f, g = kGravity * std::max(-f.dir.y, 0.0f) + 1.0f;
  const float stop = std::max(e.stop, 0.05f);
  const float land = (-v0 + std::sqrt(v0 * v0 + 2.0f * g * stop)) / g;
  const float life = land + kSplashLife;
  const int count = CountOf(e.rate, life, 5.0f, kMaxPour);
  const Vec3 wet = e.color * 0.7f;  // a wet stream is darker than the set surface
  for (int i = 0; i < count; ++i) {
    const Particle p = ParticleAt(e.seed, i, time, life);
    const float t = p.age * life;
    const float a = kTau * p.r[1];
    const Vec3 radial = f.side * std::cos(a) + f.lift * std::sin(a);
    if (t < land) {
      const float s = v0 * t + 0.5f * g * t * t;
      const Vec3 at = e.origin + f.dir * s + radial * (0.02f + 0.03f * s / stop) * p.r[2];
      out.push_back({glm::vec4(at, 0.1f + 0.02f * p.r[3]), glm::vec4(wet, 0.95f),
                     glm::vec4(kTau * p.r[3], 0.25f, 0.35f, 0.0f)});
      continue;
    }
    const float u = (t - land) / kSplashLife;
    const Vec3 at = e.origin + f.dir * stop + radial * (0.06f + 0.3f * u) * p.r[2] +
                    kUp * (0.05f + 0.12f * std::sin(3.14159f * u) * p.r[3]);
    out.push_back({glm::vec4(at, 0.08f * (1.0f - 0.5f * u)), glm::vec4(wet, 0.95f * (1.0f - u)),
                   glm::vec4(kTau * p.r[3], 0.35f, 0.35f, 0.0f)});
  }
}

// Exhaust leaves the pipe fast, slows, rises warm and drifts with the wind as it spreads;
// working the machine harder sends thicker, darker puffs higher.
void AppendExhaust(const EffectPose& e, const Frame& f, double time, std::vector<Sprite>& out) {
  const float strength = std::clamp(e.strength, 0.0f, 1.0f);
  const int count = CountOf(e.rate, kExhaustLife, 1.0f, kMaxExhaust);
  const float v0 = 1.2f + 2.2f * strength, k = 1.8f;
  const Vec3 color = e.color * (1.0f - 0.35f * strength);
  for (int i = 0; i < count; ++i) {
    const Particle p = ParticleAt(e.seed, i, time, kExhaustLife);
    const float t = p.age * kExhaustLife;
    const float travel = std::min(v0 / k * (1.0f - std::exp(-k * t)), e.range);
    const float a = kTau * p.r[1];
    const Vec3 radial = f.side * std::cos(a) + f.lift * std::sin(a);
    const Vec3 at = e.origin + f.dir * travel + kUp * (0.45f * t) + kWind * (1.4f * t) +
                    radial * (0.03f + 0.3f * t) * p.r[2];
    const float size =
        (0.06f + (0.32f + 0.3f * strength) * std::sqrt(p.age)) * (0.85f + 0.3f * p.r[3]);
    const float opacity =
        (0.25f + 0.3f * strength) * Smooth(0.0f, 0.03f, p.age) * (1.0f - p.age) * (1.0f - p.age);
    out.push_back({glm::vec4(at, size), glm::vec4(color, opacity),
                   glm::vec4(kTau * p.r[3], 0.9f, 0.0f, 0.0f)});
  }
}

// Chips fly out of the cut across the stream and back up it, fall, and lie where they land
// (along the stream, at its stop) until they fade: small, crisp, quick flakes where dust is a
// soft slow cloud.
void AppendChips(const EffectPose& e, const Frame& f, double time, std::vector<Sprite>& out) {
  const int count = CountOf(e.rate, kChipLife, 1.0f, kMaxChips);
  const float fall = kGravity * std::max(-f.dir.y, 0.05f);
  const float stop = std::max(e.stop, 0.02f);
  for (int i = 0; i < count; ++i) {
    const Particle p = ParticleAt(e.seed, i, time, kChipLife);
    const float a = kTau * p.r[1];
    const Vec3 radial = f.side * std::cos(a) + f.lift * std::sin(a);
    const float thrown = 0.5f + 1.2f * p.r[0], back = 0.8f + 1.4f * p.r[2];
    // Along the stream: thrown back up it, then pulled down it; it lands at the stop.
    const float land = (back + std::sqrt(back * back + 2.0f * fall * stop)) / fall;
    const float t = std::min(p.age * kChipLife, land);
    const float along = std::min(-back * t + 0.5f * fall * t * t, stop);
    const Vec3 at = e.origin + f.dir * along + radial * (thrown * t) + kUp * 0.02f;
    const float resting = Smooth(0.0f, 0.1f, p.age * kChipLife - land);
    const float opacity = Smooth(0.0f, 0.04f, p.age) * (1.0f - Smooth(0.6f, 1.0f, p.age));
    const float size = (0.04f + 0.03f * p.r[3]) * (1.0f - 0.3f * resting);
    out.push_back({glm::vec4(at, size), glm::vec4(e.color * (0.85f + 0.3f * p.r[3]), opacity),
                   glm::vec4(kTau * p.r[3], 0.15f, 0.0f, 0.0f)});
  }
}

// A seed from the effect object's place in its hierarchy: the same effect gets the same
// particles in every run, whatever else the scene holds.
uint32_t SeedOf(const SceneObject& o) {
  uint32_t h = 2166136261u;
  for (const SceneObject* a = &o; a; a = a->Parent()) {
    for (const char ch : a->Name()) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    h = (h ^ '/') * 16777619u;
  }
  return h;
}

bool IsAncestorOrSelf(const SceneObject* candidate, const SceneObject& o) {
  for (const SceneObject* a = &o; a; a = a->Parent())
    if (a == candidate) return true;
  return false;
}

// How far along `dir` the stream from `o` meets a solid collider that is not its own, at most
// `range`.
float StopOf(Engine& engine, const SceneObject& o, Vec3 dir, float range) {
  Vec3 from = o.Position();
  float travelled = 0.0f;
  for (int tries = 0; tries < 4 && travelled < range; ++tries) {
    const auto hit = engine.Physics().Raycast(from, dir, range - travelled);
    if (!hit) return range;
    if (!IsAncestorOrSelf(hit->object, o)) return travelled + hit->distance;
    travelled += hit->distance + 0.02f;  // through the machine's own collider and on
    from = o.Position() + dir * travelled;
  }
  return std::min(travelled, range);
}

const VehicleController* VehicleOf(const SceneObject& o) {
  for (const SceneObject* a = &o; a; a = a->Parent())
    if (const auto* vehicle = a->Get<VehicleController>())
      return vehicle->ActiveAndEnabled() ? vehicle : nullptr;
  return nullptr;
}

}  // namespace

bool ParseLook(std::string_view name, bool collides, SpriteLook* look) {
  if (name.empty()) name = collides ? "pour" : "dust";
  if (name == "dust")
    *look = SpriteLook::Dust;
  else if (name == "pour")
    *look = SpriteLook::Pour;
  else if (name == "exhaust")
    *look = SpriteLook::Exhaust;
  else if (name == "chips")
    *look = SpriteLook::Chips;
  else
    return false;
  return true;
}

void AppendEffectSprites(const EffectPose& effect, SpriteLook look, double time,
                         std::vector<Sprite>& out) {
  if (effect.range <= 0 || effect.rate <= 0) return;
  EffectPose e = effect;
  e.stop = std::clamp(e.stop, 0.0f, e.range);
  const Frame f = FrameOf(e.direction);
  switch (look) {
    case SpriteLook::Dust:
      AppendDust(e, f, time, out);
      break;
    case SpriteLook::Pour:
      AppendPour(e, f, time, out);
      break;
    case SpriteLook::Exhaust:
      AppendExhaust(e, f, time, out);
      break;
    case SpriteLook::Chips:
      AppendChips(e, f, time, out);
      break;
  }
}

void BuildSprites(Engine& engine, double time, std::vector<Sprite>& out) {
  out.clear();
  engine.ForEachComponent(ComponentKind::Particle, [&](Component& c) {
    if (!c.ActiveAndEnabled()) return;
    const auto& effect = static_cast<const ParticleEffect&>(c);
    const SceneObject& o = effect.Owner();
    const VehicleController* vehicle = VehicleOf(o);
    if (effect.whileDriven && !(vehicle && vehicle->AcceptsInput())) return;
    SpriteLook look = SpriteLook::Dust;
    ParseLook(effect.look, effect.collides, &look);
    EffectPose pose;
    pose.origin = o.Position();
    pose.direction = o.Rotation() * effect.direction;
    pose.range = effect.range;
    pose.rate = effect.rate;
    pose.color = effect.color;
    pose.seed = SeedOf(o);
    if (!effect.thickenAxes.empty()) {
      float push = vehicle ? std::abs(vehicle->throttleButton) : 0.0f;
      for (const std::string& axis : effect.thickenAxes)
        push = std::max(push, std::abs(engine.Driver().GetAxis(axis)));
      pose.strength = std::min(push, 1.0f);
    }
    // Exhaust rises into open air; the other streams end on what they meet.
    pose.stop = look == SpriteLook::Exhaust || effect.range <= 0
                    ? effect.range
                    : StopOf(engine, o, FrameOf(pose.direction).dir, effect.range);
    AppendEffectSprites(pose, look, time, out);
  });
}

void SortBackToFront(Vec3 eye, std::vector<Sprite>& sprites) {
  std::stable_sort(sprites.begin(), sprites.end(), [eye](const Sprite& a, const Sprite& b) {
    const Vec3 da = Vec3(a.centreSize) - eye, db = Vec3(b.centreSize) - eye;
    return glm::dot(da, da) > glm::dot(db, db);
  });
}

}  // namespace sw::render
