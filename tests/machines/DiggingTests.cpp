/*
 * Follows a bucket load from digging to dumping: a dig area or a mound marks the bucket as loaded,
 * then the dump place pours it out, fills the bar and asks for the level's completion. The parts
 * share the static flags hasSand and isFilled of DigArea, so what one does decides how the next
 * reacts. Tests call OnTriggerEnter with the bucket's or the worker's collider and then let game
 * time pass, as pouring, sinking and completing take seconds. Components get one frame to start
 * before they are touched.
 */
#include "engine/ScreenFadeState.h"
#include "flow/GameManager.h"
#include "host/Physics.h"
#include "host/Services.h"
#include "host/Ui.h"
#include "machines/DigArea.h"
#include "machines/DiggingMechanism.h"
#include "machines/DumpSand.h"
#include "support/EngineFixture.h"
#include "tests/machines/MachineTestUtil.h"

namespace sw::test {
namespace {

// An excavator's boom, arm and bucket (tag "Hand", child 0 the load, child 1 the pouring dust),
// a dump place with its progress bar, and the gameplay controller.
class Machines_Digging : public EngineFixture {
 protected:
  void SetUp() override {
    EmptyScene();
    Spawn("GameManager").Add<GameManager>();
    boom = &Spawn("Boom");
    // The arm has to lie between boom and bucket, because a mound turns the object two levels
    // above the bucket.
    SceneObject& arm = Spawn("Arm", boom);
    bucket = &Spawn("Bucket", &arm);
    bucket->SetTag("Hand");
    bucketCollider = &bucket->Add<BoxCollider>();
    // Keep Sand before Dust: dig areas and the dump place are not handed these objects and reach
    // them by their position under the bucket.
    sand = &Spawn("Sand", bucket);
    dust = &Spawn("Dust", bucket);
    sand->SetActive(false);
    dust->SetActive(false);

    bar = &Spawn("Bar");
    fill = &Spawn("Fill", bar).Add<Image>();
    bar->SetActive(false);
    dump = &Spawn("DumpPlace").Add<DumpSand>();
    // The dump place is given just the fill image, yet it also shows the bar, which is the image's
    // parent.
    dump->fillImage = Ref<Image>(fill);

    worker = &Spawn("Worker");
    worker->SetTag("HumanPlayer");
    workerCollider = &worker->Add<BoxCollider>();
    StepFrames(1);
  }

  DigArea& AddDigArea(const char* name) {
    DigArea& area = Spawn(name).Add<DigArea>();
    // This frame runs the area's start, which clears both shared flags, so a test that wants a
    // loaded bucket must load it after this call.
    StepFrames(1);
    return area;
  }
  DiggingMechanism& AddMound() {
    SceneObject& mound = Spawn("Mound");
    mound.SetLocalPosition(Vec3(4, 1, 2));
    auto& m = mound.Add<DiggingMechanism>();
    // How far one dig lowers the mound: from y = 1 to 0.5.
    m.yDec = 0.5f;
    m.DigDust = Ref<SceneObject>(Spawn("DigDust"));
    m.DigDust->SetActive(false);
    m.HandGravel = Ref<SceneObject>(sand);
    StepFrames(1);
    return m;
  }

