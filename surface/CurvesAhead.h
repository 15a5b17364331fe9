#pragma once
// Sampling the curves along y on every core, ahead of a drawing that takes them one by one in
// order. A point's value does not depend on the order in which points are evaluated, so taking
// the curves from here gives the grid, the messages and the undefined points that sampling them
// one after the other on the drawing thread gives.

#include <atomic>
#include <cfenv>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "surface/SampleCurve.h"

namespace surfplot {

// The threads that sample: one for each core, at least one.
unsigned SamplingThreads();

class TCurvesAhead {
public:
    // Starts `threads` workers sampling the curves along y of `grid` (its axes already set by
    // Reset), in order of x, with the floating-point environment of the calling thread; fewer
    // when the system cannot start as many, none for 0 (Take then samples every curve itself). `code`
    // and `grid` must outlive this object; while it lives, only Take touches the grid's
    // UndefinedPoints, and only the workers the z values of the curves not yet taken.
    TCurvesAhead(const TPostfixCode& code, TSurfaceGrid& grid, TUndefinedPoints undefined, unsigned threads);
    // Stops the workers between points and joins them.
    ~TCurvesAhead();
    TCurvesAhead(const TCurvesAhead&) = delete;
    TCurvesAhead& operator=(const TCurvesAhead&) = delete;

    // Waits until curve ix is sampled (sampling it on this thread when no worker has claimed it
    // yet) and gives what SampleCurveAlongY(code, grid, ix, undefined,
    // firstUndefined) would have: its undefined points added to the grid's, the first of them kept
    // in *firstUndefined when that holds none yet, and the message that stopped it; an exception
    // raised while sampling it is raised again here. Curves are taken in order from 0, up to the
    // first that stops; once one stops, the workers have been joined before this returns.
    std::optional<TSweepMessage> Take(int ix, std::optional<TSweepMessage>* firstUndefined);

    // Tells the workers to stop between points, and joins them. Nothing may be taken after it.
    void Stop();

private:
    // What sampling one curve left besides its z values.
    struct TCurve {
        bool Sampled = false;  // guarded by mutex_; the other fields are written before it is set
        int UndefinedPoints = 0;
        std::optional<TSweepMessage> FirstUndefined;
        std::optional<TSweepMessage> Message;
        std::exception_ptr Fault;
    };

    void Work();
    // Samples curve ix, claimed by this thread, and marks it sampled; false when cancelled.
    bool SampleClaimed(int ix);
    // Curves after `ix`, one that stopped, are not needed.
    void NeedNoneAfter(int ix);

    const TPostfixCode& code_;
    TSurfaceGrid& grid_;
    const TUndefinedPoints undefined_;
    std::fenv_t environment_{};
    std::vector<TCurve> curves_;
    std::atomic<int> nextCurve_{0};  // the next curve a worker claims
    std::atomic<int> lastNeeded_;    // no worker claims a curve after it
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::condition_variable curveSampled_;
    std::vector<std::thread> workers_;
};

}  // namespace surfplot
