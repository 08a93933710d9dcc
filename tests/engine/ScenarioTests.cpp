// Scenario files: words and numbers, every core command against a small content folder, the
// output format and the exit codes.
#include "app/Check.h"
#include "app/Demo.h"
#include "app/Scenario.h"
#include "app/TemporaryFolder.h"
#include "host/Host.h"
#include "host/Registry.h"
#include "host/Script.h"
#include "host/Services.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>
#include <regex>
#include <sstream>

namespace sw::test {
namespace {

// Logs what the scenarios need to observe.
class ScenarioProbe : public Script {
 public:
  // Counts OnFrame calls on this probe from its creation on. LogFrames prints it, which is how a
  // script learns how many frames `run` and `frames` really played.
  int frames = 0;
  void OnStart() override { Log("started"); }
  void OnFrame() override { ++frames; }
  void Reflect(Reflector& r) override {
    r.OpText("Say", [](const std::string& text) { Log(text); });
    // The value goes through FormatNumber, so a half axis logs as "axis 0.5" and a full one as
    // "axis 1", the texts the scripts expect.
    r.Op("LogAxis", [] { Log("axis " + FormatNumber(host().Input().GetAxis("Vertical"))); });
    // Asks for a scene from inside the game, a different route from the `load` command: the call
    // itself succeeds, and a scene that cannot load is reported by the command that plays the next
    // frame.
    r.OpText("Go", [](const std::string& scene) { host().LoadScene(scene); });
    r.Op("LogFrames", [this] { Log("frames " + std::to_string(frames)); });
  }
};

TEST(Engine_ScenarioWords, LinesSplitIntoWords) {
  struct Row {
    const char* name;
    const char* line;
    bool ok;
    std::vector<std::string> words;
  } rows[] = {
      {"plain words", "  click   /Canvas/Go ", true, {"click", "/Canvas/Go"}},
      {"quoted text keeps blanks and #",
       R"(expect log "Level #3 done")",
       true,
       {"expect", "log", "Level #3 done"}},
      {"escaped quote and backslash",
       R"(expect text /T "say \"hi\" \\")",
       true,
       {"expect", "text", "/T", R"(say "hi" \)"}},
      {"empty quoted word", R"(expect text /T "")", true, {"expect", "text", "/T", ""}},
      {"comment after a command", "frames 3 # settle", true, {"frames", "3"}},
      {"comment line", "# a comment", true, {}},
      {"open quote", R"(expect log "abc)", false, {}},
      {"text right after a closing quote", R"(expect log "abc"def)", false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> words;
    // The return value alone marks a malformed line. A comment line is well formed and yields no
    // words, so an empty list does not mean failure.
    EXPECT_EQ(SplitScenarioLine(row.line, &words), row.ok);
    // A refused line promises nothing about what is left in the list, so the words are compared
    // for accepted lines only.
    if (row.ok) {
      EXPECT_EQ(words, row.words);
    }
  }
}

// The number has to fill the whole word: "1x" and "1.5.2" begin with a valid number and are still
// refused. So are the leading blank, "nan" and "inf", which strtod would accept, since none of
// them is a usable position, time or axis value.
TEST(Engine_ScenarioWords, NumbersMustBeWholeWords) {
  struct Row {
    const char* word;
    bool ok;
    double value;
  } rows[] = {
      {"3", true, 3},    {"-2.5", true, -2.5}, {"+0.25", true, 0.25}, {"1e3", true, 1000},
      {"", false, 0},    {"two", false, 0},    {"1x", false, 0},      {"1.5.2", false, 0},
      {"nan", false, 0}, {"inf", false, 0},    {"+", false, 0},       {" 1", false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.word);
    double value = 0;
    EXPECT_EQ(ParseNumber(row.word, &value), row.ok);
    if (row.ok) {
      EXPECT_DOUBLE_EQ(value, row.value);
    }
  }
}

// Each test gets a new instance, and with it its own content folder with two scenes. Run() writes
// a script beside that folder, plays it and returns the exit code. Tests that need other content
// overwrite files with Write() before they run anything.
class Engine_Scenario : public ::testing::Test {
 protected:
  Engine_Scenario() {
    // The scenes name this component by its type string, so it has to be registered before a
    // script loads one. The registry is global, so this repeats the same registration for each
    // test.
    ComponentRegistry::Global().Add<ScenarioProbe>("ScenarioProbe");
    // The order counts: `boot` starts the first scene listed, and the tests rely on that being
    // Start.
    Write("content/build.json", R"(["scenes/start.json", "scenes/second.json"])");
    // Marker exists in this scene only, so finding /Marker active after `load Second` shows that
    // the objects were replaced and not just the scene name.
    Write("content/scenes/second.json",
          R"({ "name": "Second", "objects": [ { "name": "Marker" } ] })");
    // Arm stands at (1, 0, 0) and is turned 90 degrees about y, which carries Hand's local (0, 0,
    // 2) to (2, 0, 0) and so to (3, 0, 0) in the world. Each button logs a word of its own, so a
    // click that reaches Locked or Hidden shows in the log. The HiddenStick is there to prove that
    // an inactive stick leaves the axes alone.
    Write("content/scenes/start.json", R"({ "name": "Start", "objects": [
      { "name": "Logger", "components": [ { "type": "ScenarioProbe" } ] },
      { "name": "Cart", "components": [ { "type": "VehicleController" } ] },
      { "name": "Arm", "position": [1, 0, 0], "rotation": [0, 90, 0],
        "children": [ { "name": "Hand", "position": [0, 0, 2] } ] },
      { "name": "Canvas", "children": [
        { "name": "Title", "components": [ { "type": "Text", "text": "Hello" } ] },
        { "name": "Bar", "components": [ { "type": "Image", "fillAmount": 0.25 } ] },
        { "name": "Lever", "components": [ { "type": "Slider" } ] },
        { "name": "Stick", "components": [ { "type": "Joystick" } ] },
        { "name": "HiddenStick", "active": false, "components": [ { "type": "Joystick" } ] },
        { "name": "Go", "components": [ { "type": "Button", "onClick": [
          { "target": "/Logger", "script": "ScenarioProbe", "method": "Say", "arg": "pressed" } ] } ] },
        { "name": "Locked", "components": [ { "type": "Button", "interactable": false, "onClick": [
          { "target": "/Logger", "script": "ScenarioProbe", "method": "Say", "arg": "locked" } ] } ] },
        { "name": "Hidden", "active": false, "components": [ { "type": "Button", "onClick": [
          { "target": "/Logger", "script": "ScenarioProbe", "method": "Say", "arg": "hidden" } ] } ] },
        { "name": "Hold", "components": [ { "type": "PointerEvents",
          "onDown": [ { "target": "/Logger", "script": "ScenarioProbe", "method": "Say", "arg": "down" } ],
          "onUp": [ { "target": "/Logger", "script": "ScenarioProbe", "method": "Say", "arg": "up" } ] } ] } ] } ] })");
  }

