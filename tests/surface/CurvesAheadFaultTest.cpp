// An exception other than a formula's message, raised while a curve is sampled, reaches the thread
// that takes the curve. This file replaces operator new for its test program: once switched on,
// it fails on every thread, but for the one that starts the workers while it starts them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "formula/CompileFormula.h"
#include "surface/CurvesAhead.h"

namespace {

std::atomic<bool> failing{false};
thread_local bool mayAllocate = false;

}  // namespace

void* operator new(std::size_t size)
{
    if (failing.load() && !mayAllocate) throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

// GCC takes the replacement's free for a mismatch with the replaced operator new it cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

using namespace surfplot;

namespace {

// Skipping ln(x) keeps each curve's first undefined point with its message, a string longer than
// fits in place: on curve 0, undefined from its first point, the allocation fails on whichever
// thread samples it (a worker, nearly always), and Take raises std::bad_alloc.
TEST(CurvesAhead, AnExceptionOnAWorkerIsRaisedByTake)
{
    TPostfixCode code{};
    CompileFormula("ln(x)", code);
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(-1, 1, 100).Values, WalkGridAxis(-1, 1, 100).Values);
    std::optional<TSweepMessage> first;
    failing = true;
    mayAllocate = true;
    {
        TCurvesAhead ahead(code, grid, TUndefinedPoints::Skip, 2);
        mayAllocate = false;
        EXPECT_THROW(ahead.Take(0, &first), std::bad_alloc);
        failing = false;
    }
    EXPECT_FALSE(first.has_value());
}

}  // namespace
