/*
 * Drives a vehicle by rewriting its body's velocity instead of applying wheel forces. ReadInput
 * merges buttons and axes; Step reduces the body's motion to one speed along its level heading,
 * changes that, and writes velocity and yaw spin back. Nothing is kept between steps, so the next
 * one starts from whatever the simulation left in the body.
 */
#include "engine/physics/VehicleDriver.h"

#include "engine/physics/BulletMath.h"
#include "host/Host.h"
#include "host/Services.h"
#include "host/Vehicle.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

namespace sw {

DriveInput VehicleDriver::ReadInput(const VehicleController& controller) {
  const InputAxes& axes = host().Input();
  DriveInput in;
  in.throttle = std::clamp(controller.throttleButton + axes.GetAxis("Throttle"), -1.0f, 1.0f);
  in.steer = std::clamp(controller.steerButton + axes.GetAxis("Steer"), -1.0f, 1.0f);
  in.brake = std::clamp(controller.brakeButton + axes.GetAxis("Brake"), 0.0f, 1.0f);
  return in;
}

void VehicleDriver::Step(const VehicleController& controller, btRigidBody& body, DriveInput input,
                         float dt) {
  // Cleared input does not end the step: the vehicle still coasts to rest.
  if (!controller.AcceptsInput()) input = DriveInput{};

  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  Vec3 forward = ToVec(basis * btVector3(0, 0, 1));
  forward.y = 0.0f;
  if (glm::length(forward) < 1e-4f) return;  // standing on its nose: no grip to speak of
  forward = glm::normalize(forward);

  const Vec3 velocity = ToVec(body.getLinearVelocity());
  float speed = glm::dot(velocity, forward);
  const float top = std::max(controller.maxSpeed, 0.0f);

  // Any brake overrides the throttle.
  if (input.brake > 0.0f) {
    const float change = controller.brakeDeceleration * input.brake * dt;
    // Stopping at 0 keeps the brake from pushing the vehicle the other way: 0.1 less a change of
    // 0.3 gives 0, not -0.2.
    speed = speed > 0 ? std::max(0.0f, speed - change) : std::min(0.0f, speed + change);
  } else if (input.throttle != 0.0f) {
    speed += controller.acceleration * input.throttle * dt;
  } else {
    const float change = kRollingResistance * dt;
    speed = speed > 0 ? std::max(0.0f, speed - change) : std::min(0.0f, speed + change);
  }
  speed = std::clamp(speed, -top * kReverseShare, top);

  // Grip: the sideways part of the velocity is gone; falling is left to gravity.
  const Vec3 driven = forward * speed + Vec3(0.0f, velocity.y, 0.0f);
  // Turning needs rolling wheels: full rate from a quarter of the top speed, reversed backwards.
  const float rolling = top > 0 ? std::clamp(speed / (0.25f * top), -1.0f, 1.0f) : 0.0f;
  // With a top speed of 20, a speed of 2.5 gives rolling 0.5, half the turn rate; at standstill
  // steering does nothing.
  const float yawRate = glm::radians(controller.turnRate) * input.steer * rolling;
  const btVector3 spin = body.getAngularVelocity();

  // Velocities set directly bypass Bullet's axis factors, so they are multiplied in here.
  body.setLinearVelocity(ToBt(driven) * body.getLinearFactor());
  body.setAngularVelocity(btVector3(spin.x(), yawRate, spin.z()) * body.getAngularFactor());
  if (input.throttle != 0.0f || input.steer != 0.0f) body.activate(true);
}

}  // namespace sw
