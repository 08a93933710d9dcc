#pragma once
// Small helpers shared by the machine tests.

#include "host/Math.h"
#include "host/SceneObject.h"

namespace sw::test {

// One joint angle as the machines measure it: a local Euler component wrapped to (-180, 180].
inline float WrappedLocal(const SceneObject& object, int axis) {
  return WrapAngle(object.LocalEulerAngles()[axis]);
}

}  // namespace sw::test
