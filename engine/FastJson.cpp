#include "engine/FastJson.h"

#ifdef SW_HAVE_SIMDJSON
#include <simdjson.h>
#endif

namespace sw {

#ifdef SW_HAVE_SIMDJSON
namespace {

// Copies one simdjson value. The recursion is bounded by simdjson's own depth limit, which the
// parse already enforced.
void Copy(simdjson::dom::element value, JsonDocument::Builder& out) {
  using simdjson::dom::element_type;
  switch (value.type()) {
    case element_type::OBJECT:
      out.BeginObject();
      for (simdjson::dom::key_value_pair field : simdjson::dom::object(value)) {
        out.Key(field.key);
        Copy(field.value, out);
      }
      out.EndObject();
      return;
    case element_type::ARRAY:
      out.BeginList();
      for (simdjson::dom::element item : simdjson::dom::array(value)) Copy(item, out);
      out.EndList();
      return;
    case element_type::STRING:
      return out.String(std::string_view(value));
    case element_type::INT64:
      return out.Integer(int64_t(value));
    case element_type::UINT64:
      return out.Unsigned(uint64_t(value));
    case element_type::DOUBLE:
      return out.Double(double(value));
    case element_type::BOOL:
      return out.Boolean(bool(value));
    case element_type::NULL_VALUE:
      return out.Null();
  }
}

// One parser for the whole run keeps its buffers between files; the loader is single-threaded.
simdjson::dom::parser& Parser() {
  static simdjson::dom::parser parser;
  return parser;
}

}  // namespace

bool ParseWellFormedJson(const std::string& text, JsonDocument* out) {
  simdjson::dom::element root;
  if (Parser().parse(text).get(root) != simdjson::SUCCESS) return false;
  JsonDocument::Builder builder(*out, text.size());
  Copy(root, builder);
  return true;
}

bool ReadWellFormedTopString(const std::string& text, std::string_view key, std::string* out) {
  simdjson::dom::element root;
  if (Parser().parse(text).get(root) != simdjson::SUCCESS) return false;
  out->clear();
  if (root.type() != simdjson::dom::element_type::OBJECT) return true;
  for (simdjson::dom::key_value_pair field : simdjson::dom::object(root))
    if (field.key == key)
      *out = field.value.type() == simdjson::dom::element_type::STRING
                 ? std::string(std::string_view(field.value))
                 : std::string();
  return true;
}
#else
// Without simdjson (the browser build) every document takes nlohmann's path.
bool ParseWellFormedJson(const std::string&, JsonDocument*) { return false; }
bool ReadWellFormedTopString(const std::string&, std::string_view, std::string*) { return false; }
#endif

}  // namespace sw
