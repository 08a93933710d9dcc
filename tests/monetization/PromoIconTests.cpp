// The promotion icon against a real HTTP server on 127.0.0.1 that each test starts.
#include "app/GameRegistry.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

#include "engine/web/HttpClient.h"
#include "host/Host.h"
#include "host/Ui.h"
#include "monetization/PromoIcon.h"

#include <functional>

namespace sw::test {
namespace {

// The length is passed because the data contains zero bytes; built from the bare literal, the
// string would end at the first one. It must match the bytes above: three rows of 23 and one more
// make 70.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
    "\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\x64\xf8"
    "\xcf\x50\x0f\x00\x03\x86\x01\x80\x5a\x34\x7d\x6b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60"
    "\x82",
    70);

// One <game> entry; `link` defaults to another game's store page.
std::string Game(int id, const std::string& name, const std::string& thumb,
                 const std::string& link = "") {
  // The arguments go in unescaped, so they must already be legal XML text. The default link ends
  // in the name, which lets a test tell from an opened address which game was tapped.
  return "<game id=\"" + std::to_string(id) + "\"><promoText>" + name + "</promoText><thumbURL>" +
         thumb + "</thumbURL><Link>" +
         (link.empty() ? "https://apps.example.org/details?id=org.other." + name : link) +
         "</Link></game>";
}

class Monetization_PromoIcon : public EngineFixture {
 protected:
  // The thumbnail is in place before the test body runs, so feeds can name it straight away. A
  // route holds status, body, content type and a delay in milliseconds.
  Monetization_PromoIcon() { server.Set("/thumb.png", {200, kPng, "image/png", 0}); }
  ~Monetization_PromoIcon() override { server.Stop(); }

  // The count is set apart from the number of entries because the rotation follows the count. The
  // default of 3 suits a feed of three games; tests that list more or fewer pass their own or make
  // do with the first pick.
  void ServeFeed(const std::string& games, int count = 3) {
    server.Set("/feed.xml",
               {200, "<games><count id=\"" + std::to_string(count) + "\"/>" + games + "</games>"});
  }
  std::string Thumb() const { return server.Url("/thumb.png"); }

  // A menu visit: a fresh scene with the icon, whose start-up fetches the feed.
  PromoIcon& Visit(const std::string& feedUrl) {
    EmptyScene();
    SceneObject& icon = Spawn("PromoIcon");
    // Kept inactive until the addresses, label and image are set, since activation leads straight
    // to the fetch.
    icon.SetActive(false);
    icon.Add<CanvasGroup>();
    icon.Add<Button>();
    RawImage& image = icon.Add<RawImage>();
    Text& label = Spawn("gameName", &icon).Add<Text>();
    PromoIcon& promo = icon.Add<PromoIcon>();
    promo.crossPromoXMLUrlWeb = feedUrl;
    // An address with nothing to serve the feed: if the icon took the Android address on this
    // platform, the visit would end in an error instead of a game.
    promo.crossPromoXMLUrlAndroid = "http://127.0.0.1:1/android-only.xml";
    promo.gameName = &label;
    promo.promoImage = &image;
    icon.SetActive(true);
    StepFrames(1);  // the start-up hides the icon and starts the fetch
    return promo;
  }
  // The icon is hidden through its alpha, 0 or 1, and not by deactivating the object, so this is
  // what tells whether it shows.
  static float Alpha(PromoIcon& promo) { return promo.Owner().Get<CanvasGroup>()->alpha; }

