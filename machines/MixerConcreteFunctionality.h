#pragma once
// Attached to the mixer truck; it has no fields and does nothing of its own.

#include "host/Script.h"

namespace sw {

class MixerConcreteFunctionality : public Script {};

}  // namespace sw
