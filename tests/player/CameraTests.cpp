// The follow and spectating cameras.
#include "support/EngineFixture.h"

#include "host/Physics.h"
#include "player/FollowCamera.h"
#include "player/SpectatingCamera.h"

#include <cmath>

namespace sw::test {
namespace {

// Steps the follow and spectating cameras through frames of 1/60 s and compares their transforms
// with values worked out by hand. The fixture puts one follow camera and its target in an empty
// scene; its tests turn the target, add a wall or viewpoints, step the engine, then read the
// camera object back. The spectating tests start from the bare engine fixture, and the ClampAngle
// table needs no scene. Easing advances once per frame, so the number of steps before a check is
// part of the expected value.
class Player_FollowCamera : public EngineFixture {
 protected:
  Player_FollowCamera() {
    EmptyScene();
    target = &Spawn("Target");
    cameraObject = &Spawn("Camera");
    camera = &cameraObject->Add<FollowCamera>();
    camera->target = Ref<SceneObject>(target);
  }
  float Yaw() const { return cameraObject->EulerAngles().y; }

  SceneObject* target = nullptr;
  SceneObject* cameraObject = nullptr;
  FollowCamera* camera = nullptr;
};

TEST_F(Player_FollowCamera, HeadingSwingsHalfWayInAQuarterSecondAndSettlesWithinASecond) {
  StepFrames(2);
  ASSERT_NEAR(Yaw(), 0.0f, 1e-3f);
  target->SetEulerAngles(Vec3(0, 90, 0));
  StepFrames(15);  // 0.25 s
  EXPECT_NEAR(Yaw(), 45.0f, 5.0f);
  StepFrames(45);  // 1 s in all
  EXPECT_NEAR(Yaw(), 90.0f, 1.0f);
  EXPECT_NEAR(cameraObject->EulerAngles().x, camera->Angle, 1e-3f) << "the pitch never moves";
  EXPECT_NEAR(cameraObject->EulerAngles().z, 0.0f, 1e-3f);

  // Standing at the full distance behind and above the pivot.
  const Vec3 pivot = target->Position() + Vec3(0, camera->height, 0);
  EXPECT_NEAR(glm::length(cameraObject->Position() - pivot), camera->distance, 1e-3f);
}

TEST_F(Player_FollowCamera, TurnsTheShortWayRoundThroughZero) {
  // From 10 to 350 the short way is 20 degrees down through zero, the long way 340 degrees up.
  // Both end at the same yaw, so the loop has to check each frame.
  cameraObject->SetEulerAngles(Vec3(20, 10, 0));
  target->SetEulerAngles(Vec3(0, 350, 0));
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    const float yaw = Yaw();
    EXPECT_TRUE(yaw <= 10.001f || yaw >= 349.999f) << "frame " << i << " yaw " << yaw;
  }
  EXPECT_NEAR(DeltaAngle(Yaw(), 350.0f), 0.0f, 1.0f);
}

TEST_F(Player_FollowCamera, AWallOnTheMaskedLayersPullsTheCameraToTheHitPoint) {
  // The camera looks along +z, so it stands behind the pivot at -z; a wall at z = -2.
  SceneObject& wall = Spawn("Wall");
  // The box is 1 deep and centred at -2.5, so it spans z from -3 to -2.
  wall.SetPosition(Vec3(0, 0, -2.5f));
  wall.Add<BoxCollider>().size = Vec3(20, 20, 1);
  wall.SetLayer(8);

  StepFrames(2);
  EXPECT_NEAR(glm::length(cameraObject->Position() - Vec3(0, 1, 0)), 5.0f, 1e-3f)
      << "the default mask of 0 blocks nothing";

  camera->lineOfSightMask = 1 << 8;
  StepFrames(1);
  const Vec3 pivot(0, 1, 0);
  // The pitch slopes the arm, so reaching z = -2 takes more than 2 units: at a pitch of 20 degrees
  // `back.z` is about -0.94 and the length about 2.13.
  const Vec3 back = cameraObject->Rotation() * Vec3(0, 0, -1);
  const float free = 2.0f / -back.z;  // along `back` to the wall's face at z = -2
  EXPECT_NEAR(glm::length(cameraObject->Position() - pivot), free, 1e-3f);
  EXPECT_NEAR(cameraObject->Position().z, -2.0f, 1e-3f);
}

TEST_F(Player_FollowCamera, CameraSwitchCyclesThroughTheViewpoints) {
  EXPECT_EQ(camera->Switch, 0);
  camera->CameraSwitch();
  EXPECT_EQ(camera->Switch, 0) << "no viewpoints: follow mode stays";

  SceneObject& v1 = Spawn("View1");
  v1.SetPosition(Vec3(10, 5, 0));
  v1.SetEulerAngles(Vec3(0, 90, 0));
  SceneObject& v2 = Spawn("View2");
  camera->cameraSwitchView = {Ref<SceneObject>(v1), Ref<SceneObject>(v2)};
  StepFrames(1);
  // Taken before the switch, because the next frame eases from this rotation.
  const Quat before = cameraObject->Rotation();

  camera->CameraSwitch();
  EXPECT_EQ(camera->Switch, 1);
  StepFrames(1);
  EXPECT_EQ(cameraObject->Position(), v1.Position()) << "the position snaps at once";
  const Quat eased = Nlerp(before, v1.Rotation(), 5.0f / 60.0f);
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(cameraObject->Rotation(), eased)), 1.0f, 1e-5f)
      << "the rotation eases by 5 x frame time";

  camera->CameraSwitch();
  EXPECT_EQ(camera->Switch, 2);
  camera->CameraSwitch();
  EXPECT_EQ(camera->Switch, 0) << "three calls with two viewpoints return to follow mode";
}

