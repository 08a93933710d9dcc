#pragma once
// Starts one machine of an authored list by vehicle number (the level number, or a test
// number) with its camera, minimap and panel.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class VehicleManager : public Script {
 public:
  Array<Ref<SceneObject>> Cars;  // vehicle number n is entry n - 1
  Ref<SceneObject> VehicleCams;  // vehicle number n owns child n - 1
  bool test = false;
  int testID = 0;
  int CarId = 0;  // the vehicle number in use, set before the first frame
  Ref<SceneObject> ExcavatorControls;
  Ref<SceneObject> PalletControlls;
  Ref<SceneObject> BuildozerControls;
  Ref<SceneObject> Map;  // holds the Minimap view

  // Before the first frame: choose the vehicle number and start that vehicle.
  void OnStart() override;

  // Starts `Vehicle` as the machine of vehicle number CarId.
  void startVehicle(SceneObject& Vehicle);
  // Shows the panel of vehicle number CarId.
  void Controls();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
