#pragma once
// Tweens of local position and rotation on scaled time, eased out quadratically.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Services.h"

#include <deque>
#include <functional>

namespace sw {

class Engine;

class TweenRunner final : public Tweens {
 public:
  explicit TweenRunner(Engine& engine) : mEngine(engine) {}
  void MoveLocal(SceneObject& object, Vec3 target, float duration,
                 std::function<void()> onComplete) override;
  void RotateLocal(SceneObject& object, Vec3 targetEuler, float duration,
                   std::function<void()> onComplete) override;
  // Advances every tween by `dt` of scaled time; completions run inside the guard.
  void Advance(float dt);
  size_t Count() const { return mTweens.size(); }
  void Clear() { mTweens.clear(); }

  // The default easing: ease-out quadratic.
  static float Ease(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

 private:
  struct Tween {
    Ref<SceneObject> object;
    bool rotate = false;
    Vec3 fromPosition{0.0f}, toPosition{0.0f};
    Quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
    float duration = 0;
    float elapsed = 0;
    std::function<void()> onComplete;
    bool done = false;
  };
  Engine& mEngine;
  std::deque<Tween> mTweens;
};

}  // namespace sw
