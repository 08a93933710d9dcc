/*
 * Turns the words of a scenario command into checked values, and values back into text. A check
 * writes `error` only when it fails, and its `out` counts only when it returns true. Vec3Args and
 * ToleranceArg go through FloatArg, so its rule against infinite values holds for them too.
 */
#include "app/ScenarioArgs.h"

#include "app/Scenario.h"

#include <cmath>

namespace sw {

bool ArgCount(const std::vector<std::string>& args, size_t min, size_t max, const char* usage,
              std::string* error) {
  if (args.size() >= min && args.size() <= max) return true;
  *error = std::string("usage: ") + usage;
  return false;
}

bool FloatArg(const std::string& word, const char* what, float* out, std::string* error) {
  double value = 0;
  // The test is on the narrowed value: 1e39 is finite as a double but infinite as a float, so it
  // is refused.
  if (!ParseNumber(word, &value) || !std::isfinite(static_cast<float>(value))) {
    *error = std::string("bad number \"") + word + "\" for " + what;
    return false;
  }
  *out = static_cast<float>(value);
  return true;
}

bool IntArg(const std::string& word, const char* what, int* out, std::string* error) {
  double value = 0;
  // NaN fails the comparison with its floor and infinities fail the range, so the cast below only
  // sees whole numbers an int can hold.
  if (!ParseNumber(word, &value) || value != std::floor(value) || value < -2147483648.0 ||
      value > 2147483647.0) {
    *error = std::string("bad whole number \"") + word + "\" for " + what;
    return false;
  }
  *out = static_cast<int>(value);
  return true;
}

bool BoolArg(const std::string& word, const char* what, bool* out, std::string* error) {
  if (word == "true" || word == "false") {
    *out = word == "true";
    return true;
  }
  *error = std::string("expected true or false for ") + what + ", got \"" + word + "\"";
  return false;
}

// `at` throws when fewer than three words start at `first`, so check the count before. A bad Y
// leaves X already written.
bool Vec3Args(const std::vector<std::string>& args, size_t first, Vec3* out, std::string* error) {
  static const char* kAxes[] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i)
    if (!FloatArg(args.at(first + static_cast<size_t>(i)), kAxes[i], &(*out)[i], error))
      return false;
  return true;
}

bool ToleranceArg(const std::vector<std::string>& args, size_t index, float fallback, float* out,
                  std::string* error) {
  *out = fallback;
  if (index >= args.size()) return true;
  if (!FloatArg(args[index], "the tolerance", out, error)) return false;
  if (*out < 0) {
    *error = "a tolerance is not negative, got " + args[index];
    return false;
  }
  return true;
}

std::string FormatVec3(Vec3 v) {
  v += Vec3(0.0f);  // -0 reads as 0
  std::string out = "(";
  out += FormatNumber(v.x);
  out += ", ";
  out += FormatNumber(v.y);
  out += ", ";
  out += FormatNumber(v.z);
  return out + ")";
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // The backslash goes in before the character: a"b is written as "a\"b".
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace sw
