#pragma once
// Hears every input the driver gives the engine, once the engine has taken it: presses, sliders
// and sticks through the engine's entry points, axes and screen taps through its input state,
// and the length of each frame as it starts. A session recorder writes them down as the
// scenario commands that make the same calls, so a played session replays headless.

#include <string>

#include "host/Math.h"

namespace sw {

class SceneObject;

class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void Clicked(const SceneObject& /*object*/) {}
  virtual void PointerWentDown(const SceneObject& /*object*/) {}
  virtual void PointerWentUp(const SceneObject& /*object*/) {}
  virtual void SliderSet(const SceneObject& /*object*/, float /*value*/) {}
  // `offset` in fractions of the stick's radius, +y up.
  virtual void StickDragged(const SceneObject& /*object*/, Vec2 /*offset*/) {}
  virtual void StickReleased(const SceneObject& /*object*/) {}
  // The driver's own value of an axis (a key, a scenario), clamped to [-1, 1].
  virtual void AxisSet(const std::string& /*name*/, float /*value*/) {}
  // A tap on the 3D view at a pixel of the 1280 x 720 reference screen.
  virtual void ScreenTapped(Vec2 /*pixel*/) {}
  // A frame of `dt` unscaled seconds starts; the inputs heard before it take effect in it.
  virtual void FrameStarting(float /*dt*/) {}
};

}  // namespace sw
