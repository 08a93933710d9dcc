/*
 * Polls two joystick axes per frame and moves its own object directly, scaling each step by the
 * frame time so that speed does not depend on the frame rate.
 */
#include "player/HumanController.h"

#include "host/Host.h"
#include "host/Rendering.h"
#include "host/SceneObject.h"
#include "host/Services.h"
#include "player/WorkerAnimator.h"

namespace sw {

void HumanController::OnFrame() {
  if (!ActivatePlayer) {
    // Repeated while input is off, so a worker stopped in mid-stride does not keep its walking
    // flag.
    isWalk(false);
    return;
  }
  SceneObject& worker = Owner();
  InputAxes& input = host().Input();
  const float dt = host().DeltaTime();

  bool walking = false;
  if (input.GetAxis("Vertical") > 0) {
    worker.Translate(Vec3(0, 0, moveSpeed * dt));
    walking = true;
  } else if (input.GetAxis("Vertical") < 0) {
    worker.Translate(Vec3(0, 0, -moveSpeed * dt));
    walking = true;
  }
  // Only the vertical axis counts as walking; turning on the spot keeps the standing flag.
  isWalk(walking);

  // Positive yaw turns +z toward +x: a right turn, clockwise seen from above.
  if (input.GetAxis("Horizontal") > 0)
    worker.Rotate(Vec3(0, rotateSpeed * dt, 0));
  else if (input.GetAxis("Horizontal") < 0)
    worker.Rotate(Vec3(0, -rotateSpeed * dt, 0));
}

void HumanController::isWalk(bool walk) { SetWalkFlags(Owner(), walk); }

void HumanController::Reflect(Reflector& r) {
  r.Field("moveSpeed", moveSpeed);
  r.Field("rotateSpeed", rotateSpeed);
  r.Field("ActivatePlayer", ActivatePlayer);
}

}  // namespace sw
