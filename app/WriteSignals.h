#pragma once
// The signals a write can raise, ignored for the whole process.

namespace surfplot {

// After this, a write past the file size limit (SIGXFSZ) fails with EFBIG and a write to a pipe
// that nobody reads any more (SIGPIPE) fails with EPIPE, and the writer reports it, instead of
// the program being killed. Called first in main; the windows run in the same process. Children
// the program would exec inherit the ignored signals.
void IgnoreWriteSignals();

}  // namespace surfplot
