// Registers the scripts of this folder with the component registry.
#include "host/Registry.h"

namespace sw {

void RegisterPickPlaceScripts(ComponentRegistry& registry);
void RegisterDeliveryScripts(ComponentRegistry& registry);

void RegisterObjectivesScripts(ComponentRegistry& registry) {
  RegisterPickPlaceScripts(registry);
  RegisterDeliveryScripts(registry);
}

}  // namespace sw
