/*
 * Implements the owner and enabled state of components: asking for a missing owner throws, and a
 * real change of the enabled state reaches the engine only for objects in a scene.
 */
#include "host/Component.h"

#include "engine/Engine.h"
#include "host/SceneObject.h"

namespace sw {

SceneObject& Component::Owner() const {
  if (!mOwner) throw ContentError(std::string(mTypeName) + " is not attached to an object");
  return *mOwner;
}

void Component::SetEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  StructureChanged();
  if (mOwner && mOwner->OwnerScene()) CurrentEngine().OnComponentEnabledChanged(*this);
}

bool Component::ActiveAndEnabled() const {
  return mEnabled && mOwner && mOwner->ActiveInHierarchy();
}

}  // namespace sw
