#pragma once
// Component registry: type names to factories, used by the scene loader and by bindings.

#include "host/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace sw {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void Add(const char* name) {
    AddFactory(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
  }
  void AddFactory(const char* name, const std::type_info& type, Factory factory);

  // A new component of the named type with its type name set, or null for an unknown name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  bool Has(std::string_view name) const;
  // Registered name of a C++ type, or null.
  const char* NameOf(const std::type_info& type) const;

  // The process-wide registry that the engine fills with its parts and the game with its scripts.
  static ComponentRegistry& Global();

 private:
  struct Entry {
    const char* name;
    Factory factory;
  };
  std::map<std::string, Entry, std::less<>> mByName;
  std::map<std::type_index, const char*> mByType;
};

}  // namespace sw
