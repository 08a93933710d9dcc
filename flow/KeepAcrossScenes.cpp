/*
 * OnCreate reads a flag in the run state to choose between keeping its owner and destroying it,
 * and the first carrier sets it.
 */
#include "flow/KeepAcrossScenes.h"

#include "flow/FlowRunState.h"
#include "host/Host.h"
#include "host/SceneObject.h"

namespace sw {

bool& KeepAcrossScenes::created = RunState<FlowRunState>::Get().keptCreated;

void KeepAcrossScenes::OnCreate() {
  Log("Dont destroy : " + Owner().Name());
  if (created) {
    host().Destroy(Owner());
  } else {
    host().KeepAcrossScenes(Owner());
    created = true;
  }
}

}  // namespace sw
