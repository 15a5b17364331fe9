#pragma once
// The texts that name the levels of a picture's curves on its colour bar or key. Each reads back,
// as a decimal number is read (to the nearest double), to the level it names.

#include <string>
#include <vector>

namespace surfplot {

// Nice levels (`given` false) all with the decimals they have: the fewest from which every level
// is a whole number of the last decimal's unit (0.175 and 0.15 on a step of 0.025 as "0.175" and
// "0.150"; zero without a sign). When the largest lies beyond 1e6 or below 1e-4 in magnitude, as
// axis ticks are, each is written with an exponent and the fewest digits that read back
// ("2.5e-05", "1.5e+07"). A level the text would not read back to (its level off the decimal by
// rounding) is written as the shortest text that reads back. Given levels are the shortest text
// that reads back ("0.1", "1e-05").
std::vector<std::string> LevelTexts(const std::vector<double>& levels, bool given);

}  // namespace surfplot
