#pragma once
// Starts and stops the mixer truck's pour: the drum turns, concrete streams, the truck brakes.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class MixtureUnloadingController : public Script {
 public:
  Ref<SceneObject> cylinder;  // the drum; its animator turns it
  Ref<SceneObject> mud;       // the concrete stream

  // Drum animator on, stream shown, the truck's linear drag up to 5.
  void startUnload();
  // Drum animator off, stream hidden, drag back to 0.05.
  void StopUnload();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
