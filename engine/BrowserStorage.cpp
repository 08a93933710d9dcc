/*
 * Connects the engine to a folder that emscripten's IDBFS keeps in IndexedDB. Mounting stores the
 * two callbacks in globals and starts the JavaScript side, which fills the folder and then wraps
 * FS.rename so that renames into it start a write-back. Outcomes return through the exported C
 * functions, and two flags kept on Module tell whether a write-back is running or waiting.
 */
#include "engine/BrowserStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

std::function<void(const std::string&)> gReady;
std::function<void(const std::string&)> gReport;

}  // namespace

extern "C" {

// The callback is moved out and cleared before it runs, so a second call finds nothing to do.
EMSCRIPTEN_KEEPALIVE void sw_storage_loaded(const char* error) {
  if (!gReady) return;
  auto ready = std::move(gReady);
  gReady = nullptr;
  ready(error ? error : "");
}

EMSCRIPTEN_KEEPALIVE void sw_storage_failed(const char* error) {
  if (gReport)
    gReport(std::string("the settings store was not written to the browser's storage: ") +
            (error ? error : "unknown error"));
}

}  // extern "C"

namespace {

EM_JS(void, sw_storage_mount, (const char* dir), {
  var root = PATH.normalize(UTF8ToString(dir));
  var tell = function(fn, text) {
    // Empty text travels as a null pointer. Other text lives in a buffer freed right after the
    // call, so the receiver must copy it.
    if (!text) return fn(0);
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    fn(ptr);
    _free(ptr);
  };
  var state = {busy : false, again : false};
  Module["swStorage"] = state;
  var writeBack = function() {
    // Renames during a write-back share one follow-up: three of them cause one more run, not
    // three.
    if (state.busy) {
      state.again = true;
      return;
    }
    state.busy = true;
    FS.syncfs(
        false, function(err) {
          state.busy = false;
          if (err) tell(_sw_storage_failed, String(err.message || err));
          if (state.again) {
            state.again = false;
            writeBack();
          }
        });
  };
  try {
    FS.mkdirTree(root);
    FS.mount(IDBFS, {}, root);
  } catch (e) {
    tell(_sw_storage_loaded,
         "the folder " + root + " cannot be mounted: " + String(e.message || e));
    return;
  }
  FS.syncfs(
      true, function(err) {
        if (err) {
          tell(_sw_storage_loaded, "the browser's storage cannot be read (" +
                                       String(err.message || err) +
                                       "); progress lasts until the page is closed");
          return;
        }
        // Wrapped only after a successful load, so a folder that could not be read is never
        // written back over the stored one.
        var rename = FS.rename;
        FS.rename = function(oldPath, newPath) {
          rename(oldPath, newPath);
          var full = PATH_FS.resolve(newPath);
          // The added slash keeps siblings out: for a root "/data", "/data/a" matches and
          // "/database/a" does not.
          if (full == root || full.indexOf(root + "/") == 0) writeBack();
        };
        tell(_sw_storage_loaded, "");
      });
});

EM_JS(int, sw_storage_busy, (), {
  var state = Module["swStorage"];
  return state && (state.busy || state.again) ? 1 : 0;
});

}  // namespace

namespace sw {

void MountBrowserStorage(const std::string& dir, std::function<void(const std::string&)> ready,
                         std::function<void(const std::string&)> report) {
  gReady = std::move(ready);
  gReport = std::move(report);
  sw_storage_mount(dir.c_str());
}

bool BrowserStorageBusy() { return sw_storage_busy() != 0; }

}  // namespace sw
