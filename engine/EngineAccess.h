#pragma once
// The engine's door into the private state of host objects. Only engine code includes this.

#include "host/Component.h"
#include "host/SceneObject.h"
#include "host/Script.h"

#include <memory>

namespace sw {

class Scene;

struct EngineAccess {
  // Builds hierarchy without lifecycle events (the loader; the scene is activated afterwards).
  static void AddChild(SceneObject& parent, std::unique_ptr<SceneObject> child);
  static void SetActiveSelfRaw(SceneObject& object, bool active) { object.mActiveSelf = active; }
  static void SetTypeName(Component& component, const char* name) { component.mTypeName = name; }
  static void SetOwner(Component& component, SceneObject* owner) {
    component.mOwner = owner;
    Component::StructureChanged();
  }
  static void SetEnabledRaw(Component& component, bool enabled) {
    component.mEnabled = enabled;
    Component::StructureChanged();
  }

  // Scene membership and activation state, kept by the engine.
  static void SetScene(SceneObject& object, Scene* scene);
  static void SetActiveInHierarchy(SceneObject& object, bool active) {
    object.mActiveInHierarchy = active;
    Component::StructureChanged();
  }
  static bool DestroyPending(const SceneObject& object) { return object.mDestroyPending; }
  static void MarkDestroyPending(SceneObject& object) { object.mDestroyPending = true; }
  static std::vector<std::unique_ptr<SceneObject>>& Children(SceneObject& object) {
    return object.mChildren;
  }
  static std::vector<std::unique_ptr<Component>>& Components(SceneObject& object) {
    return object.mComponents;
  }

  // Script lifecycle flags.
  static bool& Created(Script& s) { return s.mCreated; }
  static bool& Started(Script& s) { return s.mStarted; }
  static bool& StartQueued(Script& s) { return s.mStartQueued; }
  static bool& EnabledSeen(Script& s) { return s.mEnabledSeen; }
};

}  // namespace sw
