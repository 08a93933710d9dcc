// Registers the PickPlace objective scripts.
#include "host/Registry.h"

namespace sw {

void RegisterPickPlaceScripts(ComponentRegistry& registry) { (void)registry; }

}  // namespace sw
