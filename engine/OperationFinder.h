#pragma once
// A reflector that ignores fields and keeps one named operation of a component: used to call an
// operation by name (bindings, scenario `call`) and to check bindings at load.

#include "host/Reflect.h"
#include "host/Ui.h"

#include <string_view>

namespace sw {

class OperationFinder final : public Reflector {
 public:
  explicit OperationFinder(std::string_view name) : mName(name) {}
  // The operation, empty when the component has none of that name.
  Operation found;

  void Field(const char*, float&) override {}
  void Field(const char*, double&) override {}
  void Field(const char*, int&) override {}
  void Field(const char*, bool&) override {}
  void Field(const char*, std::string&) override {}
  void Field(const char*, Vec3&) override {}
  void Field(const char*, Quat&) override {}
  void Field(const char*, Array<float>&) override {}
  void Field(const char*, Array<int>&) override {}
  void Field(const char*, Array<std::string>&) override {}
  void Field(const char*, std::vector<Binding>&) override {}
  void RefField(const char*, const char*, Assign, std::function<SceneObject*()>) override {}
  void RefListField(const char*, const char*, AssignList,
                    std::function<std::vector<SceneObject*>()>) override {}
  void Op(const char* name, Operation op) override {
    if (!found && mName == name) found = std::move(op);
  }
  using Reflector::Field;
  using Reflector::Op;

 private:
  std::string_view mName;
};

}  // namespace sw
