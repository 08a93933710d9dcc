/*
 * Turns a stream of parse events into flat arrays and reads values back from them by index. While
 * a container is open its entries gather on the builder's pending stack; End moves them as one
 * contiguous run into the member array, so a nested container's run is stored before that of the
 * one around it. Nodes and text are appended in event order. Lookups scan an object's run, and a
 * missing key comes back as an absent handle.
 */
#include "engine/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace sw {

bool JsonValue::Boolean() const {
  SW_ASSERT(IsBoolean(), "a JSON value read as a boolean");
  return mDocument->NodeAt(mNode).boolean;
}

double JsonValue::Number() const {
  const auto& node = mDocument->NodeAt(mNode);
  switch (node.kind) {
    case JsonKind::Integer:
      return static_cast<double>(node.integer);
    case JsonKind::Unsigned:
      return static_cast<double>(node.unsigned_);
    case JsonKind::Double:
      return node.number;
    default:
      SW_ASSERT(false, "a JSON value read as a number");
      return 0;
  }
}

int64_t JsonValue::Integer() const {
  SW_ASSERT(Kind() == JsonKind::Integer, "a JSON value read as a signed whole number");
  return mDocument->NodeAt(mNode).integer;
}

uint64_t JsonValue::Unsigned() const {
  SW_ASSERT(Kind() == JsonKind::Unsigned, "a JSON value read as an unsigned whole number");
  return mDocument->NodeAt(mNode).unsigned_;
}

std::string JsonValue::NumberText() const {
  // nlohmann's writer gives the shortest text that reads back as the same number.
  switch (Kind()) {
    // Whole numbers are written from their own kind, because a double would lose digits beyond
    // 2^53.
    case JsonKind::Integer:
      return nlohmann::json(Integer()).dump();
    case JsonKind::Unsigned:
      return nlohmann::json(Unsigned()).dump();
    default:
      return nlohmann::json(Number()).dump();
  }
}

size_t JsonValue::IndexOf(std::string_view key) const {
  const auto& node = mDocument->NodeAt(mNode);
  // Size() is 0 for anything but a container, and for a list it is the element count, so Find's
  // index < Size() test fails in both cases.
  if (node.kind != JsonKind::Object) return Size();
  const auto* members = mDocument->mMembers.data() + node.first;
  const char* text = mDocument->mText.data();
  for (size_t i = 0; i < node.count; ++i)
    if (members[i].keyLength == key.size() &&
        std::memcmp(text + members[i].key, key.data(), key.size()) == 0)
      return i;
  return node.count;
}

JsonValue JsonValue::Find(std::string_view key) const {
  const size_t index = IndexOf(key);
  return index < Size() ? (*this)[index] : JsonValue();
}

void JsonDocument::Clear() {
  mNodes.clear();
  mMembers.clear();
  mText.clear();
}

void JsonDocument::Release() {
  // Swapping with an empty temporary frees the capacity, which clear() would keep.
  std::vector<Node>().swap(mNodes);
  std::vector<Member>().swap(mMembers);
  std::string().swap(mText);
}

JsonDocument::Builder::Builder(JsonDocument& document, size_t textSize) : mDocument(document) {
  mDocument.Clear();
  // Decoded strings are never longer than their source, and a value takes at least one byte.
  mDocument.mText.reserve(textSize);
  // One value per eight bytes of source is only an estimate; denser text makes the vectors grow.
  mDocument.mNodes.reserve(textSize / 8 + 1);
  mDocument.mMembers.reserve(textSize / 8 + 1);
}

uint32_t JsonDocument::Builder::Add(JsonKind kind) {
  auto& nodes = mDocument.mNodes;
  SW_ASSERT(!mOpen.empty() || nodes.empty(), "a second top-level JSON value");
  SW_ASSERT(nodes.size() < std::numeric_limits<uint32_t>::max(),
            "a JSON document of more than 4G values");
  const auto index = static_cast<uint32_t>(nodes.size());
  nodes.emplace_back().kind = kind;  // zeroed first
  if (!mOpen.empty()) {
    // The two flags must agree: an entry of an object needs a key waiting, and an entry of a list
    // must have none.
    SW_ASSERT(mOpen.back().object == mHaveKey,
              "a JSON object member without its key, or a key in a list");
    mPending.push_back(Member{mHaveKey ? mKey : 0, mHaveKey ? mKeyLength : 0, index});
    mHaveKey = false;
  }
  return index;
}

void JsonDocument::Builder::Null() { Add(JsonKind::Null); }

