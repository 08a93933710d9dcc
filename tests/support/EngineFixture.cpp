/*
 * Gives each test its own engine on its own data folder and clears both away afterwards. The
 * constructor makes the folder, resets the game's statics, then builds the engine, whose messages
 * collect in mMessages. Restart swaps the engine but keeps the folder and the messages gathered so
 * far.
 */
#include "support/EngineFixture.h"

#include "app/GameRegistry.h"

#include <unistd.h>
#include <atomic>

namespace sw::test {
namespace {

std::filesystem::path FreshDataDir() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running at once, and the counter separates fixtures
  // within one.
  auto dir = std::filesystem::temp_directory_path() /
             ("sitework-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

EngineFixture::EngineFixture() : mDataDir(FreshDataDir()) {
  ResetGameStatics();  // each test starts as a fresh run of the program
  mEngine = std::make_unique<Engine>(Config());
  mEngine->SetMessageSink([this](const std::string& m) { mMessages.push_back(m); });
}

EngineFixture::~EngineFixture() {
  // The engine goes before its folder, and the error_code overload keeps a failed deletion from
  // throwing out of the destructor.
  mEngine.reset();
  std::error_code ec;
  std::filesystem::remove_all(mDataDir, ec);
}

EngineConfig EngineFixture::Config() const {
  EngineConfig config;
  config.contentDir = SW_CONTENT_DIR;
  config.dataDir = mDataDir;
  return config;
}

void EngineFixture::Restart() {
  // Destroys the old engine first, so two never share the data folder.
  mEngine.reset();
  mEngine = std::make_unique<Engine>(Config());
  mEngine->SetMessageSink([this](const std::string& m) { mMessages.push_back(m); });
}

void EngineFixture::LoadJson(const std::string& json) {
  std::string error;
  // A failed ASSERT returns from this helper only; the calling test runs on.
  ASSERT_TRUE(mEngine->LoadSceneFromJson(json, &error)) << error;
}

SceneObject& EngineFixture::Find(const std::string& path) {
  SceneObject* object = mEngine->Find(path);
  if (!object) throw std::runtime_error("no object at " + path);
  return *object;
}

std::vector<std::string> EngineFixture::Logs() const {
  std::vector<std::string> out;
  for (const auto& l : mEngine->LogLines()) out.push_back(l.text);
  return out;
}

bool EngineFixture::Logged(const std::string& line) const { return LogCount(line) > 0; }

int EngineFixture::LogCount(const std::string& line) const {
  int n = 0;
  for (const auto& l : mEngine->LogLines()) n += l.text == line;
  return n;
}

}  // namespace sw::test
