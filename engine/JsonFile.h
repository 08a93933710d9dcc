#pragma once
// Reading and parsing the JSON files of the content folder, with errors that name the file and
// the line. Engine-internal.

#include "engine/JsonDocument.h"
#include "engine/SceneLoader.h"

#include <filesystem>
#include <string>

namespace sw {

// Parses `text`; on malformed JSON fills `error` with `file`, the line and what was wrong.
bool ParseJsonText(const std::string& text, const std::string& file, JsonDocument* out,
                   LoadError* error);

// The parser behind ParseJsonText for every text the fast one refuses (and for all texts where
// there is no fast one): nlohmann's, which decides what is well formed and where it is not.
bool ParseJsonTextPositioned(const std::string& text, const std::string& file, JsonDocument* out,
                             LoadError* error);

// Reads and parses the file at `path`; `file` names it in errors.
bool ReadJsonFile(const std::filesystem::path& path, const std::string& file, JsonDocument* out,
                  LoadError* error);

// The JSON kind of a value as a reader would name it ("a number", "a list", "null").
const char* JsonKindName(JsonValue value);

}  // namespace sw
