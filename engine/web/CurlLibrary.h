#pragma once
// libcurl, opened when the first fetch starts rather than when the program starts: a run that
// never fetches (a headless scenario) never maps the library and what it depends on.

#include <curl/curl.h>

#include <string>

namespace sw {

// The libcurl functions the web client calls.
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
};

// The library, opened and initialised on the first call (once per process); null when it cannot
// be opened, with the reason in `error`.
const CurlLibrary* OpenCurl(std::string* error);

}  // namespace sw
