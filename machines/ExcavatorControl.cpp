#include "machines/ExcavatorControl.h"

#include "host/Host.h"
#include "host/Physics.h"
#include "host/Services.h"

namespace sw {

void ExcavatorControl::OnPhysicsStep() {
  InputAxes& input = host().Input();
  // Truncation toward zero: only a full deflection of a lever moves its joint.
  StateBody = static_cast<int>(input.GetAxis("ExcvatorBody"));
  StateLBow = static_cast<int>(input.GetAxis("ExcvatorArm"));
  StateArm = static_cast<int>(input.GetAxis("ExcvatorForeArm"));
  StateHand = static_cast<int>(input.GetAxis("ExcvatorHand"));

  if (StateBody == 1 || StateBody == -1)
    MoveJoint(*body, 1, StateBody, bodyvalue, minBody, maxBody);
  // The boom's lever works the other way round: pushing it lowers the boom's angle.
  if (StateLBow == 1 || StateLBow == -1) MoveJoint(*lBow, 0, -StateLBow, value, minLBow, maxLBow);
  if (StateArm == 1 || StateArm == -1) MoveJoint(*arm, 0, StateArm, value, minArm, maxArm);
}

void ExcavatorControl::MoveJoint(SceneObject& joint, int axis, int direction, Vec3 step, float min,
                                 float max) {
  // One read-back serves both the measurement and the move: nothing turns the joint between.
  const Vec3 euler = joint.LocalEulerAngles();
  angle = WrapAngle(euler[axis]);
  // The limit is tested before the move, so a joint may end one step beyond it.
  if (direction > 0 ? angle < max : angle > min)
    joint.SetLocalEulerAngles(direction > 0 ? euler + step : euler - step);
}

Routine ExcavatorControl::EnableCollider() {
  co_await Wait(5);
  hand->Require<BoxCollider>().SetEnabled(true);
}

void ExcavatorControl::Reflect(Reflector& r) {
  r.Field("body", body);
  r.Field("lBow", lBow);
  r.Field("arm", arm);
  r.Field("hand", hand);
  r.Field("minBody", minBody);
  r.Field("maxBody", maxBody);
  r.Field("minLBow", minLBow);
  r.Field("maxLBow", maxLBow);
  r.Field("minArm", minArm);
  r.Field("maxArm", maxArm);
  r.Field("minHand", minHand);
  r.Field("maxHand", maxHand);
  r.Field("StateBody", StateBody);
  r.Field("StateLBow", StateLBow);
  r.Field("StateArm", StateArm);
  r.Field("StateHand", StateHand);
  r.Field("bodyClip", bodyClip);
  r.Field("audBody", audBody);
  r.Field("value", value);
  r.Field("bodyvalue", bodyvalue);
  r.Op("EnableCollider", [this] { StartRoutine("EnableCollider", EnableCollider()); });
}

}  // namespace sw
