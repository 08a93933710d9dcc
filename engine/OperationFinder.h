#pragma once
// A reflector that keeps one named operation of a component: used to call an operation by name
// (bindings, scenario `call`) and to check bindings at load.

#include "engine/NullReflector.h"

#include <string_view>

namespace sw {

class OperationFinder final : public NullReflector {
 public:
  explicit OperationFinder(std::string_view name) : mName(name) {}
  // The operation, empty when the component has none of that name.
  Operation found;

  void Op(const char* name, Operation op) override {
    if (!found && mName == name) found = std::move(op);
  }
  using NullReflector::Op;

 private:
  std::string_view mName;
};

}  // namespace sw
