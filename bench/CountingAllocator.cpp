// The replaceable global allocation functions, each counting one allocation and passing the
// request on to malloc. The sized, array and nothrow forms all come down to these.

#include "bench/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace surfplot::bench {

namespace {

// Shared by every form of new below; relaxed order, since only the running total is read and no
// other data depends on it.
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may give null, so a zero-size request asks for one byte; null then always means
    // failure, which becomes bad_alloc. The count rises before the call, so failed requests are
    // counted too.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants the size to be a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
    throw std::bad_alloc();
}

}  // namespace

// Callers take the difference of two counts around the work they measure; a relaxed load may miss
// increments still in flight on other threads.
std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace surfplot::bench

using surfplot::bench::Allocate;
using surfplot::bench::AllocateAligned;

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Catches Allocate's bad_alloc and returns null; the failed attempt stays counted.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }

// Every allocation came from malloc or aligned_alloc, both released by free, so each delete form
// ignores size and alignment; freeing never lowers the count.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
