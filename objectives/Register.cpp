// Registers the scripts and the run-wide state of this folder with the component registry.
#include "host/Registry.h"
#include "objectives/ObjectivesRunState.h"

namespace sw {

void RegisterPickPlaceScripts(ComponentRegistry& registry);
void RegisterDeliveryScripts(ComponentRegistry& registry);

void RegisterObjectivesScripts(ComponentRegistry& registry) {
  RegisterPickPlaceScripts(registry);
  RegisterDeliveryScripts(registry);
  registry.AddRunState<ObjectivesRunState>();
}

}  // namespace sw
