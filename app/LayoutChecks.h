#pragma once
// The gameplay panels, the menus and the dialogs laid out on phone screens of three shapes, run
// by `sitework check`.

#include "app/Check.h"

namespace sw {

// Every control of the gameplay scene is at least 9 mm each way and 2 mm clear of the other
// controls that show with it, of the HUD, of the levels' messages, of the banner and of the
// minimap, at 19.5:9, 16:9 and 4:3 on a phone's density; so is every control of the menus and of
// each dialog (pause, level complete, game over, briefing, consent), each screenful on its own,
// and none lies under the banner; every anchor word is known.
void CheckControlLayout(CheckContext& ctx);

}  // namespace sw
