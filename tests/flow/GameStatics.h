#pragma once
// The game's process-wide state, put back to a fresh start so that each test begins as a new run
// of the program would.

#include "flow/GameManager.h"
#include "flow/KeepAcrossScenes.h"
#include "flow/Preferences.h"
#include "monetization/AdmobMediation.h"
#include "monetization/PromoIcon.h"

namespace sw::test {

inline void ResetGameStatics() {
  Preferences::_instance.reset();
  GameManager::Instance = nullptr;
  AdmobMediation::_instance = nullptr;
  AdmobMediation::OnRewardedVideoCompletedEvent.Clear();
  PromoIcon::pickGame = 0;
  KeepAcrossScenes::created = false;
}

}  // namespace sw::test
