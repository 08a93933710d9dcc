#pragma once
// The class-wide values of the monetization classes, for one run of the game (see
// host/RunState.h).

#include "host/Object.h"
#include "host/RunState.h"
#include "monetization/AdmobMediation.h"
#include "monetization/CompleteRewarded.h"

namespace sw {

struct MonetizationRunState {
  Ref<AdmobMediation> mediation;                  // AdmobMediation::_instance
  CompleteRewardedList onRewardedVideoCompleted;  // AdmobMediation::OnRewardedVideoCompletedEvent
  double pickGame = 0;                            // PromoIcon::pickGame
};

}  // namespace sw
