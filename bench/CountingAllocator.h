#pragma once
// Counts the heap allocations of the whole benchmark program: CountingAllocator.cpp replaces
// the global operator new, so every allocation through it, in any library, is counted.

#include <cstdint>

namespace surfplot::bench {

// The number of allocations made so far by this process through operator new.
std::uint64_t AllocationCount();

}  // namespace surfplot::bench
