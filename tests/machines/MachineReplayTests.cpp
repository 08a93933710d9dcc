// A machine level played twice with the same input ends the same way, pose for pose.
#include "app/GameRegistry.h"
#include "engine/InputState.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <utility>

namespace sw::test {
namespace {

class Machines_Replay : public EngineFixture {
 protected:
  struct Outcome {
    std::vector<std::string> log;
    Vec3 bucket{0.0f};
    Quat boom{1, 0, 0, 0};
    Vec3 excavator{0.0f};
  };

  // Level 2 from a fresh program: boom down into the sand, a quarter turn over the pit.
  Outcome PlayLevel2() {
    ResetGameStatics();
    Restart();
    engine().Settings().SetInt("level", 2);
    std::string error;
    EXPECT_TRUE(engine().LoadSceneNow("GamePlay", &error)) << error;
    const std::pair<const char*, double> inputs[] = {
        {nullptr, 1.0}, {"ExcvatorArm", 1.5}, {"ExcvatorBody", 3.8}, {nullptr, 6.0}};
    for (const auto& [axis, seconds] : inputs) {
      engine().Driver().ClearAxes();
      if (axis) engine().Driver().SetAxis(axis, std::string(axis) == "ExcvatorArm" ? -1 : 1);
      AdvanceSeconds(seconds);
    }
    Outcome out;
    out.log = Logs();
    out.bucket = Find("/Excavator/Body/Boom/Arm/Bucket").Position();
    out.boom = Find("/Excavator/Body/Boom").Rotation();
    out.excavator = Find("/Excavator").Position();
    return out;
  }
};

TEST_F(Machines_Replay, TheDiggingLevelReplaysExactly) {
  const Outcome first = PlayLevel2();
  const Outcome second = PlayLevel2();
  EXPECT_EQ(first.log, second.log);
  EXPECT_EQ(first.bucket, second.bucket);
  EXPECT_EQ(first.boom, second.boom);
  EXPECT_EQ(first.excavator, second.excavator);
  EXPECT_EQ(std::count(first.log.begin(), first.log.end(), "Level Complete Fun"), 1);
}

}  // namespace
}  // namespace sw::test
