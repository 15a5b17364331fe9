#pragma once
// Standard input, output and error when they are closed or cannot be written.

namespace surfplot {

// Opens /dev/null read-only in the place of each closed standard stream, before any other file
// is opened: a file the program opens later cannot take the stream's number and receive what is
// meant for the stream, and a write to a closed output stream still fails (EBADF).
void ReserveClosedStandardStreams();

// Gives standard output a buffer larger than any text the program writes to it (the help is
// over 4 KiB), so that a failure to write it is met at the last flush, where its reason is read;
// a picture of --render=- is larger, and a failure while writing it is asked of the stream again
// (FinishStandardOutput). Called before anything is written.
void BufferStandardOutput();

// Writes out what standard output still holds. `exitCode` when everything written to it arrived;
// otherwise ExitMessage, with the reason on standard error unless the reader closed the pipe
// (EPIPE), as `surfplot --help | head -1` does: that is no news to the one who closed it.
int FinishStandardOutput(int exitCode);

}  // namespace surfplot
