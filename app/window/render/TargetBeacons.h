#pragma once
// The 3D view's mark over where the player should go next: for every minimap marker on an
// active object (what the objective scripts switch on), a gently pulsing arrow hovering above
// it on a thin beam of light. It stays a readable size however far it is, and fades out when
// the eye is close to it or the followed machine is within reach of it, so it never covers
// the work.

#include <glm/vec4.hpp>
#include <vector>

#include "engine/Engine.h"

namespace sw::render {

struct Beacon {
  glm::vec4 baseHeight;  // the marked point, and the arrow's height above it
  glm::vec4 color;       // rgb (display values), opacity
  glm::vec4 sizes;       // arrow half size, beam half width (world units), unused, unused
};

// How a frame's eye sees: where it stands and how many pixels a unit spans one unit away.
struct BeaconView {
  Vec3 eye{0.0f};
  float pixelsPerUnit = 600.0f;
};

// Beacons at `time` seconds for the markers of active objects, except the one on the machine
// the minimap follows (the player is there already); appended to `out` after clearing it.
void BuildBeacons(Engine& engine, double time, const BeaconView& view, std::vector<Beacon>& out);

// Arrow sizes on screen, pixels: the half size it keeps at a distance, and at most.
inline constexpr float kBeaconMinPixels = 16.0f;
inline constexpr float kBeaconMaxWorld = 2.5f;

}  // namespace sw::render
