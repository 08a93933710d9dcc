// Registers the scripts and the run-wide state of this folder with the component registry.
#include "host/Registry.h"
#include "player/CarDroppoint.h"
#include "player/CutSceneControlsHandler.h"
#include "player/FollowCamera.h"
#include "player/HumanController.h"
#include "player/PlayerFreezScript.h"
#include "player/PlayerHandler.h"
#include "player/PlayerRunState.h"
#include "player/SpectatingCamera.h"
#include "player/VehicleManager.h"
#include "player/touchPlayerMovement.h"
#include "player/touchScript.h"

namespace sw {

// Each script is registered under a string spelled exactly like its class. A new script in this
// folder needs its header included above and a line here with the same spelling.
void RegisterPlayerScripts(ComponentRegistry& registry) {
  registry.Add<FollowCamera>("FollowCamera");
  registry.Add<SpectatingCamera>("SpectatingCamera");
  registry.Add<PlayerHandler>("PlayerHandler");
  registry.Add<VehicleManager>("VehicleManager");
  registry.Add<HumanController>("HumanController");
  registry.Add<touchScript>("touchScript");
  registry.Add<touchPlayerMovement>("touchPlayerMovement");
  registry.Add<PlayerFreezScript>("PlayerFreezScript");
  registry.Add<CutSceneControlsHandler>("CutSceneControlsHandler");
  registry.Add<CarDroppoint>("CarDroppoint");
  // PlayerRunState is a plain struct, not a script: it carries the class-wide touchScript
  // reference for one run, so it goes in through AddRunState and takes no name.
  registry.AddRunState<PlayerRunState>();
}

}  // namespace sw
