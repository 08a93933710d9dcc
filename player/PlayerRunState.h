#pragma once
// The class-wide values of the player classes, for one run of the game (see host/RunState.h).

#include "host/Object.h"
#include "host/RunState.h"
#include "player/touchScript.h"

namespace sw {

struct PlayerRunState {
  Ref<touchScript> instance_touchScript;  // touchScript::instance_touchScript
};

}  // namespace sw
