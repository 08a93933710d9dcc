/*
 * Turns the content folder's input.json into key bindings, stopping at the first problem.
 * LoadInputMap gets both lists through ListField and each entry's texts through TextField, which
 * fill in the error's field and message. After a failure the map may still hold the entries read
 * before the bad one.
 */
#include "engine/InputMap.h"

#include <system_error>

#include "engine/JsonFile.h"

namespace sw {
namespace {

// The text member `key` of `entry`; `optional` allows it to be missing (empty).
bool TextField(JsonValue entry, const char* key, bool optional, const std::string& where,
               std::string* out, LoadError* error) {
  const JsonValue value = entry.Find(key);
  // Optional covers absence only: a `negativeKey` that is present but "" is still refused below.
  if (!value && optional) return true;
  if (!value || !value.IsString() || value.String().empty()) {
    error->field = where + "." + key;
    error->message =
        value ? std::string("expected a text, got ") + JsonKindName(value) : std::string("missing");
    // An empty text has the right kind, so the message built above would not explain the refusal.
    if (value && value.IsString()) error->message = "expected a text that is not empty";
    return false;
  }
  *out = std::string(value.String());
  return true;
}

// The list member `key` of the document's top object; a missing list is an empty one.
bool ListField(JsonValue root, const char* key, JsonValue* out, LoadError* error) {
  *out = root.Find(key);
  if (!*out || out->IsList()) return true;
  error->field = key;
  error->message = std::string("expected a list, got ") + JsonKindName(*out);
  return false;
}

}  // namespace

bool LoadInputMap(const std::filesystem::path& contentDir, InputMap* map, LoadError* error) {
  *map = InputMap{};
  const std::filesystem::path path = contentDir / kInputMapFile;
  std::error_code ec;
  // With `ec` a failed lookup gives false instead of throwing, and `error` stays untouched on this
  // path.
  if (!std::filesystem::exists(path, ec)) return true;
  // Set before the checks so that every later failure carries the file name; success clears it
  // again.
  error->file = kInputMapFile;
  JsonDocument document;
  if (!ReadJsonFile(path, kInputMapFile, &document, error)) return false;
  const JsonValue root = document.Root();
  if (!root.IsObject()) {
    error->message = std::string("expected an object, got ") + JsonKindName(root);
    return false;
  }
  JsonValue axes, buttons;
  if (!ListField(root, "axes", &axes, error) || !ListField(root, "buttons", &buttons, error))
    return false;
  for (size_t i = 0; i < axes.Size(); ++i) {
    const std::string where = "axes[" + std::to_string(i) + "]";
    InputMap::AxisKeys keys;
    if (!TextField(axes[i], "axis", false, where, &keys.axis, error) ||
        !TextField(axes[i], "negativeKey", true, where, &keys.negativeKey, error) ||
        !TextField(axes[i], "positiveKey", true, where, &keys.positiveKey, error))
      return false;
    // Each key may be missing alone, but not both. The error names the whole entry, such as
    // "axes[2]", since neither field is wrong by itself.
    if (keys.negativeKey.empty() && keys.positiveKey.empty()) {
      error->field = where;
      error->message = "names no key (negativeKey, positiveKey)";
      return false;
    }
    map->axes.push_back(std::move(keys));
  }
  for (size_t i = 0; i < buttons.Size(); ++i) {
    const std::string where = "buttons[" + std::to_string(i) + "]";
    InputMap::ButtonKey key;
    if (!TextField(buttons[i], "key", false, where, &key.key, error) ||
        !TextField(buttons[i], "path", false, where, &key.path, error))
      return false;
    map->buttons.push_back(std::move(key));
  }
  *error = LoadError{};
  return true;
}

}  // namespace sw
