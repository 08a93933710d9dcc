#pragma once
// The splash: loads "MainMenu" 6 s after it starts.

#include "host/Routine.h"
#include "host/Script.h"

namespace sw {

class SplashScene : public Script {
 public:
  void Reflect(Reflector&) override {}
  void OnStart() override;

 private:
  Routine lateStart();
};

}  // namespace sw
