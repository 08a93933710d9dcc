// Scenario command that configures the simulated advertising network: `ads KEY VALUE`.
#include "app/Scenario.h"
#include "engine/ads/SimulatedAds.h"

namespace sw {

void RegisterAdsCommands(ScenarioCommandTable& table) {
  table["ads"] = [](ScenarioContext& context, const std::vector<std::string>& args,
                    std::string* error) {
    // The word list may start with the command's own name.
    size_t first = !args.empty() && args[0] == "ads" ? 1 : 0;
    if (args.size() != first + 2) {
      if (error) *error = "usage: ads KEY VALUE";
      return false;
    }
    return context.engine.AdsNetwork().Configure(args[first], args[first + 1], error);
  };
}

}  // namespace sw
