#pragma once
// The content's input map on the window's keyboard: an axis held while its keys are down, a
// button clicked when its key goes down, both through the engine's input entry points, as the
// scenario commands `axis` and `click` do.

#include <string>
#include <vector>

#include "app/window/platform/InputEvent.h"

namespace sw {
class Engine;
struct InputMap;
}  // namespace sw

namespace sw::window {

class PlatformWindow;

class KeyBindings {
 public:
  // Takes the map's keys by the platform's names; false with a message naming the first key the
  // platform does not know.
  bool Init(const InputMap& map, const PlatformWindow& platform, std::string* error);
  // A key went down: clicks the buttons bound to it that can be pressed now.
  void KeyDown(KeyCode key, Engine& engine) const;
  // Sets every axis whose keys changed since the last call (an unchanged axis is left as the
  // game or a setup put it).
  void Update(const PlatformWindow& platform, Engine& engine);

 private:
  struct Axis {
    std::string name;
    KeyCode negative = kNoKey, positive = kNoKey;
    float value = 0;
  };
  struct Button {
    KeyCode key = kNoKey;
    std::string path;
  };
  std::vector<Axis> mAxes;
  std::vector<Button> mButtons;
};

}  // namespace sw::window
