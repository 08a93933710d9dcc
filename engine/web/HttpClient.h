#pragma once
// Web fetch over libcurl's multi interface, polled once per frame so that no frame blocks, and
// image decoding through stb.

#include "host/Web.h"

#include <memory>

namespace sw {

class Engine;

class HttpClient final : public WebClient {
 public:
  explicit HttpClient(Engine& engine);
  ~HttpClient() override;

  // Advances the transfers in flight and completes the finished ones.
  void Pump();

  Async<FetchResult> Get(const std::string& url,
                         std::shared_ptr<FetchOperation>* operation = nullptr) override;
  std::shared_ptr<const Texture> DecodeImage(const std::string& bytes) override;

 private:
  struct Impl;
  Engine& mEngine;
  std::unique_ptr<Impl> mImpl;
};

}  // namespace sw
