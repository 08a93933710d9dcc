#pragma once
// The saw's cut: three chained tweens of the carriage and its head, then the trunk gives way to
// sawn blocks and the level completes 3 s later.

#include "host/Object.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class WoodCutter : public Script {
 public:
  Ref<SceneObject> Cutter;       // the saw carriage; its child 0 is the saw head
  Ref<SceneObject> Dust;         // sawdust shown while cutting
  Ref<SceneObject> cutButton;    // hidden when the cut starts
  Ref<SceneObject> woodenBlock;  // the sawn blocks, shown when the cut ends
  Ref<SceneObject> MachineTree;  // the trunk on the machine, hidden when the cut ends
  int count = 0;                 // not used

  // Bound to the cut button: runs 10 s to the start of the cut, 1 s lowering the head, 10 s
  // along the trunk.
  void Cut();
  // Waits 3 s of scaled time, then requests the level's completion.
  Routine CompleteMyLevel();

  void Reflect(Reflector& r) override;

 private:
  void LowerHead();
  void SawAlong();
  void FinishCut();
};

}  // namespace sw
