#pragma once
// The promotion icon of the menus: fetches the feed of other games, shows the next one in turn
// (skipping this game's own entry) with its thumbnail and text, and opens its link on tap.
//
// The icon's object carries a CanvasGroup (hidden at alpha 0), a Button bound to goPromoGame, a
// RawImage for the thumbnail and, through `gameName`, a Text for the game's text.
//
// A feed whose every entry is this game would refetch without end; a chain of refetches stops
// after as many own-game matches in a row as the rotation has games. Only http and https links
// are opened; any other link is logged and ignored. `pickGame` is shared for the whole run
// (tests reset it).

#include "host/Object.h"
#include "host/Routine.h"
#include "host/Script.h"
#include "host/Ui.h"
#include "host/Web.h"

#include <memory>
#include <string>
#include <vector>

namespace sw {

class PromoIcon : public Script {
 private:
  int id = 0;
  std::string promoText;
  std::string thumbURL;
  std::string link;

 public:
  Ref<Text> gameName;
  std::string crossPromoXMLUrlIOS;
  std::string crossPromoXMLUrlWeb;
  std::string crossPromoXMLUrlAndroid;
  Ref<RawImage> promoImage;

 private:
  int countAds = 3;

 public:
  // Rotation counter: the id of the game to show next. Shared by every icon.
  static double& pickGame;

  // Takes the "games/count" elements; the last one sets the rotation size.
  void ProcessGamesCount(const std::vector<std::shared_ptr<XmlNode>>& nodes);
  // Advances the rotation and shows the picked game, or refetches when it is this game.
  void ProcessGames(const std::vector<std::shared_ptr<XmlNode>>& nodes);
  // Opens the picked game's link and refetches, so the icon comes back with the next game.
  void goPromoGame();

  // The picked game's values (read by tests and the scenario printer).
  const std::string& PromoText() const { return promoText; }
  const std::string& ThumbURL() const { return thumbURL; }
  const std::string& Link() const { return link; }
  int CountAds() const { return countAds; }

  void Reflect(Reflector& r) override;
  void OnStart() override;

 private:
  // Hides the icon, fetches the feed and processes it.
  Routine Start();
  // Fetches the thumbnail and shows the icon when it arrived whole and is a picture.
  Routine setThumb();
  void SetAlpha(float alpha);

  int mOwnGameMatches = 0;  // own-game matches in a row within one chain of refetches
};

// A whole number of 16 bits in decimal text (optional sign, surrounding white space); false for
// anything else.
bool ParseInt16(const std::string& text, int* value);

// True for links this game may hand to the browser: http and https only.
bool IsWebLink(const std::string& url);

}  // namespace sw
