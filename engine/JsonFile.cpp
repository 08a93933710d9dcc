#include "engine/JsonFile.h"

#include "engine/FastJson.h"
#include "engine/TextFile.h"

#include <algorithm>

namespace sw {

namespace {

// Builds the document through the library's own DOM builder, but keeps the first error and its
// position instead of throwing: overflowing numbers, bad UTF-8 and syntax errors all end up as
// one load error with a line and column.
class PositionedSax {
 public:
  explicit PositionedSax(nlohmann::json& out) : mDom(out, false) {}

  bool null() { return mDom.null(); }
  bool boolean(bool value) { return mDom.boolean(value); }
  bool number_integer(nlohmann::json::number_integer_t value) { return mDom.number_integer(value); }
  bool number_unsigned(nlohmann::json::number_unsigned_t value) {
    return mDom.number_unsigned(value);
  }
  bool number_float(nlohmann::json::number_float_t value, const std::string& text) {
    return mDom.number_float(value, text);
  }
  bool string(std::string& value) { return mDom.string(value); }
  bool binary(nlohmann::json::binary_t& value) { return mDom.binary(value); }
  bool start_object(std::size_t size) { return mDom.start_object(size); }
  bool key(std::string& value) { return mDom.key(value); }
  bool end_object() { return mDom.end_object(); }
  bool start_array(std::size_t size) { return mDom.start_array(size); }
  bool end_array() { return mDom.end_array(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& e) {
    if (!mFailed) {
      mFailed = true;
      mPosition = position;
      mReason = e.what();
    }
    return false;
  }

  bool Failed() const { return mFailed; }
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
  nlohmann::detail::json_sax_dom_parser<nlohmann::json> mDom;
  bool mFailed = false;
  std::size_t mPosition = 0;
  std::string mReason;
};

}  // namespace

bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json* out,
                   LoadError* error) {
  // Content is almost always well formed: the fast parser takes it, and only a text it refuses
  // goes through nlohmann's, which decides and says where the fault is.
  if (ParseWellFormedJson(text, out)) return true;
  nlohmann::json document;
  PositionedSax sax(document);
  bool parsed = false;
  try {
    parsed = nlohmann::json::sax_parse(text, &sax) && !sax.Failed();
  } catch (const std::exception& e) {
    // Only the builder itself can throw (out of memory); report it where parsing stood.
    sax.parse_error(text.size(), {}, nlohmann::json::other_error::create(500, e.what(), nullptr));
  }
  if (parsed) {
    *out = std::move(document);
    return true;
  }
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

bool ReadJsonFile(const std::filesystem::path& path, const std::string& file, nlohmann::json* out,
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