  // Runs frames until `done` holds; while a fetch is in flight the frames keep to real time, so
  // the transfers move on. Bounded.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 1500) {
    // The condition is tested once more on return, so one that comes true on the last frame still
    // counts. It may therefore run again after it has held and must stand being repeated.
    for (int i = 0; i < maxFrames && !done(); ++i) StepFrames(1);
    return done();
  }
  // A few more frames, for checks that nothing else happens.
  void Settle(int frames = 60) { StepFrames(frames); }
  // The game a visit shows, or "" when the icon stayed hidden.
  std::string Shown(PromoIcon& promo) {
    // Returns without running a frame if the icon is already visible, so a second call makes sense
    // only after a tap has hidden it. A visit that stays hidden costs the full 400 frames.
    RunUntil([&] { return Alpha(promo) == 1.0f; }, 400);
    return Alpha(promo) == 1.0f ? promo.gameName->text : "";
  }
  int ErrorsLogged() const {
    int n = 0;
    // A match at position 0 means the line starts with the prefix, and the comparison adds 1 or 0.
    for (const auto& line : Logs()) n += line.rfind("ICON ERROR: ", 0) == 0;
    return n;
  }
  // The cast reaches the base address and limits that tests set on the real client.
  HttpClient& Web() { return static_cast<HttpClient&>(host().Web()); }

  LoopbackHttpServer server;
};

// The place in the rotation outlives the scene, which each visit replaces. With a count of 3 the
// fourth visit wraps round to the first game, and the feed is fetched afresh for each one.
TEST_F(Monetization_PromoIcon, VisitsRotateThroughTheGames) {
  ASSERT_TRUE(server.Running());
  ServeFeed(Game(1, "Crane", Thumb()) + Game(2, "Truck", Thumb()) + Game(3, "Digger", Thumb()));
  std::vector<std::string> shown;
  for (int visit = 0; visit < 4; ++visit) shown.push_back(Shown(Visit(server.Url("/feed.xml"))));
  EXPECT_EQ(shown, (std::vector<std::string>{"Crane", "Truck", "Digger", "Crane"}));
  EXPECT_TRUE(Logged("starting thumb setting : " + Thumb()));
  EXPECT_EQ(server.Hits("/feed.xml"), 4);
  // Looked up by path because the loop did not keep the icon that Visit returned. The texture's
  // width shows that the served bytes really were decoded.
  PromoIcon& last = *engine().Find("/PromoIcon")->Get<PromoIcon>();
  ASSERT_NE(last.promoImage->texture, nullptr);
  EXPECT_EQ(last.promoImage->texture->width, 1);
}

TEST_F(Monetization_PromoIcon, RelativeAddressesResolveAgainstTheBase) {
  // As the shipped content names them: the feed and its thumbnails relative to the page, which
  // the desktop stands in for with its base address.
  ASSERT_TRUE(server.Running());
  server.Set("/games/sitework/feed/thumb.png", {200, kPng, "image/png", 0});
  server.Set("/games/sitework/feed/promo.xml",
             {200, "<games><count id=\"1\"/>" + Game(1, "Crane", "feed/thumb.png") + "</games>"});
  // The last part of the base, index.html, is dropped before joining, so feed/promo.xml becomes
  // /games/sitework/feed/promo.xml. The thumbnail is joined to the same base and not to the feed's
  // address, which would give feed/feed/thumb.png.
  Web().SetBase(server.Url("/games/sitework/index.html"));
  EXPECT_EQ(Shown(Visit("feed/promo.xml")), "Crane");
  EXPECT_EQ(server.Hits("/games/sitework/feed/promo.xml"), 1);
  EXPECT_EQ(server.Hits("/games/sitework/feed/thumb.png"), 1);
}

// The second visit picks entry 2, recognises its own link and fetches again, landing on entry 3;
// the fourth repeats this. The fetches add up as 1 + 2 + 1 + 2 = 6.
TEST_F(Monetization_PromoIcon, ThisGamesOwnEntryIsSkipped) {
  ASSERT_TRUE(server.Running());
  ServeFeed(Game(1, "Crane", Thumb()) +
            Game(2, "Self", Thumb(), "https://apps.example.org/details?id=org.sitework.game") +
            Game(3, "Digger", Thumb()));
  std::vector<std::string> shown;
  for (int visit = 0; visit < 4; ++visit) shown.push_back(Shown(Visit(server.Url("/feed.xml"))));
  EXPECT_EQ(shown, (std::vector<std::string>{"Crane", "Digger", "Crane", "Digger"}));
  EXPECT_EQ(LogCount("ICON name matched"), 2);
  EXPECT_EQ(server.Hits("/feed.xml"), 6);  // each pick of the own game costs one more fetch
}

