#pragma once
// Billboard particles of the particle effects: each active effect streams sprites from its
// object along its direction for its range, so the stream follows the object as it moves.
// Positions depend only on the effect's pose and the time, so a frame is reproducible.

#include <glm/vec4.hpp>
#include <vector>

#include "engine/Engine.h"

namespace sw::render {

struct Sprite {
  glm::vec4 centreSize;  // world position, size in world units
  glm::vec4 color;       // rgb, alpha
};

// Sprites alive at `time` seconds for every effect enabled on an active object, appended to
// `out` after clearing it.
void BuildSprites(Engine& engine, double time, std::vector<Sprite>& out);

// How an effect's sprites look: a cloud (dust, sparkle, rubbish) spreads and thins out along
// its range; a pour (an effect whose particles hit things, such as concrete) falls as a dense,
// narrow column.
enum class SpriteStyle { Cloud, Pour };

// Sprites of one effect at `origin` streaming along the world direction `direction`.
void AppendEffectSprites(Vec3 origin, Vec3 direction, float range, float rate, Vec3 color,
                         double time, uint32_t seed, std::vector<Sprite>& out,
                         SpriteStyle style = SpriteStyle::Cloud);

}  // namespace sw::render
