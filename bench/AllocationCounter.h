#pragma once
// Counts heap allocations of the whole program, for the allocations-per-frame figure.

#include <atomic>
#include <cstddef>

namespace sw::bench {
std::size_t Allocations();
}  // namespace sw::bench
