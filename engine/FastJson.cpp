#include "engine/FastJson.h"

#ifdef SW_HAVE_SIMDJSON
#include <simdjson.h>
#endif

namespace sw {

#ifdef SW_HAVE_SIMDJSON
namespace {

// Copies one simdjson value. Numbers keep nlohmann's own kinds: an integer that is not negative
// is unsigned, a negative one signed, anything with a fraction or exponent a double. The
// recursion is bounded by simdjson's own depth limit, which the parse already enforced.
nlohmann::json Copy(simdjson::dom::element value) {
  using simdjson::dom::element_type;
  switch (value.type()) {
    case element_type::OBJECT: {
      nlohmann::json object = nlohmann::json::object();
      auto& fields = object.get_ref<nlohmann::json::object_t&>();
      // Later duplicates win, as in nlohmann's own parser.
      for (simdjson::dom::key_value_pair field : simdjson::dom::object(value))
        fields.insert_or_assign(std::string(field.key), Copy(field.value));
      return object;
    }
    case element_type::ARRAY: {
      nlohmann::json array = nlohmann::json::array();
      simdjson::dom::array items(value);
      array.get_ref<nlohmann::json::array_t&>().reserve(items.size());
      for (simdjson::dom::element item : items) array.push_back(Copy(item));
      return array;
    }
    case element_type::STRING:
      return nlohmann::json(std::string(std::string_view(value)));
    case element_type::INT64: {
      const int64_t number = int64_t(value);
      if (number >= 0) return nlohmann::json(static_cast<uint64_t>(number));
      return nlohmann::json(number);
    }
    case element_type::UINT64:
      return nlohmann::json(uint64_t(value));
    case element_type::DOUBLE:
      return nlohmann::json(double(value));
    case element_type::BOOL:
      return nlohmann::json(bool(value));
    case element_type::NULL_VALUE:
      return nlohmann::json(nullptr);
  }
  return nlohmann::json();
}

}  // namespace

bool ParseWellFormedJson(const std::string& text, nlohmann::json* out) {
  // One parser for the whole run keeps its buffers between files; the loader is single-threaded.
  static simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text).get(root) != simdjson::SUCCESS) return false;
  *out = Copy(root);
  return true;
}
#else
// Without simdjson (the browser build) every document takes nlohmann's path.
bool ParseWellFormedJson(const std::string&, nlohmann::json*) { return false; }
#endif

}  // namespace sw
