#pragma once
// Delivery of the contacts that began in a step to the scripts of both sides.

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsProxy.h"

#include <memory>
#include <vector>

namespace sw {

class Engine;

// For every pair (in the given order), each side hears the other collider: the scripts on its
// collider's object, and those on its body's object when that is another object (a machine's
// root hears what its parts touch). A pair with a trigger is a trigger entry, otherwise a
// collision entry. `colliders` is in creation order.
void DeliverContactPairs(Engine& engine, const std::vector<ContactTracker::Pair>& began,
                         const std::vector<std::unique_ptr<ColliderProxy>>& colliders);

}  // namespace sw
