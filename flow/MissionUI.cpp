/*
 * Reads the stored level once at start and either hides its own object or fills the panel with
 * that level's text; the buttons only show or hide the panel.
 */
#include "flow/MissionUI.h"

#include "flow/Preferences.h"

#include <string>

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
  // A level without its text is a content error: showing another level's would mislead.
  if (level < 1 || level > static_cast<int>(missions.size()))
    throw ContentError("missions has no text for level " + std::to_string(level) + " (it holds " +
                           std::to_string(missions.size()) + ")",
                       "missions");
  // Level 2 reads missions[1]. Entry 0 is not read, as level 1 has already returned, but it keeps
  // the numbering aligned.
  txtMission->text = missions[level - 1];
}

void MissionUI::btnCloseBriefing() { panelMission->SetActive(false); }

void MissionUI::btnOpenBriefing() { panelMission->SetActive(true); }

}  // namespace sw
