#pragma once
// Billboard particles of the particle effects. Each particle's place, size and opacity are a
// function of its effect's pose and the game time alone (no state is kept between frames), so
// a stream follows its object as it moves, stops with the game's clock, and a frame is
// reproducible for the golden pictures.

#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace sw::render {

struct Sprite {
  glm::vec4 centreSize;  // world position, half size in world units
  glm::vec4 color;       // rgb (display values), opacity
  glm::vec4 shape;       // turn of the puff (radians), lumpiness 0..1, wet shine 0..1, unused
};

// How an effect's particles move: a dust cloud travels along its direction, billows out where
// it meets something and settles; a pour falls as a dense, narrow column and splashes where it
// lands; exhaust rises from the pipe, spreads and drifts downwind; chips (sawdust) are thrown
// out of the cut, fall and lie where they land.
enum class SpriteLook { Dust, Pour, Exhaust, Chips };

// The look a ParticleEffect names; an empty name is a pour for an effect that collides, else
// dust. False for a name that is no look.
bool ParseLook(std::string_view name, bool collides, SpriteLook* look);

// One effect as a frame sees it.
struct EffectPose {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, -1.0f, 0.0f};  // world space; need not be unit
  float range = 3.0f;
  // How far along the direction the stream meets something (at most `range`).
  float stop = 3.0f;
  float rate = 20.0f;
  Vec3 color{0.8f};
  // How hard the machine works, 0 idle to 1 (exhaust thickens and rises faster).
  float strength = 1.0f;
  uint32_t seed = 1;
};

// Appends the sprites of one effect alive at `time` seconds.
void AppendEffectSprites(const EffectPose& effect, SpriteLook look, double time,
                         std::vector<Sprite>& out);

// Sprites alive at `time` for every effect enabled on an active object (and, for one shown
// only while driven, whose machine takes input), appended to `out` after clearing it. Each
// stream stops at the first solid collider along it that is not part of its own object's
// ancestry (the bucket it pours from, the machine it rides on).
void BuildSprites(Engine& engine, double time, std::vector<Sprite>& out);

// Orders sprites farthest from `eye` first, so blending them reads right.
void SortBackToFront(Vec3 eye, std::vector<Sprite>& sprites);

}  // namespace sw::render
