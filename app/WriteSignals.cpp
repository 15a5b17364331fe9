/*
 * Sets both write signals to be ignored, for the whole process.
 */
#include "app/WriteSignals.h"

#include <csignal>

namespace surfplot {

void IgnoreWriteSignals()
{
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace surfplot
