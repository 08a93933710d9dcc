// Registers the scripts of this folder with the component registry.
#include "host/Registry.h"
#include "monetization/AdmobMediation.h"
#include "monetization/PromoIcon.h"

namespace sw {

void RegisterMonetizationScripts(ComponentRegistry& registry) {
  registry.Add<AdmobMediation>("AdmobMediation");
  registry.Add<PromoIcon>("PromoIcon");
}

void ResetMonetizationStatics() {
  AdmobMediation::_instance = nullptr;
  AdmobMediation::OnRewardedVideoCompletedEvent.Clear();
  PromoIcon::pickGame = 0;
}

}  // namespace sw
