/*
 * Converts the members of one component's JSON object into its reflected fields. Each field method
 * first calls Take, which finds the member and marks its index as claimed; a missing member leaves
 * the field as it was. A value that can't be converted goes to Fail, which appends an error with
 * its location and lets the other fields still be read. References and binding targets are queued
 * in the links instead of being set. ReportUnknownKeys depends on the claims, so it must run after
 * the last field has been read.
 */
#include "engine/JsonFieldReader.h"

#include "engine/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sw {

namespace {

std::string Got(JsonValue value) { return std::string(", got ") + JsonKindName(value); }

}  // namespace

bool JsonToFloat(JsonValue value, float* out, std::string* why) {
  if (!value.IsNumber()) {
    *why = "expected a number" + Got(value);
    return false;
  }
  const double d = value.Number();
  // The test is on the narrowed value, so a number that fits a double but not a float, such as
  // 1e39, is refused.
  if (!std::isfinite(static_cast<float>(d))) {
    *why = "the number " + value.NumberText() + " is out of range";
    return false;
  }
  *out = static_cast<float>(d);
  return true;
}

bool JsonToInt(JsonValue value, int* out, std::string* why) {
  if (!value.IsNumber()) {
    *why = "expected a whole number" + Got(value);
    return false;
  }
  const double d = value.Number();
  // The value decides and not its JSON kind, so 3.0 is accepted as 3 while 2.5 is refused.
  if (d != std::floor(d)) {
    *why = "expected a whole number, got " + value.NumberText();
    return false;
  }
  // The range is checked before the cast, since converting a double that doesn't fit an int is
  // undefined.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
    *why = "the number " + value.NumberText() + " is out of range";
    return false;
  }
  *out = static_cast<int>(d);
  return true;
}

bool JsonToVec3(JsonValue value, Vec3* out, std::string* why) {
  if (!value.IsList() || value.Size() != 3) {
    *why = "expected [x, y, z]" +
           (value.IsList() ? ", got a list of " + std::to_string(value.Size()) : Got(value));
    return false;
  }
  for (int i = 0; i < 3; ++i)
    if (!JsonToFloat(value[static_cast<size_t>(i)], &(*out)[i], why)) {
      *why = "expected [x, y, z] of numbers: " + *why;
      return false;
    }
  return true;
}

bool JsonToPath(JsonValue value, std::optional<std::string>* out, std::string* why) {
  if (value.IsNull()) {
    // Null succeeds with an empty optional, so callers that need a path must test the optional as
    // well as the result.
    out->reset();
    return true;
  }
  if (!value.IsString()) {
    *why = "expected a path like \"/Root/Child\" or null" + Got(value);
    return false;
  }
  const std::string_view path = value.String();
  // The shortest path accepted is a slash and one character; "/" alone is refused.
  if (path.size() < 2 || path.front() != '/') {
    *why = "expected a path from the scene root like \"/Root/Child\", got \"" + std::string(path) +
           "\"";
    return false;
  }
  *out = std::string(path);
  return true;
}

JsonFieldReader::JsonFieldReader(JsonValue fields, const std::string& typeName,
                                 const std::string& file, const std::string& objectPath,
                                 PendingLinks& links, std::vector<LoadError>& errors)
    : mFields(fields),
      mTypeName(typeName),
      mFile(file),
      mObjectPath(objectPath),
      mLinks(links),
      mErrors(errors) {}

