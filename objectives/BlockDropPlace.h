#pragma once
// The drop zone of a carried block (tag "WoodBlock"): the first block to touch it is put in
// place, the zone's collider and look go, and the level completes 4 s later without a fade.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class BlockDropPlace : public Script {
 public:
  Ref<SceneObject> WoodenBlock;  // the block in its final place; shown on drop
  bool Picked = false;           // the drop has been accepted

  void OnTriggerEnter(Collider& other) override;

  void Reflect(Reflector& r) override;

 private:
  void MakeTaskComplete();
};

}  // namespace sw
