// Registers the scripts and the run-wide state of this folder with the component registry.
#include "host/Registry.h"
#include "monetization/AdmobMediation.h"
#include "monetization/MonetizationRunState.h"
#include "monetization/PromoIcon.h"

namespace sw {

void RegisterMonetizationScripts(ComponentRegistry& registry) {
  registry.Add<AdmobMediation>("AdmobMediation");
  registry.Add<PromoIcon>("PromoIcon");
  registry.AddRunState<MonetizationRunState>();
}

}  // namespace sw
