#pragma once
// The loader of the advertisement test: loads "SampleScene" 5 s after its scene starts.

#include "host/Routine.h"
#include "host/Script.h"

namespace sw {

class Load : public Script {
 public:
  void Reflect(Reflector&) override {}
  void OnStart() override;

 private:
  Routine LoadSample();
};

}  // namespace sw