  SceneObject* boom = nullptr;
  SceneObject* bucket = nullptr;
  SceneObject* sand = nullptr;
  SceneObject* dust = nullptr;
  SceneObject* bar = nullptr;
  SceneObject* worker = nullptr;
  BoxCollider* bucketCollider = nullptr;
  BoxCollider* workerCollider = nullptr;
  Image* fill = nullptr;
  DumpSand* dump = nullptr;
};

TEST_F(Machines_Digging, TheDumpPlaceShowsAnEmptyBar) {
  EXPECT_TRUE(bar->ActiveSelf());
  EXPECT_EQ(fill->FillAmount(), 0);
}

TEST_F(Machines_Digging, ADigAreaLoadsAnEmptyBucketOnceAndGoes) {
  DigArea& first = AddDigArea("DigArea1");
  DigArea& second = AddDigArea("DigArea2");

  first.OnTriggerEnter(*workerCollider);
  EXPECT_FALSE(DigArea::hasSand) << "only the bucket digs";

  first.OnTriggerEnter(*bucketCollider);
  EXPECT_TRUE(DigArea::hasSand);
  EXPECT_TRUE(DigArea::isFilled);
  EXPECT_TRUE(sand->ActiveSelf());
  EXPECT_FALSE(first.Owner().ActiveSelf());

  // The flags are shared: a loaded bucket gets nothing from another area, which stays.
  second.OnTriggerEnter(*bucketCollider);
  // An area that could not load the bucket is not used up and can still serve an empty one.
  EXPECT_TRUE(second.Owner().ActiveSelf());
}

TEST_F(Machines_Digging, ADigAreaActivatedLaterEmptiesTheBucketFlags) {
  DigArea::hasSand = true;
  DigArea::isFilled = true;
  AddDigArea("LateArea");
  EXPECT_FALSE(DigArea::hasSand);
  EXPECT_FALSE(DigArea::isFilled);
}

TEST_F(Machines_Digging, AMoundCurlsTheCarrierSinksAndLoadsOnlyOnce) {
  DiggingMechanism& mound = AddMound();
  mound.OnTriggerEnter(*bucketCollider);
  EXPECT_TRUE(mound.isDigged);
  EXPECT_TRUE(DigArea::hasSand);
  EXPECT_FALSE(DigArea::isFilled) << "only dig areas set isFilled";
  EXPECT_TRUE(mound.DigDust->ActiveSelf());
  EXPECT_TRUE(sand->ActiveSelf());

  // By now the dig is over: the boom has turned by 16 degrees, the mound has sunk by yDec and the
  // digging dust is hidden again.
  AdvanceSeconds(2.05);
  EXPECT_NEAR(WrappedLocal(*boom, 0), 16, 1e-2) << "the bucket's parent's parent curls";
  EXPECT_TRUE(SamePosition(mound.Owner().LocalPosition(), Vec3(4, 0.5f, 2)));
  EXPECT_FALSE(mound.DigDust->ActiveSelf());

  // Empties the bucket by hand, so that a full bucket cannot be the reason why the second touch is
  // refused; what remains is that this mound was already dug.
  DigArea::hasSand = false;
  mound.OnTriggerEnter(*bucketCollider);
  EXPECT_FALSE(DigArea::hasSand);
  AdvanceSeconds(2.05);
  EXPECT_TRUE(SamePosition(mound.Owner().LocalPosition(), Vec3(4, 0.5f, 2)));
}

TEST_F(Machines_Digging, AnEmptyBucketAtTheDumpPlaceDoesNothing) {
  dump->OnTriggerEnter(*bucketCollider);
  // Longer than a pour of about 3 s and the 2 s to completion together, so a pour started by
  // mistake would show.
  AdvanceSeconds(6);
  EXPECT_FALSE(dust->ActiveSelf());
  EXPECT_EQ(fill->FillAmount(), 0);
  EXPECT_FALSE(Logged("Level Complete Fun"));
}

TEST_F(Machines_Digging, ALoadedBucketPoursFillsTheBarAndCompletesTheLevel) {
  AddDigArea("DigArea").OnTriggerEnter(*bucketCollider);
  dump->OnTriggerEnter(*workerCollider);
  EXPECT_FALSE(dust->ActiveSelf());

  dump->OnTriggerEnter(*bucketCollider);
  EXPECT_TRUE(dust->ActiveSelf());
  // The pour waits on game time.
  engine().SetTimeScale(0);
  AdvanceSeconds(5);
  EXPECT_TRUE(dust->ActiveSelf());
  engine().SetTimeScale(1);

  // The five paused seconds do not count. The dust still runs after 2.9 s of game time and is gone
  // after 3.1 s, when the bar is full and both flags are cleared for the next load.
  AdvanceSeconds(2.9);
  EXPECT_TRUE(dust->ActiveSelf());
  AdvanceSeconds(0.2);
  EXPECT_FALSE(dust->ActiveSelf());
  EXPECT_FALSE(sand->ActiveSelf());
  EXPECT_EQ(fill->FillAmount(), 1);
  EXPECT_FALSE(DigArea::hasSand);
  EXPECT_FALSE(DigArea::isFilled);
  EXPECT_NE(engine().Fade().CurrentPhase(), ScreenFade::Phase::Idle);

  // Measured from the start of the pour, the two checks fall at 4.9 s and 5.1 s, so the completion
  // follows about 2 s after the pour has ended, with the fade under way in between.
  AdvanceSeconds(1.8);
  EXPECT_FALSE(Logged("Level Complete Fun"));
  AdvanceSeconds(0.2);
  EXPECT_TRUE(Logged("Level Complete Fun"));
}

TEST_F(Machines_Digging, ReenteringDuringThePourStartsASecondPourThatCompletesOnce) {
  AddDigArea("DigArea").OnTriggerEnter(*bucketCollider);
  dump->OnTriggerEnter(*bucketCollider);
  AdvanceSeconds(1);
  // The flags are cleared at the end of a pour, so one second in the bucket still counts as
  // loaded. The second pour ends at about 4 s and its completion is due at about 6 s, well inside
  // the wait below.
  dump->OnTriggerEnter(*bucketCollider);
  AdvanceSeconds(10);
  EXPECT_EQ(fill->FillAmount(), 1);
  EXPECT_FALSE(dust->ActiveSelf());
  // Each pour requests the completion under its own fade; the level completes once.
  EXPECT_EQ(static_cast<ScreenFadeState&>(engine().Fade()).StartedCount(), 2);
  EXPECT_EQ(LogCount("Level Complete Fun"), 1);
  // The gameplay controller here has no panels wired; the dump place itself must not fail.
  for (const std::string& error : engine().ContentErrors())
    EXPECT_EQ(error.find("DumpSand"), std::string::npos) << error;
}

TEST_F(Machines_Digging, ALoadLeftFromAnAbandonedAttemptStillPours) {
  DigArea::hasSand = true;  // no dig area in this level resets it
  // The flag is static and outlives the level that set it. The dump place goes by the flag and not
  // by where the load came from.
  dump->OnTriggerEnter(*bucketCollider);
  EXPECT_TRUE(dust->ActiveSelf());
  AdvanceSeconds(3.1);
  EXPECT_EQ(fill->FillAmount(), 1);
}

}  // namespace
}  // namespace sw::test
