// A machine level played twice with the same input ends the same way, pose for pose.
#include "app/GameRegistry.h"
#include "engine/InputState.h"
#include "support/EngineFixture.h"

#include <algorithm>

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

  // Level 2 from a fresh program: three loads, each dug by lowering the boom into a patch,
  // raised and turned over the skip; the loads after the first start with a turn back left.
  Outcome PlayLevel2() {
    ResetGameStatics();
    Restart();
    engine().Settings().SetInt("level", 2);
    std::string error;
    EXPECT_TRUE(engine().LoadSceneNow("GamePlay", &error)) << error;
    struct Input {
      const char* axis;
      float value;
      double seconds;
    };
    const Input inputs[] = {
        {nullptr, 0, 1.0},        {"ExcvatorArm", -1, 1.5},  {"ExcvatorArm", 1, 0.8},
        {"ExcvatorBody", 1, 2.2}, {"ExcvatorBody", -1, 3.4}, {"ExcvatorArm", -1, 1.0},
        {"ExcvatorArm", 1, 0.8},  {"ExcvatorBody", 1, 3.4},  {"ExcvatorBody", -1, 4.6},
        {"ExcvatorArm", -1, 1.0}, {"ExcvatorArm", 1, 0.8},   {"ExcvatorBody", 1, 4.6},
        {nullptr, 0, 6.0}};
    for (const auto& [axis, value, seconds] : inputs) {
      engine().Driver().ClearAxes();
      if (axis) engine().Driver().SetAxis(axis, value);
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
