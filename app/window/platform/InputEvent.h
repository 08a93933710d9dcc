#pragma once
// Input events as the platform layer reports them, in window pixels (origin top left). Nothing
// above the platform layer knows which windowing system produced them.

#include <cstdint>

namespace sw::window {

// Keys the game listens to: the keyboard stand-ins for the levers, and the window's own keys.
enum class Key : uint8_t {
  W,
  S,
  A,
  D,
  Up,
  Down,
  Left,
  Right,
  Space,
  Q,
  E,
  R,
  F,
  T,
  G,
  Y,
  H,
  PageUp,
  PageDown,
  Escape,
  Count
};

struct InputEvent {
  enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, Quit };
  Kind kind = Kind::Quit;
  // The mouse is pointer 0; each finger on a touch screen is a pointer of its own (1 and up).
  int64_t pointer = 0;
  float x = 0, y = 0;  // window pixels
  Key key = Key::Count;
};

}  // namespace sw::window