void JsonDocument::Builder::Boolean(bool value) {
  // Add runs before the element is looked up, so a reallocation of the node array inside it does
  // no harm.
  mDocument.mNodes[Add(JsonKind::Boolean)].boolean = value;
}

void JsonDocument::Builder::Integer(int64_t value) {
  // Zero and above are stored as Unsigned, so the Integer kind holds negative values only and a
  // reader of 3 must call Unsigned().
  if (value >= 0) return Unsigned(static_cast<uint64_t>(value));
  mDocument.mNodes[Add(JsonKind::Integer)].integer = value;
}

void JsonDocument::Builder::Unsigned(uint64_t value) {
  mDocument.mNodes[Add(JsonKind::Unsigned)].unsigned_ = value;
}

void JsonDocument::Builder::Double(double value) {
  mDocument.mNodes[Add(JsonKind::Double)].number = value;
}

void JsonDocument::Builder::String(std::string_view value) {
  const uint32_t index = Add(JsonKind::String);
  Node& node = mDocument.mNodes[index];
  node.first = static_cast<uint32_t>(mDocument.mText.size());
  node.count = static_cast<uint32_t>(value.size());
  mDocument.mText.append(value);
}

void JsonDocument::Builder::Key(std::string_view key) {
  SW_ASSERT(!mOpen.empty() && !mHaveKey, "a JSON key outside an object");
  // The key's text is stored at once, ahead of its value's text, and only the offset and length
  // are kept until Add uses them.
  mKey = static_cast<uint32_t>(mDocument.mText.size());
  mKeyLength = static_cast<uint32_t>(key.size());
  mDocument.mText.append(key);
  mHaveKey = true;
}

void JsonDocument::Builder::Begin(JsonKind kind) {
  // Add comes before the push, so the container is entered in its parent and not in itself, and
  // its own entries start just after that.
  const uint32_t node = Add(kind);
  mOpen.push_back(Open{node, static_cast<uint32_t>(mPending.size()), kind == JsonKind::Object});
}

void JsonDocument::Builder::End(JsonKind kind) {
  SW_ASSERT(!mOpen.empty() && mOpen.back().object == (kind == JsonKind::Object) && !mHaveKey,
            "a JSON end without its start");
  const Open open = mOpen.back();
  mOpen.pop_back();
  if (open.object) DropRepeatedKeys(open.firstPending);
  Node& node = mDocument.mNodes[open.node];
  // For {"a":[1,2]} the list ends first and takes members 0 and 1 (first 0, count 2); the object
  // then takes member 2 (first 2, count 1).
  node.first = static_cast<uint32_t>(mDocument.mMembers.size());
  node.count = static_cast<uint32_t>(mPending.size() - open.firstPending);
  mDocument.mMembers.insert(mDocument.mMembers.end(), mPending.begin() + open.firstPending,
                            mPending.end());
  mPending.resize(open.firstPending);
}

void JsonDocument::Builder::DropRepeatedKeys(uint32_t first) {
  // A key given again replaces the earlier member, which is dropped from the list.
  const size_t count = mPending.size() - first;
  if (count < 2) return;
  Member* members = mPending.data() + first;
  auto key = [&](size_t i) { return mDocument.Text(members[i].key, members[i].keyLength); };
  // Small objects, nearly all of them, compare keys pairwise and allocate nothing.
  std::vector<bool> dropped;
  uint32_t droppedSmall = 0;
  if (count <= 32) {
    for (size_t i = 0; i < count; ++i)
      for (size_t j = i + 1; j < count; ++j)
        if (members[i].keyLength == members[j].keyLength && key(i) == key(j)) {
          // The earlier of two equal keys is marked: for a, b, a bit 0 is set and the members left
          // are b and the second a.
          droppedSmall |= 1u << i;
          break;
        }
    if (droppedSmall == 0) return;
  } else {
    std::unordered_set<std::string_view> later;
    later.reserve(count);
    dropped.assign(count, false);
    bool any = false;
    // Walking from the back, a key that is already in the set has a later member, so this one is
    // dropped. The views in the set stay valid because no text is added meanwhile.
    for (size_t i = count; i-- > 0;)
      if (!later.insert(key(i)).second) dropped[i] = any = true;
    if (!any) return;
  }
  size_t kept = 0;
  // Compacting in place works because kept never passes i. The dropped member's node and text stay
  // in the document, but no entry refers to them.
  for (size_t i = 0; i < count; ++i)
    if (count <= 32 ? (droppedSmall >> i & 1u) == 0 : !dropped[i]) members[kept++] = members[i];
  mPending.resize(first + kept);
}

}  // namespace sw
