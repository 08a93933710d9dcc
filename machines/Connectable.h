#pragma once
// Couples a load to this carrier (a hook) through the load's ball joint when they touch, and
// releases the latest load on request.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

#include <string>

namespace sw {

class Connectable : public Script {
 public:
  std::string connectedTag;           // exact tag of the loads this carrier couples to
  Ref<SceneObject> currentConnected;  // the load coupled most recently

 private:
  bool isConnect = false;        // a coupling is in force
  bool isButtonPressed = false;  // a release is requested and not yet carried out

 public:
  // A solid contact with a load of the exact tag that has a joint hangs it from this body.
  void OnCollisionEnter(Collider& other) override;
  // Every frame: carries out a pending release by removing the latest load's joint.
  void OnFrame() override;
  // Requests a release; it waits for a coupling if none is in force.
  void Detach() { isButtonPressed = true; }

  void Reflect(Reflector& r) override;
};

}  // namespace sw
