#include "app/window/render/TargetBeacons.h"

#include <algorithm>
#include <cmath>

#include "app/window/render/MinimapView.h"
#include "host/Vehicle.h"

namespace sw::render {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kClearance = 2.6f;  // metres between the marked point and the arrow's tip

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

const SceneObject* FollowedObject(Engine& engine) {
  const SceneObject* followed = nullptr;
  engine.ForEachComponent(ComponentKind::Minimap, [&](Component& c) {
    const auto& map = static_cast<const Minimap&>(c);
    if (!followed && map.ActiveAndEnabled()) followed = map.Target();
  });
  return followed;
}

}  // namespace

void BuildBeacons(Engine& engine, double time, const BeaconView& view, std::vector<Beacon>& out) {
  out.clear();
  const SceneObject* followed = FollowedObject(engine);
  const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(kTau * 0.8 * time));
  const float bob = 0.18f * static_cast<float>(std::sin(kTau * 0.45 * time));
  engine.ForEachComponent(ComponentKind::MinimapMarker, [&](Component& c) {
    const auto& marker = static_cast<const MinimapMarker&>(c);
    if (marker.Removed() || !marker.ActiveAndEnabled()) return;
    const SceneObject& o = marker.Owner();
    if (&o == followed) return;
    const Vec3 base = o.Position();
    float fade = 1.0f;
    if (followed) {
      const Vec3 gap = followed->Position() - base;
      // Within a machine's reach of it, the target itself is in view and the work goes on
      // there: the beacon gives way.
      fade *= Smooth(4.5f, 8.5f, std::sqrt(gap.x * gap.x + gap.z * gap.z));
    }
    const float distance = glm::distance(view.eye, base + Vec3(0, kClearance, 0));
    fade *= Smooth(4.0f, 8.0f, distance);  // the eye is at the work: keep it clear
    if (fade <= 0.01f) return;
    const float half = std::clamp(kBeaconMinPixels * distance / std::max(view.pixelsPerUnit, 1.0f),
                                  0.35f, kBeaconMaxWorld);
    const glm::vec4 color = MarkerColor(marker.icon);
    out.push_back({glm::vec4(base, kClearance + half + bob),
                   glm::vec4(Vec3(color), fade * (0.75f + 0.25f * pulse)),
                   glm::vec4(half, 0.25f * half, 0.0f, 0.0f)});
  });
}

}  // namespace sw::render
