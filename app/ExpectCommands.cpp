// Scenario expectations and `print`: what a scenario checks about objects, UI, the store, the
// scene and the log.
#include "app/Scenario.h"
#include "app/ScenarioArgs.h"
#include "host/SceneObject.h"
#include "host/Services.h"
#include "host/Ui.h"

#include <algorithm>
#include <cmath>

namespace sw {
namespace {

using Args = std::vector<std::string>;

// Defaults for when a line gives no TOL. The position tolerance bounds the straight-line distance,
// the rotation tolerance bounds each angle in degrees, and the fill tolerance bounds the
// difference of two fill amounts.
constexpr float kPositionTolerance = 0.01f;
constexpr float kRotationTolerance = 0.1f;
constexpr float kFillTolerance = 0.001f;

// The expectations share one rule. False with `error` set means the line could not be carried out:
// wrong arguments or no such object. A check that was made but did not hold goes to ctx.Fail with
// the expected and actual values, and still returns true.
bool ExpectActive(ScenarioContext& ctx, const Args& args, std::string* error) {
  bool expected = false;
  if (!ArgCount(args, 2, 2, "expect active PATH true|false", error) ||
      !BoolArg(args[1], "the active flag", &expected, error))
    return false;
  SceneObject* object = ctx.Object(args[0], error);
  if (!object) return false;
  // Compares the object's own flag, not its state in the hierarchy; `print` shows both.
  if (object->ActiveSelf() != expected) ctx.Fail(args[1], object->ActiveSelf() ? "true" : "false");
  return true;
}

bool ExpectText(ScenarioContext& ctx, const Args& args, std::string* error) {
  if (!ArgCount(args, 2, 2, "expect text PATH \"TEXT\"", error)) return false;
  Text* text = ctx.Part<Text>(args[0], "Text", error);
  if (!text) return false;
  // The whole text must match, including case and spaces. Both sides are quoted in the message so
  // that stray spaces show.
  if (text->text != args[1]) ctx.Fail(Quoted(args[1]), Quoted(text->text));
  return true;
}

bool ExpectFill(ScenarioContext& ctx, const Args& args, std::string* error) {
  float expected = 0, tolerance = 0;
  if (!ArgCount(args, 2, 3, "expect fill PATH N [TOL]", error) ||
      !FloatArg(args[1], "N", &expected, error) ||
      !ToleranceArg(args, 2, kFillTolerance, &tolerance, error))
    return false;
  Image* image = ctx.Part<Image>(args[0], "Image", error);
  if (!image) return false;
  // The comparison is strict, so a difference equal to the tolerance still holds.
  if (std::fabs(image->FillAmount() - expected) > tolerance)
    ctx.Fail(FormatNumber(expected), FormatNumber(image->FillAmount()));
  return true;
}

bool ExpectPosition(ScenarioContext& ctx, const Args& args, std::string* error) {
  Vec3 expected;
  float tolerance = 0;
  if (!ArgCount(args, 4, 5, "expect position PATH X Y Z [TOL]", error) ||
      !Vec3Args(args, 1, &expected, error) ||
      !ToleranceArg(args, 4, kPositionTolerance, &tolerance, error))
    return false;
  SceneObject* object = ctx.Object(args[0], error);
  if (!object) return false;
  const Vec3 actual = object->Position();
  // Measures distance, not each axis alone: being 0.008 off in both x and y is about 0.0113 away
  // and fails the default 0.01, though each axis is within it.
  if (glm::length(actual - expected) > tolerance)
    ctx.Fail(FormatVec3(expected), FormatVec3(actual));
  return true;
}

// Compares axis by axis and takes the difference around the circle, so 359.95 and 0 are 0.05 apart
// and match within 0.1. One axis out of tolerance is enough to fail.
bool SameAngles(Vec3 a, Vec3 b, float tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(DeltaAngle(a[i], b[i])) > tolerance) return false;
  return true;
}

bool ExpectRotation(ScenarioContext& ctx, const Args& args, std::string* error) {
  Vec3 expected;
  float tolerance = 0;
  if (!ArgCount(args, 4, 5, "expect rotation PATH X Y Z [TOL]", error) ||
      !Vec3Args(args, 1, &expected, error) ||
      !ToleranceArg(args, 4, kRotationTolerance, &tolerance, error))
    return false;
  SceneObject* object = ctx.Object(args[0], error);
  if (!object) return false;
  const Vec3 actual = object->EulerAngles();
  // Angles are compared on the circle. The same rotation has a second set of Euler angles
  // (x, y, z) ~ (180 - x, y + 180, z + 180); an expectation written in the other set still
  // holds, so it is also compared in the form the engine reads back.
  const Vec3 canonical = EulerFromQuat(QuatFromEuler(expected));
  // For example (100, 0, 0) and (80, 180, 180) are the same rotation. If the line has the first
  // and the object reads back as the second, the direct comparison fails and the canonical one
  // holds. The message shows the angles as the scenario wrote them.
  if (!SameAngles(actual, expected, tolerance) && !SameAngles(actual, canonical, tolerance))
    ctx.Fail(FormatVec3(expected), FormatVec3(actual));
  return true;
}

bool ExpectStore(ScenarioContext& ctx, const Args& args, std::string* error) {
  int expected = 0;
  if (!ArgCount(args, 2, 2, "expect store KEY N", error) || !IntArg(args[1], "N", &expected, error))
    return false;
  const SettingsStore& store = ctx.engine.Settings();
  // The key is tested first because GetInt falls back to 0: without this, `expect store KEY 0`
  // would hold for a key that was never stored.
  if (!store.HasKey(args[0]))
    ctx.Fail(args[1], "no value stored under " + args[0]);
  else if (const int actual = store.GetInt(args[0], 0); actual != expected)
    ctx.Fail(args[1], std::to_string(actual));
  return true;
}

bool ExpectScene(ScenarioContext& ctx, const Args& args, std::string* error) {
  if (!ArgCount(args, 1, 1, "expect scene NAME", error)) return false;
  const std::string actual = ctx.engine.ActiveSceneName();
  if (actual != args[0]) ctx.Fail(args[0], actual);
  return true;
}

// `expect frames N`: how many frames have run; `expect time SECONDS [TOL]`: the unscaled clock.
// A replayed session ends at the frame and the time it was recorded at.
bool ExpectFrames(ScenarioContext& ctx, const Args& args, std::string* error) {
  double expected = 0;
  if (!ArgCount(args, 1, 1, "expect frames N", error)) return false;
  // Parsed as a double, not an int, so counts beyond the int range can be written. The floor test
  // refuses fractions such as 12.5, and negative counts are refused as well.
  if (!ParseNumber(args[0], &expected) || expected < 0 || expected != std::floor(expected)) {
    *error = "bad frame count \"" + args[0] + "\"";
    return false;
  }
  // Both sides are doubles, which hold whole numbers exactly up to 2^53, so plain equality is
  // right here and no tolerance is needed.
  const auto actual = static_cast<double>(ctx.engine.FrameCount());
  if (actual != expected) ctx.Fail(args[0] + " frames", FormatNumber(actual) + " frames");
  return true;
}

bool ExpectTime(ScenarioContext& ctx, const Args& args, std::string* error) {
  double expected = 0;
  float tolerance = 0;
  if (!ArgCount(args, 1, 2, "expect time SECONDS [TOL]", error)) return false;
  // Kept as a double because a float is too coarse for the default tolerance of 1e-6: near 1000 s
  // neighbouring floats are about 6e-5 apart.
  if (!ParseNumber(args[0], &expected)) {
    *error = "bad time \"" + args[0] + "\"";
    return false;
  }
  if (!ToleranceArg(args, 1, 1e-6f, &tolerance, error)) return false;
  const double actual = ctx.engine.UnscaledTime();
  if (std::fabs(actual - expected) > tolerance)
    ctx.Fail(args[0] + " s", FormatNumber(actual) + " s");
  return true;
}

// Counts lines equal to `text` as a whole; a line that merely contains it does not count. The
// three log expectations below all rest on this count, so they agree on what a match is.
int CountLog(const ScenarioContext& ctx, const std::string& text) {
  const auto& lines = ctx.engine.LogLines();
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

bool ExpectLog(ScenarioContext& ctx, const Args& args, std::string* error) {
  if (!ArgCount(args, 1, 1, "expect log \"LINE\"", error)) return false;
  // One match or more is enough; use `expect logcount` when repeats matter.
  if (CountLog(ctx, args[0]) == 0) ctx.Fail("the log line " + Quoted(args[0]), "not printed");
  return true;
}

bool ExpectNoLog(ScenarioContext& ctx, const Args& args, std::string* error) {
  if (!ArgCount(args, 1, 1, "expect nolog \"LINE\"", error)) return false;
  if (const int n = CountLog(ctx, args[0]); n > 0)
    ctx.Fail("no log line " + Quoted(args[0]), "printed " + std::to_string(n) + " times");
  return true;
}

// Asks for an exact number, so a line printed more often than expected fails too. With N as 0 it
// checks the same thing as `expect nolog`.
bool ExpectLogCount(ScenarioContext& ctx, const Args& args, std::string* error) {
  int expected = 0;
  if (!ArgCount(args, 2, 2, "expect logcount \"LINE\" N", error) ||
      !IntArg(args[1], "N", &expected, error))
    return false;
  if (const int n = CountLog(ctx, args[0]); n != expected)
    ctx.Fail(std::to_string(expected) + " times " + Quoted(args[0]), std::to_string(n) + " times");
  return true;
}

// One line: the object's flags and pose, then what its UI parts show.
std::string Describe(const SceneObject& object) {
  std::string line = object.Path();
  line += ": active self " + std::string(object.ActiveSelf() ? "true" : "false");
  line += ", in hierarchy " + std::string(object.ActiveInHierarchy() ? "true" : "false");
  line += ", position " + FormatVec3(object.Position());
  line += ", rotation " + FormatVec3(object.EulerAngles());
  // Parts appear in the object's component order. A component matches at most one branch, and one
  // of another type adds nothing, so the line stays short for objects full of scripts.
  for (const auto& c : object.Components()) {
    if (auto* text = dynamic_cast<const Text*>(c.get())) {
      line += ", Text " + Quoted(text->text);
    } else if (auto* image = dynamic_cast<const Image*>(c.get())) {
      line += ", Image fill " + FormatNumber(image->FillAmount());
    } else if (auto* slider = dynamic_cast<const Slider*>(c.get())) {
      line += ", Slider " + FormatNumber(slider->Value()) + " in [" +
              FormatNumber(slider->minValue) + ", " + FormatNumber(slider->maxValue) + "]";
    } else if (auto* button = dynamic_cast<const Button*>(c.get())) {
      line += std::string(", Button ") + (button->Pressable() ? "pressable" : "not pressable");
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
      line += ", CanvasGroup alpha " + FormatNumber(group->alpha);
    }
  }
  return line;
}

// Checks nothing about the object's values; it only fails when the path finds no object.
bool Print(ScenarioContext& ctx, const Args& args, std::string* error) {
  if (!ArgCount(args, 1, 1, "print PATH", error)) return false;
  SceneObject* object = ctx.Object(args[0], error);
  if (!object) return false;
  *ctx.out << Describe(*object) << std::endl;
  return true;
}

}  // namespace

// Most keys here are two words, so the lookup has to match more than the first word of a line.
void RegisterExpectCommands(ScenarioCommandTable& table) {
  table["expect active"] = ExpectActive;
  table["expect text"] = ExpectText;
  table["expect fill"] = ExpectFill;
  table["expect position"] = ExpectPosition;
  table["expect rotation"] = ExpectRotation;
  table["expect store"] = ExpectStore;
  table["expect scene"] = ExpectScene;
  table["expect frames"] = ExpectFrames;
  table["expect time"] = ExpectTime;
  table["expect log"] = ExpectLog;
  table["expect nolog"] = ExpectNoLog;
  table["expect logcount"] = ExpectLogCount;
  // The fallback for a line whose second word names no known expectation. That word then arrives
  // as args[0] and is quoted in the error; a bare `expect` gets the usage line.
  table["expect"] = [](ScenarioContext&, const Args& args, std::string* error) {
    *error = args.empty() ? "usage: expect WHAT ..." : "unknown expectation \"" + args[0] + "\"";
    return false;
  };
  table["print"] = Print;
}

}  // namespace sw
