/*
 * Picks a vehicle number, checks it against both the vehicle list and the camera children, and
 * only then switches on that vehicle's camera, input, physics freedom, minimap target and control
 * panel. The number is one-based and stays in CarId, which startVehicle and Controls both read, so
 * it has to be set before either runs.
 */
#include "player/VehicleManager.h"

#include "flow/Preferences.h"
#include "host/Host.h"
#include "host/Physics.h"
#include "host/Vehicle.h"

#include <string>

namespace sw {

void VehicleManager::OnStart() {
  CarId = test ? testID : Preferences::Instance().Level();
  // A number without a vehicle or a camera starts nothing, rather than half a hand-over.
  const int cars = static_cast<int>(Cars.size());
  const int cams = VehicleCams->ChildCount();
  // With 7 cars and 6 cameras, number 7 passes the car test but fails the camera test, so it
  // throws before anything is switched on.
  if (CarId < 1 || CarId > cars || CarId > cams) {
    throw ContentError("no vehicle number " + std::to_string(CarId) + " (" + std::to_string(cars) +
                       " cars, " + std::to_string(cams) + " cameras)");
  }
  startVehicle(*Cars[CarId - 1]);
}

void VehicleManager::startVehicle(SceneObject& Vehicle) {
  VehicleCams->Child(CarId - 1).SetActive(true);
  Vehicle.Require<VehicleController>().SetAcceptInput(true);
  Vehicle.Require<Rigidbody>().constraints = kFreezeNone;
  Map->Require<Minimap>().SetTarget(&Vehicle);
  Controls();
}

void VehicleManager::Controls() {
  // Numbers 1 to 3 share one panel; a number such as 4 shows none.
  if (CarId == 1 || CarId == 2 || CarId == 3) ExcavatorControls->SetActive(true);
  if (CarId == 6) BuildozerControls->SetActive(true);
  if (CarId == 7) PalletControlls->SetActive(true);
}

void VehicleManager::Reflect(Reflector& r) {
  r.Field("Cars", Cars);
  r.Field("VehicleCams", VehicleCams);
  r.Field("test", test);
  r.Field("testID", testID);
  r.Field("CarId", CarId);
  r.Field("ExcavatorControls", ExcavatorControls);
  r.Field("PalletControlls", PalletControlls);
  r.Field("BuildozerControls", BuildozerControls);
  r.Field("Map", Map);
  r.Op("Controls", [this] { Controls(); });
}

}  // namespace sw
