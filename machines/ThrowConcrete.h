#pragma once
// Attached to the mixer truck's chute; it has no fields and does nothing of its own.

#include "host/Script.h"

namespace sw {

class ThrowConcrete : public Script {};

}  // namespace sw
