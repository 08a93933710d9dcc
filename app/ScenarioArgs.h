#pragma once
// Argument checks and value formatting shared by the scenario commands. Every check returns
// false with `error` set to a message that names the bad word.

#include "host/Math.h"

#include <string>
#include <vector>

namespace sw {

// Between `min` and `max` words; otherwise the error shows `usage`.
bool ArgCount(const std::vector<std::string>& args, size_t min, size_t max, const char* usage,
              std::string* error);

bool FloatArg(const std::string& word, const char* what, float* out, std::string* error);
bool IntArg(const std::string& word, const char* what, int* out, std::string* error);
bool BoolArg(const std::string& word, const char* what, bool* out, std::string* error);
// Three numbers starting at args[first].
bool Vec3Args(const std::vector<std::string>& args, size_t first, Vec3* out, std::string* error);
// An optional tolerance at args[index], else `fallback`; it must not be negative.
bool ToleranceArg(const std::vector<std::string>& args, size_t index, float fallback, float* out,
                  std::string* error);

// "(1, 2.5, 0)" in the host's number format.
std::string FormatVec3(Vec3 v);
// A text in double quotes, with quotes and backslashes escaped as scenario files write them.
std::string Quoted(const std::string& text);

}  // namespace sw
