#pragma once
// The trigger zone at the saw machine: the arriving tree is taken onto the machine, the close
// camera comes on and the cut button shows. Only the first tree counts.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class MachineDetectionTree : public Script {
 public:
  Ref<SceneObject> MachineWood;  // the trunk lying on the saw machine
  Ref<SceneObject> cutBtn;       // the cut button
  Ref<SceneObject> LifterCam;    // the delivery camera, off on arrival
  Ref<SceneObject> AnimCam;      // the close camera of the cut, on on arrival
  Ref<SceneObject> Excavator;    // the machine that brought the tree
  Ref<SceneObject> Position;     // where that machine is put on arrival

  // A collider tagged "tree": the zone switches its own collider and marker off and sets the
  // scene up for cutting.
  void OnTriggerEnter(Collider& other) override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
