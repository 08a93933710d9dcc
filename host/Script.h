#pragma once
// Base of every game behaviour. A script overrides only the hooks it uses.
//
// Lifecycle, as the engine drives it:
//   OnCreate       once, when the object is first active in the hierarchy
//   OnEnable       each time it becomes active and enabled
//   OnStart        once, at the start of the frame after it first became active
//   OnPhysicsStep  every fixed physics step (0.02 s of scaled time), before the step
//   contacts       after each physics step: trigger entry, collision entry, particle hits
//   OnFrame        every frame
//   OnAfterFrame   every frame, after routines and delayed calls (cameras)
//   OnDisable      each time it stops being active and enabled
//   OnDestroy      when the object or the script is destroyed

#include "host/Component.h"
#include "host/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace sw {

class Collider;
class SceneObject;

class Script : public Component {
 public:
  Script() : Component(ComponentKind::Script) {}

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnDestroy() {}
  // A collider started to overlap a trigger: the other side of the pair.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // A solid contact started: the other side's collider.
  virtual void OnCollisionEnter(Collider& /*other*/) {}
  // A particle of an effect on this object hit `other`.
  virtual void OnParticleHit(SceneObject& /*other*/) {}

  // Runs the routine's body at once up to its first wait. The name is used in error messages.
  void StartRoutine(const char* name, Routine routine);
  // Calls `call` once after `delay` seconds of scaled time.
  void Invoke(std::string name, float delay, std::function<void()> call);
  // Calls `call` after `delay` seconds and then every `interval` seconds of scaled time.
  void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call);
  // Cancels the delayed calls of that name.
  void CancelInvoke(std::string_view name);

 private:
  friend struct EngineAccess;
  bool mCreated = false;
  bool mStarted = false;
  bool mStartQueued = false;
  bool mEnabledSeen = false;  // OnEnable was the last of OnEnable/OnDisable to run
};

}  // namespace sw
