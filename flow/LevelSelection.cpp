/*
 * Opens or locks the level buttons at start from the stored unlock count, then turns a press into
 * a stored level and a scene change. The chosen number reaches the gameplay scene only through
 * Preferences, so it is written before the loading routine starts.
 */
#include "flow/LevelSelection.h"

#include "flow/Preferences.h"
#include "host/Host.h"
#include "monetization/AdmobMediation.h"

namespace sw {

void LevelSelection::Reflect(Reflector& r) {
  r.Field("BtnClickClip", BtnClickClip);
  r.Field("srcBtnClick", srcBtnClick);
  r.Field("promoIcon", promoIcon);
  r.Field("levels", levels);
  r.Field("lockSprite", lockSprite);
  r.Field("multipleLocks", multipleLocks);
  r.Field("multipleLockSprite", multipleLockSprite);
  r.OpNumber("btnSelectLevel", [this](double n) { btnSelectLevel(static_cast<int>(n)); });
  r.Op("btn_back", [this] { btn_back(); });
  r.Op("startDialog", [this] { startDialog(); });
}

void LevelSelection::OnStart() {
  srcBtnClick = Owner().Add<AudioSource>();
  host().SetTimeScale(1);

  // A damaged store may hold an unlock count outside the levels; level 1 always stays open.
  const int unlocked =
      ClampToLevels(Preferences::Instance().LevelUnlock(), static_cast<int>(levels.size()));
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    Button& button = *levels[i];
    SceneObject* lock = button.Owner().FindChild("lock");
    if (!lock)
      throw ContentError("level button " + button.Owner().Path() + " has no child \"lock\"");
    // Index i stands for level i + 1: with unlocked at 3, indices 0 to 2 open and index 3 onwards
    // is locked.
    if (i > unlocked - 1) {
      button.SetEnabled(false);
      // With multipleLocks set, multipleLockSprite is indexed by button, so it needs an entry at
      // the index of each locked level.
      lock->Require<Image>().sprite = multipleLocks ? multipleLockSprite[i] : lockSprite;
    } else {
      button.SetEnabled(true);
      lock->SetActive(false);
    }
  }

  if (AdmobMediation* ads = AdmobMediation::Instance()) ads->ShowInterstitial();
}

void LevelSelection::btnSelectLevel(int levelNum) {
  Preferences::Instance().Level(levelNum);
  StartRoutine("LoadLoading", LoadLoading());
}

void LevelSelection::btn_back() { host().LoadScene("MainMenu"); }

void LevelSelection::startDialog() {}

Routine LevelSelection::LoadLoading() {
  co_await Wait(0);
  host().LoadScene("LoadingScene");
}

}  // namespace sw
