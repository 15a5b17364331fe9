#include "files/TemporaryFileSignals.h"

#include <unistd.h>

#include <cstring>

namespace surfplot {

namespace {

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The recorded file's name, read by the handler: empty when there is none.
char recordedPath[4096];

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
    if (recordedPath[0] != '\0') unlink(recordedPath);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

}  // namespace

TRemovedOnEndingSignal::TRemovedOnEndingSignal()
{
    recordedPath[0] = '\0';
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
    recordedPath[0] = '\0';
    for (int k = 0; k < 3; ++k) sigaction(EndingSignals[k], &old_[k], nullptr);
}

void TRemovedOnEndingSignal::Record(const char* path)
{
    if (path == nullptr || std::strlen(path) >= sizeof recordedPath) {
        recordedPath[0] = '\0';
        return;
    }
    std::strcpy(recordedPath, path);
}

THeldEndingSignals::THeldEndingSignals()
{
    const sigset_t set = EndingSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, &old_);
}

THeldEndingSignals::~THeldEndingSignals() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

}  // namespace surfplot
