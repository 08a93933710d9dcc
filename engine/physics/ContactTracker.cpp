/*
 * Finds the pairs that began touching as the sorted difference between this step's pairs and those
 * of the step before.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

namespace sw {

void ContactTracker::EndStep(std::vector<Pair>& began) {
  began.clear();
  if (mLastSeenValid && mNow == mLastSeen) {
    mNow.clear();
    return;
  }
  mLastSeen = mNow;
  mLastSeenValid = true;
  std::sort(mNow.begin(), mNow.end());
  mNow.erase(std::unique(mNow.begin(), mNow.end()), mNow.end());
  std::set_difference(mNow.begin(), mNow.end(), mPrevious.begin(), mPrevious.end(),
                      std::back_inserter(began));
  std::swap(mPrevious, mNow);
  mNow.clear();
}

void ContactTracker::Forget(uint64_t order) {
  std::erase_if(mPrevious,
                [order](const Pair& p) { return p.first == order || p.second == order; });
  // Without this, a next step with the same list would take the shortcut and not report the
  // forgotten pairs again.
  mLastSeenValid = false;
}

}  // namespace sw
