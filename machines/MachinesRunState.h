#pragma once
// The class-wide values of the machine classes, for one run of the game (see host/RunState.h).

#include "host/RunState.h"

namespace sw {

struct MachinesRunState {
  bool isFilled = false;  // DigArea::isFilled
  bool hasSand = false;   // DigArea::hasSand
};

}  // namespace sw
