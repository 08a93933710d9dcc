/*
 * Creates components by name, finds the name of a type, and resets run-wide state between runs.
 * AddFactory fills two maps, one for each direction of lookup. State types take a separate path:
 * Enlist records those in use, AddRunStateReset stores how to reset them, and ResetRunStates
 * compares the two sets before it calls the resets.
 */
#include "host/Registry.h"

#include "engine/EngineAccess.h"
#include "host/Assert.h"
#include "host/SceneObject.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeindex>

namespace sw {

namespace {

// Every run-wide state type that has been used in this process.
std::map<std::type_index, const std::type_info*>& EnlistedRunStates() {
  // Built on first use and not deleted, so it can be reached from other static initialisers and
  // destructors whatever their order.
  static auto* types = new std::map<std::type_index, const std::type_info*>();
  return *types;
}

}  // namespace

void runstate::Enlist(const std::type_info& type) {
  // emplace keeps an existing entry, so enlisting a type again changes nothing.
  EnlistedRunStates().emplace(std::type_index(type), &type);
}

void ComponentRegistry::AddFactory(const char* name, const std::type_info& type, Factory factory) {
  // Adding a name again replaces its factory. The type map keeps the bare pointer, so the name
  // must outlive the registry, as a string literal does.
  mByName[name] = Entry{name, std::move(factory)};
  mByType[std::type_index(type)] = name;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = mByName.find(name);
  if (it == mByName.end()) return nullptr;
  std::unique_ptr<Component> component = it->second.factory();
  // The factory alone does not tell the component which name it was created under, so that is
  // stamped on before the caller sees it.
  EngineAccess::SetTypeName(*component, it->second.name);
  return component;
}

bool ComponentRegistry::Has(std::string_view name) const { return mByName.count(name) != 0; }

const char* ComponentRegistry::NameOf(const std::type_info& type) const {
  auto it = mByType.find(std::type_index(type));
  return it == mByType.end() ? nullptr : it->second;
}

void ComponentRegistry::AddRunStateReset(const std::type_info& type, void (*reset)()) {
  SW_ASSERT(reset, "a run-wide state needs its reset");
  // Done outside the assert, so the registration does not depend on whether the macro evaluates
  // its argument.
  const bool added = mRunStates.emplace(std::type_index(type), reset).second;
  SW_ASSERT(added, "a run-wide state is registered once, by its folder");
}

void ComponentRegistry::ResetRunStates() {
  // Lists every missing type before the assert, which can only give one general message.
  for (const std::string& name : UnregisteredRunStates())
    std::fprintf(stderr, "run-wide state %s is not registered with the registry\n", name.c_str());
  SW_ASSERT(UnregisteredRunStates().empty(),
            "every run-wide state in use is registered by its folder (AddRunState)");
  // The map is ordered by type, not by registration, so a reset must not rely on another having
  // run first.
  for (const auto& [type, reset] : mRunStates) reset();
}

std::vector<std::string> ComponentRegistry::UnregisteredRunStates() const {
  std::vector<std::string> names;
  for (const auto& [index, type] : EnlistedRunStates())
    if (!mRunStates.count(index)) names.push_back(TypeNameOf(*type));
  return names;
}

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry* registry = new ComponentRegistry();
  return *registry;
}

// Prefers the registered name and falls back to the demangled one. Names with template arguments
// stay whole, since their last "::" may lie inside the brackets.
const char* TypeNameOf(const std::type_info& type) {
  if (type == typeid(SceneObject)) return "SceneObject";
  if (const char* name = ComponentRegistry::Global().NameOf(type)) return name;
  // Caches the built names: map nodes do not move, so the returned pointers stay valid as more are
  // added.
  static auto* names = new std::map<std::type_index, std::string>();
  auto it = names->find(std::type_index(type));
  if (it == names->end()) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, so the buffer needs free; on failure it is null, which
    // free accepts.
    std::free(demangled);
    // Keep the class name alone: "sw::test::(anonymous namespace)::Unwired" reads "Unwired".
    if (name.find('<') == std::string::npos)
      if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    it = names->emplace(std::type_index(type), name).first;
  }
  return it->second.c_str();
}

SceneObject* OwnerOf(Component* component) {
  return component && component->HasOwner() ? &component->Owner() : nullptr;
}

}  // namespace sw
