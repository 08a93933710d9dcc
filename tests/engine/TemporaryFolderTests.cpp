// The throwaway data folder of scenario runs: made by the first save, gone afterwards.
#include "app/TemporaryFolder.h"
#include "engine/Engine.h"
#include "host/Services.h"

#include <gtest/gtest.h>

namespace sw::test {
namespace {

TEST(App_TemporaryFolder, IsMadeByTheFirstSaveAndRemovedAfterwards) {
  // Declared outside the block so that the name can still be checked once the folder's destructor
  // has run.
  std::filesystem::path kept;
  {
    TemporaryFolder folder, other;
    kept = folder.Path();
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(kept, other.Path()) << "every folder has a name of its own";
    EXPECT_FALSE(std::filesystem::exists(kept)) << "nothing is made before a save";

    EngineConfig config;
    config.dataDir = kept;
    // Declared after `folder`, so destroyed before it: the engine is already gone when the
    // folder's destructor runs, and the last check sees what is left after both.
    Engine engine(config);
    engine.NewEmptyScene();
    engine.RunFrames(2);
    EXPECT_FALSE(std::filesystem::exists(kept)) << "running frames saves nothing";
    engine.Settings().SetInt("level", 3);
    engine.Settings().Save();
    EXPECT_TRUE(std::filesystem::is_directory(kept));
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace sw::test
