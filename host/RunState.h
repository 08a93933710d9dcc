#pragma once
// Class-wide state that lasts for one run of the game. A game folder keeps every class-wide value
// of its classes as a field of one struct T; the classes expose those fields as static reference
// members, so scripts use them as plain class-wide values:
//
//   bool& DigArea::hasSand = RunState<MachinesRunState>::Get().hasSand;
//
// The folder registers T once with the component registry (`AddRunState<T>()`), and every new
// run in the process (a scenario, the demo's next playthrough, a test) replaces the whole struct
// with a fresh T, so no field can be left out. A T that is in use but was never registered stops
// the program at the next run start.

#include <typeinfo>

namespace sw {

namespace runstate {
// Records that the run-wide state of `type` exists; called once, on its first use.
void Enlist(const std::type_info& type);
}  // namespace runstate

template <class T>
class RunState {
 public:
  // The state of the current run; created, value-initialised, on first use.
  static T& Get() {
    static T state{};
    static const bool enlisted = (runstate::Enlist(typeid(T)), true);
    (void)enlisted;
    return state;
  }
  // Puts the state back as a fresh run has it.
  static void Reset() { Get() = T{}; }
};

}  // namespace sw
