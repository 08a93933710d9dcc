#pragma once
// The main menu: play, more games and rate buttons, the rate counter, and the banner.

#include "host/Object.h"
#include "host/Rendering.h"
#include "host/SceneObject.h"
#include "host/Script.h"

#include <string>

namespace sw {

class MainMenuUI : public Script {
 public:
  std::string BtnClickClip;
  Ref<AudioSource> srcBtnClick;
  Ref<SceneObject> TemporaryLoading;
  Ref<SceneObject> promoIcon;
  static bool& firstLoad;

  void btn_Play();
  void btn_More_Fun();
  void btn_rate_Now();
  // Plays the click sound.
  void PlaySound();
  void AdsFunction(const std::string& Link);

  void Reflect(Reflector& r) override;
  // Adds the click source, un-pauses, counts the opening and shows the banner.
  void OnStart() override;
};

}  // namespace sw
