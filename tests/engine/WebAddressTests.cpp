// Relative addresses of the web client, resolved against its base as a browser resolves them
// against the page.
#include <gtest/gtest.h>

#include <string>

#include "engine/web/HttpClient.h"

namespace sw::test {
namespace {

TEST(Engine_WebAddress, RelativeAddressesResolveAgainstTheBase) {
  struct Row {
    const char* base;
    const char* url;
    const char* expected;
  };
  const Row rows[] = {
      {"http://127.0.0.1:8642/", "feed/promo.xml", "http://127.0.0.1:8642/feed/promo.xml"},
      {"https://host/games/sitework/", "feed/promo.xml",
       "https://host/games/sitework/feed/promo.xml"},
      {"https://host/games/sitework/index.html?log=1#x", "feed/a.png",
       "https://host/games/sitework/feed/a.png"},
      {"https://host/games/sitework/", "/feed/a.png", "https://host/feed/a.png"},
      {"https://host/games/", "//cdn.example.org/a.png", "https://cdn.example.org/a.png"},
      {"https://host", "feed/a.png", "https://host/feed/a.png"},
      {"https://host/games/", "../feed/a.png", "https://host/games/../feed/a.png"},
      // Addresses with a scheme, and none at all, are left as they are.
      {"https://host/games/", "http://other/feed.xml", "http://other/feed.xml"},
      {"https://host/games/", "ftp://other/feed.xml", "ftp://other/feed.xml"},
      {"https://host/games/", "", ""},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ResolveWebAddress(row.base, row.url), row.expected) << row.base << " + " << row.url;
}

}  // namespace
}  // namespace sw::test
