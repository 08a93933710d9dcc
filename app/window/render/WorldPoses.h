#pragma once
// The world poses of scene objects for one frame, worked out once per link of their chain of
// parents. An object's pose is its parent's combined with its own local transform, exactly as
// SceneObject's Position, Rotation and LossyScale combine them, but without walking the chain
// again for each of the three and for every part below: a machine's parts sit five or six
// levels deep.

#include <vector>

#include "host/Math.h"
#include "host/SceneObject.h"

namespace sw::render {

struct WorldPose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
};

class WorldPoses {
 public:
  // Forgets every pose: objects move between frames.
  void Clear() { mChain.clear(); }
  WorldPose Of(const SceneObject& object);

 private:
  // The chain of the object last asked for, root first, each link with its pose. Parts are
  // mostly asked for in the order of the scene's tree, so the next one shares most of it.
  struct Link {
    const SceneObject* object;
    WorldPose pose;
  };
  std::vector<Link> mChain;
  std::vector<const SceneObject*> mPath;  // the object and its parents, leaf first
};

}  // namespace sw::render
