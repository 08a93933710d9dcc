// Scenario commands that drive the program: scenes, the store, time, input, UI presses,
// transforms and calls.
#include "app/Scenario.h"
#include "app/ScenarioArgs.h"
#include "engine/InputState.h"
#include "engine/Joystick.h"
#include "host/SceneObject.h"
#include "host/Services.h"
#include "host/Ui.h"

#include <algorithm>

namespace sw {
namespace {

using Args = std::vector<std::string>;

// The build order is read once, when a scenario first asks for a scene.
bool EnsureBuildOrder(Engine& engine, std::string* error) {
  // A filled build order is never read again, so edits to it during a scenario go unseen. When the
  // engine gives no reason for a failure, a general message stands in, so the scenario never stops
  // with an empty error.
  if (!engine.BuildOrder().empty()) return true;
  std::string why;
  if (engine.LoadBuildOrder(&why)) return true;
  *error = why.empty() ? "cannot read the build order" : why;
  return false;
}

bool Boot(ScenarioContext& ctx, const Args& args, std::string* error) {
  // The argument count is tested first, so a malformed command fails before the build order is
  // read.
  if (!ArgCount(args, 0, 0, "boot", error) || !EnsureBuildOrder(ctx.engine, error)) return false;
  return ctx.engine.Boot(error);
}

bool Load(ScenarioContext& ctx, const Args& args, std::string* error) {
  if (!ArgCount(args, 1, 1, "load SCENE", error) || !EnsureBuildOrder(ctx.engine, error))
    return false;
  const auto& build = ctx.engine.BuildOrder();
  // The name is looked up here, before the engine is asked to load, so that a misspelt scene is
  // answered with the list of names that would work.
  if (std::none_of(build.begin(), build.end(),
                   [&](const BuildEntry& e) { return e.name == args[0]; })) {
    std::string names;
    for (const auto& e : build) names += (names.empty() ? "" : ", ") + e.name;
    *error = "no scene named \"" + args[0] + "\" in the build order (" + names + ")";
    return false;
  }
  return ctx.engine.LoadSceneNow(args[0], error);
}

bool Store(ScenarioContext& ctx, const Args& args, std::string* error) {
  int value = 0;
  if (!ArgCount(args, 2, 2, "store KEY N", error) || !IntArg(args[1], "N", &value, error))
    return false;
  SettingsStore& store = ctx.engine.Settings();
  store.SetInt(args[0], value);
  // Saved at once, so the value does not wait for a later save by the game.
  store.Save();
  return true;
}

bool ClearStore(ScenarioContext& ctx, const Args& args, std::string* error) {
  if (!ArgCount(args, 0, 0, "clear-store", error)) return false;
  SettingsStore& store = ctx.engine.Settings();
  store.DeleteAll();
  store.Save();
  return true;
}

// Frames shorter than this are refused: they make `run` crawl, and far shorter ones stop the
// clock altogether.
constexpr float kMinFrameDuration = 1e-6f;

// Whether a frame of `dt` moves the unscaled clock on from `time`.
bool AdvancesClock(double time, float dt) { return time + static_cast<double>(dt) > time; }

bool FrameDuration(ScenarioContext& ctx, const Args& args, std::string* error) {
  float dt = 0;
  if (!ArgCount(args, 1, 1, "dt SECONDS", error) || !FloatArg(args[0], "SECONDS", &dt, error))
    return false;
  // Written as a negated >= so that NaN, which fails every comparison, is refused along with zero
  // and negative durations.
  if (!(dt >= kMinFrameDuration)) {
    *error = "a frame lasts at least one microsecond, got " + args[0];
    return false;
  }
  // The clock is a double, whose steps widen as it grows. From 2^34 s on, neighbouring values are
  // about 3.8e-6 s apart, so adding a frame of 1e-6 s rounds back to the same time.
  if (!AdvancesClock(ctx.engine.UnscaledTime(), dt)) {
    *error = "a frame of " + args[0] + " s does not advance the clock";
    return false;
  }
  ctx.engine.SetFrameDuration(dt);
  return true;
}

bool RunFor(ScenarioContext& ctx, const Args& args, std::string* error) {
  float seconds = 0;
  if (!ArgCount(args, 1, 1, "run SECONDS", error) || !FloatArg(args[0], "SECONDS", &seconds, error))
    return false;
  // Zero is allowed and passes on to the engine like any other duration.
  if (seconds < 0) {
    *error = "cannot run for a negative time, got " + args[0];
    return false;
  }
  // Tested at the end of the run, where the clock's steps are widest: a frame that still advances
  // the clock there advances it at each earlier moment too. Without this test the clock could
  // stick before the end time and never reach it.
  if (!AdvancesClock(ctx.engine.UnscaledTime() + seconds, ctx.engine.FrameDuration())) {
    *error = "frames of " + FormatNumber(ctx.engine.FrameDuration()) +
             " s would stop advancing the clock before " + args[0] + " s have passed";
    return false;
  }
  ctx.engine.RunSeconds(seconds);
  return true;
}

bool Frames(ScenarioContext& ctx, const Args& args, std::string* error) {
  int count = 0;
  if (!ArgCount(args, 1, 1, "frames N", error) || !IntArg(args[0], "N", &count, error))
    return false;
  if (count < 0) {
    *error = "cannot run a negative number of frames, got " + args[0];
    return false;
  }
  // Counts frames, not seconds, so the time that passes depends on the duration set with `dt`.
  ctx.engine.RunFrames(count);
  return true;
}

bool Axis(ScenarioContext& ctx, const Args& args, std::string* error) {
  float value = 0;
  if (!ArgCount(args, 2, 2, "axis NAME VALUE", error) || !FloatArg(args[1], "VALUE", &value, error))
    return false;
  ctx.engine.Driver().SetAxis(args[0], value);
  return true;
}

// A press that a real tap could not make does nothing and says why.
void NoteRefused(ScenarioContext& ctx, const char* command, const std::string& path,
                 const std::string& why) {
  ctx.Note(std::string(command) + " " + path + " did nothing: " + why);
}

// Two kinds of failure are kept apart, here and in the other UI commands below. A path without a
// Button is a mistake in the scenario and returns false. A press the engine refuses is only noted
// and returns true, so the scenario goes on and a later expectation can check that nothing
// happened.
bool Click(ScenarioContext& ctx, const Args& args, std::string* error) {
  if (!ArgCount(args, 1, 1, "click PATH", error)) return false;
  Button* part = ctx.Part<Button>(args[0], "Button", error);
  if (!part) return false;
  // The part is looked up only to prove that the object has one; the engine takes the object that
  // owns it.
  SceneObject* object = &part->Owner();
  std::string why;
  if (!ctx.engine.Click(*object, &why)) NoteRefused(ctx, "click", args[0], why);
  return true;
}

// Serves both `down` and `up`; the table entries fix the last parameter. The two are separate
// commands, so a scenario can run frames between them to hold a press.
bool Pointer(ScenarioContext& ctx, const Args& args, std::string* error, bool down) {
  if (!ArgCount(args, 1, 1, down ? "down PATH" : "up PATH", error)) return false;
  PointerEvents* part = ctx.Part<PointerEvents>(args[0], "PointerEvents", error);
  if (!part) return false;
  SceneObject* object = &part->Owner();
  std::string why;
  const bool pressed =
      down ? ctx.engine.PointerDown(*object, &why) : ctx.engine.PointerUp(*object, &why);
  if (!pressed) NoteRefused(ctx, down ? "down" : "up", args[0], why);
  return true;
}

bool SliderValue(ScenarioContext& ctx, const Args& args, std::string* error) {
  float value = 0;
  if (!ArgCount(args, 2, 2, "slider PATH VALUE", error) ||
      !FloatArg(args[1], "VALUE", &value, error))
    return false;
  Slider* part = ctx.Part<Slider>(args[0], "Slider", error);
  if (!part) return false;
  SceneObject* object = &part->Owner();
  std::string why;
  if (!ctx.engine.SetSlider(*object, value, &why)) NoteRefused(ctx, "slider", args[0], why);
  return true;
}

// `stick PATH X Y` holds the knob there (fractions of its radius, +y up); `stick PATH off`
// lets go.
bool Stick(ScenarioContext& ctx, const Args& args, std::string* error) {
  // Only exactly two words ending in "off" let go. Anything else of that length, such as `stick
  // PATH 1`, falls through to the count of three and gets the usage line.
  const bool off = args.size() == 2 && args[1] == "off";
  Vec2 offset{0.0f};
  if (!off &&
      (!ArgCount(args, 3, 3, "stick PATH X Y | stick PATH off", error) ||
       !FloatArg(args[1], "X", &offset.x, error) || !FloatArg(args[2], "Y", &offset.y, error)))
    return false;
  Joystick* part = ctx.Part<Joystick>(args[0], "Joystick", error);
  if (!part) return false;
  SceneObject* object = &part->Owner();
  std::string why;
  // The offset stays zero for `off` and is not passed on; only a drag uses it.
  const bool held =
      off ? ctx.engine.ReleaseStick(*object, &why) : ctx.engine.DragStick(*object, offset, &why);
  if (!held) NoteRefused(ctx, "stick", args[0], why);
  return true;
}

bool Move(ScenarioContext& ctx, const Args& args, std::string* error) {
  Vec3 position;
  // X, Y and Z start at args[1], after the path. They are parsed before the object is looked up,
  // so a bad number is reported first and nothing has moved yet.
  if (!ArgCount(args, 4, 4, "move PATH X Y Z", error) || !Vec3Args(args, 1, &position, error))
    return false;
  SceneObject* object = ctx.Object(args[0], error);
  if (!object) return false;
  object->SetPosition(position);
  return true;
}

bool Rotate(ScenarioContext& ctx, const Args& args, std::string* error) {
  Vec3 euler;
  if (!ArgCount(args, 4, 4, "rotate PATH X Y Z", error) || !Vec3Args(args, 1, &euler, error))
    return false;
  SceneObject* object = ctx.Object(args[0], error);
  if (!object) return false;
  // Takes the angles in the X Y Z order of the command, the same order in which `expect rotation`
  // compares them.
  object->SetEulerAngles(euler);
  return true;
}

bool Call(ScenarioContext& ctx, const Args& args, std::string* error) {
  if (!ArgCount(args, 3, 4, "call PATH TYPE OP [ARG]", error)) return false;
  SceneObject* object = ctx.Object(args[0], error);
  if (!object) return false;
  // Without a fourth word the argument keeps its default state, and `present` is not set. With
  // one, the text is kept as written and the number is added if it parses: "3" gives the text "3"
  // and the number 3, while "red" gives the text alone.
  OpArg arg;
  if (args.size() == 4) {
    arg.present = true;
    arg.text = args[3];
    arg.isNumber = ParseNumber(args[3], &arg.number);
  }
  // The type and operation names are not checked here; the engine resolves them and its result and
  // error become those of the command.
  return ctx.engine.Call(*object, args[1], args[2], arg, error);
}

}  // namespace

// Assigns by key, so a name registered again later replaces the earlier command. The key is the
// text a scenario line starts with, while the handlers receive only the words after it.
void RegisterCoreCommands(ScenarioCommandTable& table) {
  table["boot"] = Boot;
  table["load"] = Load;
  table["store"] = Store;
  table["clear-store"] = ClearStore;
  table["dt"] = FrameDuration;
  table["run"] = RunFor;
  table["frames"] = Frames;
  table["axis"] = Axis;
  table["click"] = Click;
  // The handler type has no room for the direction, so a small lambda supplies it.
  table["down"] = [](ScenarioContext& c, const Args& a, std::string* e) {
    return Pointer(c, a, e, true);
  };
  table["up"] = [](ScenarioContext& c, const Args& a, std::string* e) {
    return Pointer(c, a, e, false);
  };
  table["slider"] = SliderValue;
  table["stick"] = Stick;
  table["move"] = Move;
  table["rotate"] = Rotate;
  table["call"] = Call;
  // Brings in the expectations and `print` as well, so a caller that registers the core commands
  // need not do so separately.
  RegisterExpectCommands(table);
}

}  // namespace sw
