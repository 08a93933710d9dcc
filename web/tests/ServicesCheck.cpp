// The browser's services on their own, for web/tests/services.mjs in headless Chromium: the
// settings store in IndexedDB across reloads (also a damaged one) and the web client's fetches.
// Each finding is published as window.swChecks, and on the console.
//
// Query words: "damage" writes an unreadable store before the settings store opens it.
#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/BrowserStorage.h"
#include "engine/Engine.h"
#include "engine/SettingsFile.h"
#include "engine/web/HttpClient.h"

namespace {

struct FetchCase {
  const char* name;
  const char* url;
  std::size_t maxBodyBytes;  // 0: the default limit
};

// Relative addresses resolve against the check page, served from build-web/tests/.
const FetchCase kFetches[] = {
    {"same-origin feed", "../feed/promo.xml", 0},
    {"missing file", "../feed/no-such-feed.xml", 0},
    {"body over the limit", "../feed/promo.xml", 64},
    {"not http", "ftp://127.0.0.1/feed/promo.xml", 0},
    {"empty address", "", 0},
    {"nothing listening", "http://127.0.0.1:9/feed.xml", 0},
};

struct Pending {
  std::string name;
  sw::Async<sw::FetchResult> result;
};

std::unique_ptr<sw::Engine> gEngine;
std::unique_ptr<sw::HttpClient> gClient;
std::vector<Pending> gPending;
nlohmann::json gChecks = nlohmann::json::object();
std::vector<std::string> gMessages;

void Publish() {
  gChecks["messages"] = gMessages;
  const std::string text = gChecks.dump();
  EM_ASM({ window.swChecks = JSON.parse(UTF8ToString($0)); }, text.c_str());
}

bool QueryHas(const char* word) {
  return EM_ASM_INT({ return new URLSearchParams(location.search).has(UTF8ToString($0)) ? 1 : 0; },
                    word) != 0;
}

void CheckStorage(const std::string& problem) {
  auto note = [](const std::string& m) { gMessages.push_back(m); };
  if (QueryHas("damage")) {
    // Written and renamed into place as a save would, so that IndexedDB holds the damage too.
    std::ofstream("/data/settings.json.tmp") << "{ \"runs\": 3,";
    std::filesystem::rename("/data/settings.json.tmp", "/data/settings.json");
  }
  sw::SettingsFile store("/data", note);
  const int runs = store.GetInt("runs", 0);
  store.SetInt("runs", runs + 1);
  store.Save();
  std::error_code ec;
  gChecks["storage"] = {
      {"problem", problem},
      {"runsBefore", runs},
      {"damagedKept", std::filesystem::exists("/data/settings.json.damaged", ec)},
  };
}

void StartFetches() {
  for (const FetchCase& c : kFetches) {
    sw::HttpClient::Limits limits;
    if (c.maxBodyBytes) limits.maxBodyBytes = c.maxBodyBytes;
    gClient->SetLimits(limits);
    gPending.push_back({c.name, gClient->Get(c.url)});
  }
}

void Poll() {
  gClient->Pump();
  bool waiting = false;
  for (const Pending& p : gPending) {
    const auto& state = *p.result.State();
    if (!state.done) {
      waiting = true;
      continue;
    }
    gChecks["fetch"][p.name] = {{"ok", state.value.ok},
                                {"status", state.value.status},
                                {"error", state.value.error},
                                {"bytes", state.value.body.size()},
                                {"xml", state.value.body.find("<games") != std::string::npos}};
  }
  gChecks["storageBusy"] = sw::BrowserStorageBusy();
  if (waiting || sw::BrowserStorageBusy()) return;
  gChecks["done"] = true;
  Publish();
  emscripten_cancel_main_loop();
}

void Start(const std::string& problem) {
  CheckStorage(problem);
  sw::EngineConfig config;
  config.contentDir = "/content";  // no scene is loaded: the client only needs an engine
  gEngine = std::make_unique<sw::Engine>(config);
  gClient = std::make_unique<sw::HttpClient>();
  StartFetches();
  emscripten_set_main_loop(Poll, 0, false);
}

}  // namespace

int main() {
  sw::MountBrowserStorage("/data", Start, [](const std::string& m) { gMessages.push_back(m); });
  return 0;
}
