#pragma once
// Draws the 3D world as the engine's main camera sees it, with the minimap in its corner,
// on OpenGL ES 3.0 (shaders only, so the same code runs on WebGL 2). It draws no UI and no
// screen fade: the UI layer draws those after it.

#include <memory>
#include <string>

#include "engine/Engine.h"

namespace sw::render {

struct RenderStats {
  size_t instances = 0;  // shapes drawn in the main view
  size_t standIns = 0;   // of those, drawn with their stand-ins for being small on screen
  size_t drawCalls = 0;  // instanced draws of all passes
  size_t sprites = 0;    // particle sprites
  size_t beacons = 0;    // target beacons
  bool shadowDrawn = false, minimapDrawn = false;  // redrawn this frame (PassSchedule)
};

class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // The sun's depth map's side in texels, by default.
  static constexpr int kShadowSize = 2048;

  // Builds programs, meshes and textures, with a shadow map of `shadowSize` texels a side.
  // Needs a current GL ES 3.0 context; on failure `error` says what failed.
  bool Init(std::string& error, int shadowSize = kShadowSize);
  // Clears and draws the whole framebuffer. On return: depth test off, blending on with
  // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), program 0, vertex array 0, viewport the framebuffer.
  // Below a `scale` of 1 the view is drawn at that share of the pixels in each direction and
  // stretched over the framebuffer (dynamic resolution).
  void Draw(Engine& engine, int widthPx, int heightPx, float scale = 1.0f);

  // Whether the 3D view marks where the player should go next (on by default). Only the
  // picture: the beacons follow the minimap markers of active objects.
  void ShowTargets(bool show) { mShowTargets = show; }

  // Figures of the last Draw.
  const RenderStats& Stats() const { return mStats; }

 private:
  struct Gpu;
  void DrawView(Engine& engine, int widthPx, int heightPx);
  std::unique_ptr<Gpu> mGpu;
  RenderStats mStats;
  bool mShowTargets = true;
};

}  // namespace sw::render
