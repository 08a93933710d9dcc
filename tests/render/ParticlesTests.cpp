// The sprites of particle effects: where each look's particles go, what they stop at, and
// which effects show.
#include <cmath>

#include "app/window/render/Particles.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Vehicle.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

using render::EffectPose;
using render::Sprite;
using render::SpriteLook;

using Render_Particles = EngineFixture;

// Starts from an empty list, so counts and indices belong to one pose at one time.
std::vector<Sprite> SpritesOf(const EffectPose& pose, SpriteLook look, double time) {
  std::vector<Sprite> out;
  render::AppendEffectSprites(pose, look, time, out);
  return out;
}

// Adds up alpha, so the figure grows with more sprites as well as with denser ones. It stands for
// how thick a plume looks without depending on where the sprites are.
float TotalOpacity(const std::vector<Sprite>& sprites) {
  float sum = 0;
  for (const Sprite& s : sprites) sum += s.color.a;
  return sum;
}

// Splits each sprite's offset from the origin into a part along the stream and a part across it,
// then holds both within the row's limits. The limits are bounds for a whole look, not exact
// positions, so a look can be tuned within them.
TEST(Render_ParticleLooks, EachLookKeepsToItsStreamAndStopsWhereTheStreamMeetsSomething) {
  const Vec3 origin(4, 3, -2);
  struct Row {
    const char* name;
    SpriteLook look;
    Vec3 direction;
    float stop;
    float minAlong;  // furthest a centre gets back against the direction (negative)
    float maxAlong;  // furthest a centre gets along the direction
    float maxAside;  // furthest a centre gets from the stream's line, across it
  } rows[] = {
      // Dust that meets the ground lifts off it by about its size; a splash stands on it.
      {"dust falls and billows on the ground 1 m below", SpriteLook::Dust, Vec3(0, -1, 0), 1.0f,
       -1.6f, 1.0f, 3.0f},
      {"dust with nothing in its way stays within its range", SpriteLook::Dust, Vec3(0, -1, 0),
       2.5f, -1.6f, 2.5f, 1.5f},
      {"a pour is a narrow column to where it lands", SpriteLook::Pour, Vec3(0, -1, 0), 2.0f,
       -0.01f, 2.0f, 0.45f},
      {"exhaust leaves the pipe and rises", SpriteLook::Exhaust, Vec3(0, 1, 0), 2.5f, -0.01f, 8.0f,
       4.0f},
      {"chips fly out of the cut, a little up, and lie on the ground 1 m below", SpriteLook::Chips,
       Vec3(0, -1, 0), 1.0f, -0.2f, 1.0f, 1.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EffectPose pose;
    pose.origin = origin;
    pose.direction = row.direction;
    pose.range = 2.5f;
    // A stop equal to the range of 2.5 is a stream with nothing in its way; a smaller one is a
    // surface met at that distance. The exhaust row allows 8 m along with a stop of 2.5, so its
    // plume is not held to the stop.
    pose.stop = row.stop;
    pose.rate = 30;
    pose.seed = 7;
    const std::vector<Sprite> sprites = SpritesOf(pose, row.look, 1.25);
    // Without a fair number of sprites the loop below would check little or nothing and still
    // pass.
    ASSERT_GT(sprites.size(), 10u);
    for (const Sprite& s : sprites) {
      const Vec3 offset = Vec3(s.centreSize) - origin;
      // The directions have unit length, so the dot product is a distance in metres. A centre at
      // (4.3, 2.4, -2) is offset by (0.3, -0.6, 0); for a stream straight down that is 0.6 along,
      // and the remaining (0.3, 0, 0) is 0.3 aside.
      const float along = glm::dot(offset, row.direction);
      EXPECT_LE(along, row.maxAlong + 1e-3f);
      EXPECT_GE(along, row.minAlong) << "not against the stream";
      EXPECT_LE(glm::length(offset - row.direction * along), row.maxAside);
      EXPECT_GT(s.centreSize.w, 0.0f);
      EXPECT_GE(s.color.a, 0.0f);
      EXPECT_LE(s.color.a, 1.0f);
    }
  }
}

// Exact equality is intended for the repeated call: sprites have to come from the arguments alone,
// with no state carried over from an earlier call. The later frame must have the same count, so
// that the same index can be compared across the two.
TEST(Render_ParticleLooks, AFrameIsAFunctionOfTheTimeAndTheSeed) {
  EffectPose pose;
  pose.seed = 11;
  const auto at = SpritesOf(pose, SpriteLook::Dust, 3.0);
  const auto again = SpritesOf(pose, SpriteLook::Dust, 3.0);
  const auto later = SpritesOf(pose, SpriteLook::Dust, 3.05);
  pose.seed = 12;
  const auto other = SpritesOf(pose, SpriteLook::Dust, 3.0);
  ASSERT_EQ(at.size(), again.size());
  ASSERT_EQ(at.size(), later.size());
  for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i].centreSize, again[i].centreSize);
  EXPECT_NE(at[3].centreSize, later[3].centreSize);
  EXPECT_NE(at[3].centreSize, other[3].centreSize) << "two effects do not puff in step";
}

