// What the desktop and the browser web clients share; each defines the transfers in its own file.
#include "engine/web/HttpClient.h"
#include "engine/web/ImageDecoder.h"

#include <cctype>

namespace sw {
namespace {

// Length of the scheme and its colon at the start of `url` ("https:"), or 0 when it has none.
std::size_t SchemeLength(const std::string& url) {
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
  for (std::size_t i = 1; i < url.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (c == ':') return i + 1;
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

}  // namespace

std::string ResolveWebAddress(const std::string& base, const std::string& url) {
  if (url.empty() || SchemeLength(url) > 0) return url;
  const std::size_t scheme = SchemeLength(base);
  if (url.rfind("//", 0) == 0) return base.substr(0, scheme) + url;
  // The origin ends at the first slash after "scheme://"; the folder at the path's last slash,
  // before any query or fragment.
  const std::size_t hostAt = base.compare(scheme, 2, "//") == 0 ? scheme + 2 : scheme;
  std::size_t pathAt = base.find_first_of("/?#", hostAt);
  if (pathAt == std::string::npos) pathAt = base.size();
  if (url[0] == '/') return base.substr(0, pathAt) + url;
  std::string path = base.substr(pathAt, base.find_first_of("?#", pathAt) - pathAt);
  path = path.substr(0, path.rfind('/') + 1);
  if (path.empty()) path = "/";
  return base.substr(0, pathAt) + path + url;
}

const char* HttpClient::RefusedAtOnce(const std::string& url) const {
  if (url.empty()) return "no address to fetch";
  if (mOffline) return "the network is offline";
  return nullptr;
}

std::shared_ptr<const Texture> HttpClient::DecodeImage(const std::string& bytes) {
  return DecodeImageBytes(bytes);
}

}  // namespace sw
