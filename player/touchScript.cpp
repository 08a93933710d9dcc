/*
 * Turns a pointer press into a walk target: a ray from the main camera through the pointer has to
 * hit an object on the walkable layer while no walk is open. An accepted tap moves the marker,
 * stores the marker's position and flips the two flags, which the walking script resets on
 * arrival.
 */
#include "player/touchScript.h"

#include "host/Host.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Services.h"
#include "player/PlayerRunState.h"

namespace sw {

// An alias of the field in PlayerRunState, so the assignment in OnCreate changes the run state
// itself.
Ref<touchScript>& touchScript::instance_touchScript =
    RunState<PlayerRunState>::Get().instance_touchScript;

void touchScript::OnCreate() { instance_touchScript = Ref<touchScript>(this); }

void touchScript::OnStart() {
  reached = true;
  isWalk = false;
}

void touchScript::OnFrame() {
  InputAxes& input = host().Input();
  if (!input.PointerDownThisFrame()) return;
  Camera* camera = Camera::Main();
  if (!camera) return;
  const Ray ray = camera->ScreenPointToRay(input.PointerPosition());
  const auto hit = host().Physics().Raycast(ray.origin, ray.direction);
  if (!hit || !hit->object || hit->object->Layer() != kWalkableLayer || !reached) return;

  particles->SetPosition(hit->point);
  positionTogo = particles->Position();
  reached = false;
  isWalk = true;
}

void touchScript::Reflect(Reflector& r) {
  r.Field("particles", particles);
  r.Field("positionTogo", positionTogo);
  r.Field("reached", reached);
  r.Field("isWalk", isWalk);
}

}  // namespace sw
