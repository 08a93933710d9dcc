#pragma once
// Base of every engine-owned thing a script may refer to, and the checked handles to them.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sw {

// A content error: authored wiring or data that the logic needs is missing. It ends the current
// callback only; the engine logs it with the scene object and script and goes on.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(std::string what, std::string field = {})
      : std::runtime_error(std::move(what)), mField(std::move(field)) {}
  // The script field that was missing, when the error came from a field.
  const std::string& Field() const { return mField; }

 private:
  std::string mField;
};

namespace handles {
// Slot table shared by all handles. A slot's generation changes when its object dies, so a stale
// handle never matches again.
uint32_t Acquire(uint32_t& generation);
void Release(uint32_t slot);
bool IsAlive(uint32_t slot, uint32_t generation);
}  // namespace handles

// Anything with an identity that a handle can check: scene objects, parts and scripts.
class Object {
 public:
  Object() { mSlot = handles::Acquire(mGeneration); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { handles::Release(mSlot); }

  uint32_t Slot() const { return mSlot; }
  uint32_t Generation() const { return mGeneration; }

 private:
  uint32_t mSlot = 0;
  uint32_t mGeneration = 0;
};

// A checked reference. Empty when never wired or when its object has been destroyed; using an
// empty reference throws a ContentError that names the field it was declared as.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Assign(object); }
  Ref(T& object) { Assign(&object); }
  Ref(const Ref& other)
      : mPtr(other.mPtr),
        mSlot(other.mSlot),
        mGeneration(other.mGeneration),
        mLabel(other.mLabel) {}
  // Assigning keeps this reference's own field name: the name says where a value is held.
  Ref& operator=(const Ref& other) {
    mPtr = other.mPtr;
    mSlot = other.mSlot;
    mGeneration = other.mGeneration;
    if (!mLabel) mLabel = other.mLabel;
    return *this;
  }

  bool Alive() const { return mPtr && handles::IsAlive(mSlot, mGeneration); }
  explicit operator bool() const { return Alive(); }
  // The object, or null when empty.
  T* Get() const { return Alive() ? mPtr : nullptr; }
  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  // The field name used in the error message; set by reflection.
  void SetLabel(const char* label) { mLabel = label; }
  const char* Label() const { return mLabel; }

 private:
  void Assign(T* object) {
    mPtr = object;
    mSlot = object ? object->Slot() : 0;
    mGeneration = object ? object->Generation() : 0;
  }
  T& Checked() const {
    if (!Alive()) {
      std::string field = mLabel ? mLabel : "";
      std::string what = field.empty() ? std::string("a reference") : field;
      what += mPtr ? " refers to a destroyed object" : " is not wired";
      throw ContentError(what, field);
    }
    return *mPtr;
  }

  T* mPtr = nullptr;
  uint32_t mSlot = 0;
  uint32_t mGeneration = 0;
  const char* mLabel = nullptr;
};

// An authored list whose index operator is checked: an index outside the list is a content
// error naming the field, never a read past the end.
template <class T>
class Array : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  T& operator[](std::ptrdiff_t index) { return this->at(Check(index)); }
  const T& operator[](std::ptrdiff_t index) const { return this->at(Check(index)); }

  void SetLabel(const char* label) { mLabel = label; }

 private:
  std::size_t Check(std::ptrdiff_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= this->size()) {
      std::string field = mLabel ? mLabel : "list";
      throw ContentError(field + "[" + std::to_string(index) + "] is outside the list of " +
                             std::to_string(this->size()),
                         field);
    }
    return static_cast<std::size_t>(index);
  }
  const char* mLabel = nullptr;
};

}  // namespace sw
