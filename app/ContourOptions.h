#pragma once
// The command line's level curves: --contours=N (about N nice levels), --contour-levels=V1,V2,...
// (the levels themselves), --contours-base (the curves on the plane of the lowest height too).

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "view/ContourLevels.h"

namespace surfplot {

// What is wrong with the level curves' options: a count that is not a whole number from 1 to
// MaxContourLevels, levels that are not up to MaxContourLevels finite numbers with '.' as the
// decimal point separated by ',', both given, or --contours-base without either; none when they
// are usable or not given.
std::optional<std::string> ContourOptionsError(const TCommandLine& command);

// The level curves the command line asks for, which ContourOptionsError accepts: none without
// --contours or --contour-levels.
TContourOptions ContourOptionsOf(const TCommandLine& command);

// The options that ask for `contours`, each with a blank before it: empty for none.
std::string ContourOptionsText(const TContourOptions& contours);

}  // namespace surfplot
