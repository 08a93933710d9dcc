/*
 * Runs the delivery in two stages joined by the pour button. Contact locks the truck on the zone
 * and, 2 s later, swaps the cameras and shows the controls. The button then starts a chain of
 * routines that raises the concrete, fades and requests completion, while the frame handler moves
 * the bar until that chain sets `stopfilling`.
 */
#include "objectives/DropVehicle.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Services.h"
#include "host/Vehicle.h"
#include "objectives/TruckArrival.h"

namespace sw {
namespace {

constexpr float kPourSeconds = 2;  // from the press until the concrete reaches its level

}  // namespace

void DropVehicle::OnStart() {
  FillImage->SetFillAmount(0);
  stopfilling = false;
}

void DropVehicle::OnFrame() {
  if (!pouring || stopfilling) return;
  // Adds this frame's share of the pour: a 0.02 s frame adds 0.02 / 2 = 0.01, so a hundred such
  // frames fill the bar.
  FillImage->SetFillAmount(FillImage->FillAmount() + host().DeltaTime() / kPourSeconds);
}

void DropVehicle::OnTriggerEnter(Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  SceneObject& truck = ArriveAtZone(Owner(), other);
  truck.Require<VehicleController>().SetAcceptInput(false);
  FreezeAll(truck);
  PlaceOn(truck, Owner());
  StartRoutine("delayInPositioning", delayInPositioning());
}

Routine DropVehicle::delayInPositioning() {
  co_await Wait(2);
  MixerControls->SetActive(true);
  FillImageParent->SetActive(true);
  SideCamera->SetActive(true);
  RigCamera->SetActive(false);
}

void DropVehicle::MixtureFunction() {
  ConcreteParticles->SetActive(true);
  pouring = true;
  StartRoutine("DelayInMixtureParticle", DelayInMixtureParticle());
}

Routine DropVehicle::DelayInMixtureParticle() {
  co_await Wait(kPourSeconds);
  // Sets the bar to exactly 1, since the summed frame times need not land on it.
  FillImage->SetFillAmount(1);  // the concrete reaches its level with the bar full
  Vec3 at = Concrete->Position();
  // An absolute height that fits the authored site, not an offset.
  Concrete->SetPosition(Vec3(at.x, 21.5f, at.z));
  co_await Wait(0.02f);
  host().Fade().Start(1, 2, 1);
  stopfilling = true;
  StartRoutine("delayInGameComplete", delayInGameComplete());
}

Routine DropVehicle::delayInGameComplete() {
  // Counted from the button press, completion is requested after about 2 + 0.02 + 2 = 4.02 s.
  co_await Wait(2);
  GameManager::Instance->LevelComplete();
}

void DropVehicle::Reflect(Reflector& r) {
  r.Field("CarControls", CarControls);
  r.Field("MixerControls", MixerControls);
  r.Field("SideCamera", SideCamera);
  r.Field("RigCamera", RigCamera);
  r.Field("ConcreteParticles", ConcreteParticles);
  r.Field("FillImageParent", FillImageParent);
  r.Field("Concrete", Concrete);
  r.Field("FillImage", FillImage);
  r.Op("MixtureFunction", [this] { MixtureFunction(); });
}

}  // namespace sw