  // The path is relative to the temporary root. Parent folders are made as needed, and an existing
  // file is replaced whole, which lets a test swap one of the fixture's files.
  void Write(const std::string& relative, const std::string& text) {
    const auto path = mRoot.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before anything reads the file.
    std::ofstream(path) << text;
  }

  // Runs `text` as a scenario file; standard output and error land in mOut and mErr.
  int Run(const std::string& text, std::filesystem::path dataDir = {}, bool withContent = true) {
    // The name is the same for each run, so messages begin with "case.scn:" and the script's line
    // number, counted from 1.
    Write("case.scn", text);
    // Both streams are emptied first, so a row in a table sees only its own output. RunDemo and
    // RunCheck are called without this helper and append to what is already there.
    mOut.str("");
    mErr.str("");
    ScenarioOptions options;
    // Without it the option keeps its default, and the script has to name its content folder
    // itself.
    if (withContent) options.contentDir = mRoot.Path() / "content";
    // An empty path means no data folder: the store then starts empty and is gone when the run
    // ends.
    options.dataDir = dataDir;
    options.out = &mOut;
    options.err = &mErr;
    return RunScenario(mRoot.Path() / "case.scn", options);
  }

  TemporaryFolder mRoot;
  std::ostringstream mOut;
  std::ostringstream mErr;
};

