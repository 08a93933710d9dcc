// Scenario commands that go through the physics world: taps and driving.
//
//   tap X Y                       primary pointer down and up at a pixel of the 1280 x 720
//                                 screen (origin top left), seen through the main camera;
//                                 runs the one frame that sees it
//   drive PATH X Z [SECONDS]      drives the vehicle at PATH to the ground point (X, Z) with its
//                                 throttle, steering and brake axes only, as a player would, and
//                                 stops there; fails the scenario when it does not get there
//                                 within SECONDS (default 60)
#include "app/Scenario.h"
#include "app/ScenarioArgs.h"
#include "engine/InputState.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/SceneObject.h"
#include "host/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace sw {
namespace {

using Args = std::vector<std::string>;

// Close enough to the point to stop, in world units on the ground plane.
constexpr float kArriveRadius = 1.5f;
// Heading error that asks for full steering, degrees.
constexpr float kFullSteer = 25.0f;
// Braking ends below this speed, or after this long.
constexpr float kStoppedSpeed = 0.2f;
constexpr float kMaxBrakeSeconds = 3.0f;

bool Tap(ScenarioContext& ctx, const Args& args, std::string* error) {
  float x = 0, y = 0;
  if (!ArgCount(args, 2, 2, "tap X Y", error) || !FloatArg(args[0], "X", &x, error) ||
      !FloatArg(args[1], "Y", &y, error))
    return false;
  if (x < 0 || x > Camera::kScreenWidth || y < 0 || y > Camera::kScreenHeight) {
    *error = "tap " + args[0] + " " + args[1] + " is off the 1280 x 720 screen";
    return false;
  }
  ctx.engine.Driver().QueuePointerDown(Vec2(x, y));
  ctx.engine.StepFrame();
  return true;
}

float Heading(const SceneObject& o) {
  const Vec3 f = o.Forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

void HoldPedals(InputState& input, float throttle, float steer, float brake) {
  input.SetAxis("Throttle", throttle);
  input.SetAxis("Steer", steer);
  input.SetAxis("Brake", brake);
}

bool Drive(ScenarioContext& ctx, const Args& args, std::string* error) {
  float x = 0, z = 0, limit = 60;
  if (!ArgCount(args, 3, 4, "drive PATH X Z [SECONDS]", error) ||
      !FloatArg(args[1], "X", &x, error) || !FloatArg(args[2], "Z", &z, error) ||
      (args.size() == 4 && !FloatArg(args[3], "SECONDS", &limit, error)))
    return false;
  SceneObject* vehicle = ctx.Object(args[0], error);
  if (!vehicle) return false;
  if (!vehicle->Get<VehicleController>()) {
    *error = args[0] + " has no VehicleController to drive";
    return false;
  }
  Ref<SceneObject> ref(vehicle);
  Engine& engine = ctx.engine;
  InputState& input = engine.Driver();
  const Vec2 goal(x, z);
  auto distance = [&] {
    const Vec3 p = ref->Position();
    return glm::length(goal - Vec2(p.x, p.z));
  };
  auto speed = [&] {
    auto* body = ref->Get<Rigidbody>();
    return body ? glm::length(body->Velocity()) : 0.0f;
  };

  const double start = engine.UnscaledTime();
  bool arrived = false;
  while (ref && engine.UnscaledTime() - start < limit) {
    const float left = distance();
    if (left < kArriveRadius) {
      arrived = true;
      break;
    }
    const Vec3 p = ref->Position();
    const float want = glm::degrees(std::atan2(x - p.x, z - p.z));
    const float off = DeltaAngle(Heading(*ref), want);
    const float steer = std::clamp(off / kFullSteer, -1.0f, 1.0f);
    const float throttle = std::abs(off) > 60 ? 0.4f : std::clamp(left / 6.0f, 0.35f, 1.0f);
    // Come in slowly enough to stop on the point.
    const bool tooFast = speed() > left * 1.2f + 1.0f;
    HoldPedals(input, tooFast ? 0.0f : throttle, steer, tooFast ? 0.5f : 0.0f);
    engine.StepFrame();
  }
  for (double braking = 0; ref && speed() > kStoppedSpeed && braking < kMaxBrakeSeconds;
       braking += engine.FrameDuration()) {
    HoldPedals(input, 0, 0, 1);
    engine.StepFrame();
  }
  HoldPedals(input, 0, 0, 0);
  if (!ref) {
    *error = args[0] + " was destroyed while driving";
    return false;
  }
  if (!arrived) {
    const Vec3 p = ref->Position();
    ctx.Fail(args[0] + " reaches (" + args[1] + ", " + args[2] + ") within " + FormatNumber(limit) +
                 " s",
             "stopped at " + FormatVec3(p));
  }
  return true;
}

}  // namespace

void RegisterPhysicsCommands(ScenarioCommandTable& table) {
  table["tap"] = Tap;
  table["drive"] = Drive;
}

}  // namespace sw
