// The shipped flow content: the level selection, the briefing and the gameplay scene agree, and
// `check` fails when they do not.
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
using nlohmann::json;

// The first component of `type` anywhere in a scene's object tree, or null.
json* FindComponent(json& objects, const std::string& type) {
  // Depth first: an object's own components come before its children, and its children before its
  // next sibling. The result points into the tree, so a change made through it changes the parsed
  // document; it stays valid only while the arrays around it are not resized.
  for (json& object : objects) {
    if (object.contains("components"))
      for (json& component : object["components"])
        if (component.value("type", "") == type) return &component;
    if (object.contains("children"))
      if (json* found = FindComponent(object["children"], type)) return found;
  }
  return nullptr;
}

TEST(Flow_ContentCheck, ShippedContentPassesTheCheck) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCheck(SW_CONTENT_DIR, out, err), 0) << err.str();
  // The leading space matters: without it "10 problems" would match as well.
  EXPECT_NE(out.str().find(" 0 problems"), std::string::npos) << out.str();
}

TEST(Flow_ContentCheck, ALevelWithoutItsButtonOrBriefingFailsTheCheck) {
  struct Row {
    const char* name;
    const char* scene;      // file under scenes/
    const char* component;  // the component to damage
    const char* list;       // its list that loses its last element
    // The texts hold the shipped counts, 20 levels and 19 after the damage, so they have to be
    // changed together with the number of levels in the content.
    const char* problem;
  } rows[] = {
      {"a missing level button", "levelselection.json", "LevelSelection", "levels",
       "the level selection has 19 level buttons but the gameplay scene has 20 level roots"},
      {"a missing briefing text", "gameplay.json", "MissionUI", "missions",
       "/Canvas/pnGamePlay/Briefing: the briefing has 19 texts but the gameplay scene has 20 "
       "level roots"},
  };
  // The process id keeps test processes that run at the same time out of each other's copy.
  const fs::path dir = fs::temp_directory_path() / ("sitework-check-" + std::to_string(::getpid()));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from a new copy, so that the damage of the row before does not add a second
    // problem.
    fs::remove_all(dir);
    fs::copy(SW_CONTENT_DIR, dir, fs::copy_options::recursive);
    const fs::path file = dir / "scenes" / row.scene;
    json scene;
    {
      // The block closes the input stream before the same file is opened for writing below.
      std::ifstream in(file);
      in >> scene;
    }
    json* component = FindComponent(scene["objects"], row.component);
    ASSERT_NE(component, nullptr);
    // A reference into `scene`, so the erase shows up in the dump that is written back.
    json& list = (*component)[row.list];
    list.erase(list.size() - 1);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // `RunCheck` reads the file.
    std::ofstream(file) << scene.dump(2);

    std::ostringstream out, err;
    EXPECT_EQ(RunCheck(dir, out, err), 1);
    EXPECT_NE(err.str().find(row.problem), std::string::npos) << err.str();
    // Exactly one problem: a single missing element must not set off further reports.
    EXPECT_NE(out.str().find(" 1 problems"), std::string::npos) << out.str();
  }
  fs::remove_all(dir);
}

// The object at `path` ("Panel/Child") among `objects`, or null.
json* FindObject(json& objects, const std::string& path) {
  // Without a slash `find` gives npos, and `substr(0, npos)` is the whole path, so the last
  // component needs no case of its own. "Panel/Child" first looks for "Panel", then calls itself
  // with "Child" on that object's children.
  const size_t slash = path.find('/');
  const std::string name = path.substr(0, slash);
  for (json& object : objects)
    if (object.value("name", "") == name) {
      if (slash == std::string::npos) return &object;
      // The first object with the right name decides. If its subtree lacks the rest of the path
      // the result is null, even when a later sibling of the same name has it.
      return object.contains("children") ? FindObject(object["children"], path.substr(slash + 1))
                                         : nullptr;
    }
  return nullptr;
}

