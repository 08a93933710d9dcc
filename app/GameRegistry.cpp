/*
 * Fills the global component registry once, through a function-local static set on the first call,
 * and makes sure that has happened before the registered run-wide state is reset.
 */
#include "app/GameRegistry.h"

namespace sw {

void RegisterGameScripts() {
  static const bool done = [] {
    ComponentRegistry& registry = ComponentRegistry::Global();
    RegisterEngineParts(registry);
    RegisterFlowScripts(registry);
    RegisterPlayerScripts(registry);
    RegisterMachinesScripts(registry);
    RegisterObjectivesScripts(registry);
    RegisterMonetizationScripts(registry);
    return true;
  }();
  (void)done;
}

void ResetGameStatics() {
  RegisterGameScripts();
  ComponentRegistry::Global().ResetRunStates();
}

}  // namespace sw
