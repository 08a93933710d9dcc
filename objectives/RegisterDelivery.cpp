// Registers the Delivery objective scripts.
#include "host/Registry.h"

namespace sw {

void RegisterDeliveryScripts(ComponentRegistry& registry) { (void)registry; }

}  // namespace sw
