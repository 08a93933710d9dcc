#pragma once
// The class-wide values of the flow classes, for one run of the game (see host/RunState.h).

#include "flow/GameManager.h"
#include "flow/Preferences.h"
#include "host/Object.h"
#include "host/RunState.h"

#include <memory>

namespace sw {

struct FlowRunState {
  std::unique_ptr<Preferences> preferences;   // Preferences::_instance
  Ref<GameManager> gameManager = Labelled();  // GameManager::Instance
  bool keptCreated = false;                   // KeepAcrossScenes::created
  bool firstLoad = false;                     // MainMenuUI::firstLoad

 private:
  static Ref<GameManager> Labelled() {
    Ref<GameManager> ref;
    ref.SetLabel("GameManager.Instance");
    return ref;
  }
};

}  // namespace sw
