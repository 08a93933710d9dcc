#include "engine/JsonFieldReader.h"

#include "engine/JsonFile.h"

#include <cmath>
#include <limits>

namespace sw {

using nlohmann::json;

namespace {

std::string Got(const json& value) { return std::string(", got ") + JsonKindName(value); }

}  // namespace

bool JsonToFloat(const json& value, float* out, std::string* why) {
  if (!value.is_number()) {
    *why = "expected a number" + Got(value);
    return false;
  }
  const double d = value.get<double>();
  if (!std::isfinite(static_cast<float>(d))) {
    *why = "the number " + value.dump() + " is out of range";
    return false;
  }
  *out = static_cast<float>(d);
  return true;
}

bool JsonToInt(const json& value, int* out, std::string* why) {
  if (!value.is_number()) {
    *why = "expected a whole number" + Got(value);
    return false;
  }
  const double d = value.get<double>();
  if (d != std::floor(d)) {
    *why = "expected a whole number, got " + value.dump();
    return false;
  }
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
    *why = "the number " + value.dump() + " is out of range";
    return false;
  }
  *out = static_cast<int>(d);
  return true;
}

bool JsonToVec3(const json& value, Vec3* out, std::string* why) {
  if (!value.is_array() || value.size() != 3) {
    *why = "expected [x, y, z]" +
           (value.is_array() ? ", got a list of " + std::to_string(value.size()) : Got(value));
    return false;
  }
  for (int i = 0; i < 3; ++i)
    if (!JsonToFloat(value[static_cast<size_t>(i)], &(*out)[i], why)) {
      *why = "expected [x, y, z] of numbers: " + *why;
      return false;
    }
  return true;
}

bool JsonToPath(const json& value, std::optional<std::string>* out, std::string* why) {
  if (value.is_null()) {
    out->reset();
    return true;
  }
  if (!value.is_string()) {
    *why = "expected a path like \"/Root/Child\" or null" + Got(value);
    return false;
  }
  const std::string& path = value.get_ref<const std::string&>();
  if (path.size() < 2 || path.front() != '/') {
    *why = "expected a path from the scene root like \"/Root/Child\", got \"" + path + "\"";
    return false;
  }
  *out = path;
  return true;
}

JsonFieldReader::JsonFieldReader(const json& fields, std::string typeName, std::string file,
                                 std::string objectPath, PendingLinks& links,
                                 std::vector<LoadError>& errors)
    : mFields(fields),
      mTypeName(std::move(typeName)),
      mFile(std::move(file)),
      mObjectPath(std::move(objectPath)),
      mLinks(links),
      mErrors(errors) {}

void JsonFieldReader::ReportUnknownKeys(const std::set<std::string>& reserved) {
  for (const auto& [key, value] : mFields.items()) {
    (void)value;
    if (!mClaimed.count(key) && !reserved.count(key))
      Fail(key, "unknown field (" + mTypeName + " has no field \"" + key + "\")");
  }
}

const json* JsonFieldReader::Take(const char* name) {
  auto it = mFields.find(name);
  if (it == mFields.end()) return nullptr;
  mClaimed.insert(name);
  return &*it;
}

FieldSite JsonFieldReader::Site(const std::string& field) const {
  return FieldSite{mFile, mObjectPath, mTypeName + "." + field};
}

void JsonFieldReader::Fail(const std::string& field, std::string message) {
  mErrors.push_back(Site(field).Error(std::move(message)));
}

void JsonFieldReader::Field(const char* name, float& value) {
  const json* v = Take(name);
  std::string why;
  if (v && !JsonToFloat(*v, &value, &why)) Fail(name, why);
}

void JsonFieldReader::Field(const char* name, double& value) {
  const json* v = Take(name);
  if (!v) return;
  if (v->is_number())
    value = v->get<double>();
  else
    Fail(name, "expected a number" + Got(*v));
}

void JsonFieldReader::Field(const char* name, int& value) {
  const json* v = Take(name);
  std::string why;
  if (v && !JsonToInt(*v, &value, &why)) Fail(name, why);
}

void JsonFieldReader::Field(const char* name, bool& value) {
  const json* v = Take(name);
  if (!v) return;
  if (v->is_boolean())
    value = v->get<bool>();
  else
    Fail(name, "expected true or false" + Got(*v));
}

void JsonFieldReader::Field(const char* name, std::string& value) {
  const json* v = Take(name);
  if (!v) return;
  if (v->is_string())
    value = v->get<std::string>();
  else
    Fail(name, "expected a string" + Got(*v));
}

void JsonFieldReader::Field(const char* name, Vec3& value) {
  const json* v = Take(name);
  std::string why;
  if (v && !JsonToVec3(*v, &value, &why)) Fail(name, why);
}

