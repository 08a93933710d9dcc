// Registers the delivery objective scripts: rod carries, rod placement and concrete delivery.
#include "host/Registry.h"
#include "objectives/CompleteLevel.h"
#include "objectives/DetectRods.h"
#include "objectives/DropVehicle.h"
#include "objectives/DropVehiclel8.h"
#include "objectives/PickRods.h"
#include "objectives/level8fillbar.h"

namespace sw {

void RegisterDeliveryScripts(ComponentRegistry& registry) {
  registry.Add<PickRods>("PickRods");
  registry.Add<DetectRods>("DetectRods");
  registry.Add<DropVehicle>("DropVehicle");
  registry.Add<DropVehiclel8>("DropVehiclel8");
  registry.Add<level8fillbar>("level8fillbar");
  registry.Add<CompleteLevel>("CompleteLevel");
}

}  // namespace sw
