// The light a frame is drawn in: a level's own environment, else a clear day; the sun's
// angles as a direction; numbers the shaders cannot use held to their range.
#include "app/window/render/SiteLight.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

using render::FindLight;
using render::LightOf;

class SiteLightFixture : public EngineFixture {};

TEST_F(SiteLightFixture, TheFirstActiveEnvironmentSetsTheLightElseTheDefaultDay) {
  const render::SiteLight day = FindLight(engine());
  EXPECT_GT(day.toSun.y, 0.5f);
  SceneObject& off = Spawn("Off");
  off.Add<Environment>().sunIntensity = 9.0f;
  off.SetActive(false);
  SceneObject& dusk = Spawn("Dusk");
  Environment& e = dusk.Add<Environment>();
  e.sunElevation = 10.0f;
  e.sunAzimuth = 90.0f;  // toward +x
  e.clouds = 0.8f;
  const render::SiteLight light = FindLight(engine());
  EXPECT_NEAR(light.toSun.x, std::cos(glm::radians(10.0f)), 1e-5f);
  EXPECT_NEAR(light.toSun.y, std::sin(glm::radians(10.0f)), 1e-5f);
  EXPECT_NEAR(light.toSun.z, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(light.clouds, 0.8f);
  EXPECT_FLOAT_EQ(light.sunIntensity, e.sunIntensity);
}

TEST(Render_SiteLight, NumbersOutsideTheirRangeAreHeldToIt) {
  Environment e;
  e.sunElevation = -30.0f;  // below the horizon: the sun still lights the site from low
  e.fogStart = 200.0f;
  e.fogEnd = 50.0f;
  e.clouds = 3.0f;
  e.horizon = Vec3(2.0f, -1.0f, 0.5f);
  const render::SiteLight light = LightOf(e);
  EXPECT_GT(light.toSun.y, 0.0f);
  EXPECT_NEAR(glm::length(light.toSun), 1.0f, 1e-5f);
  EXPECT_GT(light.fogEnd, light.fogStart);
  EXPECT_FLOAT_EQ(light.clouds, 1.0f);
  EXPECT_EQ(light.horizon, Vec3(1.0f, 0.0f, 0.5f));
}

}  // namespace
}  // namespace sw::test