TEST_F(Player_FollowCamera, WithoutATargetTheFrameIsSkipped) {
  camera->target = Ref<SceneObject>();
  cameraObject->SetPosition(Vec3(1, 2, 3));
  StepFrames(3);
  EXPECT_EQ(cameraObject->Position(), Vec3(1, 2, 3));
  EXPECT_TRUE(engine().ContentErrors().empty());
}

using Player_SpectatingCamera = EngineFixture;

TEST_F(Player_SpectatingCamera, CreatesATargetAheadAndEasesInToTheMinimumDistance) {
  EmptyScene();
  SceneObject& cameraObject = Spawn("Camera");
  auto& camera = cameraObject.Add<SpectatingCamera>();
  SceneObject* created = engine().Find("/Cam Target");
  ASSERT_TRUE(created) << "created when enabled";
  EXPECT_NEAR(glm::length(created->Position() - Vec3(0, 0, 5)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera.distance, 5.0f);
  EXPECT_FLOAT_EQ(camera.NewDistance, 0.6f);

  StepFrames(1);  // the first-frame initialisation reuses the created target
  int targets = 0;
  // Counted by name over the roots, since a lookup by path returns a single object and would hide
  // a duplicate.
  for (const auto& root : engine().ActiveScene().Roots()) targets += root->Name() == "Cam Target";
  EXPECT_EQ(targets, 1);

  // Each frame, the first one included, closes 5 x 1/60 of the remaining gap.
  float expected = 5.0f;
  // The gap of 4.4 shrinks to 11/12 of itself per step. The 31 steps are the one frame above plus
  // the 30 below, which leaves a distance of about 0.896.
  for (int i = 0; i < 31; ++i) expected += (0.6f - expected) * (5.0f / 60.0f);
  StepFrames(30);
  EXPECT_NEAR(camera.currentDistance, expected, 1e-3f);
  EXPECT_NEAR(glm::length(cameraObject.Position() - created->Position()), expected, 1e-3f);
  StepFrames(240);
  EXPECT_NEAR(camera.currentDistance, 0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(camera.maxDistance, 0.6f);
}

TEST_F(Player_SpectatingCamera, ClampAngleWrapsOnceThenClamps) {
  struct Row {
    const char* name;
    float angle, expected;
  } rows[] = {
      {"below a full turn wraps up once", -400.0f, -40.0f},
      {"above the limit clamps", 100.0f, 80.0f},
      {"above a full turn wraps down once", 370.0f, 10.0f},
      {"far below wraps once only, then clamps", -800.0f, -80.0f},
      {"inside the limits is kept", 12.5f, 12.5f},
  };
  // One turn at most is added or removed before the clamp: -800 becomes -440 and then -80, while
  // 370 becomes 10 and needs no clamp.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FLOAT_EQ(SpectatingCamera::ClampAngle(row.angle, -80, 80), row.expected);
  }
}

}  // namespace
}  // namespace sw::test
