#include "flow/MissionUI.h"

#include "flow/Preferences.h"

namespace sw {

void MissionUI::Reflect(Reflector& r) {
  r.Field("txtMission", txtMission);
  r.Field("panelMission", panelMission);
  r.Field("missions", missions);
  r.Op("btnCloseBriefing", [this] { btnCloseBriefing(); });
  r.Op("btnOpenBriefing", [this] { btnOpenBriefing(); });
}

void MissionUI::OnStart() {
  const int level = Preferences::Instance().Level();
  if (level == 1) {
    Owner().SetActive(false);
    return;
  }
  panelMission->SetActive(true);
  // A damaged store may hold a level beyond the texts: show the last one rather than none.
  txtMission->text = missions[ClampToLevels(level, static_cast<int>(missions.size())) - 1];
}

void MissionUI::btnCloseBriefing() { panelMission->SetActive(false); }

void MissionUI::btnOpenBriefing() { panelMission->SetActive(true); }

}  // namespace sw
