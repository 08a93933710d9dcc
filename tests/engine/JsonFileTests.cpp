// The content's JSON reader: its fast path must build exactly the document that nlohmann's own
// parser builds, and every text the fast path refuses must still end as nlohmann decides.
#include "engine/JsonFile.h"

#include <gtest/gtest.h>

#include <string>

namespace sw::test {
namespace {

// nlohmann's == calls 5 and 5u equal; the scene reader asks for kinds, so compare those too.
bool SameDocument(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
      if (it.key() != jt.key() || !SameDocument(*it, *jt)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameDocument(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

TEST(Engine_JsonFile, ReadsEveryDocumentAsNlohmannDoes) {
  struct Row {
    const char* name;
    std::string text;
  };
  const Row rows[] = {
      // The kinds of number: unsigned, signed, beyond int64, doubles near the edges.
      {"numbers", R"({"u": 5, "neg": -7, "zero": 0, "big": 18446744073709551615,
                      "past int64": 9223372036854775808, "d": 0.1, "e": 1e308, "tiny": 5e-324,
                      "exp": 2E+3, "negd": -1.5})"},
      // Past 64 bits nlohmann reads a double; the fast path must not refuse it into an error.
      {"integer past 64 bits", R"([18446744073709551616, -9223372036854775809])"},
      {"strings", R"({"esc": "a\"b\\c\/d\n\t\u00e9\ud83d\ude00", "utf8": "grüße", "": ""})"},
      {"duplicate keys keep the last", R"({"a": 1, "b": 2, "a": 3})"},
      {"nesting and empties", R"({"o": {}, "l": [], "n": null, "t": true, "f": false,
                                  "deep": [[[[{"x": [1, {"y": [null]}]}]]]]})"},
      {"top-level scalar", "42"},
      {"whitespace around", " \n\t {\"k\": [1,2,3]} \r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    nlohmann::json ours;
    LoadError error;
    ASSERT_TRUE(ParseJsonText(row.text, "t.json", &ours, &error)) << error.message;
    EXPECT_TRUE(SameDocument(ours, nlohmann::json::parse(row.text)))
        << ours.dump() << " vs " << nlohmann::json::parse(row.text).dump();
  }
}

TEST(Engine_JsonFile, TextsTheFastPathRefusesEndAsPositionedErrors) {
  struct Row {
    const char* name;
    std::string text;
    int line;
  };
  const Row rows[] = {
      {"overflowing double", "{\n  \"x\": 1e400\n}", 2},
      {"trailing text", "{}\n\nx", 3},
      {"cut short", "{\"a\": [1, 2", 1},
      {"bad UTF-8", "{\"a\": \"\xff\"}", 1},
      {"empty", "", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    nlohmann::json out;
    LoadError error;
    EXPECT_FALSE(ParseJsonText(row.text, "t.json", &out, &error));
    EXPECT_EQ(error.file, "t.json");
    EXPECT_EQ(error.line, row.line) << error.message;
    EXPECT_NE(error.message.find("malformed JSON at column"), std::string::npos) << error.message;
  }
}

}  // namespace
}  // namespace sw::test
