// Registers the scripts of this folder with the component registry.
#include "host/Registry.h"

namespace sw {

void RegisterFlowScripts(ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace sw
