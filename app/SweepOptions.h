#pragma once
// The command line's sampling options: --steps=N, the steps of each axis of the grid.

#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace surfplot {

// What is wrong with the value of --steps (a whole number from 1 to MaxGridSteps, in digits
// without a leading zero); none when it is usable or not given.
std::optional<std::string> SweepOptionsError(const TCommandLine& command);

// The steps of each axis that --steps asks for, DefaultGridSteps when it is not given. The command
// line is one SweepOptionsError accepts.
int GridStepsOf(const TCommandLine& command);

}  // namespace surfplot
