#pragma once
// Service interfaces of the host that the game logic calls: settings, screen fade, input axes
// and pointer, tweens.

#include "host/Math.h"

#include <functional>
#include <string>
#include <string_view>

namespace sw {

class SceneObject;

// Persistent integer store under string keys.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteAll() = 0;
  // Makes the current values durable.
  virtual void Save() = 0;
};

// Screen fade: to black over `in` seconds, black for `hold`, back over `out` (scaled time).
class ScreenFade {
 public:
  enum class Phase { Idle, In, Hold, Out };
  virtual ~ScreenFade() = default;
  // Starts a new chain; a running one is replaced. The caller does not wait for it.
  virtual void Start(float in, float hold, float out) = 0;
  virtual Phase CurrentPhase() const = 0;
  // 0 clear to 1 black.
  virtual float Alpha() const = 0;
};

// Named virtual axes of the on-screen controls and the primary pointer.
class InputAxes {
 public:
  virtual ~InputAxes() = default;
  // Axis value in [-1, 1]; 0 for an axis nobody holds.
  virtual float GetAxis(std::string_view name) const = 0;
  // The primary pointer (first touch, main mouse button) went down this frame.
  virtual bool PointerDownThisFrame() const = 0;
  // Pointer position in pixels of the 1280 x 720 screen, origin top left.
  virtual Vec2 PointerPosition() const = 0;
};

// Tweens of an object's local position or rotation, on scaled time, with the default easing
// (ease-out quadratic).
class Tweens {
 public:
  virtual ~Tweens() = default;
  virtual void MoveLocal(SceneObject& object, Vec3 target, float duration,
                         std::function<void()> onComplete = {}) = 0;
  virtual void RotateLocal(SceneObject& object, Vec3 targetEuler, float duration,
                           std::function<void()> onComplete = {}) = 0;
};

}  // namespace sw
