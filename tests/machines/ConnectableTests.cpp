/*
 * Checks how a hook couples loads through their ball joints and lets the latest one go. Touch
 * calls the collision handler directly, and the coupling is complete when it returns. Detach
 * merely leaves a request, which is carried out in a later frame, so frames must be stepped before
 * the joint is checked. The hook remembers one load, the latest, while earlier ones keep hanging
 * by their own joints.
 */
#include "host/Physics.h"
#include "machines/Connectable.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

class Machines_Connectable : public EngineFixture {
 protected:
  void SetUp() override {
    EmptyScene();
    SceneObject& hookObject = Spawn("Hook");
    hookBody = &hookObject.Add<Rigidbody>();
    // A kinematic body is not moved by gravity or by the loads hanging from it.
    hookBody->isKinematic = true;
    hookObject.Add<BoxCollider>();
    hook = &hookObject.Add<Connectable>();
    hook->connectedTag = "Connect";
  }
  // A load with a collider and, unless said otherwise, a ball joint.
  SceneObject& Load(const char* name, const char* tag, bool joint = true) {
    // Far apart, so that the touches come only from the test.
    SceneObject& load = Spawn(name);
    load.SetPosition(Vec3(10.0f * static_cast<float>(++mLoads), 0, 0));
    load.SetTag(tag);
    load.Add<Rigidbody>().useGravity = false;
    load.Add<BoxCollider>();
    if (joint) load.Add<BallJoint>();
    return load;
  }
  void Touch(SceneObject& load) { hook->OnCollisionEnter(load.Require<BoxCollider>()); }
  // The link is kept on the load's side, as its joint's connected body. A load without a joint
  // hangs from nothing, so a missing joint gives false.
  bool HangsFromHook(SceneObject& load) const {
    const BallJoint* joint = load.Get<BallJoint>();
    return joint && joint->connectedBody.Get() == hookBody;
  }

  Rigidbody* hookBody = nullptr;
  Connectable* hook = nullptr;
  int mLoads = 0;
};

TEST_F(Machines_Connectable, CouplesOnlyALoadOfTheExactTagThatHasAJoint) {
  struct Row {
    const char* name;
    const char* tag;
    bool joint;
    bool couples;
  };
  const Row rows[] = {
      {"exact tag with a joint", "Connect", true, true},
      {"tag differing in case", "connect", true, false},
      {"another tag", "Player", true, false},
      {"exact tag without a joint", "Connect", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared so that no row inherits the load coupled by an earlier one.
    hook->currentConnected = Ref<SceneObject>();
    SceneObject& load = Load(row.name, row.tag, row.joint);
    Touch(load);
    EXPECT_EQ(HangsFromHook(load), row.couples);
    EXPECT_EQ(hook->currentConnected.Get() == &load, row.couples);
  }
}

TEST_F(Machines_Connectable, DetachFreesOnlyTheLatestLoadOnTheNextFrame) {
  SceneObject& first = Load("First", "Connect");
  SceneObject& second = Load("Second", "Connect");
  Touch(first);
  Touch(second);
  EXPECT_EQ(hook->currentConnected.Get(), &second);

  hook->Detach();
  StepFrames(1);
  // Releasing removes the joint and not the load. The first load stays attached because the hook's
  // record had moved on to the second.
  EXPECT_EQ(second.Get<BallJoint>(), nullptr);
  EXPECT_TRUE(HangsFromHook(first));

  // Without its joint the released load never couples again.
  Touch(second);
  StepFrames(1);
  EXPECT_EQ(second.Get<BallJoint>(), nullptr);
}

TEST_F(Machines_Connectable, ADetachPressedWhileEmptyReleasesTheNextCoupling) {
  // With nothing coupled the request is not dropped: it waits through the three frames and is
  // spent on the first load that couples, one frame after the touch.
  hook->Detach();
  StepFrames(3);
  SceneObject& load = Load("Load", "Connect");
  Touch(load);
  EXPECT_TRUE(HangsFromHook(load));
  StepFrames(1);
  EXPECT_EQ(load.Get<BallJoint>(), nullptr);

  SceneObject& next = Load("Next", "Connect");
  Touch(next);
  StepFrames(2);
  EXPECT_TRUE(HangsFromHook(next)) << "the release request was used up";
}

TEST_F(Machines_Connectable, ALoadDestroyedWhileCoupledLeavesNothingToRelease) {
  SceneObject& load = Load("Load", "Connect");
  Touch(load);
  // The load goes while the hook still has it on record. The later Detach has to use up its
  // request on that record without an error, or the next load would be released.
  engine().Destroy(load);
  StepFrames(1);
  hook->Detach();
  StepFrames(2);
  EXPECT_TRUE(engine().ContentErrors().empty());
  SceneObject& next = Load("Next", "Connect");
  Touch(next);
  StepFrames(2);
  EXPECT_TRUE(HangsFromHook(next)) << "the request was carried out on the destroyed load";
}

}  // namespace
}  // namespace sw::test
