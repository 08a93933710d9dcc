#pragma once
// Component registry: type names to factories, used by the scene loader and by bindings, and the
// game folders' run-wide state, put back whenever a new run starts.

#include "host/Component.h"
#include "host/RunState.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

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

  // Registers a game folder's run-wide state (see RunState); once per type.
  template <class T>
  void AddRunState() {
    AddRunStateReset(typeid(T), &RunState<T>::Reset);
  }
  void AddRunStateReset(const std::type_info& type, void (*reset)());
  // Puts every registered run-wide state back as a fresh run has it. Stops the program when a
  // state in use was never registered: its values would leak from one run into the next.
  void ResetRunStates();
  // Names of the run-wide states in use that no folder registered.
  std::vector<std::string> UnregisteredRunStates() const;

  // The process-wide registry that the engine fills with its parts and the game with its scripts.
  static ComponentRegistry& Global();

 private:
  struct Entry {
    const char* name;
    Factory factory;
  };
  std::map<std::string, Entry, std::less<>> mByName;
  std::map<std::type_index, const char*> mByType;
  std::map<std::type_index, void (*)()> mRunStates;
};

}  // namespace sw
