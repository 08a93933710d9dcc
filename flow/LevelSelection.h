#pragma once
// The level selection: one button per level, locked beyond the unlocked count, each storing its
// level number and going through the loading screen to the gameplay scene.

#include "host/Object.h"
#include "host/Rendering.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"
#include "host/Ui.h"

#include <string>

namespace sw {

class LevelSelection : public Script {
 public:
  std::string BtnClickClip;
  Ref<AudioSource> srcBtnClick;
  Ref<SceneObject> promoIcon;
  // Level buttons; element i opens level i + 1.
  Array<Ref<Button>> levels;
  std::string lockSprite;
  bool multipleLocks = false;
  Array<std::string> multipleLockSprite;

  // Stores the chosen level (saved at once) and loads the loading screen on a later frame.
  void btnSelectLevel(int levelNum);
  void btn_back();
  void startDialog();

  void Reflect(Reflector& r) override;
  // Sets the locks, then shows an interstitial.
  void OnStart() override;

 private:
  Routine LoadLoading();
};

}  // namespace sw
