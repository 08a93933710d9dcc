#pragma once
// A diggable mound: the first bucket contact curls the bucket's carrier, sinks the mound and
// loads the bucket. It reacts only once.

#include "host/Math.h"
#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class DiggingMechanism : public Script {
 public:
  float yDec = 0;  // how far the mound sinks when dug, local y units

 private:
  Vec3 Curpos{0.0f};  // the mound's target local position

 public:
  Ref<SceneObject> DigDust;     // dust shown while the bucket digs
  Ref<SceneObject> HandGravel;  // the load shown in the bucket (the bucket's child 0)
  Ref<SceneObject> Digger;      // not used
  Ref<SceneObject> ThrowDust;   // not used
  int digTimes = 0;             // not used
  bool isDigged = false;        // the mound has been dug

  // Remembers the mound's own local position.
  void OnStart() override;
  // Digs on the first contact of a collider tagged "Hand".
  void OnTriggerEnter(Collider& other) override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
