#pragma once
// Hands the level's machine to the player when the level starts: driving input, minimap,
// camera and control panels, chosen from the level number by a fixed table.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class PlayerHandler : public Script {
 public:
  Ref<SceneObject> Maps;        // holds the Minimap view
  Ref<SceneObject> followCam;   // carries the FollowCamera
  Ref<SceneObject> rig_Camera;  // carries the VehicleCamera rig
  Ref<SceneObject> Controls;    // common driving panel
  Ref<SceneObject> ExcavatorControls;
  Ref<SceneObject> ForklifterControls;
  Ref<SceneObject> excavatorDigg;
  Ref<SceneObject> forkLifter;
  Ref<SceneObject> MixerVehicle;
  Ref<SceneObject> Bucket;
  Ref<SceneObject> Jaw;

  // Before the first frame: run the level table.
  void OnStart() override;

  // Hands driving input (when the target has a VehicleController), the minimap and a camera to
  // `Target`: the orbiting vehicle rig, or the follow camera when `isFollowCam` is set.
  void TargetActivate(SceneObject& Target, bool isFollowCam);
  // Hands driving input and the minimap to `Target` and frames it with the follow camera
  // (distance and height in world units, angle in degrees).
  void TargetActivate(SceneObject& Target, float camDistance, float camHeight, float camAngle);
  // Shows one panel.
  void ControlsActivate(SceneObject& Controls);

  void Reflect(Reflector& r) override;
};

}  // namespace sw
