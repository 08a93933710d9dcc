/*
 * OnStart turns the level number from Preferences into a machine and an optional extra panel, then
 * lets TargetActivate hand over input, minimap and camera before it shows the panels and the
 * machine. The other TargetActivate overload frames a target with given camera values, and
 * ControlsActivate is offered as a named operation.
 */
#include "player/PlayerHandler.h"

#include "flow/Preferences.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Vehicle.h"
#include "player/FollowCamera.h"

namespace sw {

void PlayerHandler::OnStart() {
  const int level = Preferences::Instance().Level();
  SceneObject* machine = nullptr;
  SceneObject* panel = nullptr;
  switch (level) {
    // Only the chosen case dereferences its machine and panel references.
    case 2:
    case 12:
      machine = &*excavatorDigg;
      panel = &*ExcavatorControls;
      break;
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
      machine = &*forkLifter;
      panel = &*ForklifterControls;
      break;
    case 5:
      // This machine has no panel of its own: panel stays null and only the common Controls show.
      machine = &*MixerVehicle;
      break;
    default:
      // A level outside the table, such as 1 or 13, leaves before anything is activated.
      return;
  }

  TargetActivate(*machine, false);
  Controls->SetActive(true);
  if (panel) panel->SetActive(true);
  machine->SetActive(true);
  // Level 12 uses the same excavator and panel as level 2; only the tool on it differs.
  if (level == 12) {
    // The jaw replaces the bucket: hidden and no longer colliding.
    Bucket->Require<MeshRenderer>().SetEnabled(false);
    Bucket->Require<BoxCollider>().SetEnabled(false);
    Jaw->SetActive(true);
  }
}

void PlayerHandler::TargetActivate(SceneObject& Target, bool isFollowCam) {
  if (auto* controller = Target.Get<VehicleController>()) controller->SetAcceptInput(true);
  Maps->Require<Minimap>().SetTarget(&Target);
  if (isFollowCam) {
    followCam->SetActive(true);
    // Only the target changes here; distance, height and angle keep the values the camera already
    // has.
    followCam->Require<FollowCamera>().target = Ref<SceneObject>(Target);
    return;
  }
  rig_Camera->SetActive(true);
  VehicleCamera& rig = rig_Camera->Require<VehicleCamera>();
  rig.SetOrbitMode();
  rig.ResetRig();
  rig.SetTargetVehicle(&Target);
}

void PlayerHandler::TargetActivate(SceneObject& Target, float camDistance, float camHeight,
                                   float camAngle) {
  // Require, where the other overload uses Get, makes a VehicleController a precondition for the
  // target.
  Target.Require<VehicleController>().SetAcceptInput(true);
  Maps->Require<Minimap>().SetTarget(&Target);
  followCam->SetActive(true);
  FollowCamera& camera = followCam->Require<FollowCamera>();
  camera.target = Ref<SceneObject>(Target);
  camera.distance = camDistance;
  camera.height = camHeight;
  camera.Angle = camAngle;
}

// The parameter hides the field of the same name, so the panel passed in is shown, not the common
// one.
void PlayerHandler::ControlsActivate(SceneObject& Controls) { Controls.SetActive(true); }

void PlayerHandler::Reflect(Reflector& r) {
  r.Field("Maps", Maps);
  r.Field("followCam", followCam);
  r.Field("rig_Camera", rig_Camera);
  r.Field("Controls", Controls);
  r.Field("ExcavatorControls", ExcavatorControls);
  r.Field("ForklifterControls", ForklifterControls);
  r.Field("excavatorDigg", excavatorDigg);
  r.Field("forkLifter", forkLifter);
  r.Field("MixerVehicle", MixerVehicle);
  r.Field("Bucket", Bucket);
  r.Field("Jaw", Jaw);
  r.Op("ControlsActivate", Reflector::Operation([this](const OpArg& arg) {
         if (!arg.object) throw ContentError("ControlsActivate needs a panel object");
         ControlsActivate(*arg.object);
       }));
}

}  // namespace sw
