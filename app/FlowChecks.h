#pragma once
// Content cross-checks of the game flow, run by `sitework check`.

#include "app/Check.h"

namespace sw {

// The level selection has exactly one button per level root of the gameplay scene, and button i
// selects level i + 1.
void CheckLevelButtons(CheckContext& ctx);

// The gameplay scene's briefing has a text for every level root.
void CheckBriefings(CheckContext& ctx);

}  // namespace sw
