/*
 * Sets the same three things outright in both directions, so repeating a call changes nothing
 * further and neither call depends on the other having run.
 */
#include "machines/MixtureUnloadingController.h"

#include "host/Physics.h"
#include "host/Rendering.h"

namespace sw {

void MixtureUnloadingController::startUnload() {
  cylinder->Require<Animator>().SetEnabled(true);
  mud->SetActive(true);
  // Drag slows the body gradually; it is no hard stop.
  Owner().Require<Rigidbody>().drag = 5.0f;
}

void MixtureUnloadingController::StopUnload() {
  cylinder->Require<Animator>().SetEnabled(false);
  mud->SetActive(false);
  Owner().Require<Rigidbody>().drag = 0.05f;
}

void MixtureUnloadingController::Reflect(Reflector& r) {
  r.Field("cylinder", cylinder);
  r.Field("mud", mud);
  r.Op("startUnload", [this] { startUnload(); });
  r.Op("StopUnload", [this] { StopUnload(); });
}

}  // namespace sw
