/*
 * ArriveAtZone clears the zone's markers and finds the truck's root, which a caller can then hand
 * to FreezeAll and PlaceOn.
 */
#include "objectives/TruckArrival.h"

#include "host/Host.h"
#include "host/Object.h"
#include "host/Rendering.h"
#include "host/Services.h"

namespace sw {

SceneObject& ArriveAtZone(SceneObject& zone, Collider& truck) {
  host().Fade().Start(1, 2, 1);
  for (const auto& child : zone.Children())
    if (auto* mesh = child->Get<MeshRenderer>()) mesh->SetEnabled(false);
  // The last child is found as ChildCount() - 1, so the zone must have at least one child.
  zone.Child(zone.ChildCount() - 1).SetActive(false);
  SceneObject* parent = truck.Owner().Parent();
  SceneObject* root = parent ? parent->Parent() : nullptr;
  if (!root)
    throw ContentError("the truck collider " + truck.Owner().Path() + " has no grandparent");
  return *root;
}

void FreezeAll(SceneObject& root) { root.Require<Rigidbody>().constraints = kFreezeAll; }

void PlaceOn(SceneObject& root, const SceneObject& zone) {
  root.SetPosition(zone.Position());
  root.SetRotation(zone.Rotation());
}

}  // namespace sw
