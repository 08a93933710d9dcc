#pragma once
// The physics world's door into the private run-time state of the physics and vehicle parts.
// Only engine/physics code includes this.

#include "host/Physics.h"
#include "host/Vehicle.h"

namespace sw {

struct PhysicsAccess {
  static Vec3& Velocity(Rigidbody& body) { return body.mVelocity; }
  static bool& VelocityDirty(Rigidbody& body) { return body.mVelocityDirty; }

  static bool& ResetRequested(VehicleCamera& rig) { return rig.mResetRequested; }
  static bool& Placed(VehicleCamera& rig) { return rig.mPlaced; }
  static float& Yaw(VehicleCamera& rig) { return rig.mYaw; }
  static float& YawVelocity(VehicleCamera& rig) { return rig.mYawVelocity; }
  static float& Orbit(VehicleCamera& rig) { return rig.mOrbit; }
};

}  // namespace sw
