/*
 * Forwards a script's routines and delayed calls to the current engine's scheduler, passing the
 * script itself as owner so that they can later be ended or cancelled for that script.
 */
#include "host/Script.h"

#include "engine/Engine.h"
#include "engine/Scheduler.h"

namespace sw {

void Script::StartRoutine(const char* name, Routine routine) {
  CurrentEngine().Routines().Start(*this, name, std::move(routine));
}

void Script::Invoke(std::string name, float delay, std::function<void()> call) {
  CurrentEngine().Routines().Invoke(*this, std::move(name), delay, 0, false, std::move(call));
}

void Script::InvokeRepeating(std::string name, float delay, float interval,
                             std::function<void()> call) {
  CurrentEngine().Routines().Invoke(*this, std::move(name), delay, interval, true, std::move(call));
}

void Script::CancelInvoke(std::string_view name) {
  CurrentEngine().Routines().CancelInvoke(*this, name);
}

}  // namespace sw
