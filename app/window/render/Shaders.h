#pragma once
// GLSL ES 3.00 sources of the renderer's programs (they compile for WebGL 2 unchanged).

#include <initializer_list>
#include <string>

namespace sw::render::shaders {

// Instanced shapes: vertex attributes 0-2 (position, normal, accent), instance attributes
// 3-6 (model matrix columns) and 7 (colour).
extern const char* const kWorldVertex;
// Built as it is and as Variant(kWorldFragment, {"SW_GROUND"}) for the textured ground.
extern const char* const kWorldFragment;
// The same instances into the sun's depth map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A full-screen triangle with the sky gradient.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing particle sprites: instance attributes 0 (centre, half size), 1 (colour) and
// 2 (turn, lumpiness, shine), lit by the sun (its depth map on unit 1) and fogged.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// Target beacons: instance attributes 0 (marked point, arrow height), 1 (colour) and 2
// (arrow half size, beam half width); `uPart` 0 draws the beams, 1 the arrows.
extern const char* const kBeaconVertex;
extern const char* const kBeaconFragment;
// A full-viewport triangle showing a texture (the minimap as last drawn).
extern const char* const kCopyVertex;
extern const char* const kCopyFragment;
// Flat 2D marks in normalised device coordinates: instance attributes 0 (centre, half size)
// and 1 (colour) and 2 (kind: 0 rectangle, 1 dot, 2 arrow pointing up; angle).
extern const char* const kMarkVertex;
extern const char* const kMarkFragment;

// `source` with a #define line for each of `defines` after its #version line.
std::string Variant(const char* source, std::initializer_list<const char*> defines);

}  // namespace sw::render::shaders
