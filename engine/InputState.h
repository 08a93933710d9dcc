#pragma once
// Input as the driver feeds it: virtual axes held until changed, the primary pointer, and keys.

#include "host/Services.h"

#include <map>
#include <string>

namespace sw {

class InputObserver;

class InputState final : public InputAxes {
 public:
  float GetAxis(std::string_view name) const override;
  bool PointerDownThisFrame() const override { return mDownThisFrame; }
  Vec2 PointerPosition() const override { return mPointer; }

  // Driver side.
  // Holds an axis at `value` (clamped to [-1, 1]) until changed.
  void SetAxis(const std::string& name, float value);
  // Sets an axis contribution from one source (a held button, a key); contributions add up.
  void SetAxisSource(const std::string& name, const std::string& source, float value);
  void ClearAxes();
  // The primary pointer goes down at a screen pixel; seen during the next frame.
  void QueuePointerDown(Vec2 pixel);
  // Frame boundaries: latch queued pointer events, then clear them.
  void BeginFrame();
  void EndFrame() { mDownThisFrame = false; }
  // Told of every axis the driver sets and every tap it queues (null: nobody).
  void SetObserver(InputObserver* observer) { mObserver = observer; }

 private:
  std::map<std::string, float, std::less<>> mAxes;
  std::map<std::string, std::map<std::string, float>, std::less<>> mSources;
  Vec2 mPointer{0.0f};
  bool mDownQueued = false;
  bool mDownThisFrame = false;
  InputObserver* mObserver = nullptr;
};

}  // namespace sw
