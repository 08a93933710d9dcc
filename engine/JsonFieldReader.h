#pragma once
// Sets a component's reflected fields from its JSON object in a scene file. Plain values are
// set at once; references and binding targets are paths, recorded here and resolved by the
// scene builder once the whole tree exists. Engine-internal.

#include "engine/JsonDocument.h"
#include "engine/SceneLoader.h"
#include "host/Reflect.h"
#include "host/Ui.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// Where a value was authored: the file, the object's path and "Type.field".
struct FieldSite {
  std::string file;
  std::string objectPath;
  std::string field;

  LoadError Error(std::string message) const {
    return {file, objectPath, field, std::move(message)};
  }
};

// Paths waiting for the whole tree, filled by JsonFieldReader and resolved by SceneBuilder.
struct PendingLinks {
  struct One {
    FieldSite site;
    std::optional<std::string> path;  // empty: authored null, the field is cleared
    std::string typeName;
    Reflector::Assign assign;
  };
  struct List {
    FieldSite site;
    std::vector<std::optional<std::string>> paths;
    std::string typeName;
    Reflector::AssignList assign;
  };
  struct Target {
    FieldSite site;
    std::vector<Binding>* bindings;  // a member of a component, stable while loading
    size_t index;
    std::string targetPath;
    std::optional<std::string> argObjectPath;
  };
  std::vector<One> refs;
  std::vector<List> lists;
  std::vector<Target> bindings;
};

class JsonFieldReader final : public Reflector {
 public:
  // `fields` is the component's JSON object, `typeName` its registered type.
  // The strings are kept by reference: they outlive the reader.
  JsonFieldReader(JsonValue fields, const std::string& typeName, const std::string& file,
                  const std::string& objectPath, PendingLinks& links,
                  std::vector<LoadError>& errors);

  // Reports every key of the object that no field claimed, except the `reserved` ones.
  void ReportUnknownKeys(std::initializer_list<std::string_view> reserved);

  void Field(const char* name, float& value) override;
  void Field(const char* name, double& value) override;
  void Field(const char* name, int& value) override;
  void Field(const char* name, bool& value) override;
  void Field(const char* name, std::string& value) override;
  void Field(const char* name, Vec3& value) override;
  void Field(const char* name, Quat& value) override;
  void Field(const char* name, Array<float>& value) override;
  void Field(const char* name, Array<int>& value) override;
  void Field(const char* name, Array<std::string>& value) override;
  void Field(const char* name, std::vector<Binding>& bindings) override;
  void RefField(const char* name, const char* typeName, Assign assign,
                std::function<SceneObject*()> current) override;
  void RefListField(const char* name, const char* typeName, AssignList assign,
                    std::function<std::vector<SceneObject*>()> current) override;
  void Op(const char*, Operation) override {}
  using Reflector::Field;
  using Reflector::Op;

 private:
  // The authored value of a field, or null when the file leaves it at its default.
  JsonValue Take(const char* name);
  FieldSite Site(const std::string& field) const;
  void Fail(const std::string& field, std::string message);
  template <class T, class Convert>
  void ReadList(const char* name, Array<T>& value, Convert convert);
  bool ReadBinding(const std::string& field, JsonValue entry, Binding* out,
                   PendingLinks::Target* target);

  JsonValue mFields;
  const std::string& mTypeName;
  const std::string& mFile;
  const std::string& mObjectPath;
  PendingLinks& mLinks;
  std::vector<LoadError>& mErrors;
  // The members some field read, by index: a mask for the first 64, a list past them.
  uint64_t mClaimedFirst = 0;
  std::vector<bool> mClaimedMore;
};

// Converters shared with the scene builder: false with `why` when the value has the wrong kind.
bool JsonToFloat(JsonValue value, float* out, std::string* why);
bool JsonToInt(JsonValue value, int* out, std::string* why);
bool JsonToVec3(JsonValue value, Vec3* out, std::string* why);
// A path from the scene root ("/A/B"); null gives an empty optional.
bool JsonToPath(JsonValue value, std::optional<std::string>* out, std::string* why);

}  // namespace sw
