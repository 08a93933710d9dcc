/*
 * Places follow cameras and minimap views from the current pose of the object each one tracks. One
 * late system runs once a frame, first over the camera rigs, then over the minimaps, skipping
 * inactive components. A rig's yaw, orbit angle and placed flag persist between frames through
 * PhysicsAccess; a minimap view is computed afresh.
 */
#include "engine/physics/VehicleSystems.h"

#include "engine/Engine.h"
#include "engine/physics/PhysicsAccess.h"
#include "host/SceneObject.h"
#include "host/Vehicle.h"

#include <cmath>

namespace sw {
namespace {

// How fast the rig catches up with its goal, per second.
constexpr float kFollowRate = 5.0f;
// Smoothing time of the heading an orbiting rig trails, seconds.
constexpr float kOrbitSmoothing = 0.25f;
// Degrees per second of orbit at full deflection of "CameraOrbit".
constexpr float kOrbitSpeed = 90.0f;
// The rig looks at this share of its height above the vehicle's origin.
constexpr float kAimShare = 0.3f;

// Degrees about the vertical axis: facing +Z gives 0, facing +X gives 90.
float Heading(const SceneObject& object) {
  const Vec3 f = object.Forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

void UpdateVehicleCamera(VehicleCamera& rig, float dt) {
  SceneObject* vehicle = rig.TargetVehicle();
  if (!vehicle) return;
  SceneObject& camera = rig.Owner();
  const float heading = Heading(*vehicle);
  // A rig not yet placed, or asked to reset, jumps to its goal instead of gliding there from an
  // unrelated position.
  bool snap = !PhysicsAccess::Placed(rig) || PhysicsAccess::ResetRequested(rig);
  if (snap) {
    PhysicsAccess::Yaw(rig) = heading;
    PhysicsAccess::YawVelocity(rig) = 0.0f;
    PhysicsAccess::Orbit(rig) = 0.0f;
    PhysicsAccess::ResetRequested(rig) = false;
    PhysicsAccess::Placed(rig) = true;
  }

  float yaw = heading;
  if (rig.CurrentMode() == VehicleCamera::Mode::Orbit) {
    PhysicsAccess::Yaw(rig) = SmoothDampAngle(PhysicsAccess::Yaw(rig), heading,
                                              PhysicsAccess::YawVelocity(rig), kOrbitSmoothing, dt);
    // The orbit angle adds up and stays when the axis is released: half a second at full
    // deflection turns the rig 45 degrees.
    PhysicsAccess::Orbit(rig) += host().Input().GetAxis("CameraOrbit") * kOrbitSpeed * dt;
    yaw = PhysicsAccess::Yaw(rig) + PhysicsAccess::Orbit(rig);
  }

  float distance = rig.distance;
  float height = rig.height;
  // An enabled CameraFraming on the vehicle replaces the rig's own distance and height.
  const auto* framing = vehicle->Get<CameraFraming>();
  if (framing && framing->Enabled()) {
    distance = framing->distance;
    height = framing->height;
  }
  const Vec3 target = vehicle->Position();
  const Vec3 back = QuatFromEuler(Vec3(0.0f, yaw, 0.0f)) * Vec3(0.0f, 0.0f, -distance);
  const Vec3 goal = target + back + Vec3(0.0f, height, 0.0f);
  // The exponential makes the glide independent of frame rate: at 1/60 s it covers about 8% of the
  // remaining way, and two half steps cover as much as one whole.
  const float t = snap ? 1.0f : 1.0f - std::exp(-kFollowRate * dt);
  camera.SetPosition(glm::mix(camera.Position(), goal, t));
  // The rotation is taken from the position just set, so the aim stays on the vehicle while the
  // rig still lags behind its goal.
  camera.SetRotation(
      LookRotation(target + Vec3(0.0f, height * kAimShare, 0.0f) - camera.Position()));
}

void UpdateMinimap(Minimap& map) {
  SceneObject* followed = map.Target();
  if (!followed) return;
  SceneObject& view = map.Owner();
  view.SetPosition(followed->Position() + Vec3(0.0f, map.height, 0.0f));
  // Pitched 90 degrees to look straight down; the heading as yaw turns the map with the followed
  // object.
  view.SetEulerAngles(Vec3(90.0f, Heading(*followed), 0.0f));
}

void RegisterVehicleSystems(Engine& engine) {
  engine.AddLateSystem([&engine] {
    const float dt = engine.DeltaTime();
    engine.ForEachComponent(ComponentKind::VehicleCamera, [&](Component& c) {
      if (!c.ActiveAndEnabled()) return;
      engine.Guard(&c, "VehicleCamera",
                   [&] { UpdateVehicleCamera(static_cast<VehicleCamera&>(c), dt); });
    });
    engine.ForEachComponent(ComponentKind::Minimap, [&](Component& c) {
      if (!c.ActiveAndEnabled()) return;
      engine.Guard(&c, "Minimap", [&] { UpdateMinimap(static_cast<Minimap&>(c)); });
    });
  });
}

}  // namespace sw
