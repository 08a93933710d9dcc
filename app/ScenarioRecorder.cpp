#include "app/ScenarioRecorder.h"

#include <charconv>
#include <map>

#include "app/ScenarioArgs.h"
#include "engine/Engine.h"
#include "engine/SettingsFile.h"
#include "host/Physics.h"
#include "host/SceneObject.h"

namespace sw {
namespace {

// The shortest text that reads back as exactly `value` (a float through a double).
std::string Exact(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(value)).ptr;
  return std::string(text, end);
}

// Frames are written in runs of at most this many, so a killed session loses little.
constexpr long kFramesPerLine = 600;

// How far a replayed body may come to rest from where the session left it, in metres.
constexpr float kRestTolerance = 0.001f;

}  // namespace

ScenarioRecorder::~ScenarioRecorder() {
  if (mOut) std::fclose(mOut);
}

std::unique_ptr<ScenarioRecorder> ScenarioRecorder::Open(const std::filesystem::path& file,
                                                         std::string* error) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) {
    *error = "cannot write the recording " + file.string();
    return nullptr;
  }
  return std::unique_ptr<ScenarioRecorder>(new ScenarioRecorder(out));
}

void ScenarioRecorder::Line(const std::string& text) {
  std::fputs(text.c_str(), mOut);
  std::fputc('\n', mOut);
  std::fflush(mOut);
  mText += text;
  mText += '\n';
}

void ScenarioRecorder::WriteFrames() {
  if (mFrames > 0) Line("frames " + std::to_string(mFrames));
  mFrames = 0;
}

void ScenarioRecorder::Input(const std::string& text) {
  if (mFinished) return;
  WriteFrames();
  Line(text);
}

void ScenarioRecorder::Begin(Engine& engine, const std::vector<std::string>& start) {
  Line("# A session played in the window, recorded as it went; `sitework run` replays it.");
  Line("clear-store");
  const auto* file = dynamic_cast<const SettingsFile*>(&engine.Settings());
  if (file)
    for (const auto& [key, value] : file->Values())
      Line("store " + Quoted(key) + " " + std::to_string(value));
  for (const std::string& command : start) Line(command);
}

void ScenarioRecorder::Clicked(const SceneObject& object) {
  Input("click " + Quoted(object.Path()));
}

void ScenarioRecorder::PointerWentDown(const SceneObject& object) {
  Input("down " + Quoted(object.Path()));
}

void ScenarioRecorder::PointerWentUp(const SceneObject& object) {
  Input("up " + Quoted(object.Path()));
}

void ScenarioRecorder::SliderSet(const SceneObject& object, float value) {
  Input("slider " + Quoted(object.Path()) + " " + Exact(value));
}

void ScenarioRecorder::StickDragged(const SceneObject& object, Vec2 offset) {
  Input("stick " + Quoted(object.Path()) + " " + Exact(offset.x) + " " + Exact(offset.y));
}

void ScenarioRecorder::StickReleased(const SceneObject& object) {
  Input("stick " + Quoted(object.Path()) + " off");
}

void ScenarioRecorder::AxisSet(const std::string& name, float value) {
  auto it = mAxes.find(name);
  if (it != mAxes.end() && it->second == value) return;
  if (it == mAxes.end() && value == 0) return;
  mAxes[name] = value;
  Input("axis " + Quoted(name) + " " + Exact(value));
}

void ScenarioRecorder::ScreenTapped(Vec2 pixel) {
  // The primary pointer's press is seen in the next frame; a second one before it moves it.
  mTap = pixel;
  mTapQueued = true;
}

void ScenarioRecorder::FrameStarting(float dt) {
  if (mFinished) return;
  if (dt != mFrameDuration) {
    WriteFrames();
    Line("dt " + Exact(dt));
    mFrameDuration = dt;
  }
  if (mTapQueued) {
    // `tap` queues the press and runs the frame that sees it.
    mTapQueued = false;
    Input("tap " + Exact(mTap.x) + " " + Exact(mTap.y));
    return;
  }
  if (++mFrames >= kFramesPerLine) WriteFrames();
}

void ScenarioRecorder::Finish(Engine& engine) {
  if (mFinished) return;
  engine.SetInputObserver(nullptr);
  WriteFrames();
  mFinished = true;
  const std::string closing = Expectations(engine);
  std::fputs(closing.c_str(), mOut);
  std::fflush(mOut);
  mText += closing;
}

std::string ScenarioRecorder::Snapshot(Engine& engine) const {
  if (mFinished) return mText;
  std::string text = mText;
  if (mFrames > 0) text += "frames " + std::to_string(mFrames) + "\n";
  return text + Expectations(engine);
}

std::string ScenarioRecorder::Expectations(Engine& engine) {
  std::string out = "\n# What the session showed.\n";
  out += "expect scene " + Quoted(engine.ActiveSceneName()) + "\n";
  out += "expect frames " + std::to_string(engine.FrameCount()) + "\n";
  char time[32];
  const auto end = std::to_chars(time, time + sizeof time, engine.UnscaledTime()).ptr;
  out += "expect time " + std::string(time, end) + " 0\n";
  // Each line as often as the session printed it; lines that answer a web request depend on the
  // network, not on the inputs, and are left out.
  std::map<std::string, int> counts;
  std::vector<std::string> order;
  for (const LogLine& line : engine.LogLines()) {
    if (line.fromNetwork) continue;
    if (counts[line.text]++ == 0) order.push_back(line.text);
  }
  for (const std::string& text : order)
    out += "expect logcount " + Quoted(text) + " " + std::to_string(counts[text]) + "\n";
  // Where the moving bodies came to rest.
  engine.ForEachComponent(ComponentKind::Rigidbody, [&](Component& c) {
    auto& body = static_cast<Rigidbody&>(c);
    const SceneObject& object = c.Owner();
    if (body.isKinematic || !object.ActiveInHierarchy()) return;
    const std::string path = object.Path();
    if (engine.Find(path) != &object) return;  // another object answers to the same path
    const Vec3 p = object.Position();
    out += "expect position " + Quoted(path) + " " + Exact(p.x) + " " + Exact(p.y) + " " +
           Exact(p.z) + " " + Exact(kRestTolerance) + "\n";
  });
  return out;
}

}  // namespace sw
