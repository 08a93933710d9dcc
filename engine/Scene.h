#pragma once
// A loaded scene: its root objects and the per-kind lists of the components in it.

#include "host/Component.h"
#include "host/SceneObject.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace sw {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : mName(std::move(name)), mBuildIndex(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return mName; }
  int BuildIndex() const { return mBuildIndex; }

  // Adds a root object; the scene owns it.
  SceneObject& AddRoot(std::unique_ptr<SceneObject> object);
  // Takes a root object out of the scene (to move it to another scene).
  std::unique_ptr<SceneObject> DetachRoot(SceneObject& object);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return mRoots; }

  // The object at "/A/B/C", or null.
  SceneObject* Find(std::string_view path) const;

  // Every live component of a kind in this scene, in creation order. Entries of destroyed
  // components are null until the list is compacted.
  const std::vector<Component*>& All(ComponentKind kind) const {
    return mByKind[static_cast<size_t>(kind)];
  }

  // Bookkeeping called by the engine when parts join or leave this scene.
  void Register(Component& component);
  void Unregister(Component& component);
  void Compact();
  // Changes with every change to the lists above (a part joining or leaving, a compaction), and
  // is never the same for two scenes: a copy of a list made at one revision is current while
  // the revision stays.
  uint64_t Revision() const { return mRevision; }

 private:
  std::string mName;
  int mBuildIndex;
  std::vector<std::unique_ptr<SceneObject>> mRoots;
  std::array<std::vector<Component*>, static_cast<size_t>(ComponentKind::Count)> mByKind;
  bool mNeedsCompact = false;
  static inline uint64_t sRevisions = 0;
  uint64_t mRevision = ++sRevisions;
};

}  // namespace sw
