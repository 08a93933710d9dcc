// The shipped flow content: the level selection and the gameplay scene agree, and `check` says
// so when they do not.
#include "app/Check.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace sw::test {
namespace {

namespace fs = std::filesystem;

TEST(Flow_ContentCheck, ShippedLevelSelectionMatchesTheLevelRoots) {
  std::ostringstream out, err;
  RunCheck(SW_CONTENT_DIR, out, err);
  EXPECT_EQ(err.str().find("level button"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("level roots"), std::string::npos) << err.str();
}

TEST(Flow_ContentCheck, AMissingLevelButtonIsReported) {
  const fs::path dir = fs::temp_directory_path() / ("sitework-check-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(SW_CONTENT_DIR, dir, fs::copy_options::recursive);
  const fs::path file = dir / "scenes" / "levelselection.json";
  nlohmann::json scene;
  {
    std::ifstream in(file);
    in >> scene;
  }
  auto& selection = scene["objects"][1]["children"][0]["components"][0];
  ASSERT_EQ(selection["type"], "LevelSelection");
  selection["levels"].erase(selection["levels"].size() - 1);
  std::ofstream(file) << scene.dump(2);

  std::ostringstream out, err;
  EXPECT_EQ(RunCheck(dir, out, err), 1);
  EXPECT_NE(err.str().find("the level selection has 19 level buttons but the gameplay scene has 20 "
                           "level roots"),
            std::string::npos)
      << err.str();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sw::test
