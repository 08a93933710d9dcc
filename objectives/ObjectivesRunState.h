#pragma once
// The class-wide values of the objective classes, for one run of the game (see host/RunState.h).

#include "host/RunState.h"

namespace sw {

struct ObjectivesRunState {
  int countTotalTimes = 0;  // DetectRods::countTotalTimes
};

}  // namespace sw
