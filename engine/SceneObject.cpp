/*
 * Keeps a tree of named objects with local transforms and works out world values from them.
 * Nothing is cached here: a world getter asks the parent's getters, up to the root, so its cost
 * grows with depth. The world setters go the other way and undo the parent's transform to get the
 * local value. An object owns its children and components, and SetActive and Attach tell the
 * engine of a change just when mScene is set.
 */
#include "host/SceneObject.h"

#include "engine/Engine.h"
#include "engine/EngineAccess.h"
#include "engine/Scene.h"
#include "host/Registry.h"

#include <algorithm>

namespace sw {

SceneObject::SceneObject(std::string name) : mName(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children first, then parts, so nothing outlives what it belongs to.
  mChildren.clear();
  mComponents.clear();
}

void SceneObject::SetActive(bool active) {
  if (mActiveSelf == active) return;
  mActiveSelf = active;
  if (mScene) CurrentEngine().OnHierarchyActivation(*this);
}

Vec3 SceneObject::Position() const {
  if (!mParent) return mLocalPosition;
  // Scale, then rotation, then offset: under an unrotated parent at x 10 with scale 2, local x 1
  // gives 10 + 2 * 1 = 12.
  return mParent->Position() + mParent->Rotation() * (mParent->LossyScale() * mLocalPosition);
}

void SceneObject::SetPosition(Vec3 position) {
  Moved();
  if (!mParent) {
    mLocalPosition = position;
    return;
  }
  const Vec3 scale = mParent->LossyScale();
  const Vec3 local = glm::inverse(mParent->Rotation()) * (position - mParent->Position());
  // The reverse of Position: world x 12 gives (12 - 10) / 2 = 1. Where the parent's scale is 0 no
  // local value could move the object, so 0 is stored instead of dividing by zero.
  mLocalPosition = Vec3(scale.x != 0 ? local.x / scale.x : 0, scale.y != 0 ? local.y / scale.y : 0,
                        scale.z != 0 ? local.z / scale.z : 0);
}

Quat SceneObject::Rotation() const {
  if (!mParent) return mLocalRotation;
  // Normalised so that rounding does not build up along a deep chain.
  return glm::normalize(mParent->Rotation() * mLocalRotation);
}

void SceneObject::SetRotation(Quat rotation) {
  Moved();
  if (!mParent) {
    mLocalRotation = glm::normalize(rotation);
    return;
  }
  mLocalRotation = glm::normalize(glm::inverse(mParent->Rotation()) * rotation);
}

Vec3 SceneObject::LossyScale() const {
  if (!mParent) return mLocalScale;
  return mParent->LossyScale() * mLocalScale;
}

void SceneObject::LookAt(Vec3 point, Vec3 up) {
  const Vec3 d = point - Position();
  // A point this close gives no usable direction, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  return Position() + Rotation() * (LossyScale() * local);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 scale = LossyScale();
  const Vec3 p = glm::inverse(Rotation()) * (world - Position());
  return Vec3(scale.x != 0 ? p.x / scale.x : 0, scale.y != 0 ? p.y / scale.y : 0,
              scale.z != 0 ? p.z / scale.z : 0);
}

SceneObject& SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount())
    throw ContentError(Path() + " has no child " + std::to_string(index) + " (it has " +
                       std::to_string(ChildCount()) + ")");
  return *mChildren[static_cast<size_t>(index)];
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  // Looks at direct children only; among equal names the first wins.
  for (const auto& c : mChildren)
    if (c->mName == name) return c.get();
  return nullptr;
}

std::string SceneObject::Path() const {
  std::string path = mParent ? mParent->Path() : std::string();
  return path + "/" + mName;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Must precede OnAttached below, which may run code that asks for the owner.
  EngineAccess::SetOwner(c, this);
  // A component that still answers with the base name gets the name found for its dynamic type.
  if (std::string_view(c.TypeName()) == "Component")
    EngineAccess::SetTypeName(c, TypeNameOf(typeid(c)));
  mComponents.push_back(std::move(component));
  if (mScene) {
    mScene->Register(c);
    CurrentEngine().OnAttached(c);
  }
  return c;
}

void SceneObject::ThrowMissing(const char* typeName) const {
  throw ContentError(std::string("no ") + typeName + " on " + Path());
}

}  // namespace sw
