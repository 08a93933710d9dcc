// Placeholder until the core scenario commands land.
#include "app/Scenario.h"

namespace sw {

void RegisterCoreCommands(ScenarioCommandTable&) {}

}  // namespace sw
