/*
 * Passes the panel's button calls to the shared ad mediation instance and does nothing for a show
 * or hide when there is none. Showing a rewarded ad doesn't count by itself: the completion event
 * calls back into RewardToUser between OnEnable and OnDisable.
 */
#include "flow/SampleScene.h"

#include "host/SceneObject.h"
#include "monetization/AdmobMediation.h"

#include <string>

namespace sw {

void SampleScene::Reflect(Reflector& r) {
  r.Field("rewardText", rewardText);
  r.Field("reward", reward);
  r.Op("ShowReward", [this] { ShowReward(); });
  r.Op("CheckReward", [this] { CheckReward(); });
  r.Op("ShowBanner", [this] { ShowBanner(); });
  r.Op("ShowInt", [this] { ShowInt(); });
  r.Op("HideBanner", [this] { HideBanner(); });
  r.Op("RewardToUser", [this] { RewardToUser(); });
}

void SampleScene::OnEnable() {
  // The handler holds a checked handle, which turns empty once this script is destroyed; the test
  // then skips the call.
  Ref<SampleScene> self(this);
  AdmobMediation::OnRewardedVideoCompletedEvent.Add(this, [self] {
    if (self) self->RewardToUser();
  });
}

void SampleScene::OnDisable() { AdmobMediation::OnRewardedVideoCompletedEvent.Remove(this); }

void SampleScene::ShowReward() {
  if (AdmobMediation* ads = AdmobMediation::Instance()) ads->ShowRewarded();
}

void SampleScene::CheckReward() {
  AdmobMediation* ads = AdmobMediation::Instance();
  rewardText->text =
      ads && ads->IsRewardedVideoAvailable() ? "Reward Available" : "Reward Not Available";
}

void SampleScene::ShowBanner() {
  if (AdmobMediation* ads = AdmobMediation::Instance()) ads->ShowBanner();
}

void SampleScene::ShowInt() {
  if (AdmobMediation* ads = AdmobMediation::Instance()) ads->ShowInterstitial();
}

void SampleScene::HideBanner() {
  if (AdmobMediation* ads = AdmobMediation::Instance()) ads->HideBanner();
}

// Counts before touching the label, so an unwired label throws with the reward already added. From
// 2, reward becomes 3 and the label "3", replacing any text CheckReward left there.
void SampleScene::RewardToUser() {
  ++reward;
  rewardText->text = std::to_string(reward);
}

}  // namespace sw
