#pragma once
// Platform parts of the vehicle package and the minimap: the driving controller on a machine's
// root, the driving camera rig, the minimap view and its markers. The engine drives them.

#include "host/Component.h"
#include "host/Math.h"
#include "host/Object.h"
#include "host/SceneObject.h"

#include <string>

namespace sw {

// Drives a machine's rigid body (on the same object) on the ground from throttle, brake and
// steering input, once per physics step. Input counts only while it accepts input; the tyres'
// grip and rolling resistance act always. A frozen body does not move under any input.
class VehicleController : public Component {
 public:
  VehicleController() : Component(ComponentKind::Vehicle) {}
  float maxSpeed = 8.0f;      // units per second
  float acceleration = 6.0f;  // units per second squared at full throttle
  float brakeDeceleration = 12.0f;
  float turnRate = 60.0f;  // degrees per second at full steering and speed

  bool AcceptsInput() const { return mAcceptInput; }
  void SetAcceptInput(bool accept) { mAcceptInput = accept; }

  // Input held by the on-screen pedals and wheel (-1..1; brake 0..1). The engine also reads the
  // virtual axes "Throttle", "Steer" and "Brake" and adds them.
  float throttleButton = 0.0f;
  float steerButton = 0.0f;
  float brakeButton = 0.0f;

  void Reflect(Reflector& r) override;

 private:
  bool mAcceptInput = false;
};

// The driving camera rig of the vehicle package. After every frame it moves its object behind
// and above the target vehicle and looks at it: rigidly behind in follow mode; in orbit mode
// trailing the vehicle's heading, turned further by the virtual axis "CameraOrbit".
class VehicleCamera : public Component {
 public:
  VehicleCamera() : Component(ComponentKind::VehicleCamera) {}
  enum class Mode { Follow, Orbit };
  float distance = 8.0f;  // behind the target, world units
  float height = 3.0f;    // above the target's origin, world units

  void SetOrbitMode() { mMode = Mode::Orbit; }
  Mode CurrentMode() const { return mMode; }
  // Puts the rig back to its rest framing behind the target.
  void ResetRig() { mResetRequested = true; }
  void SetTargetVehicle(SceneObject* vehicle) { mTarget = Ref<SceneObject>(vehicle); }
  SceneObject* TargetVehicle() const { return mTarget.Get(); }

  void Reflect(Reflector& r) override;

 private:
  friend struct EngineAccess;
  friend struct PhysicsAccess;
  Mode mMode = Mode::Follow;
  bool mResetRequested = false;
  bool mPlaced = false;  // the rig has stood behind its target at least once
  float mYaw = 0.0f;     // heading the rig trails, degrees
  float mYawVelocity = 0.0f;
  float mOrbit = 0.0f;  // extra turn of the orbit, degrees
  Ref<SceneObject> mTarget;
};

// A machine's own framing under the driving camera rig, on the machine's root: when the rig's
// target carries one, the rig stands this far behind and this high above it instead of at its
// own distance and height (while the part is enabled), so a low machine can be shown with the site
// ahead of it.
class CameraFraming : public Component {
 public:
  CameraFraming() : Component(ComponentKind::Other) {}
  float distance = 8.0f;  // behind the machine, world units
  float height = 3.0f;    // above the machine's origin, world units

  void Reflect(Reflector& r) override;
};

// The minimap view; after every frame its object hovers `height` above the followed object,
// looking straight down with the object's heading up.
class Minimap : public Component {
 public:
  Minimap() : Component(ComponentKind::Minimap) {}
  float height = 40.0f;
  void SetTarget(SceneObject* target) { mTarget = Ref<SceneObject>(target); }
  SceneObject* Target() const { return mTarget.Get(); }
  void Reflect(Reflector& r) override;

 private:
  Ref<SceneObject> mTarget;
};

// The mark an object shows on the minimap.
class MinimapMarker : public Component {
 public:
  MinimapMarker() : Component(ComponentKind::MinimapMarker) {}
  std::string icon = "marker";
  // Removes the marker immediately, not at the end of the frame.
  void RemoveNow();
  bool Removed() const { return mRemoved; }
  void Reflect(Reflector& r) override;

 private:
  bool mRemoved = false;
};

}  // namespace sw
