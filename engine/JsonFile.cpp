#include "engine/JsonFile.h"

#include "engine/FastJson.h"
#include "engine/TextFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace sw {

namespace {

// Builds the document from nlohmann's parser, but keeps the first error and its position instead
// of throwing: overflowing numbers, bad UTF-8 and syntax errors all end up as one load error with
// a line and column.
class PositionedSax {
 public:
  PositionedSax(JsonDocument& out, size_t textSize) : mBuilder(out, textSize) {}

  bool null() { return mBuilder.Null(), true; }
  bool boolean(bool value) { return mBuilder.Boolean(value), true; }
  bool number_integer(nlohmann::json::number_integer_t value) {
    return mBuilder.Integer(value), true;
  }
  bool number_unsigned(nlohmann::json::number_unsigned_t value) {
    return mBuilder.Unsigned(value), true;
  }
  bool number_float(nlohmann::json::number_float_t value, const std::string&) {
    return mBuilder.Double(value), true;
  }
  bool string(std::string& value) { return mBuilder.String(value), true; }
  bool binary(nlohmann::json::binary_t&) { return false; }  // JSON text holds no binary values
  bool start_object(std::size_t) { return mBuilder.BeginObject(), true; }
  bool key(std::string& value) { return mBuilder.Key(value), true; }
  bool end_object() { return mBuilder.EndObject(), true; }
  bool start_array(std::size_t) { return mBuilder.BeginList(), true; }
  bool end_array() { return mBuilder.EndList(), true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& e) {
    if (!mFailed) {
      mFailed = true;
      mPosition = position;
      mReason = e.what();
    }
    return false;
  }

  bool Failed() const { return mFailed; }
  bool Done() const { return mBuilder.Done(); }
  std::size_t Position() const { return mPosition; }
  // The library's reason without its "[json.exception...]" tag and position prefix.
  std::string Reason() const {
    std::string reason = mReason;
    if (reason.rfind('[', 0) == 0)
      if (const size_t close = reason.find("] "); close != std::string::npos)
        reason.erase(0, close + 2);
    if (reason.rfind("parse error", 0) == 0)
      if (const size_t at = reason.find(": "); at != std::string::npos) reason.erase(0, at + 2);
    return reason;
  }

 private:
  JsonDocument::Builder mBuilder;
  bool mFailed = false;
  std::size_t mPosition = 0;
  std::string mReason;
};

}  // namespace

bool ParseJsonText(const std::string& text, const std::string& file, JsonDocument* out,
                   LoadError* error) {
  if (text.size() > std::numeric_limits<uint32_t>::max() / 2) {
    if (error) *error = LoadError{file, "", "", "the file is too large to read (over 2 GB)"};
    out->Clear();
    return false;
  }
  // Content is almost always well formed: the fast parser takes it, and only a text it refuses
  // goes through nlohmann's, which decides and says where the fault is.
  return ParseWellFormedJson(text, out) || ParseJsonTextPositioned(text, file, out, error);
}

bool ParseJsonTextPositioned(const std::string& text, const std::string& file, JsonDocument* out,
                             LoadError* error) {
  PositionedSax sax(*out, text.size());
  bool parsed = false;
  try {
    parsed = nlohmann::json::sax_parse(text, &sax) && !sax.Failed() && sax.Done();
  } catch (const std::exception& e) {
    // Only building can throw (out of memory); report it where parsing stood.
    sax.parse_error(text.size(), {}, nlohmann::json::other_error::create(500, e.what(), nullptr));
  }
  if (parsed) return true;
  out->Clear();
  // The parser counts bytes from 1 and points just past the offending character.
  const size_t position = sax.Position();
  const size_t pos = std::min<size_t>(position > 0 ? position - 1 : 0, text.size());
  const auto begin = text.begin();
  const int line = 1 + static_cast<int>(std::count(begin, begin + static_cast<long>(pos), '\n'));
  const size_t lineStart = text.rfind('\n', pos == 0 ? 0 : pos - 1);
  const size_t column = lineStart == std::string::npos || pos == 0 ? pos + 1 : pos - lineStart;
  if (error) {
    *error = LoadError{};
    error->file = file;
    error->line = line;
    error->message = "malformed JSON at column " + std::to_string(column) + ": " + sax.Reason();
  }
  return false;
}

bool ReadJsonFile(const std::filesystem::path& path, const std::string& file, JsonDocument* out,
                  LoadError* error) {
  std::string text;
  std::string problem;
  if (!ReadWholeFile(path, &text, &problem)) {
    if (error) {
      *error = LoadError{};
      error->file = file;
      error->message = problem;
    }
    return false;
  }
  return ParseJsonText(text, file, out, error);
}

const char* JsonKindName(JsonValue value) {
  switch (value.Kind()) {
    case JsonKind::Null:
      return "null";
    case JsonKind::Boolean:
      return "a boolean";
    case JsonKind::Integer:
    case JsonKind::Unsigned:
    case JsonKind::Double:
      return "a number";
    case JsonKind::String:
      return "a string";
    case JsonKind::List:
      return "a list";
    case JsonKind::Object:
      return "an object";
  }
  return "an unsupported value";
}

}  // namespace sw
