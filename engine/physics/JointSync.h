#pragma once
// Ball-and-socket joints as Bullet point-to-point constraints.

#include "engine/physics/PhysicsProxy.h"

class btDiscreteDynamicsWorld;

namespace sw {

// Ties, re-ties or frees the joint's body to match its part: a joint on an active object with a
// body in the world is tied to its connected body (or to its place in the world when none is
// connected) where the two then stand; a changed connected body re-ties it; a disabled joint, or
// one whose connected body is not in the world, holds nothing. Two tied bodies are no contact
// pair: what they touched of each other is forgotten when they are tied.
void SyncJoint(btDiscreteDynamicsWorld& world, JointProxy& joint);
// Frees the joint's body.
void RemoveConstraint(btDiscreteDynamicsWorld& world, JointProxy& joint);

}  // namespace sw
