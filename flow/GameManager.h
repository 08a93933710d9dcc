#pragma once
// Runs the play of one level: the in-game panels, pause and resume, the buttons that leave the
// level, and the two endings. The first of LevelComplete() and GameOver() to be called runs its
// sequence; later calls only set their own flag. Completing the newest level unlocks the next.

#include "flow/LevelManager.h"
#include "host/Object.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

#include <string>

namespace sw {

class GameManager : public Script {
 public:
  Ref<SceneObject> pnLevelComplete;
  Ref<SceneObject> pnGamePlay;
  Ref<SceneObject> pnGameOver;
  Ref<SceneObject> pnPause;
  Ref<SceneObject> nextButton;
  Ref<SceneObject> pnPleaseWait;
  Ref<LevelManager> levelManager;
  bool isCompleted = false;
  bool isOver = false;
  Ref<SceneObject> ImageGameComplete;
  Ref<SceneObject> ConstrucObj;
  // The controller of the current gameplay scene; set when it is created.
  static Ref<GameManager>& Instance;

  // Buttons of the in-game panels.
  void btn_pause();
  void btn_resume();
  void btn_Next();
  void btn_Replay();
  void btn_MainMenu();
  void btn_moreFun();
  void AdsFunction(const std::string& Link);

  // Ends the level as completed; only the first call of either ending takes effect.
  void LevelComplete();
  // Ends the level as failed; only the first call of either ending takes effect.
  void GameOver();
  // The same as GameOver(); the reason is ignored.
  void GameOver(const std::string& Reason);
  // Swaps the construction object for the completion picture and completes 2 s later.
  void lastLevelCompleteFunction();

  void Reflect(Reflector& r) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Routine waitlevelComplete();
  Routine waitGameOver();
  Routine delayInGameComplete();
  Routine lateMenuGo();
  // Number of levels (length of the level manager's Levels).
  int LevelCount() const;
};

}  // namespace sw
