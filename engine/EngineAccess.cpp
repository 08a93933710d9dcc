/*
 * Links objects into a hierarchy and moves whole subtrees between scenes, keeping component
 * registrations in step with membership.
 */
#include "engine/EngineAccess.h"

#include "engine/Scene.h"

namespace sw {

void EngineAccess::AddChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
  child->mParent = &parent;
  child->Scaled();
  ++SceneObject::sReparentCount;
  parent.mChildren.push_back(std::move(child));
}

void EngineAccess::SetScene(SceneObject& object, Scene* scene) {
  // An object already in `scene` ends the descent, so its children are not visited.
  if (object.mScene == scene) return;
  if (object.mScene)
    for (auto& c : object.mComponents) object.mScene->Unregister(*c);
  object.mScene = scene;
  if (scene)
    for (auto& c : object.mComponents) scene->Register(*c);
  for (auto& child : object.mChildren) SetScene(*child, scene);
}

}  // namespace sw
