#pragma once
// The scene's UI parts drawn with Dear ImGui: each group of active UI elements (the children of
// one panel) becomes a small window; presses, holds and slider drags go to the engine exactly as
// a scenario's `click`, `down`/`up` and `slider` do.

#include "engine/Engine.h"

#include <imgui.h>

#include <map>
#include <string>

namespace sw {

class UiOverlay {
 public:
  ~UiOverlay();
  // Builds this frame's ImGui widgets (between ImGui::NewFrame and ImGui::Render).
  void Draw(Engine& engine);

 private:
  void DrawObject(Engine& engine, SceneObject& object);
  unsigned TextureFor(const struct Texture& texture);
  std::map<const void*, unsigned> mTextures;
  std::map<std::string, ImVec2> mSizes;  // each panel window's size last frame
};

}  // namespace sw
