#pragma once
// The worker's two complementary walking parameters, shared by both ways of walking.

namespace sw {

class SceneObject;

// Sets "isWalk" = walk, then "isStand" = !walk, on the animator of `worker` (on the object
// itself, else the first one below it). A content error when the worker has no animator.
void SetWalkFlags(SceneObject& worker, bool walk);

}  // namespace sw
