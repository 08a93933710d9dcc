/*
 * Sorts contacts by the touched zone's tag into four cases: two act at once, two fade and finish
 * in a routine. The script sits on the tool, so the other collider belongs to the zone, and the
 * routines keep a reference to it to change the zone after the wait.
 */
#include "objectives/PickRods.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Rendering.h"
#include "host/Services.h"
#include "host/Vehicle.h"

namespace sw {

namespace {

// A picked-up zone stops colliding and leaves the minimap.
void TakeZone(SceneObject& zone) {
  zone.Require<BoxCollider>().SetEnabled(false);
  zone.Require<MinimapMarker>().RemoveNow();
}

}  // namespace

void PickRods::OnTriggerEnter(Collider& other) {
  SceneObject& zone = other.Owner();
  if (zone.CompareTag("Rods")) {
    // The zone stays visible until the routine removes it, but its box collider goes off now so
    // the tool does not pick it up again meanwhile.
    TakeZone(zone);
    host().Fade().Start(1, 1, 1);
    StartRoutine("delayInRods", delayInRods(Ref<Collider>(other)));
  }
  if (zone.CompareTag("RodsDrop")) {
    host().Fade().Start(1, 1, 1);
    StartRoutine("delayInLevelcomplete", delayInLevelcomplete(Ref<Collider>(other)));
  }
  if (zone.CompareTag("Rods1")) {
    TakeZone(zone);
    droppoint1->SetActive(true);
    zone.SetActive(false);
    Owner().Child(0).SetActive(true);
  }
  if (zone.CompareTag("RodsDrop1")) {
    Log("Collision");
    zone.SetActive(false);
    Owner().Child(0).SetActive(false);
    ObjToActive->SetActive(true);
  }
}

Routine PickRods::delayInRods(Ref<Collider> other) {
  other.SetLabel("other");
  co_await Wait(2);
  droppoint->SetActive(true);
  other->Owner().SetActive(false);
  Owner().Child(0).SetActive(true);
}

Routine PickRods::delayInLevelcomplete(Ref<Collider> other) {
  other.SetLabel("other");
  co_await Wait(2);
  SceneObject& zone = other->Owner();
  // Hides only the zone's own mesh; the zone stays active as the parent of child 0, which is
  // switched on next.
  zone.Require<MeshRenderer>().SetEnabled(false);
  zone.Child(0).SetActive(true);
  zone.Child(1).SetActive(false);
  Owner().Child(0).SetActive(false);
  GameManager::Instance->LevelComplete();
}

void PickRods::Reflect(Reflector& r) {
  r.Field("droppoint", droppoint);
  r.Field("droppoint1", droppoint1);
  r.Field("ObjToActive", ObjToActive);
}

}  // namespace sw
