#pragma once
// The game's process-wide state, put back to a fresh start so that each test begins as a new run
// of the program would.

#include "app/GameRegistry.h"

namespace sw::test {

inline void ResetGameStatics() { sw::ResetGameStatics(); }

}  // namespace sw::test
