#include "flow/LevelManager.h"

#include "flow/Preferences.h"
#include "host/Host.h"

#include <string>

namespace sw {

void LevelManager::Reflect(Reflector& r) {
  r.Field("Levels", Levels);
  r.Field("Player", Player);
  r.Field("respawnPlayer", respawnPlayer);
  r.Field("playerSpawns", playerSpawns);
  r.Field("curLevel", curLevel);
  r.Field("testLevel", testLevel);
  r.Field("testLevelNum", testLevelNum);
}

void LevelManager::OnStart() {
  Preferences& prefs = Preferences::Instance();
  if (testLevel) {
    curLevel = testLevelNum;
    prefs.Level(testLevelNum);
  } else {
    curLevel = prefs.Level();
  }
  // A damaged store may hold a level this scene does not have: play the nearest one and store
  // it, so that the completion and next-level rules see the level actually played.
  const int clamped = ClampToLevels(curLevel, LevelCount());
  if (clamped != curLevel) {
    curLevel = clamped;
    prefs.Level(clamped);
  }

  if (Player && respawnPlayer) {
    SceneObject& spawn = *playerSpawns[curLevel - 1];
    Player->SetPosition(spawn.Position());
    Player->SetRotation(spawn.Rotation());
  }
  Levels[curLevel - 1]->SetActive(true);
  Log("level " + std::to_string(prefs.Level()));
}

}  // namespace sw
