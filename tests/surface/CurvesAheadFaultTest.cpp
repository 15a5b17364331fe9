// An exception other than a formula's message, raised on a worker, reaches the thread that takes
// the curve. Memory runs out on the workers only: this file replaces operator new for its test
// program, failing on any thread but the one that set the switch.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "formula/CompileFormula.h"
#include "surface/CurvesAhead.h"

namespace {

std::atomic<bool> failOnOtherThreads{false};
std::thread::id failingExcept;

}  // namespace

void* operator new(std::size_t size)
{
    if (failOnOtherThreads.load() && std::this_thread::get_id() != failingExcept) throw std::bad_alloc();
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
// fits in place: the worker's allocation fails, and Take raises std::bad_alloc with every worker
// joined.
TEST(CurvesAhead, AnExceptionOnAWorkerIsRaisedByTake)
{
    TPostfixCode code{};
    CompileFormula("ln(x)", code);
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(-1, 1, 100).Values, WalkGridAxis(-1, 1, 100).Values);
    std::optional<TSweepMessage> first;
    failingExcept = std::this_thread::get_id();
    failOnOtherThreads = true;
    {
        TCurvesAhead ahead(code, grid, TUndefinedPoints::Skip, 2);
        EXPECT_THROW(ahead.Take(0, &first), std::bad_alloc);
        failOnOtherThreads = false;
    }
    EXPECT_FALSE(first.has_value());
}

}  // namespace
