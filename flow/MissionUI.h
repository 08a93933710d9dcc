#pragma once
// The level's briefing: opened at the start of every level but the first, closed and reopened by
// its buttons. It does not pause the game.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"
#include "host/Ui.h"

#include <string>

namespace sw {

class MissionUI : public Script {
 public:
  Ref<Text> txtMission;
  Ref<SceneObject> panelMission;
  // Briefing texts; element i belongs to level i + 1.
  Array<std::string> missions;

  void btnCloseBriefing();
  void btnOpenBriefing();

  void Reflect(Reflector& r) override;
  void OnStart() override;
};

}  // namespace sw
