#pragma once
// The scene-wide tap picker: a tap on a layer-9 surface becomes the worker's next walk target
// while no walk is under way.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class touchScript : public Script {
 public:
  // The scene-wide instance; the last one created wins.
  static Ref<touchScript>& instance_touchScript;
  Ref<SceneObject> particles;  // tap marker, moved to each accepted tap point
  Vec3 positionTogo{0.0f};     // current walk target, world space
  // Idle until the first frame sets it again: nothing is walked to before a tap.
  bool reached = true;
  bool isWalk = false;

  static constexpr int kWalkableLayer = 9;

  void OnCreate() override;
  void OnStart() override;
  // Every frame: pick the primary pointer's tap, if it went down this frame.
  void OnFrame() override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
