#pragma once
// The text a numeric field shows for a value that the program computed, such as a projection
// turned with the mouse: reading the field back must give that very value.

#include <string>

namespace surfplot {

// The shortest decimal text that ReadNumericField reads back to exactly `value` (the sign of a
// zero included), written the way ShortestText writes numbers: plain notation such as "-0.6",
// "1" or "0.000123", exponent notation ("1e+300", "5e-324") only where that is shorter.
// ShortestText's own text when it reads back (a large whole number then keeps all its exact
// digits, as ShortestText writes it); otherwise the shortest of at most 17 significant digits that
// does. Reading rounds through extended precision, which now and then lands the shortest double
// text on a neighbour: 0.3409914096071959 reads back one double lower, so its field text is
// "0.34099140960719593".
// An infinity or a NaN is no field's value; it gets ShortestText's text ("inf", "nan").
std::string FieldText(double value);

}  // namespace surfplot
