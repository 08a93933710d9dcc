#pragma once
// The keyboard's part in the game, as content says it (content/input.json): keys that hold an
// axis at -1 or +1 while down, and keys that press a button when they go down. A host with a
// keyboard reads it and calls the engine's input entry points; it never knows an axis or a
// button of the game by name.

#include <filesystem>
#include <string>
#include <vector>

namespace sw {

struct LoadError;

struct InputMap {
  // An axis held at -1 while `negativeKey` is down and +1 while `positiveKey` is (both: 0).
  struct AxisKeys {
    std::string axis;
    std::string negativeKey;  // empty: none
    std::string positiveKey;
  };
  // A key that clicks the button at `path` when it goes down, if the button can be pressed.
  struct ButtonKey {
    std::string key;
    std::string path;
  };
  std::vector<AxisKeys> axes;
  std::vector<ButtonKey> buttons;
};

// The file the map is read from, relative to the content folder.
inline constexpr const char* kInputMapFile = "input.json";

// Reads `contentDir`/input.json. A folder without one has an empty map (no keys); a file that is
// there but wrong is an error naming the file and the field. Key names are the platform's
// (for example "W", "Up", "Space", "PageUp", "Escape"); the host checks that it knows them.
bool LoadInputMap(const std::filesystem::path& contentDir, InputMap* map, LoadError* error);

}  // namespace sw
