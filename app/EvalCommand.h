#pragma once
// surfplot --eval: the value of a formula at one point.

#include <iosfwd>

#include "app/CommandLine.h"

namespace surfplot {

// Prints the value on `out` and gives ExitSuccess, or prints the message alone on `error`
// and gives ExitMessage.
int RunEval(const TCommandLine& command, std::ostream& out, std::ostream& error);

}  // namespace surfplot
