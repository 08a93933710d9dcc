#pragma once
// Decides which level the gameplay scene plays: activates that level's root and puts the worker
// on the level's spawn point before the first frame.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class LevelManager : public Script {
 public:
  // Level roots; element i holds level i + 1. Its length is the number of levels.
  Array<Ref<SceneObject>> Levels;
  Ref<SceneObject> Player;
  bool respawnPlayer = false;
  Array<Ref<SceneObject>> playerSpawns;
  int curLevel = 0;
  bool testLevel = false;
  int testLevelNum = 1;

  // Number of levels of the gameplay scene.
  int LevelCount() const { return static_cast<int>(Levels.size()); }

  void Reflect(Reflector& r) override;
  void OnStart() override;
};

}  // namespace sw
