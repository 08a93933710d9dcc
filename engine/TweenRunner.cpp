/*
 * Queues moves and turns of scene objects and steps them in Advance. MoveLocal and RotateLocal
 * record the pose at the time of the call as the start; Advance eases from it toward the target,
 * runs the completion and removes finished entries. Tweens run in the order they were added, so
 * when two move the same object the later one wins.
 */
#include "engine/TweenRunner.h"

#include "engine/Engine.h"

#include <algorithm>

namespace sw {

void TweenRunner::MoveLocal(SceneObject& object, Vec3 target, float duration,
                            std::function<void()> onComplete) {
  Tween t;
  t.object = Ref<SceneObject>(object);
  t.rotate = false;
  t.fromPosition = object.LocalPosition();
  t.toPosition = target;
  t.duration = duration;
  t.onComplete = std::move(onComplete);
  mTweens.push_back(std::move(t));
}

void TweenRunner::RotateLocal(SceneObject& object, Vec3 targetEuler, float duration,
                              std::function<void()> onComplete) {
  Tween t;
  t.object = Ref<SceneObject>(object);
  t.rotate = true;
  t.fromRotation = object.LocalRotation();
  t.toRotation = QuatFromEuler(targetEuler);
  t.duration = duration;
  t.onComplete = std::move(onComplete);
  mTweens.push_back(std::move(t));
}

void TweenRunner::Advance(float dt) {
  // Completions may start new tweens; those are appended and first advance next frame.
  const size_t count = mTweens.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = mTweens[i];
    SceneObject* object = t.object.Get();
    // The object is gone, so the tween ends without running its completion.
    if (!object) {
      t.done = true;
      continue;
    }
    t.elapsed += dt;
    const float f = t.duration > 0 ? std::clamp(t.elapsed / t.duration, 0.0f, 1.0f) : 1.0f;
    // Halfway through, Ease(0.5) is 0.75, so a move from 0 to 10 is already at 7.5.
    const float e = Ease(f);
    if (t.rotate)
      object->SetLocalRotation(glm::slerp(t.fromRotation, t.toRotation, e));
    else
      object->SetLocalPosition(t.fromPosition + (t.toPosition - t.fromPosition) * e);
    if (f >= 1.0f) {
      t.done = true;
      if (t.onComplete) {
        auto call = std::move(t.onComplete);
        mEngine.Guard(nullptr, "tween completion", call);
      }
    }
  }
  while (!mTweens.empty() && mTweens.front().done) mTweens.pop_front();
  // Clears finished tweens left behind a running one. Nothing is erased inside the loop, where it
  // would shift the indexes still to be visited.
  if (std::any_of(mTweens.begin(), mTweens.end(), [](const Tween& t) { return t.done; }))
    mTweens.erase(
        std::remove_if(mTweens.begin(), mTweens.end(), [](const Tween& t) { return t.done; }),
        mTweens.end());
}

}  // namespace sw
