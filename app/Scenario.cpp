// Placeholder until the scenario runner lands.
#include "app/Scenario.h"

namespace sw {

int RunScenario(const std::filesystem::path&, const ScenarioOptions&) { return 2; }

}  // namespace sw
