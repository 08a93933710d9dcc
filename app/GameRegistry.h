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

// The game's process-wide state (shared instances, class-wide counters and flags) of each folder,
// put back as a fresh start of the program has it.
void ResetFlowStatics();
void ResetMachinesStatics();
void ResetMonetizationStatics();
// Every folder's; called before each run in one process (scenarios, the demo, tests).
void ResetGameStatics();

}  // namespace sw
