#pragma once
// The ground model of the vehicle controllers: throttle, brake and steering become the velocity
// of the machine's rigid body, once per physics step, before the world steps.

#include "host/Math.h"

class btRigidBody;

namespace sw {

class VehicleController;

struct DriveInput {
  float throttle = 0.0f;  // -1 (reverse) .. 1
  float steer = 0.0f;     // -1 (left) .. 1 (right)
  float brake = 0.0f;     // 0 .. 1
};

class VehicleDriver {
 public:
  // Speed lost per second while coasting, units per second squared.
  static constexpr float kRollingResistance = 2.0f;
  // Reverse is limited to this share of the top speed.
  static constexpr float kReverseShare = 0.5f;

  // The input of a controller: its held buttons plus the virtual axes, each clamped.
  static DriveInput ReadInput(const VehicleController& controller);
  // One step of `dt` seconds. The tyres always grip (no sideways sliding) and roll out; `input`
  // is used only when the controller accepts input. Frozen axes of the body stay still.
  static void Step(const VehicleController& controller, btRigidBody& body, DriveInput input,
                   float dt);
};

}  // namespace sw