// Rotations are compared as orientations, not number by number. For Arm at (0, 90, 0), the angles
// -360 450 0 are the same after whole turns, and 180 270 180 also matches, because half turns
// about x and z together equal a half turn about y: 270 + 180 = 450, which is 90 again.
TEST_F(Engine_Scenario, CommandsDriveTheGameAndExpectationsHold) {
  struct Row {
    const char* name;
    const char* script;
  } rows[] = {
      {"boot, log and UI state",
       "boot\nframes 1\nexpect scene Start\nexpect log \"started\"\n"
       "expect text /Canvas/Title \"Hello\"\nexpect fill /Canvas/Bar 0.25\n"
       "expect active /Canvas/Hidden false\nexpect active /Canvas/Title true\n"},
      {"world transforms through the parent; angles on the circle",
       "boot\nexpect position /Arm/Hand 3 0 0\nexpect rotation /Arm/Hand 0 90 0\n"
       "expect rotation /Arm -360 450 0\nexpect rotation /Arm 180 270 180\n"
       "move /Arm/Hand 0 5 0\nexpect position /Arm/Hand 0 5 0\n"
       "rotate /Arm/Hand 10 270 0\nexpect rotation /Arm/Hand 10 -90 0\n"},
      {"buttons, pointer events and calls",
       "boot\nclick /Canvas/Go\nexpect logcount \"pressed\" 1\ndown /Canvas/Hold\nup /Canvas/Hold\n"
       "expect log \"down\"\nexpect log \"up\"\ncall /Logger ScenarioProbe Say \"a b\"\n"
       "expect log \"a b\"\nexpect nolog \"pressed twice\"\n"},
      {"axes are held until changed",
       "boot\naxis Vertical 0.5\nframes 2\ncall /Logger ScenarioProbe LogAxis\n"
       "expect log \"axis 0.5\"\n"},
      {"a thumb stick holds its axes until let go, full at the rim",
       "boot\nstick /Canvas/Stick 0 2\nframes 1\ncall /Logger ScenarioProbe LogAxis\n"
       "expect log \"axis 1\"\nstick /Canvas/Stick off\nframes 1\n"
       "call /Logger ScenarioProbe LogAxis\nexpect log \"axis 0\"\n"},
      {"frame duration, run and frames",
       "boot\ndt 0.25\nrun 1\ncall /Logger ScenarioProbe LogFrames\nexpect log \"frames 4\"\n"
       "frames 3\ncall /Logger ScenarioProbe LogFrames\nexpect log \"frames 7\"\n"},
      {"the store is written and emptied",
       "store level 3\nexpect store level 3\nclear-store\nstore rateUs 2\nexpect store rateUs 2\n"},
      {"load by name", "boot\nload Second\nexpect scene Second\nexpect active /Marker true\n"},
  };
  // Each row is a run of its own, with a new store and a new probe. In the frame row, one second
  // at 0.25 s a frame gives 4 frames, and `frames 3` brings the same probe to 7.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Exit code 0 needs every expectation in the script to hold, so a failing row prints standard
    // error, where the line at fault is named.
    EXPECT_EQ(Run(row.script), 0) << mErr.str();
  }
}

TEST_F(Engine_Scenario, LogLinesArePrintedWithTheUnscaledTime) {
  // Three frames of 0.5 s put the clock at 1.5 s when the click is made, hence the stamp 1.500 on
  // its log line.
  ASSERT_EQ(Run("boot\ndt 0.5\nframes 3\nclick /Canvas/Go\n"), 0) << mErr.str();
  // Only the form of the stamp matters here: whole seconds, a point and three decimals, at the
  // start of a line.
  EXPECT_TRUE(std::regex_search(mOut.str(), std::regex("(^|\n)[0-9]+\\.[0-9]{3} started\n")))
      << mOut.str();
  EXPECT_NE(mOut.str().find("1.500 pressed\n"), std::string::npos) << mOut.str();
}

