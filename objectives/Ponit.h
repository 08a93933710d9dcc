#pragma once
// A marker point with one flag, cleared before its first frame; nothing else reads it.

#include "host/Script.h"

namespace sw {

class Ponit : public Script {
 public:
  bool Assigned = false;

  void OnStart() override { Assigned = false; }

  void Reflect(Reflector& r) override { r.Field("Assigned", Assigned); }
};

}  // namespace sw
