#pragma once
// A node of the running scene: name, tag, layer, active flag, transform, children and parts.

#include "host/Component.h"
#include "host/Math.h"
#include "host/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class Scene;

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }
  const std::string& Tag() const { return mTag; }
  void SetTag(std::string tag) { mTag = std::move(tag); }
  // Exact, case-sensitive tag comparison.
  bool CompareTag(std::string_view tag) const { return mTag == tag; }
  int Layer() const { return mLayer; }
  void SetLayer(int layer) { mLayer = layer; }

  // The object's own active flag.
  bool ActiveSelf() const { return mActiveSelf; }
  // Active itself and every ancestor active.
  bool ActiveInHierarchy() const { return mActiveInHierarchy; }
  // Activates or deactivates; scripts below hear their enable, disable and create events at once.
  void SetActive(bool active);

  // World transform.
  Vec3 Position() const;
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(Quat rotation);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  Vec3 LossyScale() const;

  // Transform relative to the parent.
  Vec3 LocalPosition() const { return mLocalPosition; }
  void SetLocalPosition(Vec3 position) {
    mLocalPosition = position;
    Moved();
  }
  Quat LocalRotation() const { return mLocalRotation; }
  void SetLocalRotation(Quat rotation) {
    mLocalRotation = glm::normalize(rotation);
    Moved();
  }
  Vec3 LocalEulerAngles() const { return EulerFromQuat(mLocalRotation); }
  void SetLocalEulerAngles(Vec3 degrees) {
    mLocalRotation = QuatFromEuler(degrees);
    Moved();
  }
  Vec3 LocalScale() const { return mLocalScale; }
  void SetLocalScale(Vec3 scale) {
    mLocalScale = scale;
    Scaled();
  }

  // World directions of the object's own axes.
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

  // Moves along the object's own axes by `delta` (world units).
  void Translate(Vec3 delta) { SetPosition(Position() + Rotation() * delta); }
  // Rotates about the object's own axes by Euler angles in degrees.
  void Rotate(Vec3 degrees) { SetLocalRotation(mLocalRotation * QuatFromEuler(degrees)); }
  // Turns the forward axis toward a world point, with `up` as the up reference.
  void LookAt(Vec3 point, Vec3 up = Vec3(0, 1, 0));

  // Maps a point from this object's local space to world space and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  SceneObject* Parent() const { return mParent; }
  int ChildCount() const { return static_cast<int>(mChildren.size()); }
  // Child by index; a content error when the object has no such child.
  SceneObject& Child(int index) const;
  // First direct child with that name, or null.
  SceneObject* FindChild(std::string_view name) const;
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return mChildren; }

  // "/Root/Child/Leaf" from the scene root.
  std::string Path() const;

  // Change stamps. Every change of an object's local transform takes the next value of one
  // clock shared by all objects; a change of its scale or parent also stamps `ScaledAt`. Whoever
  // keeps a copy of world poses (the physics world) notes the clock and later walks a chain of
  // parents to see whether anything on it changed since, instead of recomputing the poses.
  static uint64_t TransformClock() { return sTransformClock; }
  uint64_t MovedAt() const { return mMovedAt; }
  uint64_t ScaledAt() const { return mScaledAt; }
  // Counts every change of parent anywhere.
  static uint64_t ReparentCount() { return sReparentCount; }
  Scene* OwnerScene() const { return mScene; }

  // First part or script of type T, or null.
  template <class T>
  T* Get() const {
    for (const auto& c : mComponents)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // First part or script of type T; a content error naming this object when there is none.
  template <class T>
  T& Require() const {
    if (T* t = Get<T>()) return *t;
    ThrowMissing(TypeNameOf(typeid(T)));
  }
  // Adds a new part or script; on an active object its create and enable events run at once.
  template <class T>
  T& Add() {
    return static_cast<T&>(Attach(std::make_unique<T>()));
  }
  Component& Attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

 private:
  friend struct EngineAccess;
  [[noreturn]] void ThrowMissing(const char* typeName) const;
  void Moved() { mMovedAt = ++sTransformClock; }
  void Scaled() { mMovedAt = mScaledAt = ++sTransformClock; }

  static inline uint64_t sTransformClock = 0;
  static inline uint64_t sReparentCount = 0;

  std::string mName;
  std::string mTag = "Untagged";
  int mLayer = 0;
  bool mActiveSelf = true;
  bool mActiveInHierarchy = false;
  bool mDestroyPending = false;
  Vec3 mLocalPosition{0.0f};
  Quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 mLocalScale{1.0f};
  SceneObject* mParent = nullptr;
  Scene* mScene = nullptr;
  uint64_t mMovedAt = ++sTransformClock;
  uint64_t mScaledAt = mMovedAt;
  std::vector<std::unique_ptr<SceneObject>> mChildren;
  std::vector<std::unique_ptr<Component>> mComponents;
};

template <class T>
T* ResolveOn(SceneObject& object) {
  if constexpr (std::is_same_v<T, SceneObject>)
    return &object;
  else
    return object.Get<T>();
}

}  // namespace sw