TEST_F(Engine_Scenario, PressesARealTapCouldNotMakeDoNothingAndSaySo) {
  // A press without effect is a notice and not a failure, so the run still ends with 0. The nolog
  // lines show that neither button ran its onClick, and "axis 0" shows that the inactive stick did
  // not move the axis.
  EXPECT_EQ(Run("boot\nclick /Canvas/Locked\nclick /Canvas/Hidden\nslider /Canvas/Lever 2\n"
                "expect nolog \"locked\"\nexpect nolog \"hidden\"\n"
                "stick /Canvas/HiddenStick 0 1\nframes 1\ncall /Logger ScenarioProbe LogAxis\n"
                "expect log \"axis 0\"\n"),
            0);
  // The number is the command's line in the script, where the stick comes seventh, after `boot`,
  // three presses and two expectations.
  EXPECT_NE(mErr.str().find("case.scn:7: stick /Canvas/HiddenStick did nothing"), std::string::npos)
      << mErr.str();
  EXPECT_NE(mErr.str().find("case.scn:2: click /Canvas/Locked did nothing"), std::string::npos)
      << mErr.str();
  EXPECT_NE(mErr.str().find("case.scn:3: click /Canvas/Hidden did nothing"), std::string::npos);
}

TEST_F(Engine_Scenario, PrintDescribesTheObjectOnOneLine) {
  // The slider is moved first, so that the printed 0.75 comes from the running scene and not from
  // a default.
  ASSERT_EQ(Run("boot\nslider /Canvas/Lever 0.75\nprint /Canvas/Lever\nprint /Canvas/Title\n"), 0)
      << mErr.str();
  // The newline at the end belongs to the check: nothing may follow the slider's value and range,
  // as Lever has no other component.
  EXPECT_NE(mOut.str().find("/Canvas/Lever: active self true, in hierarchy true, position (0, 0, "
                            "0), rotation (0, 0, 0), Slider 0.75 in [0, 1]\n"),
            std::string::npos)
      << mOut.str();
  EXPECT_NE(mOut.str().find("Text \"Hello\""), std::string::npos);
}

TEST_F(Engine_Scenario, FailuresAndErrorsGiveTheirExitCodes) {
  struct Row {
    const char* name;
    const char* script;
    int code;
    const char* err;  // a part of standard error
  } rows[] = {
      {"failed expectation goes on to the end",
       "boot\nexpect text /Canvas/Title \"Bye\"\nexpect store level 1\nexpect fill /Canvas/Bar "
       "0.5\n",
       1, "case.scn:2: expected \"Bye\", actual \"Hello\""},
      {"unknown command", "boot\njump /Arm\n", 2, "case.scn:2: unknown command \"jump\""},
      {"unknown expectation", "expect colour /Arm red\n", 2, "unknown expectation \"colour\""},
      {"bad number", "frames two\n", 2, "bad whole number \"two\""},
      {"missing argument", "boot\nmove /Arm 1 2\n", 2, "usage: move PATH X Y Z"},
      {"unknown path", "boot\nclick /Nope\n", 2, "no object at /Nope"},
      {"object without the part", "boot\nclick /Arm\n", 2, "no Button on /Arm"},
      {"open quote", "expect log \"abc\n", 2, "not closed"},
      {"unknown scene", "load Nowhere\n", 2, "no scene named \"Nowhere\""},
      {"the game asks for a scene that cannot load",
       "boot\ncall /Logger ScenarioProbe Go Nowhere\nframes 1\nexpect scene Start\n", 2,
       "case.scn:3: a scene the game asked for could not be loaded"},
      {"unknown operation", "boot\ncall /Logger ScenarioProbe Fly\n", 2, "has no operation Fly"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Run(row.script), row.code);
    // Only a part of the message is compared, so the wording around it may change without breaking
    // the row.
    EXPECT_NE(mErr.str().find(row.err), std::string::npos) << mErr.str();
  }
}

