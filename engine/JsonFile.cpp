#include "engine/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace sw {

bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json* out,
                   LoadError* error) {
  try {
    *out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1 and points just past the offending character.
    const size_t pos = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    const auto begin = text.begin();
    const int line = 1 + static_cast<int>(std::count(begin, begin + static_cast<long>(pos), '\n'));
    const size_t lineStart = text.rfind('\n', pos == 0 ? 0 : pos - 1);
    const size_t column = lineStart == std::string::npos || pos == 0 ? pos + 1 : pos - lineStart;

    // Keep the parser's reason, without its own position prefix.
    std::string reason = e.what();
    if (const size_t at = reason.find(": ", reason.find("parse error")); at != std::string::npos)
      reason = reason.substr(at + 2);
    if (error) {
      *error = LoadError{};
      error->file = file;
      error->line = line;
      error->message = "malformed JSON at column " + std::to_string(column) + ": " + reason;
    }
    return false;
  }
}

bool ReadJsonFile(const std::filesystem::path& path, const std::string& file, nlohmann::json* out,
                  LoadError* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) {
      *error = LoadError{};
      error->file = file;
      error->message = std::filesystem::exists(path) ? "cannot read the file" : "no such file";
    }
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), file, out, error);
}

const char* JsonKindName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

}  // namespace sw
