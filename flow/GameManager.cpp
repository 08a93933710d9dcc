/*
 * Moves a level between its panels and on to other scenes, driven by the registered button
 * operations and by two ending calls. Each ending sets its flag first and starts its timed routine
 * only if the other flag is clear, so the flags alone decide which sequence runs. Preferences
 * carries the chosen level and the unlock count between scenes, and LevelManager supplies the
 * number of levels that bounds both.
 */
#include "flow/GameManager.h"

#include "flow/FlowRunState.h"
#include "flow/Preferences.h"
#include "host/Host.h"
#include "monetization/AdmobMediation.h"

namespace sw {
namespace {

void ShowInterstitialAd() {
  if (AdmobMediation* ads = AdmobMediation::Instance()) ads->ShowInterstitial();
}

}  // namespace

// An alias for the field in the run state, so assigning Instance changes the value the whole run
// shares.
Ref<GameManager>& GameManager::Instance = RunState<FlowRunState>::Get().gameManager;

void GameManager::Reflect(Reflector& r) {
  r.Field("pnLevelComplete", pnLevelComplete);
  r.Field("pnGamePlay", pnGamePlay);
  r.Field("pnGameOver", pnGameOver);
  r.Field("pnPause", pnPause);
  r.Field("nextButton", nextButton);
  r.Field("pnPleaseWait", pnPleaseWait);
  r.Field("levelManager", levelManager);
  r.Field("isCompleted", isCompleted);
  r.Field("isOver", isOver);
  r.Field("ImageGameComplete", ImageGameComplete);
  r.Field("ConstrucObj", ConstrucObj);
  r.Op("btn_pause", [this] { btn_pause(); });
  r.Op("btn_resume", [this] { btn_resume(); });
  r.Op("btn_Next", [this] { btn_Next(); });
  r.Op("btn_Replay", [this] { btn_Replay(); });
  r.Op("btn_MainMenu", [this] { btn_MainMenu(); });
  r.Op("btn_moreFun", [this] { btn_moreFun(); });
  r.OpText("AdsFunction", [this](const std::string& link) { AdsFunction(link); });
  r.Op("LevelComplete", [this] { LevelComplete(); });
  r.Op("GameOver", [this] { GameOver(); });
  r.Op("lastLevelCompleteFunction", [this] { lastLevelCompleteFunction(); });
}

void GameManager::OnCreate() {
  Instance = this;
  ShowInterstitialAd();
}

void GameManager::OnStart() {
  host().SetTimeScale(1);
  host().SetAudioPaused(false);
  pnPleaseWait->SetActive(false);
  // A reference that is already set is kept; the search only fills an empty one, which
  // LevelCount() later dereferences.
  if (!levelManager) levelManager = host().FindFirst<LevelManager>();
}

void GameManager::OnDestroy() {
  // Clears the shared reference only while it still names this object, so a successor created
  // before this destruction stays registered.
  if (Instance == this) Instance = nullptr;
}

int GameManager::LevelCount() const { return levelManager->LevelCount(); }

void GameManager::btn_pause() {
  host().SetTimeScale(0);
  pnGamePlay->SetActive(false);
  pnPause->SetActive(true);
  ShowInterstitialAd();
}

void GameManager::btn_resume() {
  host().SetTimeScale(1);
  pnGamePlay->SetActive(true);
  pnPause->SetActive(false);
}

void GameManager::btn_Next() {
  Preferences& prefs = Preferences::Instance();
  // With 10 levels, 9 becomes 10, while 10 stays and is played again. The setter saves before the
  // load, and LevelManager reads the level back in the gameplay scene.
  if (prefs.Level() < LevelCount()) prefs.Level(prefs.Level() + 1);
  host().LoadScene("LoadingScene");
}

void GameManager::btn_Replay() {
  pnPleaseWait->SetActive(true);
  host().LoadScene("LoadingScene");
}

void GameManager::btn_MainMenu() {
  // Undoes the scale 0 that btn_pause() leaves, since the menu can be chosen from a paused game.
  host().SetTimeScale(1);
  StartRoutine("lateMenuGo", lateMenuGo());
}

void GameManager::btn_moreFun() {}

void GameManager::AdsFunction(const std::string& Link) { host().OpenUrl(Link); }

void GameManager::LevelComplete() {
  if (isCompleted) return;
  isCompleted = true;
  Log("Level Complete Fun");
  if (!isOver) StartRoutine("waitlevelComplete", waitlevelComplete());
}

void GameManager::GameOver() {
  if (isOver) return;
  isOver = true;
  Log("Game Over Fun");
  if (!isCompleted) StartRoutine("waitGameOver", waitGameOver());
}

void GameManager::GameOver(const std::string& /*Reason*/) { GameOver(); }

void GameManager::lastLevelCompleteFunction() {
  ConstrucObj->SetActive(false);
  ImageGameComplete->SetActive(true);
  StartRoutine("delayInGameComplete", delayInGameComplete());
}

Routine GameManager::waitlevelComplete() {
  co_await Wait(3);
  Log("Level Complete");
  Preferences& prefs = Preferences::Instance();
  const int levels = LevelCount();
  // With level 3, unlock count 3 and 10 levels, the count becomes 4. Replaying level 2 leaves it
  // at 3, and a count of 10 cannot grow.
  if (prefs.Level() == prefs.LevelUnlock() && prefs.LevelUnlock() < levels)
    prefs.LevelUnlock(prefs.LevelUnlock() + 1);
  pnGamePlay->SetActive(false);
  pnLevelComplete->SetActive(true);
  if (prefs.Level() >= levels) nextButton->SetActive(false);
  co_await Wait(2);
  ShowInterstitialAd();
  // The pause outlasts this routine; OnStart here and in MainMenuUI switches the sound back on.
  host().SetAudioPaused(true);
}

Routine GameManager::waitGameOver() {
  pnGameOver->SetActive(true);
  pnGamePlay->SetActive(false);
  co_await Wait(2);
  ShowInterstitialAd();
}

Routine GameManager::delayInGameComplete() {
  co_await Wait(2);
  // Goes through the normal ending, so the unlock rule and both flags still apply. The completion
  // panel therefore appears about 5 s after lastLevelCompleteFunction(): 2 s here and 3 s in
  // waitlevelComplete().
  LevelComplete();
}

Routine GameManager::lateMenuGo() {
  pnPleaseWait->SetActive(true);
  co_await Wait(0.5f);
  host().LoadScene("MainMenu");
}

}  // namespace sw
