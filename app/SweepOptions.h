#pragma once
// The command line's sampling options: --steps=N, the steps of each axis of the grid, and
// --undefined=stop|skip, what a point without a value does to the run.

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "surface/SampleCurve.h"

namespace surfplot {

// What is wrong with the value of --steps (a whole number from 1 to MaxGridSteps, in digits
// without a leading zero), or with --undefined=skip given with --hidden-lines=remove, whose holes
// the hidden-line drawing does not make; none when they are usable or not given.
std::optional<std::string> SweepOptionsError(const TCommandLine& command);

// The steps of each axis that --steps asks for, DefaultGridSteps when it is not given. The command
// line is one SweepOptionsError accepts.
int GridStepsOf(const TCommandLine& command);

// What --undefined asks for: Skip for skip, Stop (the default) otherwise.
TUndefinedPoints UndefinedPointsOf(const TCommandLine& command);

}  // namespace surfplot
