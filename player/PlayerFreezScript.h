#pragma once
// Parking trigger: a body tagged "Player" that enters is snapped onto the trigger's pose and
// frozen on every axis.

#include "host/Script.h"

namespace sw {

class PlayerFreezScript : public Script {
 public:
  void OnTriggerEnter(Collider& other) override;
  void Reflect(Reflector&) override {}
};

}  // namespace sw
