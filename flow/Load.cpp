/*
 * A single routine started with the scene waits, then changes scene.
 */
#include "flow/Load.h"

#include "host/Host.h"

namespace sw {

void Load::OnStart() { StartRoutine("LoadSample", LoadSample()); }

Routine Load::LoadSample() {
  co_await Wait(5);
  host().LoadScene("SampleScene");
}

}  // namespace sw
