#pragma once
// A parsed JSON document as the content loader reads it: every value in one flat array, the
// members of each list and object in a second, and all text in a third. Building it costs a few
// appends per value instead of an allocation per value and per key, and reading it costs no
// more than walking a tree. Engine-internal.
//
// Numbers keep the kind the text gave them: a whole number that is not negative is unsigned, a
// negative one signed, and one with a fraction or an exponent a double. In an object a key given
// twice keeps its last value only, at the place of that last one.

#include "host/Assert.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

enum class JsonKind : uint8_t { Null, Boolean, Integer, Unsigned, Double, String, List, Object };

class JsonDocument;

// One value of a document: a small handle, valid while its document lives. A default-made
// handle is absent (what Find returns for a missing key) and converts to false.
class JsonValue {
 public:
  JsonValue() = default;

  explicit operator bool() const { return mDocument != nullptr; }
  JsonKind Kind() const;
  bool IsNull() const { return Kind() == JsonKind::Null; }
  bool IsBoolean() const { return Kind() == JsonKind::Boolean; }
  bool IsNumber() const {
    const JsonKind kind = Kind();
    return kind == JsonKind::Integer || kind == JsonKind::Unsigned || kind == JsonKind::Double;
  }
  bool IsString() const { return Kind() == JsonKind::String; }
  bool IsList() const { return Kind() == JsonKind::List; }
  bool IsObject() const { return Kind() == JsonKind::Object; }

  bool Boolean() const;
  double Number() const;  // any kind of number, as a double
  int64_t Integer() const;
  uint64_t Unsigned() const;
  std::string_view String() const;
  // A number as JSON writes it ("3", "-2", "0.5", "1e+39"), for messages and argument texts.
  std::string NumberText() const;

  // Elements of a list or members of an object; 0 for anything else.
  size_t Size() const;
  bool Empty() const { return Size() == 0; }
  JsonValue operator[](size_t index) const;    // the element or the member's value
  std::string_view KeyAt(size_t index) const;  // the member's key (objects only)
  // The member called `key`, or an absent value (also for anything but an object).
  JsonValue Find(std::string_view key) const;
  // Its index among the members, or Size() when there is none.
  size_t IndexOf(std::string_view key) const;

 private:
  friend class JsonDocument;
  JsonValue(const JsonDocument* document, uint32_t node) : mDocument(document), mNode(node) {}

  const JsonDocument* mDocument = nullptr;
  uint32_t mNode = 0;
};

class JsonDocument {
 public:
  JsonDocument() = default;
  JsonDocument(const JsonDocument&) = delete;  // values point at their document
  JsonDocument& operator=(const JsonDocument&) = delete;

  // The top value; absent while nothing was built.
  JsonValue Root() const { return mNodes.empty() ? JsonValue() : JsonValue(this, 0); }
  void Clear();    // empty, keeping the memory for the next build
  void Release();  // empty, and the memory handed back

  struct Member {
    uint32_t key;        // offset into mText (objects only)
    uint32_t keyLength;  // 0 in lists
    uint32_t node;
  };

  // Builds a document from events in text order, as parsers report them: a value, or the
  // start of a list or object, its entries (each object member a Key then its value), its end.
  class Builder {
   public:
    // Starts over on `document`; `textSize` (the source's length) sizes the buffers.
    Builder(JsonDocument& document, size_t textSize);
    void Null();
    void Boolean(bool value);
    void Integer(int64_t value);
    void Unsigned(uint64_t value);
    void Double(double value);
    void String(std::string_view value);
    void Key(std::string_view key);
    void BeginList() { Begin(JsonKind::List); }
    void BeginObject() { Begin(JsonKind::Object); }
    void EndList() { End(JsonKind::List); }
    void EndObject() { End(JsonKind::Object); }
    // True once exactly one top value is complete.
    bool Done() const { return mOpen.empty() && !mDocument.mNodes.empty(); }

   private:
    struct Open {
      uint32_t node;
      uint32_t firstPending;  // its entries so far: mPending[firstPending..]
      bool object;
    };
    uint32_t Add(JsonKind kind);  // a new value, entered into the open list or object
    void Begin(JsonKind kind);
    void End(JsonKind kind);
    void DropRepeatedKeys(uint32_t first);

    JsonDocument& mDocument;
    std::vector<Open> mOpen;
    std::vector<Member> mPending;  // entries of the open containers, innermost last
    uint32_t mKey = 0;             // the last Key's text, as an offset and length
    uint32_t mKeyLength = 0;
    bool mHaveKey = false;
  };

 private:
  friend class JsonValue;
  struct Node {
    JsonKind kind;
    uint32_t count;  // strings: length; lists and objects: entries
    union {
      uint32_t first;  // strings: offset into mText; lists and objects: first entry in mMembers
      bool boolean;
      int64_t integer;
      uint64_t unsigned_;
      double number;
    };
  };
  static_assert(sizeof(Node) == 16);
  const Node& NodeAt(uint32_t index) const {
    SW_ASSERT(index < mNodes.size(), "a JSON value outside its document");
    return mNodes[index];
  }
  std::string_view Text(uint32_t offset, uint32_t length) const {
    SW_ASSERT(size_t{offset} + length <= mText.size(), "a JSON text outside its document");
    return std::string_view(mText.data() + offset, length);
  }

  std::vector<Node> mNodes;      // in text order; the root first
  std::vector<Member> mMembers;  // each container's entries, contiguous
  std::string mText;             // strings and keys, decoded
};

// The accessors the loader calls for every value are inline.

inline JsonKind JsonValue::Kind() const {
  SW_ASSERT(mDocument, "the kind of an absent JSON value");
  return mDocument->NodeAt(mNode).kind;
}

inline size_t JsonValue::Size() const {
  const auto& node = mDocument->NodeAt(mNode);
  return node.kind == JsonKind::List || node.kind == JsonKind::Object ? node.count : 0;
}

inline JsonValue JsonValue::operator[](size_t index) const {
  const auto& node = mDocument->NodeAt(mNode);
  SW_ASSERT((node.kind == JsonKind::List || node.kind == JsonKind::Object) && index < node.count,
            "a JSON entry past the end");
  return JsonValue(mDocument, mDocument->mMembers[node.first + index].node);
}

inline std::string_view JsonValue::KeyAt(size_t index) const {
  const auto& node = mDocument->NodeAt(mNode);
  SW_ASSERT(node.kind == JsonKind::Object && index < node.count,
            "a JSON key past the end or outside an object");
  const auto& member = mDocument->mMembers[node.first + index];
  return mDocument->Text(member.key, member.keyLength);
}

inline std::string_view JsonValue::String() const {
  const auto& node = mDocument->NodeAt(mNode);
  SW_ASSERT(node.kind == JsonKind::String, "a JSON value read as a string");
  return mDocument->Text(node.first, node.count);
}

}  // namespace sw