TEST(Flow_ContentCheck, ControlsLaidOverEachOtherOrTooSmallFailTheCheck) {
  struct Row {
    const char* name;
    // A path as the file nests its objects. The panel file starts at the panels themselves, while
    // the problem texts name the same objects under "/Canvas".
    const char* object;  // in `file`
    // Only the fields named here are replaced; the others keep their shipped values, so the
    // expected distances and sizes depend on the shipped layout too. At 16:9 a height of 70
    // measures 6.8 mm and one of 84 measures 8.1 mm, roughly 10.3 units to a millimetre, which
    // puts the 9.0 mm minimum near 93 units.
    json placement;      // fields set on its RectPlacement
    // Part of the report, usually with the screen shape at which the fault shows: some rows are
    // expected at 4:3, others at 16:9 or 19.5:9.
    const char* problem;
    // The default lets rows about the machine panels leave the file out.
    const char* file = "ui/machine_panels.json";
  } rows[] = {
      {"two buttons of a panel laid over each other",
       "ExcavatorControls/BoomDown",
       {{"x", 292}, {"y", 316}},
       "/Canvas/ExcavatorControls/BoomUp: at 19.5:9 (844 x 390): lies on "
       "/Canvas/ExcavatorControls/BoomDown"},
      {"a button too close to the next",
       "ExcavatorControls/BoomDown",
       {{"y", 440}},
       "mm from /Canvas/ExcavatorControls/BoomDown, under 2.0 mm apart"},
      {"a button under the banner",
       "ForklifterControls/Down",
       {{"x", 600}, {"y", 600}, {"anchorX", "center"}},
       "/Canvas/ForklifterControls/Down: at 4:3 (693 x 520): lies on the banner"},
      {"a button under the minimap",
       "ForklifterControls/Up",
       {{"x", 1148}, {"y", 200}},
       "/Canvas/ForklifterControls/Up: at 16:9 (693 x 390): lies on the minimap"},
      {"a lever too small for a thumb",
       "ExcavatorControls/ArmIn",
       {{"height", 70}},
       "/Canvas/ExcavatorControls/ArmIn: at 16:9 (693 x 390): 6.8 mm across, under 9.0 mm"},
      {"an unknown anchor",
       "CutButton",
       {{"anchorX", "east"}},
       "/Canvas/CutButton: unknown anchor \"east\""},
      {"two buttons of a dialog laid over each other",
       "Canvas/pnPause/btnMainMenu",
       {{"y", 264}},
       "/Canvas/pnPause/btnResume: at 19.5:9 (844 x 390): lies on /Canvas/pnPause/btnMainMenu",
       "scenes/gameplay.json"},
      {"a dialog's button too small for a thumb",
       "Canvas/pnLevelComplete/btnNext",
       {{"height", 84}},
       "/Canvas/pnLevelComplete/btnNext: at 16:9 (693 x 390): 8.1 mm across, under 9.0 mm",
       "scenes/gameplay.json"},
      {"a level button under the banner",
       "Canvas/LevelSelection/Levels/Level18",
       {{"y", 600}},
       "/Canvas/LevelSelection/Levels/Level18: at 19.5:9 (844 x 390): lies on the banner",
       "scenes/levelselection.json"},
      {"menu buttons too close",
       "Canvas/MainMenu/btnRate",
       {{"y", 444}},
       "/Canvas/MainMenu/btnMoreFun: at 4:3 (693 x 520): 0.5 mm from /Canvas/MainMenu/btnRate",
       "scenes/mainmenu.json"},
  };
  const fs::path dir =
      fs::temp_directory_path() / ("sitework-layout-check-" + std::to_string(::getpid()));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(dir);
    fs::copy(SW_CONTENT_DIR, dir, fs::copy_options::recursive);
    const fs::path file = dir / row.file;
    json panels;
    {
      std::ifstream in(file);
      in >> panels;
    }
    json* object = FindObject(panels["objects"], row.object);
    // Stops here when a control was renamed or moved in the content, before the null pointer is
    // used.
    ASSERT_NE(object, nullptr);
    // Without a RectPlacement nothing would change, and the row would then fail because the check
    // finds no problem.
    for (json& component : (*object)["components"])
      if (component.value("type", "") == "RectPlacement")
        for (const auto& [key, value] : row.placement.items()) component[key] = value;
    std::ofstream(file) << panels.dump(1);

    std::ostringstream out, err;
    // The number of problems is left open, unlike in the test above: one moved control can clash
    // with several neighbours or at several screen shapes.
    EXPECT_EQ(RunCheck(dir, out, err), 1);
    EXPECT_NE(err.str().find(row.problem), std::string::npos) << err.str();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sw::test
