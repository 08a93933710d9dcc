/*
 * Opens libcurl at run time and fills a table of function pointers, so the program has no
 * link-time need for it. OpenCurl runs Load once and keeps the outcome in a static: either a
 * complete, initialised table or the text of what failed. Callers get a pointer to that static
 * table, valid until the process exits.
 */
#include "engine/web/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace sw {
namespace {

struct Loaded {
  CurlLibrary api;
  std::string error;
  bool ok = false;
};

// The function type F comes from the table's field, so each pointer gets the signature declared in
// the curl header.
template <class F>
bool Resolve(void* handle, const char* name, F* out, std::string* error) {
  *out = reinterpret_cast<F>(dlsym(handle, name));
  if (!*out) *error = std::string("libcurl has no ") + name;
  return *out != nullptr;
}

Loaded Load() {
  Loaded loaded;
  void* handle = nullptr;
  // The versioned name comes first because the plain one is usually installed only with the
  // development files.
  for (const char* name : {"libcurl.so.4", "libcurl.so"})
    if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  if (!handle) {
    const char* why = dlerror();
    loaded.error = std::string("libcurl could not be opened: ") + (why ? why : "not found");
    return loaded;
  }
  CurlLibrary& c = loaded.api;
  std::string& e = loaded.error;
  // The chain stops at the first missing symbol, so the error names that one, and global_init is
  // called only with a full table.
  loaded.ok = Resolve(handle, "curl_global_init", &c.global_init, &e) &&
              Resolve(handle, "curl_multi_init", &c.multi_init, &e) &&
              Resolve(handle, "curl_multi_cleanup", &c.multi_cleanup, &e) &&
              Resolve(handle, "curl_multi_add_handle", &c.multi_add_handle, &e) &&
              Resolve(handle, "curl_multi_remove_handle", &c.multi_remove_handle, &e) &&
              Resolve(handle, "curl_multi_perform", &c.multi_perform, &e) &&
              Resolve(handle, "curl_multi_info_read", &c.multi_info_read, &e) &&
              Resolve(handle, "curl_easy_init", &c.easy_init, &e) &&
              Resolve(handle, "curl_easy_cleanup", &c.easy_cleanup, &e) &&
              Resolve(handle, "curl_easy_setopt", &c.easy_setopt, &e) &&
              Resolve(handle, "curl_easy_getinfo", &c.easy_getinfo, &e) &&
              Resolve(handle, "curl_easy_strerror", &c.easy_strerror, &e);
  if (loaded.ok && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.ok = false;
    loaded.error = "libcurl could not be initialised";
  }
  // The library stays open for the rest of the process: transfers and callbacks live in it.
  return loaded;
}

}  // namespace

const CurlLibrary* OpenCurl(std::string* error) {
  static std::once_flag once;
  static Loaded loaded;
  // A failure is remembered too: later calls do not try again but report the same reason.
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace sw
