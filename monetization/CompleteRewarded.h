#pragma once
// The rewarded-completion event: a list of callbacks without arguments, each added under a key
// (its subscriber) so that the subscriber can remove exactly its own callback again.

#include <functional>
#include <utility>
#include <vector>

namespace sw {

using CompleteRewarded = std::function<void()>;

class CompleteRewardedList {
 public:
  // Adds `callback` under `key`; a key may hold several callbacks.
  void Add(const void* key, CompleteRewarded callback) {
    mEntries.emplace_back(key, std::move(callback));
  }
  // Removes every callback added under `key`.
  void Remove(const void* key) {
    std::erase_if(mEntries, [key](const auto& e) { return e.first == key; });
  }
  // Calls every callback once, in the order added. A callback that subscribes or unsubscribes
  // meanwhile changes the list for the next raise only.
  void Raise() const {
    const auto entries = mEntries;
    for (const auto& e : entries)
      if (e.second) e.second();
  }
  std::size_t Count() const { return mEntries.size(); }
  void Clear() { mEntries.clear(); }

 private:
  std::vector<std::pair<const void*, CompleteRewarded>> mEntries;
};

}  // namespace sw
