#pragma once
// Web fetch over libcurl's multi interface (opened by the first fetch), polled once per frame so
// that no frame blocks. Fetched images are decoded by ImageDecoder.
//
// An address without a scheme ("feed/promo.xml", "/feed/promo.xml") is relative: the browser
// resolves it against the page, the desktop against its base address, by default
// kDefaultBase, where a developer serves the content folder (docs/flow.md). So the content names
// its feed once, relative, for both.
//
// Only http and https are fetched. Each fetch is bounded: a connect timeout, a total timeout and
// a body size limit; a fetch past any of them ends with an error text. A fetch reports progress
// 1 only when its whole body arrived with a 2xx status.

#include "host/Web.h"

#include <cstddef>
#include <memory>

namespace sw {

// `url` resolved against the absolute address `base`: unchanged when it has a scheme; otherwise
// from the base's scheme ("//host/path"), its origin ("/path") or its folder ("path"). Dot
// segments are left to the fetch, which removes them as a browser does.
std::string ResolveWebAddress(const std::string& base, const std::string& url);

class HttpClient final : public WebClient {
 public:
  struct Limits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 8u << 20;
  };

  // The desktop's base for relative addresses: the content folder served on loopback.
  static constexpr const char* kDefaultBase = "http://127.0.0.1:8642/";

  HttpClient();
  ~HttpClient() override;

  // Advances the transfers in flight and completes the finished ones.
  void Pump();

  Async<FetchResult> Get(const std::string& url,
                         std::shared_ptr<FetchOperation>* operation = nullptr) override;
  std::shared_ptr<const Texture> DecodeImage(const std::string& bytes) override;

  // Limits of the fetches started from now on.
  void SetLimits(const Limits& limits) { mLimits = limits; }
  // The address relative ones resolve against on the desktop (the browser uses the page's).
  void SetBase(const std::string& base) { mBase = base; }
  const std::string& Base() const { return mBase; }
  // Fetches started and not yet finished.
  std::size_t InFlight() const;
  // Offline, every fetch started from now on fails at once, as with no network (scenarios use it
  // to play without whatever a developer serves on loopback).
  void SetOffline(bool offline) { mOffline = offline; }

 private:
  // Why a fetch of `url` fails before it starts (no address, offline), or null.
  const char* RefusedAtOnce(const std::string& url) const;

  struct Impl;
  Limits mLimits;
  std::string mBase = kDefaultBase;
  bool mOffline = false;
  std::unique_ptr<Impl> mImpl;
};

}  // namespace sw
