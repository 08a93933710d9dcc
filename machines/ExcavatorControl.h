#pragma once
// Turns the four lever axes of the excavator's panel into motion of its body, boom and arm.

#include "host/Math.h"
#include "host/Object.h"
#include "host/Rendering.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

#include <string>

namespace sw {

class ExcavatorControl : public Script {
 public:
  Ref<SceneObject> body;           // upper body, slews about its local y axis
  Ref<SceneObject> lBow;           // boom, pitches about its local x axis
  Ref<SceneObject> arm;            // arm, pitches about its local x axis
  Ref<SceneObject> hand;           // bucket, carries the box collider EnableCollider switches on
  float minBody = 0, maxBody = 0;  // limits of the body's wrapped y angle, degrees
  float minLBow = 0, maxLBow = 0;  // limits of the boom's wrapped x angle, degrees
  float minArm = 0, maxArm = 0;    // limits of the arm's wrapped x angle, degrees
  float minHand = 0, maxHand = 0;  // bucket limits; the joint update does not read them
  int StateBody = 0;               // direction commanded this step: -1, 0 or +1
  int StateLBow = 0;
  int StateArm = 0;
  int StateHand = 0;         // the bucket lever this step; stored only
  std::string bodyClip;      // slewing sound; not played by the joint update
  Ref<AudioSource> audBody;  // source meant for bodyClip

 private:
  float angle = 0;  // the wrapped angle measured last, by whichever joint was measured last

 public:
  Vec3 value{0.0f};      // Euler step of the boom and the arm per physics step, degrees
  Vec3 bodyvalue{0.0f};  // Euler step of the body per physics step, degrees

  // Reads the levers and moves each joint by one fixed step, body, then boom, then arm.
  void OnPhysicsStep() override;
  // Waits 5 s of scaled time, then enables the box collider on `hand`.
  Routine EnableCollider();

  void Reflect(Reflector& r) override;

 private:
  // Moves `joint` by `step` toward `direction` (+1 adds, -1 subtracts) when its wrapped angle
  // on `axis` (0 = x, 1 = y) has not yet passed the limit it turns toward.
  void MoveJoint(SceneObject& joint, int axis, int direction, Vec3 step, float min, float max);
};

}  // namespace sw
