// Registers the scripts and the run-wide state of this folder with the component registry.
#include "host/Registry.h"
#include "machines/BuildozerControl.h"
#include "machines/CementParticleCollision.h"
#include "machines/Cleaning.h"
#include "machines/Connectable.h"
#include "machines/CraneControll.h"
#include "machines/DigArea.h"
#include "machines/DiggingMechanism.h"
#include "machines/Drilling.h"
#include "machines/DumpSand.h"
#include "machines/ExcavatorControl.h"
#include "machines/MachineDetectionTree.h"
#include "machines/MachinesRunState.h"
#include "machines/MixerConcreteFunctionality.h"
#include "machines/MixtureUnloadingController.h"
#include "machines/ObjectRotator.h"
#include "machines/PalletJack.h"
#include "machines/RoadCleanerMechanism.h"
#include "machines/ThrowConcrete.h"
#include "machines/WheelMover.h"
#include "machines/WoodCutter.h"

namespace sw {

// The string is a separate argument that the compiler does not compare with the class, so renaming
// a class leaves its registered name as it was. A new script of this folder needs its header
// included above and its own line here.
void RegisterMachinesScripts(ComponentRegistry& registry) {
  registry.Add<ExcavatorControl>("ExcavatorControl");
  registry.Add<CraneControll>("CraneControll");
  registry.Add<BuildozerControl>("BuildozerControl");
  registry.Add<PalletJack>("PalletJack");
  registry.Add<DigArea>("DigArea");
  registry.Add<DiggingMechanism>("DiggingMechanism");
  registry.Add<DumpSand>("DumpSand");
  registry.Add<Connectable>("Connectable");
  registry.Add<Drilling>("Drilling");
  registry.Add<Cleaning>("Cleaning");
  registry.Add<MixtureUnloadingController>("MixtureUnloadingController");
  registry.Add<RoadCleanerMechanism>("RoadCleanerMechanism");
  registry.Add<CementParticleCollision>("CementParticleCollision");
  registry.Add<WheelMover>("WheelMover");
  registry.Add<ObjectRotator>("ObjectRotator");
  registry.Add<ThrowConcrete>("ThrowConcrete");
  // An empty class is registered like the others; having no behaviour does not exempt it.
  registry.Add<MixerConcreteFunctionality>("MixerConcreteFunctionality");
  registry.Add<MachineDetectionTree>("MachineDetectionTree");
  registry.Add<WoodCutter>("WoodCutter");
  // The run state goes through a call of its own because it is a plain struct and not a Script. It
  // holds the two flags of DigArea, which therefore belong to the run and not to one object in a
  // scene.
  registry.AddRunState<MachinesRunState>();
}

}  // namespace sw
