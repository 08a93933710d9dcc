#pragma once
// A fast first pass over well-formed JSON: simdjson parses the text and its values are copied
// into the document the loader reads. Engine-internal.

#include "engine/JsonDocument.h"

#include <string>
#include <string_view>

namespace sw {

// Parses `text` into `out` and returns true when simdjson accepts the whole text; returns false
// for anything it does not accept (malformed text, numbers beyond 64 bits or a double's range,
// nesting deeper than its limit), and `out` is then to be built again. The caller parses such a
// text with nlohmann, which decides the result and names the position of any error, so both
// paths accept exactly the same documents and build the same values.
bool ParseWellFormedJson(const std::string& text, JsonDocument* out);

// For a text simdjson accepts whole: sets `out` to the string member `key` of the top-level
// object (the last one, if the key is repeated), or clears it when there is no such string, and
// returns true. False for a text it refuses, which the caller parses fully to learn why. It
// validates the whole text as ParseWellFormedJson does, without building the document.
bool ReadWellFormedTopString(const std::string& text, std::string_view key, std::string* out);

}  // namespace sw
