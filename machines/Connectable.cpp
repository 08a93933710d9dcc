#include "machines/Connectable.h"

#include "host/Host.h"
#include "host/Physics.h"

namespace sw {

void Connectable::OnCollisionEnter(Collider& other) {
  SceneObject& load = other.Owner();
  if (load.Tag() != connectedTag) return;
  BallJoint* joint = load.Get<BallJoint>();
  if (!joint) return;
  joint->connectedBody = Ref<Rigidbody>(Owner().Require<Rigidbody>());
  currentConnected = Ref<SceneObject>(load);
  isConnect = true;
}

void Connectable::OnFrame() {
  if (!isConnect || !isButtonPressed) return;
  // Removing the joint frees the load for good: without it the load can never couple again.
  // A load destroyed meanwhile has nothing left to release.
  if (SceneObject* load = currentConnected.Get())
    if (BallJoint* joint = load->Get<BallJoint>()) host().Destroy(*joint);
  isConnect = false;
  isButtonPressed = false;
}

void Connectable::Reflect(Reflector& r) {
  r.Field("connectedTag", connectedTag);
  r.Field("currentConnected", currentConnected);
  r.Op("Detach", [this] { Detach(); });
}

}  // namespace sw