TEST(Render_ParticleLooks, ExhaustThickensAndRisesFasterUnderLoad) {
  EffectPose pose;
  pose.direction = Vec3(0, 1, 0);
  pose.rate = 12;
  pose.seed = 5;
  float idleOpacity = 0, fullOpacity = 0, idleTop = 0, fullTop = 0;
  // Sums about twenty moments over two seconds, so the result does not hang on which puffs happen
  // to be fresh or fading at one instant. Both loads share the time and the seed, which leaves
  // strength as the only difference.
  for (double t = 1.0; t < 3.0; t += 0.1) {
    pose.strength = 0;
    const auto idle = SpritesOf(pose, SpriteLook::Exhaust, t);
    pose.strength = 1;
    const auto full = SpritesOf(pose, SpriteLook::Exhaust, t);
    idleOpacity += TotalOpacity(idle);
    fullOpacity += TotalOpacity(full);
    for (const Sprite& s : idle) idleTop = std::max(idleTop, s.centreSize.y);
    for (const Sprite& s : full) fullTop = std::max(fullTop, s.centreSize.y);
  }
  // An idle sum of 10 needs more than 18 at full load.
  EXPECT_GT(fullOpacity, idleOpacity * 1.8f);
  EXPECT_GT(fullTop, idleTop + 0.3f);
}

TEST(Render_ParticleLooks, ChipsLieWhereTheyLandAndStayStillThere) {
  EffectPose pose;
  // With the origin 1 m up and the stream stopped after 1 m, the ground lies at y = 0.
  pose.origin = Vec3(0, 1, 0);
  pose.stop = 1.0f;
  pose.rate = 30;
  pose.seed = 3;
  const auto at = SpritesOf(pose, SpriteLook::Chips, 2.0);
  const auto later = SpritesOf(pose, SpriteLook::Chips, 2.05);
  ASSERT_EQ(at.size(), later.size());
  int resting = 0;
  for (size_t i = 0; i < at.size(); ++i) {
    // A chip more than 5 cm up in either frame may still be flying, so it is left out.
    if (at[i].centreSize.y > 0.05f || later[i].centreSize.y > 0.05f) continue;
    // On the ground in both frames and alive in both: the same place.
    if (later[i].color.a > 0 && at[i].color.a > 0 && later[i].centreSize.w <= at[i].centreSize.w) {
      // Chips are paired by index. A pair whose size grew between the frames is passed over by the
      // condition above, as is one that is fully transparent in either frame.
      EXPECT_NEAR(glm::length(Vec3(later[i].centreSize) - Vec3(at[i].centreSize)), 0.0f, 1e-4f);
      ++resting;
    }
  }
  // Keeps the test from passing when no pair qualified for the comparison.
  EXPECT_GT(resting, 3) << "chips settle on the ground";
}

// A named look wins over the collision flag: "dust" stays Dust although it collides. For an
// unknown name such as "smoke" just the return value is checked, as no look is promised then.
TEST(Render_ParticleLooks, AnEmptyLookFollowsWhetherTheEffectCollides) {
  struct Row {
    const char* name;
    bool collides, known;
    SpriteLook look;
  } rows[] = {
      {"", false, true, SpriteLook::Dust},          {"", true, true, SpriteLook::Pour},
      {"exhaust", true, true, SpriteLook::Exhaust}, {"dust", true, true, SpriteLook::Dust},
      {"chips", false, true, SpriteLook::Chips},    {"smoke", false, false, SpriteLook::Dust}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + (row.collides ? " colliding" : ""));
    SpriteLook look = SpriteLook::Dust;
    EXPECT_EQ(render::ParseLook(row.name, row.collides, &look), row.known);
    if (row.known) {
      EXPECT_EQ(look, row.look);
    }
  }
}

