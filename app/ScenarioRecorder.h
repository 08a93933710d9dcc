#pragma once
// Writes a played session down as a scenario that `sitework run` replays headless: the store it
// started from, how it started (the setup's commands, or the scene it opened), every input the
// engine took at the frame it took it, each frame's length, and at the end what the game logged,
// the scene it ended in and where its moving bodies came to rest. Every line is flushed as it is
// written, so a session that is killed leaves a file that replays up to its last input.

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/InputObserver.h"

namespace sw {

class Engine;

class ScenarioRecorder final : public InputObserver {
 public:
  ScenarioRecorder(const ScenarioRecorder&) = delete;
  ScenarioRecorder& operator=(const ScenarioRecorder&) = delete;
  ~ScenarioRecorder() override;

  // Creates (or replaces) `file`. Null with a message when it cannot be written.
  static std::unique_ptr<ScenarioRecorder> Open(const std::filesystem::path& file,
                                                std::string* error);
  // Writes the store as it is now, then `start`: the commands that open the session. Call
  // before they run; then register the recorder as the engine's input observer.
  void Begin(Engine& engine, const std::vector<std::string>& start);
  // Writes the frames still pending and the expectations of the session so far, and stops
  // listening to `engine`.
  void Finish(Engine& engine);
  // The scenario as it would be if the session ended now (what is written, the frames pending
  // and the expectations so far), without ending it: for a download while playing.
  std::string Snapshot(Engine& engine) const;

  void Clicked(const SceneObject& object) override;
  void PointerWentDown(const SceneObject& object) override;
  void PointerWentUp(const SceneObject& object) override;
  void SliderSet(const SceneObject& object, float value) override;
  void StickDragged(const SceneObject& object, Vec2 offset) override;
  void StickReleased(const SceneObject& object) override;
  void AxisSet(const std::string& name, float value) override;
  void ScreenTapped(Vec2 pixel) override;
  void FrameStarting(float dt) override;

 private:
  explicit ScenarioRecorder(std::FILE* out) : mOut(out) {}
  // One line of the scenario, flushed.
  void Line(const std::string& text);
  // An input command: the frames before it are written first.
  void Input(const std::string& text);
  void WriteFrames();
  // The closing expectations: the scene, the log lines and the bodies at rest.
  static std::string Expectations(Engine& engine);

  std::FILE* mOut = nullptr;
  std::string mText;         // everything written, for snapshots
  float mFrameDuration = 0;  // the `dt` last written (0: none yet)
  long mFrames = 0;          // frames of mFrameDuration run since the last line
  bool mTapQueued = false;   // a tap waits for the next frame, which `tap` runs itself
  Vec2 mTap{0.0f};
  std::map<std::string, float> mAxes;  // the axis values written, so a held key writes once
  bool mFinished = false;
};

}  // namespace sw
