#pragma once
// Field and operation reflection. Each script lists its public fields under their own names and
// its public operations, so that scene files can set the fields and UI bindings can call the
// operations by name.

#include "host/Math.h"
#include "host/Object.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace sw {

class SceneObject;
class Component;
struct Binding;

// Resolves the part or script of type T on an object (the object itself for SceneObject).
template <class T>
T* ResolveOn(SceneObject& object);

// Readable name of a C++ type, as used in load errors ("Rigidbody", "SceneObject").
const char* TypeNameOf(const std::type_info& type);

// The object that carries a part or script, or null.
SceneObject* OwnerOf(Component* component);
inline SceneObject* OwnerOf(SceneObject* object) { return object; }

// A value passed to an operation by a UI binding or a scenario `call`.
struct OpArg {
  bool present = false;
  bool isNumber = false;
  double number = 0;
  std::string text;
  SceneObject* object = nullptr;
};

// Visitor over a class's fields and operations. The loader, the binding resolver and the
// scenario printer implement it.
class Reflector {
 public:
  virtual ~Reflector() = default;

  virtual void Field(const char* name, float& value) = 0;
  virtual void Field(const char* name, double& value) = 0;
  virtual void Field(const char* name, int& value) = 0;
  virtual void Field(const char* name, bool& value) = 0;
  virtual void Field(const char* name, std::string& value) = 0;
  virtual void Field(const char* name, Vec3& value) = 0;
  virtual void Field(const char* name, Quat& value) = 0;
  virtual void Field(const char* name, Array<float>& value) = 0;
  virtual void Field(const char* name, Array<int>& value) = 0;
  virtual void Field(const char* name, Array<std::string>& value) = 0;
  // UI bindings: [{ "target": PATH, "script": TYPE, "method": OP, "arg": VALUE }].
  virtual void Field(const char* name, std::vector<Binding>& bindings) = 0;

  // A reference field: `assign` takes the object named by a path (or null) and returns false
  // when that object lacks the part the field needs.
  using Assign = std::function<bool(SceneObject*)>;
  virtual void RefField(const char* name, const char* typeName, Assign assign,
                        std::function<SceneObject*()> current) = 0;
  // A list of references: `assign` is called once with every object in order and returns the
  // index of the first that lacks the part, or -1.
  using AssignList = std::function<int(const std::vector<SceneObject*>&)>;
  virtual void RefListField(const char* name, const char* typeName, AssignList assign,
                            std::function<std::vector<SceneObject*>()> current) = 0;

  // An operation callable by name, with an optional argument.
  using Operation = std::function<void(const OpArg&)>;
  virtual void Op(const char* name, Operation op) = 0;

  template <class T>
  void Field(const char* name, Ref<T>& ref) {
    ref.SetLabel(name);
    RefField(
        name, TypeNameOf(typeid(T)),
        [&ref](SceneObject* object) {
          if (!object) {
            ref = Ref<T>();
            return true;
          }
          T* resolved = ResolveOn<T>(*object);
          if (!resolved) return false;
          ref = Ref<T>(resolved);
          return true;
        },
        [&ref]() -> SceneObject* { return OwnerOf(ref.Get()); });
  }

  template <class T>
  void Field(const char* name, Array<Ref<T>>& list) {
    list.SetLabel(name);
    RefListField(
        name, TypeNameOf(typeid(T)),
        [&list](const std::vector<SceneObject*>& objects) {
          list.clear();
          for (std::size_t i = 0; i < objects.size(); ++i) {
            T* resolved = objects[i] ? ResolveOn<T>(*objects[i]) : nullptr;
            if (objects[i] && !resolved) return static_cast<int>(i);
            list.push_back(Ref<T>(resolved));
          }
          return -1;
        },
        [&list]() {
          std::vector<SceneObject*> out;
          for (auto& r : list) out.push_back(OwnerOf(r.Get()));
          return out;
        });
  }

  // Operation helpers for the argument kinds that bindings pass.
  void Op(const char* name, std::function<void()> op) {
    Op(name, Operation([op](const OpArg&) { op(); }));
  }
  void OpNumber(const char* name, std::function<void(double)> op) {
    Op(name, Operation([op](const OpArg& a) { op(a.number); }));
  }
  void OpText(const char* name, std::function<void(const std::string&)> op) {
    Op(name, Operation([op](const OpArg& a) { op(a.text); }));
  }
};

}  // namespace sw