void JsonFieldReader::ReportUnknownKeys(std::initializer_list<std::string_view> reserved) {
  for (size_t i = 0; i < mFields.Size(); ++i) {
    // Claims are kept by member index: bits of the mask up to 63, then the list from 64 on. The
    // list may be shorter than the object, and an index past its end counts as unclaimed.
    const bool claimed = i < 64 ? (mClaimedFirst >> i & 1u) != 0
                                : i - 64 < mClaimedMore.size() && mClaimedMore[i - 64];
    const std::string_view key = mFields.KeyAt(i);
    if (claimed || std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    const std::string name(key);
    Fail(name, "unknown field (" + mTypeName + " has no field \"" + name + "\")");
  }
}

JsonValue JsonFieldReader::Take(const char* name) {
  const size_t index = mFields.IndexOf(name);
  if (index >= mFields.Size()) return {};
  if (index < 64) {
    // The claim is made before the value is converted, so a field of the wrong kind is reported
    // once and not again as an unknown field.
    mClaimedFirst |= uint64_t{1} << index;
  } else {
    // Grows the list just far enough: index 70 needs 7 entries and uses slot 6.
    if (mClaimedMore.size() <= index - 64) mClaimedMore.resize(index - 63, false);
    mClaimedMore[index - 64] = true;
  }
  return mFields[index];
}

FieldSite JsonFieldReader::Site(const std::string& field) const {
  return FieldSite{mFile, mObjectPath, mTypeName + "." + field};
}

void JsonFieldReader::Fail(const std::string& field, std::string message) {
  mErrors.push_back(Site(field).Error(std::move(message)));
}

void JsonFieldReader::Field(const char* name, float& value) {
  const JsonValue v = Take(name);
  std::string why;
  // An absent value is no error. On failure JsonToFloat leaves the field untouched, so it keeps
  // its default.
  if (v && !JsonToFloat(v, &value, &why)) Fail(name, why);
}

void JsonFieldReader::Field(const char* name, double& value) {
  const JsonValue v = Take(name);
  if (!v) return;
  if (v.IsNumber())
    value = v.Number();
  else
    Fail(name, "expected a number" + Got(v));
}

void JsonFieldReader::Field(const char* name, int& value) {
  const JsonValue v = Take(name);
  std::string why;
  if (v && !JsonToInt(v, &value, &why)) Fail(name, why);
}

void JsonFieldReader::Field(const char* name, bool& value) {
  const JsonValue v = Take(name);
  if (!v) return;
  if (v.IsBoolean())
    value = v.Boolean();
  else
    Fail(name, "expected true or false" + Got(v));
}

void JsonFieldReader::Field(const char* name, std::string& value) {
  const JsonValue v = Take(name);
  if (!v) return;
  if (v.IsString())
    value = std::string(v.String());
  else
    Fail(name, "expected a string" + Got(v));
}

void JsonFieldReader::Field(const char* name, Vec3& value) {
  const JsonValue v = Take(name);
  std::string why;
  if (v && !JsonToVec3(v, &value, &why)) Fail(name, why);
}

void JsonFieldReader::Field(const char* name, Quat& value) {
  const JsonValue v = Take(name);
  if (!v) return;
  // Three numbers are Euler degrees, as an object's rotation; four are x, y, z, w.
  if (v.IsList() && v.Size() == 4) {
    float c[4];
    std::string why;
    for (size_t i = 0; i < 4; ++i)
      if (!JsonToFloat(v[i], &c[i], &why)) return Fail(name, "expected [x, y, z, w]: " + why);
    // The file puts w last, but the constructor takes it first.
    const Quat q(c[3], c[0], c[1], c[2]);
    // A quaternion this short has no usable direction, and normalizing it would divide by almost
    // zero.
    if (glm::length(q) < 1e-6f) return Fail(name, "a rotation of length 0");
    value = glm::normalize(q);
    return;
  }
  Vec3 euler;
  std::string why;
  // The converter's own reason is replaced, because it would mention only the three-number form.
  if (!JsonToVec3(v, &euler, &why))
    return Fail(name, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  value = QuatFromEuler(euler);
}

template <class T, class Convert>
void JsonFieldReader::ReadList(const char* name, Array<T>& value, Convert convert) {
  const JsonValue v = Take(name);
  if (!v) return;
  if (!v.IsList()) return Fail(name, "expected a list" + Got(v));
  // Elements are collected aside, so one bad element leaves the field's old list whole. The error
  // names the element, as in "points[2]" for the third entry of a field called points.
  Array<T> out;
  out.reserve(v.Size());
  for (size_t i = 0; i < v.Size(); ++i) {
    T item{};
    std::string why;
    if (!convert(v[i], &item, &why))
      return Fail(std::string(name) + "[" + std::to_string(i) + "]", why);
    out.push_back(std::move(item));
  }
  // Keep the label that reflection gave the list; only its elements come from the file.
  value.assign(out.begin(), out.end());
}

void JsonFieldReader::Field(const char* name, Array<float>& value) {
  ReadList(name, value, JsonToFloat);
}

void JsonFieldReader::Field(const char* name, Array<int>& value) {
  ReadList(name, value, JsonToInt);
}

void JsonFieldReader::Field(const char* name, Array<std::string>& value) {
  ReadList(name, value, [](JsonValue item, std::string* out, std::string* why) {
    if (!item.IsString()) {
      *why = "expected a string" + Got(item);
      return false;
    }
    *out = std::string(item.String());
    return true;
  });
}

// Checks one binding and fills the names and plain argument in `out`, and the paths still to be
// resolved in `target`. It stops at the first error, when both may be partly filled, so the caller
// must discard them on false.
bool JsonFieldReader::ReadBinding(const std::string& field, JsonValue entry, Binding* out,
                                  PendingLinks::Target* target) {
  if (!entry.IsObject()) {
    Fail(field, "expected a binding { \"target\", \"script\", \"method\", \"arg\" }" + Got(entry));
    return false;
  }
  // ReportUnknownKeys sees only the component's own members, so the keys inside a binding are
  // checked here.
  for (size_t i = 0; i < entry.Size(); ++i) {
    const std::string_view key = entry.KeyAt(i);
    if (key != "target" && key != "script" && key != "method" && key != "arg") {
      Fail(field, "unknown binding key \"" + std::string(key) + "\"");
      return false;
    }
  }
  std::string why;
  std::optional<std::string> path;
  const JsonValue t = entry.Find("target");
  if (!t || !JsonToPath(t, &path, &why) || !path) {
    // A null target converts without an error and leaves `why` empty, so it shares the message for
    // a missing one.
    Fail(field + ".target", !t || t.IsNull() ? "expected a target path" : why);
    return false;
  }
  for (const char* key : {"script", "method"}) {
    const JsonValue k = entry.Find(key);
    if (!k || !k.IsString() || k.String().empty()) {
      Fail(field + "." + key, std::string("expected the ") + key + " name as a string");
      return false;
    }
  }
  // The loop above has proved both names present and not empty, so they can be read without
  // further checks.
  out->script = std::string(entry.Find("script").String());
  out->method = std::string(entry.Find("method").String());
  target->targetPath = *path;

  // The argument: a number, a text, true/false (1/0), or { "object": PATH }.
  if (const JsonValue a = entry.Find("arg"); a && !a.IsNull()) {
    // Reached only for an argument that isn't null; a null one is treated like a missing one.
    OpArg& arg = out->arg;
    arg.present = true;
    if (a.IsNumber()) {
      arg.isNumber = true;
      arg.number = a.Number();
      // A number is kept in both forms: 0.5 gives the number 0.5 and the text "0.5".
      arg.text = a.NumberText();
    } else if (a.IsBoolean()) {
      arg.isNumber = true;
      arg.number = a.Boolean() ? 1 : 0;
      arg.text = a.Boolean() ? "true" : "false";
    } else if (a.IsString()) {
      // A string isn't parsed, so "5" stays text and isNumber is not set.
      arg.text = std::string(a.String());
    } else if (const JsonValue object = a.Find("object"); object && a.Size() == 1) {
      std::optional<std::string> objectPath;
      if (!JsonToPath(object, &objectPath, &why) || !objectPath) {
        Fail(field + ".arg", objectPath ? why : "expected { \"object\": PATH }");
        return false;
      }
      target->argObjectPath = objectPath;
    } else {
      Fail(field + ".arg",
           "expected a number, a string, true/false or { \"object\": PATH }" + Got(a));
      return false;
    }
  }
  return true;
}

void JsonFieldReader::Field(const char* name, std::vector<Binding>& bindings) {
  const JsonValue v = Take(name);
  if (!v) return;
  if (!v.IsList()) return Fail(name, "expected a list of bindings" + Got(v));
  // Sized in advance so that out[i] matches entry i, the same index its target records.
  std::vector<Binding> out(v.Size());
  std::vector<PendingLinks::Target> targets;
  for (size_t i = 0; i < v.Size(); ++i) {
    const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
    // The target points at the component's own vector and not at `out`, which is gone when links
    // are resolved; the index becomes valid once `out` has been moved in.
    PendingLinks::Target target{Site(field), &bindings, i, {}, {}};
    // A bad entry gives up the whole list: the component's bindings stay as they were and none of
    // the targets collected so far is queued.
    if (!ReadBinding(field, v[i], &out[i], &target)) return;
    targets.push_back(std::move(target));
  }
  bindings = std::move(out);
  for (auto& t : targets) mLinks.bindings.push_back(std::move(t));
}

void JsonFieldReader::RefField(const char* name, const char* typeName, Assign assign,
                               std::function<SceneObject*()>) {
  const JsonValue v = Take(name);
  if (!v) return;
  PendingLinks::One one{Site(name), {}, typeName, std::move(assign)};
  std::string why;
  // An authored null passes and is queued with an empty path, whereas a missing field returned
  // above and queues nothing.
  if (!JsonToPath(v, &one.path, &why)) return Fail(name, why);
  mLinks.refs.push_back(std::move(one));
}

void JsonFieldReader::RefListField(const char* name, const char* typeName, AssignList assign,
                                   std::function<std::vector<SceneObject*>()>) {
  const JsonValue v = Take(name);
  if (!v) return;
  if (!v.IsList()) return Fail(name, "expected a list of paths" + Got(v));
  PendingLinks::List list{Site(name), {}, typeName, std::move(assign)};
  for (size_t i = 0; i < v.Size(); ++i) {
    std::optional<std::string> path;
    std::string why;
    // One bad path drops the whole list, so nothing is queued for the field. A null entry is no
    // error and keeps its place as an empty path.
    if (!JsonToPath(v[i], &path, &why))
      return Fail(std::string(name) + "[" + std::to_string(i) + "]", why);
    list.paths.push_back(std::move(path));
  }
  mLinks.lists.push_back(std::move(list));
}

}  // namespace sw
