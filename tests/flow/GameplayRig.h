/*
 * Spawns the panels and the worker first, then the LevelManager with its levels and last the
 * GameManager, so that an object exists before a component is pointed at it. The returned struct
 * holds plain pointers into the engine's scene and owns nothing: do not use them after that scene
 * is replaced. Tests may still change fields between the call and the next frame.
 */
#pragma once
// A gameplay scene built in code: GameManager, LevelManager with `levels` inactive level roots
// (each with a spawn point), the worker and the in-game panels.

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "support/EngineFixture.h"

#include <cstdio>
#include <string>

namespace sw::test {

struct GameplayRig {
  GameManager* gm = nullptr;
  LevelManager* lm = nullptr;
  SceneObject* worker = nullptr;
  SceneObject* pnGamePlay = nullptr;
  SceneObject* pnPause = nullptr;
  SceneObject* pnLevelComplete = nullptr;
  SceneObject* pnGameOver = nullptr;
  SceneObject* pnPleaseWait = nullptr;
  SceneObject* nextButton = nullptr;
  SceneObject* construction = nullptr;
  SceneObject* completionPicture = nullptr;
};

// Builds the rig in the current (empty) scene; the start-up runs on the next frame.
inline GameplayRig BuildGameplay(Engine& engine, int levels) {
  GameplayRig rig;
  auto panel = [&](const char* name, bool active) {
    SceneObject& o = engine.Spawn(name);
    o.SetActive(active);
    return &o;
  };
  rig.pnGamePlay = panel("pnGamePlay", true);
  rig.pnPause = panel("pnPause", false);
  rig.pnLevelComplete = panel("pnLevelComplete", false);
  rig.pnGameOver = panel("pnGameOver", false);
  // The wait panel starts shown, while the pause, complete and game-over panels start hidden, so a
  // test that finds one of those three active knows it was opened after the build.
  rig.pnPleaseWait = panel("pnPleaseWait", true);
  rig.nextButton = &engine.Spawn("btnNext", rig.pnLevelComplete);
  rig.construction = panel("Construction", true);
  rig.completionPicture = panel("CompletionPicture", false);
  rig.worker = &engine.Spawn("Worker");

  SceneObject& lmObject = engine.Spawn("LevelManager");
  rig.lm = &lmObject.Add<LevelManager>();
  rig.lm->Player = rig.worker;
  rig.lm->respawnPlayer = true;
  // Names count from 1 but both lists from 0: level 2 is "Level02", Levels[1] and playerSpawns[1],
  // at x = 200 with its spawn point turned 20 degrees about y. The different places and angles
  // tell the levels apart.
  for (int i = 1; i <= levels; ++i) {
    // Large enough for a positive int: five letters, up to ten digits and the end mark make 16.
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", i);
    SceneObject& root = engine.Spawn(name);
    root.SetPosition(Vec3(100.0f * i, 0, 0));
    SceneObject& spawn = engine.Spawn("SpawnPoint", &root);
    spawn.SetLocalPosition(Vec3(0, 0, -5));
    spawn.SetLocalEulerAngles(Vec3(0, 10.0f * i, 0));
    root.SetActive(false);
    rig.lm->Levels.push_back(&root);
    rig.lm->playerSpawns.push_back(&spawn);
  }

  SceneObject& gmObject = engine.Spawn("GameManager");
  rig.gm = &gmObject.Add<GameManager>();
  rig.gm->pnGamePlay = rig.pnGamePlay;
  rig.gm->pnPause = rig.pnPause;
  rig.gm->pnLevelComplete = rig.pnLevelComplete;
  rig.gm->pnGameOver = rig.pnGameOver;
  rig.gm->pnPleaseWait = rig.pnPleaseWait;
  rig.gm->nextButton = rig.nextButton;
  rig.gm->ConstrucObj = rig.construction;
  rig.gm->ImageGameComplete = rig.completionPicture;
  return rig;
}

}  // namespace sw::test
