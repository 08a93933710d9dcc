#pragma once
// Remembers which collider pairs touch and reports the pairs that began touching, in a
// deterministic order (by the creation order of the two colliders).

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sw {

class ContactTracker {
 public:
  using Pair = std::pair<uint64_t, uint64_t>;  // (lower order, higher order)

  // Starts a step: the pairs touching now are added one by one.
  void BeginStep() { mNow.clear(); }
  void Touching(uint64_t a, uint64_t b) { mNow.push_back(a < b ? Pair(a, b) : Pair(b, a)); }
  // Ends the step: `began` gets the pairs that touch now and did not touch after the previous
  // step, in order. Its buffers are kept, so a steady step allocates nothing.
  void EndStep(std::vector<Pair>& began);
  // Forgets every pair with this collider, so that touching again is a new start.
  void Forget(uint64_t order);
  void Clear() {
    mNow.clear();
    mPrevious.clear();
    mLastSeenValid = false;
  }
  std::size_t TouchingCount() const { return mPrevious.size(); }

 private:
  std::vector<Pair> mNow;
  std::vector<Pair> mPrevious;  // sorted, unique
  // The pairs of the previous step as they came: a step that reports the same list in the same
  // order (nothing began, ended or moved in the dispatcher) needs no sorting.
  std::vector<Pair> mLastSeen;
  bool mLastSeenValid = false;
};

}  // namespace sw
