/*
 * Parks the truck in two steps: contact freezes it, and a routine 2 s later releases it, puts it
 * on the zone and changes from the driving view to the pouring view. The routine is handed the
 * collider, not the truck, and finds the truck again from it after the wait.
 */
#include "objectives/DropVehiclel8.h"

#include "host/Host.h"
#include "host/Services.h"
#include "host/Ui.h"
#include "host/Vehicle.h"
#include "objectives/TruckArrival.h"

namespace sw {

// The progress image sits on the panel's first child; it is emptied here, before the routine shows
// the panel.
void DropVehiclel8::OnStart() { fillImage->Child(0).Require<Image>().SetFillAmount(0); }

void DropVehiclel8::OnTriggerEnter(Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  SceneObject& truck = ArriveAtZone(Owner(), other);
  // It accepts input at once, but stays frozen until it is placed on the zone.
  truck.Require<VehicleController>().SetAcceptInput(true);
  FreezeAll(truck);
  StartRoutine("delayPositioning", delayPositioning(Ref<Collider>(other)));
}

Routine DropVehiclel8::delayPositioning(Ref<Collider> other) {
  other.SetLabel("other");
  co_await Wait(2);
  fillImage->SetActive(true);
  SceneObject* parent = other->Owner().Parent();
  // The truck is two levels above the collider, so both the parent and the grandparent must exist.
  if (!parent || !parent->Parent())
    throw ContentError("the truck collider " + other->Owner().Path() + " has no grandparent");
  SceneObject& truck = *parent->Parent();
  // Ends the freeze set on contact; input was accepted all along, so from here the truck can be
  // driven.
  truck.Require<Rigidbody>().constraints = kFreezeNone;
  PlaceOn(truck, Owner());
  ConcreteParticles->SetActive(true);
  SimpleCamera->SetActive(true);
  MixtureExtension->SetActive(true);
  RigCamera->SetActive(false);
  Forward->SetActive(false);
  BreakButton->SetActive(false);
}

void DropVehiclel8::Reflect(Reflector& r) {
  r.Field("Forward", Forward);
  r.Field("BreakButton", BreakButton);
  r.Field("ConcreteParticles", ConcreteParticles);
  r.Field("SimpleCamera", SimpleCamera);
  r.Field("RigCamera", RigCamera);
  r.Field("MixtureExtension", MixtureExtension);
  r.Field("fillImage", fillImage);
}

}  // namespace sw
