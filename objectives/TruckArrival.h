#pragma once
// What every truck delivery zone does on the truck's arrival: a fade starts, the zone's marker
// meshes are hidden, its last child goes; the truck's root is frozen and placed.

#include "host/Physics.h"
#include "host/SceneObject.h"

namespace sw {

// Starts the fade (in 1 s, hold 2 s, out 1 s), hides the mesh renderer of every child of
// `zone`, deactivates its last child and returns the truck's root, the grandparent of the
// "Player" collider `truck`.
SceneObject& ArriveAtZone(SceneObject& zone, Collider& truck);

// Freezes every position and rotation axis of the root's rigid body.
void FreezeAll(SceneObject& root);

// Puts the root on the zone's world position, then its world rotation.
void PlaceOn(SceneObject& root, const SceneObject& zone);

}  // namespace sw