// Pins the whole form of a failure: file and line, the expected and the actual value, then the
// command in brackets. The fourth number of `expect position` is the tolerance: y differs by 0.1,
// more than the 0.05 allowed. A log count has to match exactly, so one line too many fails just
// like one too few.
TEST_F(Engine_Scenario, EveryCheckFailsWithExitOneAndSaysWhat) {
  // Each script's last line is the one check that fails; everything before it holds.
  struct Row {
    const char* name;
    const char* script;
    const char* err;  // the whole failure line
  } rows[] = {
      {"active", "boot\nexpect active /Canvas/Hidden true\n",
       "case.scn:2: expected true, actual false (expect active /Canvas/Hidden true)"},
      {"text", "boot\nexpect text /Canvas/Title \"Bye\"\n",
       "case.scn:2: expected \"Bye\", actual \"Hello\" (expect text /Canvas/Title \"Bye\")"},
      {"fill", "boot\nexpect fill /Canvas/Bar 0.5\n",
       "case.scn:2: expected 0.5, actual 0.25 (expect fill /Canvas/Bar 0.5)"},
      {"position outside the tolerance", "boot\nexpect position /Arm 1 0.1 0 0.05\n",
       "case.scn:2: expected (1, 0.1, 0), actual (1, 0, 0) (expect position /Arm 1 0.1 0 0.05)"},
      {"rotation", "boot\nexpect rotation /Arm 0 80 0\n",
       "case.scn:2: expected (0, 80, 0), actual (0, 90, 0) (expect rotation /Arm 0 80 0)"},
      {"store value", "store level 3\nexpect store level 4\n",
       "case.scn:2: expected 4, actual 3 (expect store level 4)"},
      {"store key never written", "expect store level 1\n",
       "case.scn:1: expected 1, actual no value stored under level (expect store level 1)"},
      {"scene", "boot\nexpect scene Second\n",
       "case.scn:2: expected Second, actual Start (expect scene Second)"},
      {"log", "boot\nframes 1\nexpect log \"stopped\"\n",
       "case.scn:3: expected the log line \"stopped\", actual not printed (expect log "
       "\"stopped\")"},
      {"nolog", "boot\nframes 1\nexpect nolog \"started\"\n",
       "case.scn:3: expected no log line \"started\", actual printed 1 times (expect nolog "
       "\"started\")"},
      {"logcount too few", "boot\nframes 1\nexpect logcount \"started\" 2\n",
       "case.scn:3: expected 2 times \"started\", actual 1 times (expect logcount \"started\" 2)"},
      {"logcount too many",
       "boot\nframes 1\nclick /Canvas/Go\nclick /Canvas/Go\n"
       "expect logcount \"pressed\" 1\n",
       "case.scn:5: expected 1 times \"pressed\", actual 2 times (expect logcount \"pressed\" 1)"},
      {"opened", "boot\nexpect opened https://example.org/\n",
       "case.scn:2: expected the URL \"https://example.org/\" opened, actual none opened (expect "
       "opened https://example.org/)"},
      {"quit", "boot\nexpect quit true\n",
       "case.scn:2: expected true, actual false (expect quit "
       "true)"},
      {"drive that does not arrive in time", "boot\ndrive /Cart 50 0 0.5\n",
       "case.scn:2: expected /Cart reaches (50, 0) within 0.5 s, actual stopped at (0, 0, 0) "
       "(drive /Cart 50 0 0.5)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Run(row.script), 1) << mErr.str();
    // The added newline makes the message end where the row ends, so extra text after the closing
    // bracket would be noticed.
    EXPECT_NE(mErr.str().find(std::string(row.err) + "\n"), std::string::npos) << mErr.str();
    // The first and the last place of the word are the same only if it occurs once. A second
    // failure, from one of the lines meant to hold, would move them apart.
    EXPECT_EQ(mErr.str().find("expected"), mErr.str().rfind("expected")) << "one failure only";
  }
}

TEST_F(Engine_Scenario, WhileAFetchIsInFlightFramesKeepToRealTime) {
  // A menu whose promotion icon fetches its feed from a server on loopback: a fetch takes real
  // time, which a `run` of one second of frames must leave it.
  LoopbackHttpServer server;
  // Nothing below means anything without the server, so the test stops here if it could not start.
  ASSERT_TRUE(server.Running());
  // The pages have to be in place before the run, because the scene fetches the feed while frames
  // play. Nothing is set for /none.png: the test needs its address in the log, not the picture.
  server.Set("/feed.xml",
             {200, "<games><count id=\"1\"/><game id=\"1\"><promoText>Crane</promoText><thumbURL>" +
                       server.Url("/none.png") +
                       "</thumbURL><Link>https://apps.example.org/crane</Link></game></games>"});
  // Replaces the fixture's list, since `load Menu` finds a scene by name only among those listed
  // here.
  Write("content/build.json", R"(["scenes/start.json", "scenes/second.json", "scenes/menu.json"])");
  // The scene is put together here because the feed address comes from the server started above.
  Write("content/scenes/menu.json", R"({ "name": "Menu", "objects": [
    { "name": "PromoIcon", "components": [ { "type": "CanvasGroup" }, { "type": "Button" },
      { "type": "RawImage" },
      { "type": "PromoIcon", "gameName": "/PromoIcon/gameName", "promoImage": "/PromoIcon",
        "crossPromoXMLUrlWeb": ")" + server.Url("/feed.xml") +
                                        R"(" } ],
      "children": [ { "name": "gameName", "components": [ { "type": "Text" } ] } ] } ] })");
  // The thumbnail address stands only in the feed, so this log line can appear only once the feed
  // has arrived and been parsed. If the frames ran at full speed, their one second of game time
  // could be over before the answer came.
  EXPECT_EQ(Run("load Menu\nrun 1\nexpect log \"starting thumb setting : " +
                server.Url("/none.png") + "\"\n"),
            0)
      << mErr.str();
  // Many frames pass during the fetch, and none of them may start a second one.
  EXPECT_EQ(server.Hits("/feed.xml"), 1);
}

