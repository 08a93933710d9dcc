#pragma once
// A zone along the pouring route: every entry of the truck adds a tenth to the fill bar.

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace sw {

class level8fillbar : public Script {
 public:
  Ref<Image> fillBar;

  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
