#pragma once
// The shared test fixture: a headless engine with a fixed frame time, a fresh data folder and
// the game's scripts registered. Nothing reads the wall clock.

#include "engine/Engine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sw::test {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  Engine& engine() { return *mEngine; }
  // Recreates the engine on the same data folder, as a restart of the program would.
  void Restart();

  // Frames of the fixed frame time (default 1/60 s).
  void StepFrames(int count) { mEngine->RunFrames(count); }
  void AdvanceSeconds(double seconds) { mEngine->RunSeconds(seconds); }

  // A fresh empty scene and objects built in code (active unless said otherwise).
  Scene& EmptyScene() { return mEngine->NewEmptyScene(); }
  SceneObject& Spawn(const std::string& name, SceneObject* parent = nullptr) {
    return mEngine->Spawn(name, parent);
  }
  // Loads a scene from inline JSON; fails the test on a load error.
  void LoadJson(const std::string& json);
  SceneObject& Find(const std::string& path);

  // Log lines printed so far, and whether one equal to `line` was printed.
  std::vector<std::string> Logs() const;
  bool Logged(const std::string& line) const;
  int LogCount(const std::string& line) const;
  // Engine messages (content errors and the like).
  const std::vector<std::string>& Messages() const { return mMessages; }

  std::filesystem::path DataDir() const { return mDataDir; }
  EngineConfig Config() const;

 private:
  std::filesystem::path mDataDir;
  std::unique_ptr<Engine> mEngine;
  std::vector<std::string> mMessages;
};

// A script that records every hook it receives, in order.
class RecordingScript : public Script {
 public:
  std::vector<std::string> calls;
  void OnCreate() override { calls.push_back("OnCreate"); }
  void OnEnable() override { calls.push_back("OnEnable"); }
  void OnDisable() override { calls.push_back("OnDisable"); }
  void OnStart() override { calls.push_back("OnStart"); }
  void OnPhysicsStep() override { calls.push_back("OnPhysicsStep"); }
  void OnFrame() override { calls.push_back("OnFrame"); }
  void OnAfterFrame() override { calls.push_back("OnAfterFrame"); }
  void OnDestroy() override { calls.push_back("OnDestroy"); }
  void OnTriggerEnter(Collider&) override { calls.push_back("OnTriggerEnter"); }
  void OnCollisionEnter(Collider&) override { calls.push_back("OnCollisionEnter"); }
  void OnParticleHit(SceneObject&) override { calls.push_back("OnParticleHit"); }
  int Count(const std::string& hook) const {
    int n = 0;
    for (const auto& c : calls) n += c == hook;
    return n;
  }
};

}  // namespace sw::test
