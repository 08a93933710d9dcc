// Scenario commands that go through the physics world: taps and driving.
#include "app/Scenario.h"

namespace sw {

void RegisterPhysicsCommands(ScenarioCommandTable& table) { (void)table; }

}  // namespace sw
