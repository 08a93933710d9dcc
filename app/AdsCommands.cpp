// Scenario command that configures the simulated advertising network.
#include "app/Scenario.h"

namespace sw {

void RegisterAdsCommands(ScenarioCommandTable& table) { (void)table; }

}  // namespace sw