// A script that cannot be read and a listed scene that does not exist both give code 2, like other
// errors in a script, and not code 1, which is kept for failed expectations.
TEST_F(Engine_Scenario, MissingFilesAreScenarioErrors) {
  ScenarioOptions options;
  options.err = &mErr;
  EXPECT_EQ(RunScenario(mRoot.Path() / "nothing.scn", options), 2);
  EXPECT_NE(mErr.str().find("cannot read the scenario file"), std::string::npos);

  // The list itself is valid, and only the scene it names is absent. The message has to name that
  // scene's file for the cause to be found.
  Write("content/build.json", R"(["scenes/gone.json"])");
  EXPECT_EQ(Run("boot\n"), 2);
  EXPECT_NE(mErr.str().find("gone.json"), std::string::npos) << mErr.str();
}

TEST_F(Engine_Scenario, StoreIsFreshUnlessADataFolderIsGiven) {
  // A folder of its own, apart from the fixture's, that outlives the single runs and so can carry
  // the store from one to the next.
  TemporaryFolder data;
  ASSERT_EQ(Run("store level 4\n", data.Path()), 0) << mErr.str();
  EXPECT_EQ(Run("expect store level 4\n", data.Path()), 0) << mErr.str();
  // The value saved above must not leak into this run. A key without a value is a failed
  // expectation, hence 1 and not 2.
  EXPECT_EQ(Run("expect store level 4\n"), 1) << "a run without a data folder starts empty";
  // Without one the store lives in memory: the run sees its saves and needs no temporary
  // folder, not even when there is none to be had.
  Write("not-a-folder", "");
  const char* oldTmp = std::getenv("TMPDIR");
  // The value is copied before setenv, which may invalidate the pointer getenv returned. After
  // that the pointer serves only to tell whether the variable was set.
  const std::string restore = oldTmp ? oldTmp : "";
  // No folder can be made below a regular file, so an attempt to create a temporary folder there
  // would fail and show up in the run.
  setenv("TMPDIR", (mRoot.Path() / "not-a-folder").c_str(), 1);
  EXPECT_EQ(Run("store level 4\nexpect store level 4\n"), 0) << mErr.str();
  // Exit code 0 is not enough: a warning about the temporary folder would mean that the run had
  // tried to use one.
  EXPECT_EQ(mErr.str(), "");
  // The environment belongs to the whole process, so later tests would inherit the change. A
  // variable that was unset before is removed again, since an empty value is not the same thing.
  if (oldTmp)
    setenv("TMPDIR", restore.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

// The "# content:" line is a comment to the word splitter, yet it sets the content folder. The
// relative name is looked up from the scenario file's own folder, where case.scn and content lie
// side by side.
TEST_F(Engine_Scenario, ContentFolderCanBeNamedInTheFile) {
  EXPECT_EQ(
      Run("# a playthrough of the test content\n# content: content\n\nboot\nexpect scene Start\n",
          {}, /*withContent=*/false),
      0)
      << mErr.str();
}

TEST_F(Engine_Scenario, DemoPlaysEveryPlaythroughInNameOrder) {
  // Written in the opposite order to the names, so that playing them in order of creation would be
  // noticed.
  Write("content/scenarios/b_second.scn", "boot\nload Second\nexpect scene Second\n");
  Write("content/scenarios/a_first.scn", "boot\nframes 1\nexpect log \"started\"\n");
  EXPECT_EQ(RunDemo(mRoot.Path() / "content", mOut, mErr), 0) << mErr.str();
  const std::string out = mOut.str();
  // The log line has to fall between the two headings, so each playthrough's output stands under
  // its own name.
  EXPECT_LT(out.find("== a_first.scn"), out.find("started"));
  EXPECT_LT(out.find("started"), out.find("== b_second.scn"));
  EXPECT_NE(out.find("demo: 2 of 2 playthroughs held"), std::string::npos) << out;

  // A failed playthrough turns the whole demo's result into 1 and is listed by name. The output of
  // the first demo is still in mOut, but this name can come only from the second.
  Write("content/scenarios/c_broken.scn", "boot\nexpect scene Elsewhere\n");
  EXPECT_EQ(RunDemo(mRoot.Path() / "content", mOut, mErr), 1);
  EXPECT_NE(mOut.str().find("failed: c_broken.scn"), std::string::npos) << mOut.str();
}

// The fixture's own content has to pass without a problem first, so that what is counted later
// comes from the two files written below.
TEST_F(Engine_Scenario, CheckReportsEveryLoadErrorAndBadPlaythroughLine) {
  EXPECT_EQ(RunCheck(mRoot.Path() / "content", mOut, mErr), 0) << mErr.str();
  EXPECT_NE(mOut.str().find("0 problems"), std::string::npos) << mOut.str();

  // Two mistakes on one object: a layer outside 0 to 31 and a misspelled field. Both have to be
  // reported, so loading cannot stop at the first.
  Write("content/scenes/second.json", R"({ "name": "Second", "objects": [
    { "name": "Marker", "layer": 99, "components": [ { "type": "Text", "txt": "x" } ] } ] })");
  Write("content/scenarios/play.scn", "boot\nload Third\nfly /Marker\n");
  // RunCheck appends to the stream, so the first count is removed before the second is looked for.
  mOut.str("");
  EXPECT_EQ(RunCheck(mRoot.Path() / "content", mOut, mErr), 1);
  const std::string err = mErr.str();
  EXPECT_NE(err.find("/Marker: layer: a layer is 0 to 31, got 99"), std::string::npos) << err;
  EXPECT_NE(err.find("/Marker: Text.txt: unknown field"), std::string::npos) << err;
  EXPECT_NE(err.find("play.scn:2: no loaded scene named \"Third\""), std::string::npos) << err;
  EXPECT_NE(err.find("play.scn:3: unknown command \"fly\""), std::string::npos) << err;
  // Two problems in the scene and two in the playthrough make four. The total also catches an
  // extra report that the searches above would not see.
  EXPECT_NE(mOut.str().find("4 problems"), std::string::npos) << mOut.str();
}

}  // namespace
}  // namespace sw::test
