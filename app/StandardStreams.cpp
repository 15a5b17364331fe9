#include "app/StandardStreams.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/CommandLine.h"

namespace surfplot {

void ReserveClosedStandardStreams()
{
    // open takes the lowest free number, so the streams are filled in order.
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) < 0 && errno == EBADF) open("/dev/null", O_RDONLY);
    }
}

namespace {

// Why an earlier write to standard output failed, asked of the stream again when the write's own
// reason is gone (a write before the last flush): a stream not open for writing, or a pipe whose
// reader has closed it; 0 when neither.
int EarlierWriteFailure()
{
    if (write(STDOUT_FILENO, "", 0) < 0) return errno;
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    if (poll(&out, 1, 0) == 1 && (out.revents & POLLERR) != 0) return EPIPE;
    return 0;
}

}  // namespace

void BufferStandardOutput()
{
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

int FinishStandardOutput(int exitCode)
{
    errno = 0;
    std::cout.flush();
    // std::cout writes through stdout (sync_with_stdio), whose error flag keeps any failure.
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout) && !std::cout.bad();
    if (written) return exitCode;
    const int reason = errno != 0 ? errno : EarlierWriteFailure();
    if (reason != EPIPE) {
        std::cerr << "surfplot: cannot write to standard output: "
                  << (reason != 0 ? std::strerror(reason) : "the output is incomplete") << '\n';
    }
    return ExitMessage;
}

}  // namespace surfplot