TEST_F(Monetization_PromoIcon, AFeedOfOnlyThisGameStopsRefetching) {
  ASSERT_TRUE(server.Running());
  const std::string self = "https://apps.example.org/details?id=org.sitework.game";
  ServeFeed(Game(1, "A", Thumb(), self) + Game(2, "B", Thumb(), self) +
            Game(3, "C", Thumb(), self));
  PromoIcon& promo = Visit(server.Url("/feed.xml"));
  // Waits for the log as well as the hits, since the server counts a request before the icon has
  // worked through the reply.
  RunUntil([&] { return server.Hits("/feed.xml") >= 3 && LogCount("ICON name matched") >= 3; });
  // Time for a fourth fetch to show up, if the refetching did not stop after three matches.
  Settle(120);
  EXPECT_EQ(server.Hits("/feed.xml"), 3);
  EXPECT_EQ(LogCount("ICON name matched"), 3);
  EXPECT_EQ(Alpha(promo), 0.0f);
}

// However long the rotation a feed claims, one visit refetches only a handful of times.
TEST_F(Monetization_PromoIcon, AFeedOfManyOwnEntriesRefetchesOnlyAHandfulOfTimes) {
  ASSERT_TRUE(server.Running());
  const std::string self = "https://apps.example.org/details?id=org.sitework.game";
  std::string games;
  // There must be at least as many entries as the match limit, or a pick would find no entry and
  // end the chain early. The huge count keeps the rotation from wrapping, so only the limit can
  // stop it.
  for (int id = 1; id <= 20; ++id) games += Game(id, "Self" + std::to_string(id), Thumb(), self);
  ServeFeed(games, 32767);
  PromoIcon& promo = Visit(server.Url("/feed.xml"));
  const int limit = PromoIcon::kMaxOwnGameMatches;
  RunUntil([&] { return LogCount("ICON name matched") >= limit; });
  Settle(120);
  EXPECT_EQ(server.Hits("/feed.xml"), limit);
  EXPECT_EQ(LogCount("ICON name matched"), limit);
  EXPECT_EQ(Alpha(promo), 0.0f);
}

// Many entries with the picked id: each is taken in turn and the last one is shown, through one
// thumbnail fetch at a time instead of one each.
TEST_F(Monetization_PromoIcon, RepeatedIdsShowTheLastEntryWithOneThumbnailFetchInFlight) {
  ASSERT_TRUE(server.Running());
  server.Set("/last.png", {200, kPng, "image/png", 0});
  std::string games;
  for (int i = 0; i < 300; ++i) games += Game(1, "Copy" + std::to_string(i), Thumb());
  games += Game(1, "Last", server.Url("/last.png"));
  ServeFeed(games);
  PromoIcon& promo = Visit(server.Url("/feed.xml"));
  EXPECT_EQ(Shown(promo), "Last");
  Settle(60);
  // Each copy is logged as it is taken, yet the server sees their shared thumbnail at most once:
  // later entries replace the waiting fetch, and the first may be dropped before it gets out.
  EXPECT_EQ(LogCount("starting thumb setting : " + Thumb()), 300);
  EXPECT_LE(server.Hits("/thumb.png"), 1);
  EXPECT_EQ(server.Hits("/last.png"), 1);
}

