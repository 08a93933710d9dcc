// Euler angles and transforms through a parent chain.
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

using Engine_Transform = EngineFixture;

float CircleDistance(float a, float b) { return std::abs(DeltaAngle(a, b)); }

TEST(Engine_Euler, ReadBackOfWrittenAngles) {
  struct Row {
    const char* name;
    Vec3 written;
    Vec3 expected;  // as decomposed, each in [0, 360)
  } rows[] = {
      {"identity", {0, 0, 0}, {0, 0, 0}},
      {"yaw only", {0, 90, 0}, {0, 90, 0}},
      {"negative yaw wraps", {0, -10, 0}, {0, 350, 0}},
      {"yaw above 180 stays", {0, 190, 0}, {0, 190, 0}},
      {"all three", {10, 20, 30}, {10, 20, 30}},
      {"pitch near the pole", {89, 0, 0}, {89, 0, 0}},
      {"pitch beyond 90 flips yaw and roll", {100, 0, 0}, {80, 180, 180}},
      {"pitch 200 reads as -20 with a flip", {200, 0, 0}, {340, 180, 180}},
      {"roll 270", {0, 0, 270}, {0, 0, 270}},
      {"exact 180 yaw", {0, 180, 0}, {0, 180, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Vec3 got = EulerFromQuat(QuatFromEuler(row.written));
    EXPECT_LT(CircleDistance(got.x, row.expected.x), 1e-3f) << got.x;
    EXPECT_LT(CircleDistance(got.y, row.expected.y), 1e-3f) << got.y;
    EXPECT_LT(CircleDistance(got.z, row.expected.z), 1e-3f) << got.z;
    // Whatever the decomposition, it describes the same rotation.
    const Quat a = QuatFromEuler(row.written), b = QuatFromEuler(got);
    EXPECT_GT(std::abs(glm::dot(a, b)), 0.99999f);
  }
}

TEST(Engine_Euler, CompositionOrderIsYawPitchRoll) {
  // Yaw 90 turns forward to +x; a pitch of 90 then points it down.
  EXPECT_NEAR(glm::length(QuatFromEuler({0, 90, 0}) * Vec3(0, 0, 1) - Vec3(1, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::length(QuatFromEuler({90, 90, 0}) * Vec3(0, 0, 1) - Vec3(0, -1, 0)), 0, 1e-5);
}

TEST(Engine_Math, AngleHelpers) {
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(WrapAngle(190), -170);
  EXPECT_FLOAT_EQ(WrapAngle(180), 180);
  float v = 0;
  // A step that would pass the goal lands on it with velocity 0.
  EXPECT_FLOAT_EQ(SmoothDamp(0.99f, 1.0f, v = 100.0f, 0.3f, 0.1f), 1.0f);
  EXPECT_FLOAT_EQ(v, 0);
  // The shorter way round: from 10 toward 350 goes down through 0.
  v = 0;
  EXPECT_LT(SmoothDampAngle(10, 350, v, 0.3f, 1.0f / 60), 10);
}

TEST_F(Engine_Transform, WorldAndLocalThroughParentChain) {
  EmptyScene();
  SceneObject& a = Spawn("A");
  SceneObject& b = Spawn("B", &a);
  SceneObject& c = Spawn("C", &b);
  a.SetPosition({10, 0, 0});
  a.SetEulerAngles({0, 90, 0});
  b.SetLocalPosition({0, 0, 2});  // 2 forward of A, which faces +x
  b.SetLocalScale({2, 2, 2});
  c.SetLocalPosition({0, 1, 0});  // scaled by B
  EXPECT_NEAR(glm::length(b.Position() - Vec3(12, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::length(c.Position() - Vec3(12, 2, 0)), 0, 1e-5);
  c.SetPosition({12, 4, 0});
  EXPECT_NEAR(glm::length(c.LocalPosition() - Vec3(0, 2, 0)), 0, 1e-5);
  c.SetEulerAngles({0, 0, 0});
  EXPECT_NEAR(CircleDistance(c.LocalEulerAngles().y, 270), 0, 1e-3);
  EXPECT_EQ(c.Path(), "/A/B/C");
  EXPECT_EQ(engine().Find("/A/B/C"), &c);
  EXPECT_EQ(engine().Find("/A/X"), nullptr);
}

TEST_F(Engine_Transform, ChildIndexOutOfRangeIsAContentError) {
  EmptyScene();
  SceneObject& a = Spawn("A");
  Spawn("B", &a);
  EXPECT_EQ(&a.Child(0), a.FindChild("B"));
  EXPECT_THROW(a.Child(1), ContentError);
  EXPECT_THROW(a.Child(-1), ContentError);
}

}  // namespace
}  // namespace sw::test
