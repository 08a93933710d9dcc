/*
 * Computes an object's world pose from its parents, reusing links shared with the previous
 * request. Reuse compares object pointers only, so Clear must run once transforms change.
 */
#include "app/window/render/WorldPoses.h"

namespace sw::render {

WorldPose WorldPoses::Of(const SceneObject& object) {
  mPath.clear();
  for (const SceneObject* o = &object; o; o = o->Parent()) mPath.push_back(o);
  // Keep the links the last chain shares with this one from the root down.
  size_t shared = 0;
  // The path is leaf first and the chain root first, so the path is read backwards.
  while (shared < mChain.size() && shared < mPath.size() &&
         mChain[shared].object == mPath[mPath.size() - 1 - shared])
    ++shared;
  mChain.resize(shared);
  for (size_t depth = shared; depth < mPath.size(); ++depth) {
    const SceneObject& o = *mPath[mPath.size() - 1 - depth];
    WorldPose pose{o.LocalPosition(), o.LocalRotation(), o.LocalScale()};
    if (depth > 0) {
      const WorldPose& p = mChain[depth - 1].pose;
      // Unrotated, a parent at x 10 with scale 2 puts a child at local x 3 at 16.
      pose.position = p.position + p.rotation * (p.scale * o.LocalPosition());
      pose.rotation = glm::normalize(p.rotation * o.LocalRotation());
      pose.scale = p.scale * o.LocalScale();
    }
    mChain.push_back({&o, pose});
  }
  return mChain.back().pose;
}

}  // namespace sw::render
