#pragma once
// A fast first pass over well-formed JSON: simdjson parses the text and the result is copied
// into the nlohmann document the loader reads. Engine-internal.

#include <nlohmann/json.hpp>

#include <string>

namespace sw {

// Parses `text` into `out` and returns true when simdjson accepts the whole text; returns false,
// leaving `out` untouched, for anything it does not accept (malformed text, numbers beyond 64
// bits or a double's range, nesting deeper than its limit). The caller then parses the text
// again with nlohmann, which decides the result and names the position of any error, so both
// paths accept exactly the same documents and build the same values. (One kind differs: "-0"
// is the unsigned zero here and nlohmann's signed zero; content readers take numbers by value.)
bool ParseWellFormedJson(const std::string& text, nlohmann::json* out);

}  // namespace sw
