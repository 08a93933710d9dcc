#pragma once
// Keeps the first object that carries it across scene loads; every later carrier, whichever
// object it is, destroys itself. `created` is shared for the whole run.

#include "host/Script.h"

namespace sw {

class KeepAcrossScenes : public Script {
 public:
  static bool& created;

  void Reflect(Reflector&) override {}
  void OnCreate() override;
};

}  // namespace sw
