// The game in the page: the desktop window's own session (SDL2 on WebGL 2, the UI layer, the
// world renderer and the mixer on Web Audio), with its frames called by the browser. The
// content is preloaded at /content, the fonts at their Debian paths, where the UI looks for
// them, and the settings store lives in /data, kept in the page's IndexedDB.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/window/PlayWindow.h"
#include "app/window/TestClock.h"
#include "engine/BrowserStorage.h"

namespace {

// A test harness's clock in the page, opened by "?testclock" in the page's address: the harness
// sets Module.swTestClock.allowed (frames the game may run in all) and reads frame, downs, ups
// and moves back, as `sitework play --test-clock` does through a folder.
class PageClock : public sw::window::TestClockLink {
 public:
  PageClock() {
    EM_ASM({
      var clock = {};
      clock.allowed = 0;
      clock.frame = 0;
      clock.downs = 0;
      clock.ups = 0;
      clock.moves = 0;
      Module["swTestClock"] = clock;
    });
  }
  long AllowedFrames() override {
    return EM_ASM_INT({ return Math.max(0, Module["swTestClock"].allowed | 0); });
  }
  void Report(const sw::window::TestClockStatus& status) override {
    EM_ASM(
        {
          var clock = Module["swTestClock"];
          clock.frame = $0;
          clock.downs = $1;
          clock.ups = $2;
          clock.moves = $3;
        },
        status.frame, status.downs, status.ups, status.moves);
  }
};

bool PageAsksForTestClock() {
  return EM_ASM_INT({ return new URLSearchParams(location.search).has("testclock") ? 1 : 0; }) != 0;
}

std::unique_ptr<sw::PlaySession> gSession;
bool gShown = false;
bool gTimeStopped = false;
bool gPaused = false;

// The page stops the game while it is hidden or its portrait cover shows (index.html sets
// Module.swHostPaused), as a phone's engine stops an app in the background. The frames the
// browser calls meanwhile are counted in Module.swPausedFrames.
bool HostPaused() {
  return EM_ASM_INT({
           if (!Module["swHostPaused"]) return 0;
           Module["swPausedFrames"] = (Module["swPausedFrames"] | 0) + 1;
           return 1;
         }) != 0;
}

// Left, top, right and bottom insets of the page's safe area, 0 where the page has none.
const double* SafeAreaFromPage() {
  static double insets[4];
  for (int i = 0; i < 4; ++i)
    insets[i] = EM_ASM_DOUBLE(
        {
          var safe = Module["swSafeArea"];
          var v = safe ? Number(safe[[ "left", "top", "right", "bottom" ][$0]]) : 0;
          return isFinite(v) && v > 0 ? v : 0;
        },
        i);
  return insets;
}

// The game quit (0) or could not start: the page says so over the canvas.
void ReportEnded(int code) {
  EM_ASM(
      {
        if (Module["onGameEnded"]) Module["onGameEnded"]($0);
      },
      code);
}

void Frame() {
  if (HostPaused()) {
    gPaused = true;
    return;
  }
  if (gPaused) {
    gPaused = false;
    gSession->Resume();  // the game goes on where it stopped
  }
  // The page's safe area (index.html measures env(safe-area-inset-*) into Module.swSafeArea,
  // in CSS pixels, the window's units) reaches the layout before the frame's input.
  const double* safe = SafeAreaFromPage();
  gSession->SetSafeArea(static_cast<float>(safe[0]), static_cast<float>(safe[1]),
                        static_cast<float>(safe[2]), static_cast<float>(safe[3]));
  if (gSession->Step()) {
    // While the game's time stands still (its pause panel) the page offers the session's
    // recording for download.
    if (gSession->TimeStopped() != gTimeStopped) {
      gTimeStopped = !gTimeStopped;
      EM_ASM(
          {
            if (Module["onTimeStopped"]) Module["onTimeStopped"]($0 != 0);
          },
          gTimeStopped);
    }
    EM_ASM({ Module["swWorldScale"] = $0; }, gSession->WorldScale());
    if (!gShown) {
      gShown = true;
      // The first picture is on the canvas: the page takes its loading cover away.
      EM_ASM({
        if (Module["onGameStarted"]) Module["onGameStarted"]();
      });
    }
    return;
  }
  emscripten_cancel_main_loop();
  const int code = gSession->Finish();
  gSession.reset();
  ReportEnded(code);
}

void Start(const std::string& storageProblem) {
  if (!storageProblem.empty()) std::fprintf(stderr, "%s\n", storageProblem.c_str());
  sw::PlayOptions options;
  options.contentDir = "/content";
  options.dataDir = "/data";
  // The canvas starts at the page's size and follows it (SDL's resizable window in the page).
  options.width = EM_ASM_INT({ return Math.max(320, window.innerWidth | 0); });
  options.height = EM_ASM_INT({ return Math.max(240, window.innerHeight | 0); });
  // A phone's screen has many pixels and a small GPU: the 3D view's share of them adapts to
  // hold the frame rate, the UI keeps them all.
  options.adaptiveResolution = true;
  // The sun's depth map is drawn every frame whatever the screen's size: a quarter of the
  // desktop's texels keeps the shadows and halves the frame's cost on a phone.
  options.shadowMapSize = 1024;
  if (PageAsksForTestClock()) options.testClock = std::make_shared<PageClock>();
  // Every session is recorded, so a player's "it went wrong here" can be replayed headless.
  options.record = "/tmp/session.scn";
  int code = 0;
  gSession = sw::PlaySession::Start(options, &code);
  if (!gSession) {
    ReportEnded(code);
    return;
  }
  emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace

// The page's download link: the session so far as a scenario file for `sitework run`.
extern "C" EMSCRIPTEN_KEEPALIVE void sw_download_recording() {
  if (!gSession) return;
  const std::string text = gSession->Recording();
  EM_ASM(
      {
        var blob = new Blob([UTF8ToString($0)], {
          type:
            "text/plain"
        });
        var link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = "sitework-session.scn";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(
            function() { URL.revokeObjectURL(link.href); }, 1000);
      },
      text.c_str());
}

int main() {
  sw::MountBrowserStorage("/data", Start,
                          [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
  return 0;  // the runtime stays alive: the store loads and the frames run from the event loop
}
