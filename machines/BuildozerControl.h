#pragma once
// Tilts the bulldozer's blade by a fixed step per physics step from one panel slider.

#include "host/Math.h"
#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace sw {

class BuildozerControl : public Script {
 public:
  Ref<SceneObject> hand;           // the blade, tilting about its local x axis
  float minHand = 0, maxHand = 0;  // limits of the blade's wrapped x angle, degrees
  int StateHand = 0;               // not used by the blade update

 private:
  float angle = 0;  // the wrapped angle measured last

 public:
  Vec3 value{0.0f};           // Euler step per physics step, degrees
  Ref<Slider> controlSlider;  // below 0.5 raises the blade's angle, above lowers it

  // Every physics step: one fixed step of the blade unless the slider rests at 0.5.
  void OnPhysicsStep() override;
  // Puts the slider back to 0.5.
  void ResetSlider();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
