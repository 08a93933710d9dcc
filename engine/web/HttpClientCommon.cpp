// What the desktop and the browser web clients share; each defines the transfers in its own file.
#include "engine/web/HttpClient.h"
#include "engine/web/ImageDecoder.h"

namespace sw {

const char* HttpClient::RefusedAtOnce(const std::string& url) const {
  if (url.empty()) return "no address to fetch";
  if (mOffline) return "the network is offline";
  return nullptr;
}

std::shared_ptr<const Texture> HttpClient::DecodeImage(const std::string& bytes) {
  return DecodeImageBytes(bytes);
}

}  // namespace sw
