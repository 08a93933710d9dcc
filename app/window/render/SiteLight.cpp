/*
 * Turns an environment's settings into the values a frame is lit with. FindLight picks the
 * environment, and LightOf converts its angles and clamps its numbers.
 */
#include "app/window/render/SiteLight.h"

#include <algorithm>
#include <cmath>

#include "host/Rendering.h"

namespace sw::render {

SiteLight LightOf(const Environment& e) {
  // An elevation of 0 becomes 3 degrees, so toSun.y never falls below about 0.05.
  const float elevation = glm::radians(std::clamp(e.sunElevation, 3.0f, 90.0f));
  const float azimuth = glm::radians(e.sunAzimuth);
  // Azimuth 0 points along +z and 90 along +x.
  const Vec3 toSun(std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
                   std::cos(elevation) * std::cos(azimuth));
  const auto unit = [](Vec3 c) { return glm::clamp(c, Vec3(0.0f), Vec3(1.0f)); };
  const float fogStart = std::max(e.fogStart, 0.0f);
  // Fog keeps a span of at least one unit: start 50 with end 20 gives 50 to 51.
  return {glm::normalize(toSun),
          glm::max(e.sunColor, Vec3(0.0f)),
          std::clamp(e.sunIntensity, 0.0f, 20.0f),
          glm::max(e.skyLight, Vec3(0.0f)),
          glm::max(e.groundLight, Vec3(0.0f)),
          unit(e.horizon),
          unit(e.zenith),
          fogStart,
          std::max(e.fogEnd, fogStart + 1.0f),
          std::clamp(e.clouds, 0.0f, 1.0f),
          std::clamp(e.exposure, 0.05f, 8.0f)};
}

SiteLight FindLight(Engine& engine) {
  const Environment* found = nullptr;
  engine.ForEachComponent(ComponentKind::Environment, [&](Component& c) {
    // Later matches are still visited, so the check on found keeps the first.
    if (!found && c.ActiveAndEnabled()) found = static_cast<const Environment*>(&c);
  });
  static const Environment kDefault;
  return LightOf(found ? *found : kDefault);
}

}  // namespace sw::render
