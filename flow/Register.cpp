// Registers the scripts and the run-wide state of this folder with the component registry.
#include "flow/AutoType.h"
#include "flow/FlowRunState.h"
#include "flow/GameManager.h"
#include "flow/KeepAcrossScenes.h"
#include "flow/LevelManager.h"
#include "flow/LevelSelection.h"
#include "flow/Load.h"
#include "flow/LoadingScene.h"
#include "flow/MainMenuUI.h"
#include "flow/MissionUI.h"
#include "flow/Preferences.h"
#include "flow/PrivacyPolicyController.h"
#include "flow/SampleScene.h"
#include "flow/SplashScene.h"
#include "flow/Timer.h"
#include "host/Registry.h"

namespace sw {

// Each string is the registered type name that TypeName() describes, written out apart from the
// class name, so renaming a class here leaves the name it is registered under unchanged.
void RegisterFlowScripts(ComponentRegistry& registry) {
  registry.Add<GameManager>("GameManager");
  registry.Add<LevelManager>("LevelManager");
  registry.Add<MainMenuUI>("MainMenuUI");
  registry.Add<LevelSelection>("LevelSelection");
  registry.Add<LoadingScene>("LoadingScene");
  registry.Add<SplashScene>("SplashScene");
  registry.Add<Load>("Load");
  registry.Add<PrivacyPolicyController>("PrivacyPolicyController");
  registry.Add<KeepAcrossScenes>("KeepAcrossScenes");
  registry.Add<SampleScene>("SampleScene");
  registry.Add<Timer>("Timer");
  registry.Add<MissionUI>("MissionUI");
  registry.Add<AutoType>("AutoType");
  // Run state is added by type alone, without a name, unlike the scripts above.
  registry.AddRunState<FlowRunState>();
}

}  // namespace sw
