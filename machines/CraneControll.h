#pragma once
// Turns the crane's upper structure and slides its extending part from two panel sliders.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace sw {

class CraneControll : public Script {
 public:
  Ref<SceneObject> rotateArm;    // turning upper structure, about its local y axis
  Ref<SceneObject> extenderArm;  // extending part, along its local z axis
  float speedRote = 5;           // degrees per second
  float speedMove = 5;           // units per second
  Ref<Slider> rotateSlider;      // 0.5 is neutral
  Ref<Slider> extendSlider;      // 0.5 is neutral

  // Every frame: extends, retracts and turns at constant speed on the smoothed frame time.
  void OnFrame() override;
  // Puts both sliders back to 0.5, stopping both motions.
  void Reset();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
