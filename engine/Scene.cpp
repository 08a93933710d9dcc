/*
 * Holds a scene's roots and indexes its components by kind. Leaving components are first nulled in
 * their list and erased later by Compact, so positions hold while a list is being walked. Each of
 * these changes draws a new revision from a counter shared by all scenes.
 */
#include "engine/Scene.h"

#include <algorithm>

namespace sw {

Scene::~Scene() {
  // Later roots first, mirroring creation.
  while (!mRoots.empty()) mRoots.pop_back();
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> object) {
  mRoots.push_back(std::move(object));
  return *mRoots.back();
}

// Ownership passes to the caller; an object that is not a root here gives null and changes
// nothing.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& object) {
  auto it =
      std::find_if(mRoots.begin(), mRoots.end(), [&](const auto& r) { return r.get() == &object; });
  if (it == mRoots.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  mRoots.erase(it);
  return out;
}

// Walks one name at a time: "/A/B" finds root A, then its child B. Among equal root names the
// first added wins. "/" alone gives null, and "/A/" gives A.
SceneObject* Scene::Find(std::string_view path) const {
  if (path.empty() || path.front() != '/') return nullptr;
  path.remove_prefix(1);
  const SceneObject* current = nullptr;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    if (!current) {
      for (const auto& r : mRoots)
        if (r->Name() == name) {
          next = r.get();
          break;
        }
    } else {
      next = current->FindChild(name);
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

void Scene::Register(Component& component) {
  mByKind[static_cast<size_t>(component.Kind())].push_back(&component);
  mRevision = ++sRevisions;
}

void Scene::Unregister(Component& component) {
  auto& list = mByKind[static_cast<size_t>(component.Kind())];
  auto it = std::find(list.begin(), list.end(), &component);
  if (it != list.end()) {
    *it = nullptr;
    mNeedsCompact = true;
    mRevision = ++sRevisions;
  }
}

void Scene::Compact() {
  if (!mNeedsCompact) return;
  // remove keeps the order of the remaining entries, so creation order survives.
  for (auto& list : mByKind) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  mNeedsCompact = false;
  mRevision = ++sRevisions;
}

}  // namespace sw
