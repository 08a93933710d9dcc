#pragma once
// The light a frame is drawn in: the first `Environment` enabled on an active object (a
// level's own), else the part's defaults, a clear late morning.

#include "engine/Engine.h"
#include "host/Rendering.h"

namespace sw::render {

struct SiteLight {
  Vec3 toSun;  // unit vector from the ground toward the sun
  Vec3 sunColor;
  float sunIntensity;
  Vec3 skyLight, groundLight, horizon, zenith;
  float fogStart, fogEnd, clouds, exposure;
};

// The light of `environment`, with its angles turned into a direction and its numbers held
// to ranges the shaders can use (a sun at least a little above the horizon, fog that ends
// after it starts).
SiteLight LightOf(const Environment& environment);
// The light of the engine's first active environment, or of a default one.
SiteLight FindLight(Engine& engine);

}  // namespace sw::render
