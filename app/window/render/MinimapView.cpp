#include "app/window/render/MinimapView.h"

#include <algorithm>
#include <cmath>

#include "app/window/render/CameraMath.h"
#include "host/Vehicle.h"

namespace sw::render {
namespace {

constexpr float kEdge = 0.88f;  // markers beyond the view are held this far out

}  // namespace

glm::vec4 MarkerColor(const std::string& icon) {
  if (icon == "drop" || icon == "target" || icon == "flag") return {0.2f, 0.85f, 0.3f, 1.0f};
  if (icon == "pickup" || icon == "load" || icon == "rods") return {0.25f, 0.6f, 1.0f, 1.0f};
  return {1.0f, 0.55f, 0.1f, 1.0f};
}

PixelRect MinimapRect(int width, int height) {
  // Below the pause button and the countdown in the top right corner, above the machine
  // panels of the bottom right.
  const int size = std::max(64, std::min(width, height) / 4);
  const int margin = std::max(8, height / 60);
  const int top = height * 245 / 1000;
  return {width - size - margin, height - top - size, size};
}

void BuildMinimap(Engine& engine, MinimapFrame& frame) {
  frame.visible = false;
  frame.marks.clear();
  const Minimap* map = nullptr;
  engine.ForEachComponent(ComponentKind::Minimap, [&](Component& c) {
    const auto& m = static_cast<const Minimap&>(c);
    if (!map && m.ActiveAndEnabled() && m.Target()) map = &m;
  });
  if (!map) return;
  const SceneObject& eye = map->Owner();
  const SceneObject& target = *map->Target();
  // Centre on the followed object whatever height the view object stands at.
  const Vec3 centre = target.Position() + Vec3(0, map->height, 0);
  frame.viewProj = MapMatrix(centre, eye.Rotation(), kMinimapHalfExtent, map->height + 60.0f);
  frame.visible = true;

  const glm::vec4 rim(0.1f, 0.1f, 0.12f, 0.9f);
  const float t = 0.025f;
  for (const glm::vec4 edge : {glm::vec4(0, 1 - t, 1, t), glm::vec4(0, t - 1, 1, t),
                               glm::vec4(1 - t, 0, t, 1), glm::vec4(t - 1, 0, t, 1)})
    frame.marks.push_back({edge, rim, {0, 0}});
  engine.ForEachComponent(ComponentKind::MinimapMarker, [&](Component& c) {
    const auto& marker = static_cast<const MinimapMarker&>(c);
    if (marker.Removed() || !marker.ActiveAndEnabled()) return;
    if (&marker.Owner() == &target) return;  // the arrow stands for the followed object
    const glm::vec4 clip = frame.viewProj * glm::vec4(marker.Owner().Position(), 1.0f);
    glm::vec2 p(clip.x, clip.y);
    const float far = std::max(std::abs(p.x), std::abs(p.y));
    const bool outside = far > kEdge;
    if (outside) p *= kEdge / far;
    const float half = outside ? 0.1f : 0.13f;
    frame.marks.push_back({{p.x, p.y, half, half}, MarkerColor(marker.icon), {1, 0}});
  });
  // The followed object's heading relative to the view's up.
  const Vec3 forward = target.Forward();
  const glm::vec4 ahead = frame.viewProj * glm::vec4(target.Position() + forward, 1.0f);
  const glm::vec4 here = frame.viewProj * glm::vec4(target.Position(), 1.0f);
  const glm::vec2 d(ahead.x - here.x, ahead.y - here.y);
  const float angle = glm::length(d) > 1e-5f ? std::atan2(-d.x, d.y) : 0.0f;
  frame.marks.push_back({{here.x, here.y, 0.12f, 0.12f}, {1.0f, 0.95f, 0.2f, 1.0f}, {2, angle}});
}

}  // namespace sw::render
