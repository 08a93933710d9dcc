// Scenario command that configures the simulated advertising network: `ads KEY VALUE`.
#include "app/Scenario.h"
#include "engine/ads/SimulatedAds.h"

namespace sw {

void RegisterAdsCommands(ScenarioCommandTable& table) {
  table["ads"] = [](ScenarioContext& context, const std::vector<std::string>& args,
                    std::string* error) {
    if (args.size() != 2) {
      if (error) *error = "usage: ads KEY VALUE (init, init-delay, load, load-delay, show, show-duration)";
      return false;
    }
    return context.engine.AdsNetwork().Configure(args[0], args[1], error);
  };
}

}  // namespace sw
