// A session driven through the engine's input entry points, as the window drives it, is written
// down by the recorder and replays headless to the same log and the same resting poses.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/GameRegistry.h"
#include "app/Scenario.h"
#include "app/ScenarioRecorder.h"
#include "app/TemporaryFolder.h"
#include "engine/Engine.h"
#include "engine/InputState.h"

namespace sw::test {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(App_ScenarioRecorder, ARecordedSessionReplaysToTheSameLogAndPoses) {
  TemporaryFolder folder;
  std::filesystem::create_directories(folder.Path());
  const std::filesystem::path file = folder.Path() / "session.scn";
  std::string error, snapshot;
  {
    RegisterGameScripts();
    EngineConfig config;
    config.contentDir = SW_CONTENT_DIR;
    Engine engine(config);
    auto recorder = ScenarioRecorder::Open(file, &error);
    ASSERT_TRUE(recorder) << error;
    recorder->Begin(engine, {"store level 8", "store levelUnlock 8", "load GamePlay"});
    engine.Settings().SetInt("level", 8);
    engine.Settings().SetInt("levelUnlock", 8);
    ASSERT_TRUE(engine.LoadBuildOrder(&error) && engine.LoadSceneNow("GamePlay", &error)) << error;
    engine.SetInputObserver(recorder.get());
    // Frames of the wall clock's uneven lengths, the fork lifter driven on its pedal axis, taps
    // on the view (two in one frame: the later one counts), the pause panel and back.
    for (int frame = 0; frame < 900; ++frame) {
      if (frame == 30) engine.Driver().QueuePointerDown({100, 330});
      if (frame == 30 || frame == 300) engine.Driver().QueuePointerDown({640, 330});
      if (frame == 60) engine.Driver().SetAxis("Throttle", 1);
      if (frame == 200) engine.Driver().SetAxis("Throttle", 0);
      if (frame == 20 || frame == 40) {
        SceneObject* button =
            engine.Find(frame == 20 ? "/Canvas/pnGamePlay/btnPause" : "/Canvas/pnPause/btnResume");
        ASSERT_TRUE(button);
        std::string why;
        EXPECT_TRUE(engine.Click(*button, &why)) << why;
      }
      engine.Frame(frame % 3 == 0 ? 1.0f / 30.0f : 1.0f / 61.0f);
    }
    snapshot = recorder->Snapshot(engine);
    recorder->Finish(engine);
  }
  const std::string written = ReadAll(file);
  EXPECT_EQ(snapshot, written);  // a download while playing holds what the end would write
  EXPECT_NE(written.find("\ntap 640 330\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\nexpect position "), std::string::npos) << written;

  std::ostringstream out, err;
  ScenarioOptions options;
  options.contentDir = SW_CONTENT_DIR;
  options.echoLog = false;
  options.out = &out;
  options.err = &err;
  EXPECT_EQ(RunScenario(file, options), 0) << err.str() << "\n" << written;
}

}  // namespace
}  // namespace sw::test
