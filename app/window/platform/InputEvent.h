#pragma once
// Input events as the platform layer reports them, in window pixels (origin top left). Nothing
// above the platform layer knows which windowing system produced them.

#include <cstdint>

namespace sw::window {

// A key as the platform knows it (KeyCode names it); kNoKey is none.
using KeyCode = int;
inline constexpr KeyCode kNoKey = -1;

struct InputEvent {
  enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, Quit };
  Kind kind = Kind::Quit;
  // The mouse is pointer 0; each finger on a touch screen is a pointer of its own (1 and up).
  int64_t pointer = 0;
  float x = 0, y = 0;    // window pixels
  KeyCode key = kNoKey;  // KeyDown: the key
};

}  // namespace sw::window
