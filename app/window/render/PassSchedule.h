#pragma once
// Takes turns between the frame's two secondary views. The sun's depth map and the minimap
// each cost the main thread as much vertex work as a good part of the main view (a software GL
// shades vertices on it), yet neither changes much in a sixtieth of a second: on a run of
// consecutive frames each is redrawn every other frame, one on even frames and the other on
// odd ones, so every frame pays for one of them. A view is redrawn at once when what it
// shows has moved on: the first frame, a jump in game time (a picture taken seconds later),
// the camera's focus or the sun moved, or the minimap's size changed.

#include "host/Math.h"

namespace sw::render {

class PassSchedule {
 public:
  struct Frame {
    double time = 0.0;  // game seconds
    Vec3 focus{0.0f};   // the point the sun's map is centred on
    Vec3 toSun{0.0f, 1.0f, 0.0f};
    bool minimapVisible = false;
    int minimapSize = 0;  // pixels a side
  };
  struct Plan {
    bool shadow = false;   // redraw the sun's depth map
    bool minimap = false;  // redraw the minimap
  };

  // What to redraw this frame; the views not redrawn show what they showed last.
  Plan Next(const Frame& frame);
  // Forgets both views, so the next frame redraws them (the GL resources were remade).
  void Invalidate() { *this = PassSchedule(); }

  // Frames closer in game time than this are consecutive.
  static constexpr double kMaxGap = 0.1;
  // The focus may drift this far (metres) before the sun's map is redrawn out of turn.
  static constexpr float kMaxFocusDrift = 2.0f;

 private:
  bool mHasShadow = false, mHasMinimap = false, mShadowTurn = true;
  double mTime = 0.0;
  Vec3 mFocus{0.0f}, mToSun{0.0f};
  int mMinimapSize = 0;
};

}  // namespace sw::render
