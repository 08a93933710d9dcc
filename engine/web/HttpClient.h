#pragma once
// Web fetch over libcurl's multi interface (opened by the first fetch), polled once per frame so
// that no frame blocks. Fetched images are decoded by ImageDecoder.
//
// Only http and https are fetched. Each fetch is bounded: a connect timeout, a total timeout and
// a body size limit; a fetch past any of them ends with an error text. A fetch reports progress
// 1 only when its whole body arrived with a 2xx status.

#include "host/Web.h"

#include <cstddef>
#include <memory>

namespace sw {

class HttpClient final : public WebClient {
 public:
  struct Limits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 8u << 20;
  };

  HttpClient();
  ~HttpClient() override;

  // Advances the transfers in flight and completes the finished ones.
  void Pump();

  Async<FetchResult> Get(const std::string& url,
                         std::shared_ptr<FetchOperation>* operation = nullptr) override;
  std::shared_ptr<const Texture> DecodeImage(const std::string& bytes) override;

  // Limits of the fetches started from now on.
  void SetLimits(const Limits& limits) { mLimits = limits; }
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
  bool mOffline = false;
  std::unique_ptr<Impl> mImpl;
};

}  // namespace sw
