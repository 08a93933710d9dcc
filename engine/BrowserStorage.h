#pragma once
// Keeps a folder of the browser build's file system in the page's IndexedDB, so that the
// settings store survives a reload. The folder is loaded from IndexedDB once, before the engine
// starts; afterwards every rename into it (each save of the settings store ends with one, and
// so does moving a damaged store aside) is written back, one write-back at a time.
//
// Browser builds only (emscripten's IDBFS).

#include <functional>
#include <string>

namespace sw {

// Mounts `dir` on IndexedDB and loads what the page stored there. `ready` runs once, later,
// from the browser's event loop; its text is empty when the folder was loaded, else it says why
// the folder lives in memory only (for example, storage blocked by the browser's privacy mode).
// `report` receives a message for each write-back that failed.
void MountBrowserStorage(const std::string& dir, std::function<void(const std::string&)> ready,
                         std::function<void(const std::string&)> report);

// True while a write-back is running or waiting.
bool BrowserStorageBusy();

}  // namespace sw
