#pragma once
// Draws the active scene with fixed-function OpenGL from the main camera: every visible renderer
// as a shaded shape, particle effects as points, and the screen fade on top.

#include "engine/Engine.h"

namespace sw {

class SceneRenderer {
 public:
  // Draws one frame into the current OpenGL context of `width` x `height` pixels.
  void Draw(Engine& engine, int width, int height);
};

}  // namespace sw
