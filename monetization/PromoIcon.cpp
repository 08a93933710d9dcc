/*
 * Shows one game of a promotion feed as an icon and moves on to the next game at each fetch. Start
 * downloads the platform's feed, ProcessGames picks the entry whose id matches the rotation
 * counter, and setThumb loads its picture and reveals the icon. A click opens the link and begins
 * again. The counter lives in the run state, so it carries on across icons and scenes within a
 * run.
 */
#include "monetization/PromoIcon.h"

#include "host/Host.h"
#include "host/SceneObject.h"
#include "monetization/MonetizationRunState.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace sw {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The `id` attribute of a feed element, or an error that ends processing of the feed.
int RequireId(const XmlNode& node) {
  int value = 0;
  if (!node.HasAttribute("id"))
    throw std::runtime_error("feed element <" + node.Name() + "> has no id");
  const std::string text = node.Attribute("id");
  if (!ParseInt16(text, &value))
    throw std::runtime_error("feed element <" + node.Name() + "> has id \"" + text +
                             "\", not a 16-bit whole number");
  return value;
}

// The full text of the element's only child of that name, or an error.
std::string RequireChildText(const XmlNode& game, const char* name) {
  auto found = game.Select(name);
  // Should the element occur several times, the first one is used.
  if (found.empty()) throw std::runtime_error(std::string("feed game has no <") + name + ">");
  return found.front()->Text();
}

}  // namespace

double& PromoIcon::pickGame = RunState<MonetizationRunState>::Get().pickGame;

bool ParseInt16(const std::string& text, int* value) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  // from_chars accepts no leading plus, so one is skipped by hand: " +12 " gives 12, while "++12"
  // is refused.
  if (begin < end && text[begin] == '+') ++begin;
  if (begin == end || text[begin] == '+') return false;
  int parsed = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  auto result = std::from_chars(first, last, parsed);
  // Parsing must reach the end of the trimmed text, so "12a" fails instead of giving 12.
  if (result.ec != std::errc() || result.ptr != last) return false;
  // 40000 fits an int but not 16 bits, and is refused with `value` left untouched.
  if (parsed < -32768 || parsed > 32767) return false;
  *value = parsed;
  return true;
}

std::string CutToChars(const std::string& text, size_t maxChars) {
  // Counts characters, not bytes, so a multi-byte one is never split. "héllo" cut to 2 stops at
  // the first l, byte 3, and returns "hé".
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == maxChars)
      return text.substr(0, i);
  }
  return text;
}

bool IsWebLink(const std::string& url) {
  // Eight characters cover the longer of the two schemes; lower-casing them makes the test ignore
  // case.
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  if (!scheme) return false;
  // Blanks and control characters anywhere in the address disqualify it.
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

void PromoIcon::Reflect(Reflector& r) {
  r.Field("gameName", gameName);
  r.Field("crossPromoXMLUrlIOS", crossPromoXMLUrlIOS);
  r.Field("crossPromoXMLUrlWeb", crossPromoXMLUrlWeb);
  r.Field("crossPromoXMLUrlAndroid", crossPromoXMLUrlAndroid);
  r.Field("promoImage", promoImage);
  r.Op("goPromoGame", [this] { goPromoGame(); });
}

void PromoIcon::OnStart() {
  mOwnGameMatches = 0;
  // Left true, this flag would keep ProcessGames from ever starting setThumb.
  mThumbInFlight = false;
  StartRoutine("Start", Start());
}

void PromoIcon::SetAlpha(float alpha) { Owner().Require<CanvasGroup>().alpha = alpha; }

Routine PromoIcon::Start() {
  // The icon stays invisible until setThumb has both picture and text, so every early exit on the
  // way leaves it hidden.
  SetAlpha(0);
  std::string url;
  switch (host().RunningPlatform()) {
    case Platform::Android:
      url = crossPromoXMLUrlAndroid;
      break;
    case Platform::IPhone:
      url = crossPromoXMLUrlIOS;
      break;
    case Platform::Other:
      url = crossPromoXMLUrlWeb;
      break;
  }
  FetchResult result = co_await host().Web().Get(url);
  if (!result.ok) {
    Log("ICON ERROR: " + result.error);
    co_return;
  }
  XmlParseResult doc = ParseXml(result.body);
  if (!doc.root) throw std::runtime_error("the promotion feed is not XML: " + doc.error);
  // The count comes first because ProcessGames wraps the rotation at countAds.
  ProcessGamesCount(doc.root->Select("games/count"));
  ProcessGames(doc.root->Select("games/game"));
}

void PromoIcon::ProcessGamesCount(const std::vector<std::shared_ptr<XmlNode>>& nodes) {
  // With several count elements the last one wins; with none, countAds keeps its earlier value.
  for (const auto& node : nodes) countAds = RequireId(*node);
}

void PromoIcon::ProcessGames(const std::vector<std::shared_ptr<XmlNode>>& nodes) {
  // With countAds at 3 the picks run 1, 2, 3, 1; with 0 the pick is always 1.
  if (pickGame < countAds)
    pickGame += 1;
  else
    pickGame = 1;

  const std::string self = host().PackageId();
  for (const auto& node : nodes) {
    if (RequireId(*node) != pickGame) continue;
    promoText = CutToChars(RequireChildText(*node, "promoText"), kMaxPromoTextChars);
    thumbURL = RequireChildText(*node, "thumbURL");
    link = RequireChildText(*node, "Link");
    // The game does not advertise itself. An empty package id is excluded first, because find
    // would report it in every link.
    if (!self.empty() && link.find(self) != std::string::npos) {
      Log("ICON name matched");
      // Every game of the rotation was this one: stop here instead of fetching for ever.
      if (++mOwnGameMatches >= std::clamp(countAds, 1, kMaxOwnGameMatches)) return;
      // The new pass advances pickGame again, which moves the rotation past this game.
      StartRoutine("Start", Start());
      return;
    }
    mOwnGameMatches = 0;
    Log("starting thumb setting : " + thumbURL);
    // The fetch in flight picks up the newest entry when it ends.
    if (!mThumbInFlight) StartRoutine("setThumb", setThumb());
  }
}

Routine PromoIcon::setThumb() {
  mThumbInFlight = true;
  std::string fetched;
  std::shared_ptr<FetchOperation> operation;
  FetchResult result;
  // A later entry of the same id may have changed the address meanwhile: the last one wins.
  do {
    fetched = thumbURL;
    operation.reset();
    result = co_await host().Web().Get(fetched, &operation);
  } while (fetched != thumbURL);
  mThumbInFlight = false;
  // A failed or incomplete download ends here with the icon still hidden.
  if (!operation || operation->Progress() != 1.0f || !result.ok) co_return;
  auto texture = host().Web().DecodeImage(result.body);
  if (!texture) co_return;
  // Picture and text are set together after decoding, so the name is not shown beside an older
  // picture.
  promoImage->texture = texture;
  gameName->text = promoText;
  SetAlpha(1);
}

void PromoIcon::goPromoGame() {
  if (IsWebLink(link))
    host().OpenUrl(link);
  else
    Log("ICON link ignored: " + link);
  // A click gives the search its full number of attempts again, and the next game is fetched even
  // when the link was ignored.
  mOwnGameMatches = 0;
  StartRoutine("Start", Start());
}

}  // namespace sw
