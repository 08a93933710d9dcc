#pragma once
// The promotion icon of the menus: fetches the feed of other games, shows the next one in turn
// (skipping this game's own entry) with its thumbnail and text, and opens its link on tap.
//
// The icon's object carries a CanvasGroup (hidden at alpha 0), a Button bound to goPromoGame, a
// RawImage for the thumbnail and, through `gameName`, a Text for the game's text.
//
// A feed whose every entry is this game would refetch without end; a chain of refetches stops
// after as many own-game matches in a row as the rotation has games, and never after more than
// kMaxOwnGameMatches. Entries that repeat the picked id are taken in turn, the last one winning,
// with one thumbnail fetch in flight at a time. A promotional text is cut to kMaxPromoTextChars
// characters. Only http and https links are opened; any other link is logged and ignored.
// `pickGame` is shared for the whole run (tests reset it).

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

  // Own-game matches in a row after which one visit stops refetching the feed.
  static constexpr int kMaxOwnGameMatches = 4;
  // A promotional line is short; a longer text from the feed is cut here (UTF-8 characters).
  static constexpr size_t kMaxPromoTextChars = 1000;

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
  void OnDisable() override { mThumbInFlight = false; }  // its routines were stopped

 private:
  // Hides the icon, fetches the feed and processes it.
  Routine Start();
  // Fetches the thumbnail and shows the icon when it arrived whole and is a picture.
  Routine setThumb();
  void SetAlpha(float alpha);

  int mOwnGameMatches = 0;      // own-game matches in a row within one chain of refetches
  bool mThumbInFlight = false;  // a setThumb is fetching; a newer pick waits for it
};

// A whole number of 16 bits in decimal text (optional sign, surrounding white space); false for
// anything else.
bool ParseInt16(const std::string& text, int* value);

// `text` cut after `maxChars` UTF-8 characters (never inside one).
std::string CutToChars(const std::string& text, size_t maxChars);

// True for links this game may hand to the browser: http and https only.
bool IsWebLink(const std::string& url);

}  // namespace sw
