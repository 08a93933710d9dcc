#pragma once
// The loading screen: sets time scale 1 and loads "GamePlay" 1 s later.

#include "host/Routine.h"
#include "host/Script.h"

namespace sw {

class LoadingScene : public Script {
 public:
  void Reflect(Reflector&) override {}
  void OnStart() override;

 private:
  Routine DelayInScen();
};

}  // namespace sw
