/*
 * Reads the sampling options from the parsed command line. One text check for --steps serves both
 * the error message and the count. GridStepsOf falls back to DefaultGridSteps for any text the
 * check refuses, so SweepOptionsError must be asked first to report such text.
 */
#include "app/SweepOptions.h"

#include <algorithm>

#include "surface/SurfaceGrid.h"

namespace surfplot {

namespace {

// The count a text of digits alone gives, from 1 to MaxGridSteps and without leading zeros; none
// for any other text.
std::optional<int> StepsOf(const std::string& text)
{
    // Three digits at most keep std::stoi from overflowing. Together with the leading-zero test,
    // "0", "007" and "1000" are refused before conversion.
    constexpr std::size_t MaxDigits = 3;
    if (text.empty() || text.size() > MaxDigits || text[0] == '0') return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    const int steps = std::stoi(text);
    if (steps < 1 || steps > MaxGridSteps) return std::nullopt;
    return steps;
}

}  // namespace

std::optional<std::string> SweepOptionsError(const TCommandLine& command)
{
    // An absent option is no error. "--steps=" with no value is present, so its empty text reaches
    // StepsOf and is refused.
    if (!command.Values.count("steps")) return std::nullopt;
    const std::string steps = command.ValueOr("steps", "");
    if (StepsOf(steps)) return std::nullopt;
    return "option '--steps' takes a whole number from 1 to " + std::to_string(MaxGridSteps) + ", not '" + steps + "'";
}

int GridStepsOf(const TCommandLine& command)
{
    return StepsOf(command.ValueOr("steps", "")).value_or(DefaultGridSteps);
}

TUndefinedPoints UndefinedPointsOf(const TCommandLine& command)
{
    // Any value other than exactly "skip", including a missing option, gives Stop.
    return command.ValueOr("undefined", "stop") == "skip" ? TUndefinedPoints::Skip : TUndefinedPoints::Stop;
}

}  // namespace surfplot
