// The slot table behind every handle. It is never destroyed, so objects that outlive main()
// (process-wide singletons) can still release their slots safely.
#include "host/Object.h"

#include <vector>

namespace sw::handles {
namespace {

struct Table {
  std::vector<uint32_t> generations{1};  // slot 0 is never handed out
  std::vector<uint32_t> freeSlots;
};

Table& TheTable() {
  static Table* table = new Table();
  return *table;
}

}  // namespace

uint32_t Acquire(uint32_t& generation) {
  Table& t = TheTable();
  uint32_t slot;
  if (!t.freeSlots.empty()) {
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.generations.size());
    t.generations.push_back(1);
  }
  generation = t.generations[slot];
  return slot;
}

void Release(uint32_t slot) {
  Table& t = TheTable();
  if (slot == 0 || slot >= t.generations.size()) return;
  ++t.generations[slot];
  t.freeSlots.push_back(slot);
}

bool IsAlive(uint32_t slot, uint32_t generation) {
  const Table& t = TheTable();
  return slot != 0 && slot < t.generations.size() && t.generations[slot] == generation;
}

}  // namespace sw::handles
