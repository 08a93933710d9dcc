// The content's JSON reader: both of its parsers must build the document that nlohmann's own
// parser reads from the same text, and every text the fast one refuses must still end as
// nlohmann decides.
#include "engine/JsonFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace sw::test {
namespace {

// Same kinds (5 and 5u differ, as the scene reader asks for kinds), same values, same members;
// nlohmann keeps members sorted, ours keeps them in text order.
bool SameDocument(JsonValue ours, const nlohmann::json& theirs) {
  using Type = nlohmann::json::value_t;
  switch (ours.Kind()) {
    case JsonKind::Null:
      return theirs.is_null();
    case JsonKind::Boolean:
      return theirs.is_boolean() && ours.Boolean() == theirs.get<bool>();
    case JsonKind::Integer:
      return theirs.type() == Type::number_integer && ours.Integer() == theirs.get<int64_t>();
    case JsonKind::Unsigned:
      return theirs.type() == Type::number_unsigned && ours.Unsigned() == theirs.get<uint64_t>();
    case JsonKind::Double:
      return theirs.type() == Type::number_float && ours.Number() == theirs.get<double>();
    case JsonKind::String:
      return theirs.is_string() && ours.String() == theirs.get_ref<const std::string&>();
    case JsonKind::List:
      if (!theirs.is_array() || ours.Size() != theirs.size()) return false;
      for (size_t i = 0; i < ours.Size(); ++i)
        if (!SameDocument(ours[i], theirs[i])) return false;
      return true;
    case JsonKind::Object:
      if (!theirs.is_object() || ours.Size() != theirs.size()) return false;
      for (size_t i = 0; i < ours.Size(); ++i) {
        const auto it = theirs.find(std::string(ours.KeyAt(i)));
        if (it == theirs.end() || !SameDocument(ours[i], *it)) return false;
      }
      return true;
  }
  return false;
}

std::string ManyKeys() {
  // Past the size where repeated keys are found pairwise.
  std::string text = "{";
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  return text + "\"k7\": \"last\", \"k39\": null}";
}

TEST(Engine_JsonFile, BothParsersReadEveryDocumentAsNlohmannDoes) {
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
      {"duplicate keys keep the last", R"({"a": 1, "b": 2, "a": 3, "c": {"x": 1, "x": [2]}})"},
      {"duplicate keys in a large object", ManyKeys()},
      {"nesting and empties", R"({"o": {}, "l": [], "n": null, "t": true, "f": false,
                                  "deep": [[[[{"x": [1, {"y": [null]}]}]]]]})"},
      {"top-level scalar", "42"},
      {"top-level string", R"("text")"},
      {"whitespace around", " \n\t {\"k\": [1,2,3]} \r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const nlohmann::json theirs = nlohmann::json::parse(row.text);
    JsonDocument fast;
    JsonDocument positioned;
    LoadError error;
    ASSERT_TRUE(ParseJsonText(row.text, "t.json", &fast, &error)) << error.message;
    ASSERT_TRUE(ParseJsonTextPositioned(row.text, "t.json", &positioned, &error)) << error.message;
    EXPECT_TRUE(SameDocument(fast.Root(), theirs)) << theirs.dump();
    EXPECT_TRUE(SameDocument(positioned.Root(), theirs)) << theirs.dump();
  }
}

TEST(Engine_JsonFile, MembersKeepTheirTextOrderAndTheLastOfARepeatedKey) {
  JsonDocument document;
  LoadError error;
  ASSERT_TRUE(ParseJsonText(R"({"z": 1, "a": 2, "z": 3, "m": 4})", "t.json", &document, &error));
  const JsonValue root = document.Root();
  ASSERT_EQ(root.Size(), 3u);
  EXPECT_EQ(root.KeyAt(0), "a");
  EXPECT_EQ(root.KeyAt(1), "z");
  EXPECT_EQ(root.KeyAt(2), "m");
  EXPECT_EQ(root.Find("z").Number(), 3);
  EXPECT_FALSE(root.Find("missing"));
  ASSERT_TRUE(ParseJsonText(R"({"ab": 1, "a": 2, "abc": 3})", "t.json", &document, &error));
  EXPECT_EQ(document.Root().Find("a").Number(), 2) << "a key is no prefix of an earlier one";
  EXPECT_EQ(document.Root().Find("ab").Number(), 1);
  EXPECT_FALSE(document.Root().Find("abcd"));
  EXPECT_FALSE(root.Find("a").Find("a")) << "a number has no members";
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
      {"cut short inside an object", "{\"a\": {\"b\": ", 1},
      {"bad UTF-8", "{\"a\": \"\xff\"}", 1},
      {"empty", "", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    JsonDocument out;
    LoadError error;
    EXPECT_FALSE(ParseJsonText(row.text, "t.json", &out, &error));
    EXPECT_FALSE(out.Root()) << "a refused text leaves no half-built document";
    EXPECT_EQ(error.file, "t.json");
    EXPECT_EQ(error.line, row.line) << error.message;
    EXPECT_NE(error.message.find("malformed JSON at column"), std::string::npos) << error.message;
  }
}

}  // namespace
}  // namespace sw::test
