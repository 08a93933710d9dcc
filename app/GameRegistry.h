#pragma once
// Fills a component registry with the engine's parts and every game script.

#include "host/Registry.h"

namespace sw {

void RegisterEngineParts(ComponentRegistry& registry);
void RegisterFlowScripts(ComponentRegistry& registry);
void RegisterPlayerScripts(ComponentRegistry& registry);
void RegisterMachinesScripts(ComponentRegistry& registry);
void RegisterObjectivesScripts(ComponentRegistry& registry);
void RegisterMonetizationScripts(ComponentRegistry& registry);

// Registers everything once into ComponentRegistry::Global(); later calls do nothing.
void RegisterGameScripts();

}  // namespace sw
