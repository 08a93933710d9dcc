#pragma once
// Reading and parsing the JSON files of the content folder, with errors that name the file and
// the line. Engine-internal: only engine sources include this (it pulls in nlohmann::json).

#include "engine/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace sw {

// Parses `text`; on malformed JSON fills `error` with `file`, the line and what was wrong.
bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json* out,
                   LoadError* error);

// Reads and parses the file at `path`; `file` names it in errors.
bool ReadJsonFile(const std::filesystem::path& path, const std::string& file, nlohmann::json* out,
                  LoadError* error);

// The JSON kind of a value as a reader would name it ("a number", "a list", "null").
const char* JsonKindName(const nlohmann::json& value);

}  // namespace sw
