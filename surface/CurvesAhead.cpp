#include "surface/CurvesAhead.h"

#include <algorithm>

namespace surfplot {

unsigned SamplingThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

TCurvesAhead::TCurvesAhead(const TPostfixCode& code, TSurfaceGrid& grid, TUndefinedPoints undefined,
                           unsigned threads)
    : code_(code), grid_(grid), undefined_(undefined), curves_(grid.XValues.size()), lastNeeded_(grid.CountX() - 1)
{
    // The x87 control word and MXCSR belong to each thread: the workers round as this one does.
    std::fegetenv(&environment_);
    try {
        workers_.reserve(threads);
        for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
    } catch (const std::exception&) {
        // The system has no more threads to give: Take samples what the workers started leave.
    }
}

TCurvesAhead::~TCurvesAhead() { Stop(); }

void TCurvesAhead::Stop()
{
    cancel_.store(true, std::memory_order_relaxed);
    for (std::thread& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
}

void TCurvesAhead::NeedNoneAfter(int ix)
{
    int last = lastNeeded_.load(std::memory_order_relaxed);
    while (ix < last && !lastNeeded_.compare_exchange_weak(last, ix, std::memory_order_relaxed)) {
    }
}

void TCurvesAhead::Work()
{
    std::fesetenv(&environment_);
    for (;;) {
        const int ix = nextCurve_.fetch_add(1, std::memory_order_relaxed);
        if (ix >= grid_.CountX() || ix > lastNeeded_.load(std::memory_order_relaxed) ||
            cancel_.load(std::memory_order_relaxed)) {
            return;
        }
        if (!SampleClaimed(ix)) return;
    }
}

bool TCurvesAhead::SampleClaimed(int ix)
{
    TCurve& curve = curves_[ix];
    try {
        curve.Message =
            SampleCurveAlongY(code_, grid_, ix, undefined_, curve.UndefinedPoints, &curve.FirstUndefined, &cancel_);
    } catch (...) {
        curve.Fault = std::current_exception();
    }
    // Cancelled, the curve may be cut short; nobody takes it.
    if (cancel_.load(std::memory_order_relaxed)) return false;
    if (curve.Message || curve.Fault) NeedNoneAfter(ix);
    {
        const std::lock_guard lock(mutex_);
        curve.Sampled = true;
    }
    curveSampled_.notify_one();
    return true;
}

std::optional<TSweepMessage> TCurvesAhead::Take(int ix, std::optional<TSweepMessage>* firstUndefined)
{
    TCurve& curve = curves_[ix];
    // No worker has come to it yet (all busy, or the machine's other work keeps them waiting):
    // sampled here rather than waited for.
    int unclaimed = ix;
    if (nextCurve_.compare_exchange_strong(unclaimed, ix + 1, std::memory_order_relaxed)) SampleClaimed(ix);
    {
        std::unique_lock lock(mutex_);
        curveSampled_.wait(lock, [&curve] { return curve.Sampled; });
    }
    grid_.UndefinedPoints += curve.UndefinedPoints;
    if (curve.FirstUndefined && firstUndefined != nullptr && !*firstUndefined) {
        *firstUndefined = std::move(curve.FirstUndefined);
    }
    if (curve.Fault) {
        Stop();
        std::rethrow_exception(curve.Fault);
    }
    if (curve.Message) Stop();
    return std::move(curve.Message);
}

}  // namespace surfplot
