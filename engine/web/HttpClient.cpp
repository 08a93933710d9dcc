// Placeholder until the libcurl client lands: every fetch fails at once.
#include "engine/web/HttpClient.h"

namespace sw {

struct HttpClient::Impl {};

HttpClient::HttpClient(Engine& engine) : mEngine(engine), mImpl(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;
void HttpClient::Pump() {}
Async<FetchResult> HttpClient::Get(const std::string&, std::shared_ptr<FetchOperation>*) {
  auto state = std::make_shared<AsyncState<FetchResult>>();
  state->done = true;
  state->value.error = "web fetch is not built yet";
  return Async<FetchResult>(state);
}
std::shared_ptr<const Texture> HttpClient::DecodeImage(const std::string&) { return nullptr; }

}  // namespace sw
