#pragma once
// A temporary file removed when the program is ended by a signal while it exists: SIGINT (Ctrl+C),
// SIGTERM or SIGHUP.

#include <csignal>

namespace surfplot {

// While an instance lives, those signals remove the recorded file, then end the program as they
// would have without it (the default action, re-raised): the old handlers come back when it
// ends. A signal ignored when it starts stays ignored. One at a time in the process.
class TRemovedOnEndingSignal {
public:
    TRemovedOnEndingSignal();
    ~TRemovedOnEndingSignal();
    TRemovedOnEndingSignal(const TRemovedOnEndingSignal&) = delete;
    TRemovedOnEndingSignal& operator=(const TRemovedOnEndingSignal&) = delete;

    // The file a signal removes from now on; none when `path` is null. A name too long to record
    // is not removed. Call while the signals are held (THeldEndingSignals), so that none comes
    // between the file's creation or renaming and its recording.
    void Record(const char* path);

private:
    struct sigaction old_[3];
};

// While an instance lives, SIGINT, SIGTERM and SIGHUP wait: they are delivered when it ends.
class THeldEndingSignals {
public:
    THeldEndingSignals();
    ~THeldEndingSignals();
    THeldEndingSignals(const THeldEndingSignals&) = delete;
    THeldEndingSignals& operator=(const THeldEndingSignals&) = delete;

private:
    sigset_t old_;
};

}  // namespace surfplot
