/*
 * Reacts to a hooked load by hiding it and the outline, then leaves the level's end to a routine
 * that runs under the fade.
 */
#include "objectives/DetectRoof.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Services.h"

namespace sw {

void DetectRoof::OnTriggerEnter(Collider& other) {
  SceneObject& load = other.Owner();
  if (!load.CompareTag("Connect")) return;
  load.SetActive(false);
  // Only the mesh renderer goes off; the outline's object itself stays active.
  RoofBlinker->Require<MeshRenderer>().SetEnabled(false);
  host().Fade().Start(1, 2, 1);
  StartRoutine("delayGameComplete", delayGameComplete());
}

Routine DetectRoof::delayGameComplete() {
  co_await Wait(2);
  GameManager::Instance->LevelComplete();
}

// Fields the drop does not read are listed as well, because the level's content wires them by
// these names.
void DetectRoof::Reflect(Reflector& r) {
  r.Field("RoofBlinker", RoofBlinker);
  r.Field("rigCamera", rigCamera);
  r.Field("Controls", Controls);
  r.Field("Level10", Level10);
  r.Field("CutSceneCam", CutSceneCam);
  r.Field("TimerImage", TimerImage);
  r.Field("Crane", Crane);
  r.Field("CraneControls", CraneControls);
  r.Field("Civilians", Civilians);
}

}  // namespace sw
