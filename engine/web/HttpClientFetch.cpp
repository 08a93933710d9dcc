// The web client in the browser: emscripten_fetch over XMLHttpRequest. The browser's callbacks
// arrive between frames; Pump() hands the finished fetches to their routines at the same point of
// the frame as on the desktop.
//
// Addresses are resolved against the page, so a relative path fetches from the page's own origin;
// only http and https are fetched, and credentials (cookies) go to the page's origin only. The
// limits are those of the desktop: a total timeout (the browser has no separate connect timeout)
// and a body size limit checked while the body arrives.
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/web/FetchRecord.h"
#include "engine/web/HttpClient.h"

namespace {

// The absolute http(s) form of `url` resolved against the page, or empty when it is not one.
EM_JS(char*, sw_fetch_resolve_url, (const char* url), {
  var base = typeof location != "undefined" ? location.href : undefined;
  try {
    var resolved = new URL(UTF8ToString(url), base);
    if (resolved.protocol != "http:" && resolved.protocol != "https:") return 0;
    var text = resolved.href;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, sw_fetch_available, (), { return typeof XMLHttpRequest != "undefined" ? 1 : 0; });

// emscripten_fetch_close() only forgets the request; stop the browser's transfer as well, so that
// no later event writes into a closed fetch.
EM_JS(void, sw_fetch_abort, (unsigned id), {
  var xhr = typeof Fetch != "undefined" ? Fetch.xhrs[id - 1] : undefined;
  if (xhr) xhr.abort();
});

}  // namespace

namespace sw {
namespace {

struct Transfer {
  FetchRecord record;
  emscripten_fetch_t* fetch = nullptr;  // null once the browser is done with it
  std::size_t limit = 0;
  bool finished = false;  // the result is ready for Pump()
  FetchResult result;
};

void Finish(Transfer& transfer, emscripten_fetch_t* fetch) {
  sw_fetch_abort(fetch->id);
  emscripten_fetch_close(fetch);
  transfer.fetch = nullptr;
  transfer.finished = true;
}

void OnSuccess(emscripten_fetch_t* fetch) {
  auto& transfer = *static_cast<Transfer*>(fetch->userData);
  FetchResult& result = transfer.result;
  result.status = fetch->status;
  if (fetch->numBytes > transfer.limit) {
    result.error = "the response is larger than " + std::to_string(transfer.limit) + " bytes";
  } else {
    result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    result.ok = true;
  }
  Finish(transfer, fetch);
}

void OnError(emscripten_fetch_t* fetch) {
  auto& transfer = *static_cast<Transfer*>(fetch->userData);
  if (transfer.finished) return;  // closed by the size check below
  FetchResult& result = transfer.result;
  result.status = fetch->status;
  if (fetch->status == 0) {
    // The browser tells scripts no more than this, by design.
    result.error =
        std::string("the request failed, timed out or was refused by the browser: ") + fetch->url;
  } else {
    result.error = "HTTP " + std::to_string(fetch->status);
  }
  Finish(transfer, fetch);
}

void OnProgress(emscripten_fetch_t* fetch) {
  auto& transfer = *static_cast<Transfer*>(fetch->userData);
  const auto received = fetch->dataOffset + fetch->numBytes;
  if (fetch->totalBytes > transfer.limit || received > transfer.limit) {
    transfer.result.status = fetch->status;
    transfer.result.error =
        "the response is larger than " + std::to_string(transfer.limit) + " bytes";
    transfer.finished = true;  // before the close, which reports an error for fetches in flight
    sw_fetch_abort(fetch->id);
    emscripten_fetch_close(fetch);
    transfer.fetch = nullptr;
    return;
  }
  if (fetch->totalBytes > 0)
    transfer.record.SetProgress(static_cast<float>(received) /
                                static_cast<float>(fetch->totalBytes));
}

}  // namespace

struct HttpClient::Impl {
  std::map<Transfer*, std::unique_ptr<Transfer>> transfers;
};

HttpClient::HttpClient() : mImpl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
  for (auto& [key, transfer] : mImpl->transfers) {
    if (transfer->fetch) {
      transfer->finished = true;
      sw_fetch_abort(transfer->fetch->id);
      emscripten_fetch_close(transfer->fetch);
    }
    transfer->record.Fail("the fetch was cancelled");
  }
  mImpl->transfers.clear();
}

std::size_t HttpClient::InFlight() const {
  // Finished fetches wait for the next Pump() but are no longer in flight.
  return static_cast<std::size_t>(
      std::count_if(mImpl->transfers.begin(), mImpl->transfers.end(),
                    [](const auto& entry) { return !entry.second->finished; }));
}

Async<FetchResult> HttpClient::Get(const std::string& url,
                                   std::shared_ptr<FetchOperation>* operation) {
  FetchRecord record;
  if (operation) *operation = record.Operation();
  if (const char* refusal = RefusedAtOnce(url)) return record.Fail(refusal);

  auto transfer = std::make_unique<Transfer>();
  transfer->record = record;
  transfer->limit = mLimits.maxBodyBytes;
  Transfer* key = transfer.get();
  // Failures of the transport arrive at the next Pump(), as they do on the desktop.
  auto refuse = [&](const std::string& error) {
    transfer->result.error = error;
    transfer->finished = true;
    mImpl->transfers.emplace(key, std::move(transfer));
    return record.Result();
  };
  if (!sw_fetch_available()) return refuse("the web client cannot fetch outside a browser");
  char* resolved = sw_fetch_resolve_url(url.c_str());
  if (!resolved) return refuse("not an http or https address: " + url);
  const std::string address = resolved;
  std::free(resolved);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned>(std::max(0L, mLimits.totalTimeoutMs));
  attr.withCredentials = false;
  attr.userData = transfer.get();
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.onprogress = OnProgress;
  transfer->fetch = emscripten_fetch(&attr, address.c_str());
  if (!transfer->fetch) return refuse("the web client could not start a fetch");
  mImpl->transfers.emplace(key, std::move(transfer));
  return record.Result();
}

void HttpClient::Pump() {
  for (auto it = mImpl->transfers.begin(); it != mImpl->transfers.end();) {
    Transfer& transfer = *it->second;
    if (!transfer.finished) {
      ++it;
      continue;
    }
    transfer.record.Finish(std::move(transfer.result));
    it = mImpl->transfers.erase(it);
  }
}

}  // namespace sw