void JsonFieldReader::Field(const char* name, Quat& value) {
  const json* v = Take(name);
  if (!v) return;
  // Three numbers are Euler degrees, as an object's rotation; four are x, y, z, w.
  if (v->is_array() && v->size() == 4) {
    float c[4];
    std::string why;
    for (size_t i = 0; i < 4; ++i)
      if (!JsonToFloat((*v)[i], &c[i], &why)) return Fail(name, "expected [x, y, z, w]: " + why);
    const Quat q(c[3], c[0], c[1], c[2]);
    if (glm::length(q) < 1e-6f) return Fail(name, "a rotation of length 0");
    value = glm::normalize(q);
    return;
  }
  Vec3 euler;
  std::string why;
  if (!JsonToVec3(*v, &euler, &why))
    return Fail(name, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  value = QuatFromEuler(euler);
}

template <class T, class Convert>
void JsonFieldReader::ReadList(const char* name, Array<T>& value, Convert convert) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_array()) return Fail(name, "expected a list" + Got(*v));
  Array<T> out;
  out.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    T item{};
    std::string why;
    if (!convert((*v)[i], &item, &why))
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
  ReadList(name, value, [](const json& item, std::string* out, std::string* why) {
    if (!item.is_string()) {
      *why = "expected a string" + Got(item);
      return false;
    }
    *out = item.get<std::string>();
    return true;
  });
}

bool JsonFieldReader::ReadBinding(const std::string& field, const json& entry, Binding* out,
                                  PendingLinks::Target* target) {
  if (!entry.is_object()) {
    Fail(field, "expected a binding { \"target\", \"script\", \"method\", \"arg\" }" + Got(entry));
    return false;
  }
  for (const auto& [key, value] : entry.items()) {
    (void)value;
    if (key != "target" && key != "script" && key != "method" && key != "arg") {
      Fail(field, "unknown binding key \"" + key + "\"");
      return false;
    }
  }
  std::string why;
  std::optional<std::string> path;
  const auto t = entry.find("target");
  if (t == entry.end() || !JsonToPath(*t, &path, &why) || !path) {
    Fail(field + ".target", t == entry.end() || t->is_null() ? "expected a target path" : why);
    return false;
  }
  for (const char* key : {"script", "method"}) {
    const auto k = entry.find(key);
    if (k == entry.end() || !k->is_string() || k->get_ref<const std::string&>().empty()) {
      Fail(field + "." + key, std::string("expected the ") + key + " name as a string");
      return false;
    }
  }
  out->script = entry["script"].get<std::string>();
  out->method = entry["method"].get<std::string>();
  target->targetPath = *path;

  // The argument: a number, a text, true/false (1/0), or { "object": PATH }.
  if (const auto a = entry.find("arg"); a != entry.end() && !a->is_null()) {
    OpArg& arg = out->arg;
    arg.present = true;
    if (a->is_number()) {
      arg.isNumber = true;
      arg.number = a->get<double>();
      arg.text = a->dump();
    } else if (a->is_boolean()) {
      arg.isNumber = true;
      arg.number = a->get<bool>() ? 1 : 0;
      arg.text = a->get<bool>() ? "true" : "false";
    } else if (a->is_string()) {
      arg.text = a->get<std::string>();
    } else if (a->is_object() && a->size() == 1 && a->contains("object")) {
      std::optional<std::string> objectPath;
      if (!JsonToPath((*a)["object"], &objectPath, &why) || !objectPath) {
        Fail(field + ".arg", objectPath ? why : "expected { \"object\": PATH }");
        return false;
      }
      target->argObjectPath = objectPath;
    } else {
      Fail(field + ".arg",
           "expected a number, a string, true/false or { \"object\": PATH }" + Got(*a));
      return false;
    }
  }
  return true;
}

void JsonFieldReader::Field(const char* name, std::vector<Binding>& bindings) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_array()) return Fail(name, "expected a list of bindings" + Got(*v));
  std::vector<Binding> out(v->size());
  std::vector<PendingLinks::Target> targets;
  for (size_t i = 0; i < v->size(); ++i) {
    const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
    PendingLinks::Target target{Site(field), &bindings, i, {}, {}};
    if (!ReadBinding(field, (*v)[i], &out[i], &target)) return;
    targets.push_back(std::move(target));
  }
  bindings = std::move(out);
  for (auto& t : targets) mLinks.bindings.push_back(std::move(t));
}

void JsonFieldReader::RefField(const char* name, const char* typeName, Assign assign,
                               std::function<SceneObject*()>) {
  const json* v = Take(name);
  if (!v) return;
  PendingLinks::One one{Site(name), {}, typeName, std::move(assign)};
  std::string why;
  if (!JsonToPath(*v, &one.path, &why)) return Fail(name, why);
  mLinks.refs.push_back(std::move(one));
}

void JsonFieldReader::RefListField(const char* name, const char* typeName, AssignList assign,
                                   std::function<std::vector<SceneObject*>()>) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_array()) return Fail(name, "expected a list of paths" + Got(*v));
  PendingLinks::List list{Site(name), {}, typeName, std::move(assign)};
  for (size_t i = 0; i < v->size(); ++i) {
    std::optional<std::string> path;
    std::string why;
    if (!JsonToPath((*v)[i], &path, &why))
      return Fail(std::string(name) + "[" + std::to_string(i) + "]", why);
    list.paths.push_back(std::move(path));
  }
  mLinks.lists.push_back(std::move(list));
}

}  // namespace sw
