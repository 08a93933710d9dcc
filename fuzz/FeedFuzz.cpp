// The promotion feed after its fetch: the body parsed as XML and handed to the icon's count and
// game processing, as the icon's start-up routine does with a fetched feed. The icon's feed
// addresses stay empty, so a refetch ends at once instead of going to the network, and no frame
// runs, so no thumbnail fetch is carried out. Building an engine costs milliseconds (the
// physics pools), so one engine serves a batch of inputs: each gets a fresh scene and fresh
// game statics, and the batch's unfinished fetches are dropped with its engine.
#include "app/GameRegistry.h"
#include "engine/Engine.h"
#include "host/Ui.h"
#include "host/Web.h"
#include "monetization/PromoIcon.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (sw::RegisterGameScripts(), true);
  (void)registered;
  static std::unique_ptr<sw::Engine> batch;
  static int used = 0;
  if (!batch || ++used % 256 == 0) {
    batch.reset();
    batch = std::make_unique<sw::Engine>(sw::EngineConfig{});
  }
  sw::Engine& engine = *batch;
  sw::ResetGameStatics();
  engine.NewEmptyScene("MainMenu");
  sw::SceneObject& icon = engine.Spawn("PromoIcon");
  icon.SetActive(false);
  icon.Add<sw::CanvasGroup>();
  icon.Add<sw::Button>();
  sw::RawImage& image = icon.Add<sw::RawImage>();
  sw::Text& label = engine.Spawn("gameName", &icon).Add<sw::Text>();
  sw::PromoIcon& promo = icon.Add<sw::PromoIcon>();
  promo.gameName = &label;
  promo.promoImage = &image;
  icon.SetActive(true);

  const std::string body(reinterpret_cast<const char*>(data), size);
  engine.Guard(&promo, "feed", [&] {
    sw::XmlParseResult doc = sw::ParseXml(body);
    if (!doc.root) throw std::runtime_error("the promotion feed is not XML: " + doc.error);
    promo.ProcessGamesCount(doc.root->Select("games/count"));
    promo.ProcessGames(doc.root->Select("games/game"));
  });
  return 0;
}