TEST(Render_ParticleLooks, SpritesSortFarthestFirst) {
  std::vector<Sprite> sprites;
  for (const float z : {3.0f, 9.0f, -1.0f, 5.0f})
    sprites.push_back({glm::vec4(0, 0, z, 0.1f), glm::vec4(1), glm::vec4(0)});
  // Seen from z = -4, the depths 3, 9, -1 and 5 are 7, 13, 3 and 9 away, so the order becomes 9,
  // 5, 3, -1. Blended sprites need this order, since each one is drawn over what lies behind it.
  render::SortBackToFront(Vec3(0, 0, -4), sprites);
  EXPECT_EQ(sprites[0].centreSize.z, 9.0f);
  EXPECT_EQ(sprites[3].centreSize.z, -1.0f);
}

TEST_F(Render_Particles, SpritesFollowTheirEffectObjectAndStopWhenItIsOff) {
  EmptyScene();
  SceneObject& chute = Spawn("Chute");
  auto& effect = chute.Add<ParticleEffect>();
  effect.range = 2;
  std::vector<Sprite> at0, moved;
  render::BuildSprites(engine(), 2.0, at0);
  chute.SetPosition(Vec3(30, 0, 0));
  // The time is the same as before the move, so the sprites may differ by the shift of 30 and
  // nothing else.
  render::BuildSprites(engine(), 2.0, moved);
  ASSERT_EQ(at0.size(), moved.size());
  ASSERT_FALSE(at0.empty());
  for (size_t i = 0; i < at0.size(); ++i)
    EXPECT_NEAR(moved[i].centreSize.x - at0[i].centreSize.x, 30.0f, 1e-3f);
  chute.SetActive(false);
  // Reuses the filled list on purpose: BuildSprites has to replace what it held, or the old
  // sprites would remain.
  render::BuildSprites(engine(), 2.0, moved);
  EXPECT_TRUE(moved.empty());
}

TEST_F(Render_Particles, AStreamEndsOnTheFirstColliderThatIsNotItsOwn) {
  EmptyScene();
  SceneObject& ground = Spawn("Ground");
  ground.SetPosition(Vec3(0, -0.5f, 0));
  // A box 1 m high centred at y = -0.5 puts the top of the ground at y = 0.
  ground.Add<BoxCollider>().size = Vec3(20, 1, 20);
  SceneObject& bucket = Spawn("Bucket");
  bucket.SetPosition(Vec3(0, 2, 0));
  // This box spans y = 1.5 to 2.5 around the start of the stream. If the stream's own parent
  // counted as a hit, the sprites would end inside it.
  bucket.Add<BoxCollider>().size = Vec3(1);  // the stream starts inside its own bucket
  SceneObject& chute = Spawn("Pour", &bucket);
  auto& effect = chute.Add<ParticleEffect>();
  effect.collides = true;
  effect.range = 6;
  std::vector<Sprite> sprites;
  render::BuildSprites(engine(), 2.0, sprites);
  ASSERT_FALSE(sprites.empty());
  float lowest = 10;
  for (const Sprite& s : sprites) lowest = std::min(lowest, s.centreSize.y);
  // Accepts a lowest centre from -0.01 to 0.11, just about the ground's surface.
  EXPECT_NEAR(lowest, 0.05f, 0.06f) << "lands on the ground 2 m down, not inside the bucket";
}

TEST_F(Render_Particles, ExhaustShowsOnlyWhileItsMachineIsDriven) {
  EmptyScene();
  SceneObject& truck = Spawn("Truck");
  auto& vehicle = truck.Add<VehicleController>();
  // The pipe sits two levels below the truck, so the vehicle has to be found through the ancestors
  // and not just the direct parent.
  SceneObject& pipe = Spawn("Pipe", &Spawn("Chassis", &truck));
  auto& effect = pipe.Add<ParticleEffect>();
  effect.look = "exhaust";
  effect.direction = Vec3(0, 1, 0);
  effect.whileDriven = true;
  effect.thickenAxes = {"Throttle"};
  std::vector<Sprite> sprites;
  render::BuildSprites(engine(), 2.0, sprites);
  EXPECT_TRUE(sprites.empty()) << "parked";
  vehicle.SetAcceptInput(true);
  render::BuildSprites(engine(), 2.0, sprites);
  ASSERT_FALSE(sprites.empty());
  // Taken at the same time as the frame with the throttle pressed, so the gain in opacity comes
  // from the pedal alone.
  const float idle = TotalOpacity(sprites);
  vehicle.throttleButton = 1;
  render::BuildSprites(engine(), 2.0, sprites);
  EXPECT_GT(TotalOpacity(sprites), idle * 1.5f) << "the pedal thickens it";
}

}  // namespace
}  // namespace sw::test