// The limit counts characters, so with two-byte letters the expected text is twice that many
// bytes. In the short cases "ab" plus one such letter is four bytes but three characters: a cut at
// 3 keeps it whole, a cut at 2 drops both bytes of the letter.
TEST_F(Monetization_PromoIcon, APromotionalTextIsCutToItsLimitOnACharacterBoundary) {
  ASSERT_TRUE(server.Running());
  std::string longText;
  for (int i = 0; i < 3000; ++i) longText += "\xc3\xa9";  // two bytes each
  ServeFeed(Game(1, longText, Thumb()));
  const std::string shown = Shown(Visit(server.Url("/feed.xml")));
  EXPECT_EQ(shown, longText.substr(0, 2 * PromoIcon::kMaxPromoTextChars));
  EXPECT_EQ(CutToChars("ab\xc3\xa9", 3), "ab\xc3\xa9");
  EXPECT_EQ(CutToChars("ab\xc3\xa9", 2), "ab");
  EXPECT_EQ(CutToChars("", 0), "");
}

// The counter moves before the pick. With a count of 2, a counter of 1 advances to 2 and shows
// Truck, while 5 is out of range and goes back to 1. Counts of 0 or below leave entry 1 as the
// pick.
TEST_F(Monetization_PromoIcon, CountRules) {
  ASSERT_TRUE(server.Running());
  const std::string games = Game(1, "Crane", Thumb()) + Game(2, "Truck", Thumb());
  struct Row {
    const char* name;
    int count;
    double pickBefore;
    const char* expected;
  } rows[] = {
      {"a count of 0 makes every pick 1", 0, 0, "Crane"},
      {"a negative count makes every pick 1", -2, 1, "Crane"},
      {"a count below the counter sends it back to 1", 2, 5, "Crane"},
      {"within the count the counter advances", 2, 1, "Truck"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ServeFeed(games, row.count);
    // Sets the static counter directly, so a row does not depend on where the previous one left
    // it.
    PromoIcon::pickGame = row.pickBefore;
    EXPECT_EQ(Shown(Visit(server.Url("/feed.xml"))), row.expected);
  }
}

// Failures take two routes: a failed transfer or error status logs an "ICON ERROR: " line, while a
// feed that arrives but cannot be used adds a content error. Both leave the icon hidden.
TEST_F(Monetization_PromoIcon, BadFeedsLeaveTheIconHidden) {
  ASSERT_TRUE(server.Running());
  struct Row {
    const char* name;
    LoopbackHttpServer::Route route;
    bool fetchError;  // "ICON ERROR: " rather than a processing error
  } rows[] = {
      {"not XML", {200, "<games><game id=\"1\">"}, false},
      {"id missing", {200, "<games><count id=\"3\"/><game><Link>x</Link></game></games>"}, false},
      {"id beyond 16 bits", {200, "<games><count id=\"70000\"/></games>"}, false},
      {"id not a number", {200, "<games><game id=\"one\"/></games>"}, false},
      {"picked entry without a link",
       {200, "<games><game id=\"1\"><promoText>A</promoText><thumbURL>t</thumbURL></game></games>"},
       false},
      {"error status", {404, "gone"}, true},
      {"server error", {500, "<games/>"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rotation counter is static, and the row without a link needs entry 1 to be the pick.
    ResetGameStatics();
    server.Set("/bad.xml", row.route);
    // Errors pile up over the rows, so a row is judged by what it adds to these two counts.
    const size_t errorsBefore = engine().ContentErrors().size();
    const int loggedBefore = ErrorsLogged();
    PromoIcon& promo = Visit(server.Url("/bad.xml"));
    RunUntil([&] {
      return engine().ContentErrors().size() > errorsBefore || ErrorsLogged() > loggedBefore;
    });
    if (row.fetchError) {
      EXPECT_EQ(ErrorsLogged(), loggedBefore + 1);
    } else {
      EXPECT_GT(engine().ContentErrors().size(), errorsBefore);
    }
    Settle(10);
    EXPECT_EQ(Alpha(promo), 0.0f);
    // The entry without a link names "t" as its thumbnail. Its absence from the log shows that the
    // entry was given up before the thumbnail step.
    EXPECT_FALSE(Logged("starting thumb setting : t"));
  }
  EXPECT_TRUE(Logged("ICON ERROR: HTTP 404"));
}

// Entries are handled in order, so the good one has started its thumbnail before the bad id ends
// the processing. The error is recorded and the game still appears.
TEST_F(Monetization_PromoIcon, AThumbFetchStartedBeforeABadEntryStillCompletes) {
  ASSERT_TRUE(server.Running());
  server.Set("/feed.xml", {200, "<games><count id=\"3\"/>" + Game(1, "Crane", Thumb()) +
                                    "<game id=\"x\"/></games>"});
  PromoIcon& promo = Visit(server.Url("/feed.xml"));
  EXPECT_EQ(Shown(promo), "Crane");
  EXPECT_FALSE(engine().ContentErrors().empty());
}

TEST_F(Monetization_PromoIcon, UnreachableSlowOrHugeFeedsLogAnError) {
  ASSERT_TRUE(server.Running());
  // Tight limits keep the test short: the slow reply is held for 3000 ms against a 300 ms limit,
  // and the large body of over 20000 bytes far exceeds 4096.
  HttpClient::Limits limits;
  limits.totalTimeoutMs = 300;
  limits.maxBodyBytes = 4096;
  Web().SetLimits(limits);
  server.Set("/slow.xml", {200, "<games/>", "text/xml", 3000});
  server.Set("/huge.xml", {200, "<games>" + std::string(20000, ' ') + "</games>"});
  struct Row {
    const char* name;
    std::string url;
    std::string errorHas;
  } rows[] = {
      {"connection refused", LoopbackHttpServer::RefusingUrl(), "onnect"},
      {"response too large", server.Url("/huge.xml"), "larger than 4096 bytes"},
      {"server too slow", server.Url("/slow.xml"), "timed out"},
      {"no address", "", "no address"},
      {"not a web address", "file:///etc/passwd", "rotocol"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Only lines logged after this point are searched; an error left by an earlier row would
    // otherwise satisfy this one.
    const int before = static_cast<int>(Logs().size());
    PromoIcon& promo = Visit(row.url);
    std::string error;
    RunUntil([&] {
      auto logs = Logs();
      for (size_t i = before; i < logs.size(); ++i)
        if (logs[i].rfind("ICON ERROR: ", 0) == 0) error = logs[i];
      return !error.empty();
    });
    EXPECT_NE(error.find(row.errorHas), std::string::npos) << error;
    EXPECT_EQ(Alpha(promo), 0.0f);
  }
}

// The status and content type are those of a good picture, so the bytes themselves must cause the
// refusal. The name stays empty too: it is not filled in ahead of a usable picture.
TEST_F(Monetization_PromoIcon, AThumbnailThatIsNotAPictureLeavesTheIconHidden) {
  ASSERT_TRUE(server.Running());
  server.Set("/fake.png", {200, "<html>not a picture</html>", "image/png", 0});
  ServeFeed(Game(1, "Crane", server.Url("/fake.png")));
  PromoIcon& promo = Visit(server.Url("/feed.xml"));
  RunUntil([&] { return server.Hits("/fake.png") > 0; });
  Settle(30);
  EXPECT_EQ(Alpha(promo), 0.0f);
  EXPECT_EQ(promo.gameName->text, "");
}

// A refused link still counts as a tap: the icon hides, logs the link, opens nothing and fetches
// again. That is why Truck appears on the same icon without a new visit.
TEST_F(Monetization_PromoIcon, TapOpensOnlyWebLinksThenShowsTheNextGame) {
  ASSERT_TRUE(server.Running());
  ServeFeed(Game(1, "Crane", Thumb(), "javascript:alert(1)") + Game(2, "Truck", Thumb()));
  PromoIcon& promo = Visit(server.Url("/feed.xml"));
  EXPECT_EQ(Shown(promo), "Crane");
  promo.goPromoGame();
  EXPECT_EQ(Alpha(promo), 0.0f);
  EXPECT_TRUE(Logged("ICON link ignored: javascript:alert(1)"));
  EXPECT_TRUE(engine().OpenedUrls().empty());
  EXPECT_EQ(Shown(promo), "Truck");
  promo.goPromoGame();
  ASSERT_EQ(engine().OpenedUrls().size(), 1u);
  EXPECT_EQ(engine().OpenedUrls()[0], "https://apps.example.org/details?id=org.other.Truck");
}

TEST_F(Monetization_PromoIcon, FeedAddressFollowsThePlatform) {
  // The fixture's platform is neither phone kind: the web address is used.
  ServeFeed(Game(1, "Crane", Thumb()));
  Visit(server.Url("/feed.xml"));
  RunUntil([&] { return server.Hits("/feed.xml") > 0; });
  EXPECT_EQ(server.Hits("/feed.xml"), 1);
}

// Spaces around the number and a single sign are accepted, but not a space after the sign. 32767
// is the last value that fits and 32768 the first refused. On refusal the output value is not
// checked, so callers should not rely on it.
TEST(Monetization_PromoIconParsing, IdsAreSixteenBitWholeNumbers) {
  struct Row {
    const char* text;
    bool ok;
    int value;
  } rows[] = {
      {"3", true, 3},         {" 12 ", true, 12},  {"+7", true, 7},     {"-32768", true, -32768},
      {"32767", true, 32767}, {"32768", false, 0}, {"70000", false, 0}, {"", false, 0},
      {"1.5", false, 0},      {"0x10", false, 0},  {"- 1", false, 0},   {"++1", false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    int value = 0;
    EXPECT_EQ(ParseInt16(row.text, &value), row.ok);
    if (row.ok) {
      EXPECT_EQ(value, row.value);
    }
  }
}

// The scheme is matched without regard to case, and a space is refused even in front of an
// otherwise good address.
TEST(Monetization_PromoIconParsing, OnlyHttpAndHttpsLinksAreOpened) {
  EXPECT_TRUE(IsWebLink("https://apps.example.org/x?id=1"));
  EXPECT_TRUE(IsWebLink("HTTP://example.org/"));
  EXPECT_FALSE(IsWebLink("javascript:alert(1)"));
  EXPECT_FALSE(IsWebLink("file:///etc/passwd"));
  EXPECT_FALSE(IsWebLink("intent://scan"));
  EXPECT_FALSE(IsWebLink(""));
  EXPECT_FALSE(IsWebLink("https://example.org/a b"));
  EXPECT_FALSE(IsWebLink(" https://example.org/"));
}

// Text joins the pieces in document order: "Big ", "crane" and " fun". Paths start below the node
// they are asked on, so the root sees "games" first while a game entry sees its own children. A
// malformed path selects nothing, and an unclosed or empty document has a null root.
TEST(Monetization_Xml, TextIncludesDescendantsAndPathsSelect) {
  XmlParseResult doc = ParseXml(
      "<games><game id=\"1\"><promoText>Big <b>crane</b> fun</promoText></game>"
      "<game id=\"2\"/><other/></games>");
  ASSERT_NE(doc.root, nullptr) << doc.error;
  auto games = doc.root->Select("games/game");
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0]->Attribute("id"), "1");
  EXPECT_FALSE(games[1]->HasAttribute("name"));
  EXPECT_EQ(games[0]->Select("promoText").front()->Text(), "Big crane fun");
  EXPECT_TRUE(doc.root->Select("games/[[").empty());
  EXPECT_EQ(ParseXml("<games>").root, nullptr);
  EXPECT_EQ(ParseXml("").root, nullptr);
}

}  // namespace
}  // namespace sw::test
