/*
 * Runs web fetches on libcurl's multi interface without blocking the caller. Get sets up an easy
 * handle with its Transfer and parks both in the map; Pump lets libcurl move the data, which calls
 * WriteBody and OnProgress, then turns each finished handle into a FetchResult. A fetch advances
 * only while Pump is called. The FetchRecord shared with the caller carries the outcome, also when
 * the client is destroyed first.
 */
#include "engine/web/HttpClient.h"

#include "engine/web/CurlLibrary.h"
#include "engine/web/FetchRecord.h"

#include <algorithm>
#include <map>

namespace sw {
namespace {

// libcurl holds raw pointers to this object and its error buffer, so it must stay at one address
// and outlive its easy handle.
struct Transfer {
  FetchRecord record;
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
  curl_off_t expected = 0;
  char errorText[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // A body of exactly the limit passes: with a limit of 100 and 90 bytes held, 10 more fit and 11
  // abort.
  if (transfer->body.size() + bytes > transfer->limit) {
    transfer->tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  transfer->expected = total;
  // The total is 0 while the length is unknown, and progress then stays put. 512 of 2048 bytes
  // gives 0.25.
  if (total > 0) transfer->record.SetProgress(static_cast<float>(now) / static_cast<float>(total));
  return 0;
}

}  // namespace

struct HttpClient::Impl {
  // Opened with the first fetch.
  const CurlLibrary* curl = nullptr;
  CURLM* multi = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers;

  // Loads libcurl and makes the multi handle on first use; false, with the reason, when it
  // cannot.
  bool Start(std::string* error) {
    if (multi) return true;
    // The library pointer is kept even if multi_init fails, so the next fetch retries only the
    // multi handle.
    if (!curl) curl = OpenCurl(error);
    if (curl) multi = curl->multi_init();
    if (curl && !multi) *error = "the web client could not start a fetch";
    return multi != nullptr;
  }
};

HttpClient::HttpClient() : mImpl(std::make_unique<Impl>()) {}

// Each easy handle leaves the multi handle before its own cleanup, and the multi handle goes last,
// as libcurl requires. Waiting routines get a failed result rather than none. If no fetch ever
// started, curl is null but nothing here uses it.
HttpClient::~HttpClient() {
  const CurlLibrary* curl = mImpl->curl;
  for (auto& [easy, transfer] : mImpl->transfers) {
    curl->multi_remove_handle(mImpl->multi, easy);
    curl->easy_cleanup(easy);
    transfer->record.Fail("the fetch was cancelled");
  }
  mImpl->transfers.clear();
  if (mImpl->multi) curl->multi_cleanup(mImpl->multi);
}

std::size_t HttpClient::InFlight() const { return mImpl->transfers.size(); }

Async<FetchResult> HttpClient::Get(const std::string& url,
                                   std::shared_ptr<FetchOperation>* operation) {
  FetchRecord record;
  // Handed out before any check, so even a refused fetch gives the caller an operation, already
  // done.
  if (operation) *operation = record.Operation();
  if (const char* refusal = RefusedAtOnce(url)) return record.Fail(refusal);
  std::string why;
  if (!mImpl->Start(&why)) return record.Fail(why);
  const CurlLibrary& curl = *mImpl->curl;
  CURL* easy = curl.easy_init();
  if (!easy) return record.Fail("the web client could not start a fetch");

  auto transfer = std::make_unique<Transfer>();
  transfer->record = record;
  transfer->limit = mLimits.maxBodyBytes;
  const std::string address = ResolveWebAddress(mBase, url);
  curl.easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, mLimits.connectTimeoutMs);
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, mLimits.totalTimeoutMs);
  // Lets libcurl refuse early when the server announces the size; WriteBody catches bodies that
  // come without a length.
  curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mLimits.maxBodyBytes));
  curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl.easy_setopt(easy, CURLOPT_USERAGENT, "sitework");
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl.easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
  curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  if (curl.multi_add_handle(mImpl->multi, easy) != CURLM_OK) {
    curl.easy_cleanup(easy);
    return record.Fail("the web client could not start a fetch");
  }
  // Moving the unique_ptr leaves the Transfer itself in place, so the pointers given to libcurl
  // stay valid.
  mImpl->transfers.emplace(easy, std::move(transfer));
  return record.Result();
}

void HttpClient::Pump() {
  // Also guards the dereference below: a transfer exists only after Start has set curl.
  if (mImpl->transfers.empty()) return;
  const CurlLibrary& curl = *mImpl->curl;
  int running = 0;
  curl.multi_perform(mImpl->multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(mImpl->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // Copied now, since the message is no longer valid once its handle is removed.
    const CURLcode code = message->data.result;
    auto it = mImpl->transfers.find(easy);
    if (it == mImpl->transfers.end()) continue;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    mImpl->transfers.erase(it);

    long status = 0;
    // The status has to be read before easy_cleanup frees the handle.
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl.multi_remove_handle(mImpl->multi, easy);
    curl.easy_cleanup(easy);

    FetchResult result;
    result.status = status;
    result.body = std::move(transfer->body);
    // Tested first because an abort by WriteBody comes back as a plain write error, which would
    // hide the real reason. The partial body is dropped.
    if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "the response is larger than " + std::to_string(transfer->limit) + " bytes";
      result.body.clear();
    } else if (code != CURLE_OK) {
      result.error = transfer->errorText[0] ? transfer->errorText : curl.easy_strerror(code);
    } else if (status < 200 || status > 299) {
      // A 404, say, is not ok but keeps its status and body for the caller.
      result.error = "HTTP " + std::to_string(status);
    } else {
      result.ok = true;
    }
    transfer->record.Finish(std::move(result));
  }
}

}  // namespace sw
