#pragma once
// The advertisement test panel: buttons that forward to the ad mediation, and a reward counter
// fed by the rewarded-completion event while the panel is enabled.

#include "host/Object.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace sw {

class SampleScene : public Script {
 public:
  Ref<Text> rewardText;
  int reward = 0;

  void ShowReward();
  void CheckReward();
  void ShowBanner();
  void ShowInt();
  void HideBanner();
  // One more reward; the label shows the count.
  void RewardToUser();

  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sw
