#pragma once
// What the minimap shows: a top-down view from the `Minimap` object (which the engine keeps
// above the followed machine, heading up), the markers content puts on objects, and an arrow
// for the followed object. Markers beyond the view sit on its edge, pointing the way.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace sw::render {

// A flat mark in the minimap's normalised coordinates (-1..1 both ways, +y up).
struct Mark {
  glm::vec4 centreHalf;  // centre xy, half size xy
  glm::vec4 color;
  glm::vec2 kindAngle;  // kind (0 rectangle, 1 dot, 2 arrow), turn in radians
};

// Placement of the minimap square in a framebuffer, pixels from the bottom left.
struct PixelRect {
  int x, y, size;
};

// The corner square the minimap takes in a `width` x `height` framebuffer (top right).
PixelRect MinimapRect(int width, int height);

struct MinimapFrame {
  bool visible = false;      // an active minimap follows something
  glm::mat4 viewProj{1.0f};  // world to the minimap's clip space
  std::vector<Mark> marks;   // the frame, the markers and the arrow, in drawing order
};

// World units shown either side of the followed object.
inline constexpr float kMinimapHalfExtent = 28.0f;

// The colour a marker's icon is shown in: green where things go, blue where they are picked
// up, orange for the rest.
glm::vec4 MarkerColor(const std::string& icon);

// Builds the frame's minimap; `frame.marks` keeps its storage.
void BuildMinimap(Engine& engine, MinimapFrame& frame);

}  // namespace sw::render
