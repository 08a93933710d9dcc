// Registers the pick-and-place objective scripts.
#include "host/Registry.h"
#include "objectives/BlockDropPlace.h"
#include "objectives/DetectFrame.h"
#include "objectives/DetectRoof.h"
#include "objectives/DropFrame.h"
#include "objectives/DropRoof.h"
#include "objectives/FenceDect.h"
#include "objectives/HutDropPlace.h"
#include "objectives/PlankJawDetect.h"
#include "objectives/PlankTrigger.h"
#include "objectives/Ponit.h"
#include "objectives/RoofPick.h"
#include "objectives/WoodFramePlacement.h"

namespace sw {

// Each script is registered under a string spelled exactly like its class, and no class appears
// twice. RegisterObjectivesScripts calls this before it registers the delivery scripts and the run
// state. A new pick-and-place script needs its header included above and one more line here, with
// the same spelling in both places.
void RegisterPickPlaceScripts(ComponentRegistry& registry) {
  registry.Add<RoofPick>("RoofPick");
  registry.Add<DropRoof>("DropRoof");
  registry.Add<DetectRoof>("DetectRoof");
  registry.Add<DetectFrame>("DetectFrame");
  registry.Add<DropFrame>("DropFrame");
  registry.Add<WoodFramePlacement>("WoodFramePlacement");
  registry.Add<BlockDropPlace>("BlockDropPlace");
  registry.Add<HutDropPlace>("HutDropPlace");
  registry.Add<PlankJawDetect>("PlankJawDetect");
  registry.Add<PlankTrigger>("PlankTrigger");
  registry.Add<FenceDect>("FenceDect");
  registry.Add<Ponit>("Ponit");
}

}  // namespace sw
