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

// Puts every folder's run-wide state (shared instances, class-wide counters and flags) back as a
// fresh start of the program has it; called whenever a new run starts in one process (each
// scenario, so each playthrough of the demo, and each test of the engine fixture).
void ResetGameStatics();

}  // namespace sw
