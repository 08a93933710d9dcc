#include "host/Registry.h"

#include "engine/EngineAccess.h"
#include "host/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeindex>

namespace sw {

void ComponentRegistry::AddFactory(const char* name, const std::type_info& type, Factory factory) {
  mByName[name] = Entry{name, std::move(factory)};
  mByType[std::type_index(type)] = name;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = mByName.find(name);
  if (it == mByName.end()) return nullptr;
  std::unique_ptr<Component> component = it->second.factory();
  EngineAccess::SetTypeName(*component, it->second.name);
  return component;
}

bool ComponentRegistry::Has(std::string_view name) const { return mByName.count(name) != 0; }

const char* ComponentRegistry::NameOf(const std::type_info& type) const {
  auto it = mByType.find(std::type_index(type));
  return it == mByType.end() ? nullptr : it->second;
}

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry* registry = new ComponentRegistry();
  return *registry;
}

const char* TypeNameOf(const std::type_info& type) {
  if (type == typeid(SceneObject)) return "SceneObject";
  if (const char* name = ComponentRegistry::Global().NameOf(type)) return name;
  static auto* names = new std::map<std::type_index, std::string>();
  auto it = names->find(std::type_index(type));
  if (it == names->end()) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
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
