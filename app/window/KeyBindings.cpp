/*
 * Resolves the input map's key names once in Init, then turns key presses into clicks and held
 * keys into axis values. KeyDown answers single events, while Update polls the keyboard and
 * remembers the value it last sent for each axis.
 */
#include "app/window/KeyBindings.h"

#include "app/window/platform/PlatformWindow.h"
#include "engine/Engine.h"
#include "engine/InputMap.h"
#include "engine/InputState.h"

namespace sw::window {
namespace {

// The platform's key for `name` (empty: none); false with a message when it has no such key.
bool Resolve(const PlatformWindow& platform, const std::string& name, const std::string& where,
             KeyCode* out, std::string* error) {
  // `*out` is left alone, so the caller has to start it at kNoKey.
  if (name.empty()) return true;
  *out = platform.KeyNamed(name);
  if (*out != kNoKey) return true;
  *error = std::string(kInputMapFile) + ": " + where + ": no key called \"" + name + "\"";
  return false;
}

}  // namespace

bool KeyBindings::Init(const InputMap& map, const PlatformWindow& platform, std::string* error) {
  // The old map is gone from here on, even if a key below turns out to be unknown.
  mAxes.clear();
  mButtons.clear();
  for (size_t i = 0; i < map.axes.size(); ++i) {
    const std::string where = "axes[" + std::to_string(i) + "]";
    Axis axis{map.axes[i].axis};
    if (!Resolve(platform, map.axes[i].negativeKey, where + ".negativeKey", &axis.negative,
                 error) ||
        !Resolve(platform, map.axes[i].positiveKey, where + ".positiveKey", &axis.positive, error))
      return false;
    mAxes.push_back(std::move(axis));
  }
  for (size_t i = 0; i < map.buttons.size(); ++i) {
    Button button{kNoKey, map.buttons[i].path};
    if (!Resolve(platform, map.buttons[i].key, "buttons[" + std::to_string(i) + "].key",
                 &button.key, error))
      return false;
    mButtons.push_back(std::move(button));
  }
  return true;
}

void KeyBindings::KeyDown(KeyCode key, Engine& engine) const {
  for (const Button& button : mButtons) {
    // The loop does not stop at the first match: a key bound to several buttons clicks each one
    // whose object is found.
    if (button.key != key) continue;
    SceneObject* object = engine.Find(button.path);
    std::string why;
    if (object) engine.Click(*object, &why);
  }
}

void KeyBindings::Update(const PlatformWindow& platform, Engine& engine) {
  for (Axis& axis : mAxes) {
    // 1, -1 or 0: both keys down cancel out.
    const float value = static_cast<float>(platform.KeyHeld(axis.positive)) -
                        static_cast<float>(platform.KeyHeld(axis.negative));
    // Compared with the last value from the keys, not the engine's; it starts at 0, so an axis
    // whose keys were not touched is not sent.
    if (value == axis.value) continue;
    axis.value = value;
    engine.Driver().SetAxis(axis.name, value);
  }
}

}  // namespace sw::window
