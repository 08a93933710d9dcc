// Where the programs find their content, relative to themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/ContentLocation.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

void MakeContent(const fs::path& dir) {
  fs::create_directories(dir);
  std::ofstream(dir / "build.json") << "[]";
}

TEST(App_ContentLocation, NextToTheProgramThenSharedThenThePointerFile) {
  const fs::path root =
      fs::temp_directory_path() / ("sitework-location-" + std::to_string(::getpid()));
  struct Row {
    const char* name;
    const char* make;      // content folder to create, relative to root ("" for none)
    const char* pointer;   // text of bin/sitework-content.path ("" for no file)
    const char* expected;  // relative to root; "content" alone is the working-folder fallback
  } rows[] = {
      {"a content folder next to the program", "bin/content", "", "bin/content"},
      {"an installed game", "share/sitework", "", "share/sitework"},
      {"a build tree's pointer file", "src/content", "../src/content", "src/content"},
      {"a pointer to a folder without build.json falls back", "", "../nowhere", "content"},
      {"nothing at all falls back", "", "", "content"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    if (*row.make) MakeContent(root / row.make);
    if (*row.pointer) std::ofstream(root / "bin" / "sitework-content.path") << row.pointer << "\n";
    const fs::path found = FindContentDir(root / "bin");
    if (std::string(row.expected) == "content")
      EXPECT_EQ(found, fs::path("content"));
    else
      EXPECT_EQ(found.lexically_normal(), (root / row.expected).lexically_normal());
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace sw::test
