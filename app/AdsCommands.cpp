// Scenario commands of the advertising side: `ads KEY VALUE` configures the simulated
// advertising network; `web offline|online` cuts or restores the network of the promotion feed;
// `expect opened URL` and `expect quit true|false` check what the game asked the platform to do
// (store links, the privacy page, quitting).
#include "app/Scenario.h"
#include "app/ScenarioArgs.h"
#include "engine/ads/SimulatedAds.h"
#include "engine/web/HttpClient.h"

#include <algorithm>

namespace sw {
namespace {

using Args = std::vector<std::string>;

bool Ads(ScenarioContext& context, const Args& args, std::string* error) {
  if (args.size() != 2) {
    if (error)
      *error = "usage: ads KEY VALUE (init, init-delay, load, load-delay, show, show-duration)";
    return false;
  }
  return context.engine.AdsNetwork().Configure(args[0], args[1], error);
}

bool Web(ScenarioContext& context, const Args& args, std::string* error) {
  if (!ArgCount(args, 1, 1, "web offline|online", error)) return false;
  if (args[0] != "offline" && args[0] != "online") {
    *error = "usage: web offline|online";
    return false;
  }
  static_cast<HttpClient&>(context.engine.Web()).SetOffline(args[0] == "offline");
  return true;
}

bool ExpectOpened(ScenarioContext& context, const Args& args, std::string* error) {
  if (!ArgCount(args, 1, 1, "expect opened URL", error)) return false;
  const auto& urls = context.engine.OpenedUrls();
  if (std::find(urls.begin(), urls.end(), args[0]) == urls.end())
    context.Fail("the URL \"" + args[0] + "\" opened",
                 urls.empty() ? "none opened" : "last opened \"" + urls.back() + "\"");
  return true;
}

bool ExpectQuit(ScenarioContext& context, const Args& args, std::string* error) {
  bool expected = false;
  if (!ArgCount(args, 1, 1, "expect quit true|false", error) ||
      !BoolArg(args[0], "the quit request", &expected, error))
    return false;
  if (context.engine.QuitRequested() != expected)
    context.Fail(args[0], context.engine.QuitRequested() ? "true" : "false");
  return true;
}

}  // namespace

void RegisterAdsCommands(ScenarioCommandTable& table) {
  table["ads"] = Ads;
  table["web"] = Web;
  table["expect opened"] = ExpectOpened;
  table["expect quit"] = ExpectQuit;
}

}  // namespace sw
