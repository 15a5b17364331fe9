#include "files/TemporaryFileSignals.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

namespace surfplot {

namespace {

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The recorded file's name, read by the handler while `pathRecorded` is set. The signals are held
// in the thread that records it, but another thread (the window's) may run the handler meanwhile:
// the flag, cleared before the name is written and set after, keeps it from a name half written.
char recordedPath[4096];
std::atomic<bool> pathRecorded{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read by a signal handler");

sigset_t EndingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals) sigaddset(&set, signal);
    return set;
}

// Only async-signal-safe calls: the file removed, the default action restored and the signal
// raised again, delivered as the handler returns.
extern "C" void RemoveRecordedFile(int signal)
{
    if (pathRecorded.load()) unlink(recordedPath);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

}  // namespace

TRemovedOnEndingSignal::TRemovedOnEndingSignal()
{
    pathRecorded.store(false);
    struct sigaction handler {};
    handler.sa_handler = RemoveRecordedFile;
    // No second signal runs the handler while the first is in it.
    handler.sa_mask = EndingSignalSet();
    for (int k = 0; k < 3; ++k) {
        sigaction(EndingSignals[k], nullptr, &old_[k]);
        // A signal the program was started ignoring (nohup) is left ignored.
        if (old_[k].sa_handler != SIG_IGN) sigaction(EndingSignals[k], &handler, nullptr);
    }
}

TRemovedOnEndingSignal::~TRemovedOnEndingSignal()
{
    const THeldEndingSignals held;
    pathRecorded.store(false);
    for (int k = 0; k < 3; ++k) sigaction(EndingSignals[k], &old_[k], nullptr);
}

void TRemovedOnEndingSignal::Record(const char* path)
{
    pathRecorded.store(false);
    if (path == nullptr || std::strlen(path) >= sizeof recordedPath) return;
    std::strcpy(recordedPath, path);
    pathRecorded.store(true);
}

THeldEndingSignals::THeldEndingSignals()
{
    const sigset_t set = EndingSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, &old_);
}

THeldEndingSignals::~THeldEndingSignals() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

}  // namespace surfplot
