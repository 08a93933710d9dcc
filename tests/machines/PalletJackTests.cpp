/*
 * Moves a fork carriage by the two ways PalletJack offers, its pointer handlers and the PalletHand
 * axis, and checks height and log lines after single fixed steps. The handlers set a held state
 * that lasts until the matching release, so presses and releases must be paired. Within one step
 * the buttons act before the axis, and a held button that is at its end stops the step before the
 * axis is read.
 */
#include "engine/InputState.h"
#include "machines/PalletJack.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

class Machines_PalletJack : public EngineFixture {
 protected:
  void SetUp() override {
    EmptyScene();
    SceneObject& lifterRoot = Spawn("ForkLifter");
    // Raising the root by 1 separates world from local height: a carriage placed at 1 logs 2 but
    // measures 1.
    lifterRoot.SetPosition(Vec3(0, 1, 0));
    carriage = &Spawn("Carriage", &lifterRoot);
    jack = &lifterRoot.Add<PalletJack>();
    jack->lifter = Ref<SceneObject>(carriage);
    jack->minHand = 0;
    jack->maxHand = 1.5f;
  }
  void PhysicsStep() { engine().Frame(Engine::kFixedStep); }
  float Height() const { return carriage->LocalPosition().y; }
  void Place(float y) { carriage->SetLocalPosition(Vec3(0, y, 0)); }

  SceneObject* carriage = nullptr;
  PalletJack* jack = nullptr;
};

TEST_F(Machines_PalletJack, SpeedDefaultsToTwo) {
  PalletJack fresh;
  EXPECT_EQ(fresh.moveSpeed, 2);
}

TEST_F(Machines_PalletJack, TheButtonsMoveTheCarriageAndLogItsWorldHeight) {
  Place(1);
  jack->UpPointerDown();
  PhysicsStep();
  // Speed 2 times a fixed step of 0.02 seconds is 0.04 per step.
  EXPECT_NEAR(Height(), 1.04f, 1e-5);
  EXPECT_TRUE(Logged("Lifter y: 2")) << "the world height before the move";
  jack->UpPointerUp();
  jack->DownPointerDown();
  PhysicsStep();
  EXPECT_NEAR(Height(), 1.0f, 1e-5);
  jack->DownPointerUp();
  PhysicsStep();
  EXPECT_NEAR(Height(), 1.0f, 1e-5);
}

TEST_F(Machines_PalletJack, AButtonAtItsEndStopsTheStepAndTheAxisWithIt) {
  struct Row {
    const char* name;
    bool up, down;
    float start;
    float end;
    int lifterLines;
  };
  const Row rows[] = {
      {"up at the top: nothing moves, axis ignored", true, false, 2.2f, 2.2f, 1},
      {"down at the bottom: nothing moves, axis ignored", false, true, -0.2f, -0.2f, 1},
      {"both held mid-travel: up then down, no net motion", true, true, 1.0f, 1.0f, 2},
  };
  // The axis pushes fully up through all rows, so a row that ends where it started also shows that
  // the axis was not applied.
  engine().Driver().SetAxis("PalletHand", 1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Place(row.start);
    if (row.up) jack->UpPointerDown();
    if (row.down) jack->DownPointerDown();
    const int before = static_cast<int>(Logs().size());
    PhysicsStep();
    // With both held, 1.0 goes up to 1.04, down to 1.0, and then the axis lifts it to 1.04 again.
    // The table's end value covers the buttons only.
    EXPECT_NEAR(Height(), row.end + (row.up && row.down ? 0.04f : 0.0f), 1e-5)
        << "only the both-held row reaches the axis";
    int lifterLines = 0;
    const auto logs = Logs();
    // Counts only lines added by this step that begin with the prefix; each match adds 1. A button
    // at its end still logs its line before it stops.
    for (size_t i = static_cast<size_t>(before); i < logs.size(); ++i)
      lifterLines += logs[i].rfind("Lifter y: ", 0) == 0;
    EXPECT_EQ(lifterLines, row.lifterLines);
    jack->UpPointerUp();
    jack->DownPointerUp();
  }
}

// The ends themselves count as reached: at exactly 1.5 a push up returns, and at exactly 0 a push
// down does. Each full push logs one line and half a push none, which the size check enforces
// before the last line is read.
TEST_F(Machines_PalletJack, TheAxisMovesOnlyAtFullDeflectionWithinTheAuthoredTravel) {
  struct Row {
    const char* name;
    float axis;
    float start;
    float end;
    const char* line;  // logged this step, or null
  };
  const Row rows[] = {
      {"half a push moves nothing", 0.5f, 1, 1, nullptr},
      {"full up moves up", 1, 1, 1.04f, "Case Up"},
      {"full up at the top returns", 1, 1.5f, 1.5f, "Case Up Return"},
      {"full down moves down", -1, 1, 0.96f, "Case Down"},
      {"full down at the bottom returns", -1, 0, 0, "Case Down Return"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Place(row.start);
    engine().Driver().SetAxis("PalletHand", row.axis);
    const size_t before = Logs().size();
    PhysicsStep();
    EXPECT_NEAR(Height(), row.end, 1e-5);
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), before + (row.line ? 1 : 0));
    if (row.line) {
      EXPECT_EQ(logs.back(), row.line);
    }
  }
}

}  // namespace
}  // namespace sw::test
