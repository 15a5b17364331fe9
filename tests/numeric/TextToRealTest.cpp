/*
 * Checks TextToReal, which returns a value together with an error position that is 0 on success,
 * and ShortestText, whose text must convert back to the same double. Conversion rounds an extended
 * value to a double, so a text near a halfway point can land on the even neighbour. A number
 * beyond the double range throws an overflow fault, and one too small becomes 0.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "numeric/FloatingPointFault.h"
#include "numeric/TextToReal.h"

using namespace surfplot;

namespace {

struct TConversionCase {
    std::string Text;
    double Value;
    // 0 when the whole text converted; otherwise the 1-based position of the first character that
    // does not fit.
    int ErrorPosition;
};

class TextToRealCases : public testing::TestWithParam<TConversionCase> {};

TEST_P(TextToRealCases, GivesValueAndErrorPosition)
{
    const TConversionCase& row = GetParam();
    const TTextToReal converted = TextToReal(row.Text);
    // In "1.2.3" the second dot is the fourth character, so the position is 4 and the digits 1 and
    // 2 give 12; an empty text gives 1 and "   " gives 4, one past its end.
    EXPECT_EQ(converted.ErrorPosition, row.ErrorPosition) << "text '" << row.Text << "'";
    EXPECT_EQ(converted.Value, row.Value) << "text '" << row.Text << "'";
}

// Leading spaces are skipped, and a result below the smallest double, as with 1e-400, gives 0
// without a fault.
INSTANTIATE_TEST_SUITE_P(Numbers, TextToRealCases, testing::Values(
    TConversionCase{"0", 0.0, 0},
    TConversionCase{"-0.6", -0.6, 0},
    TConversionCase{"+2.5", 2.5, 0},
    TConversionCase{".5", 0.5, 0},
    TConversionCase{"5.", 5.0, 0},
    TConversionCase{"1e2", 100.0, 0},
    TConversionCase{"1E+2", 100.0, 0},
    TConversionCase{"25e-1", 2.5, 0},
    TConversionCase{"007", 7.0, 0},
    TConversionCase{"   3", 3.0, 0},
    TConversionCase{"0e999999", 0.0, 0},
    TConversionCase{"1e-400", 0.0, 0},
    TConversionCase{"4.9406564584124654e-324", 4.9406564584124654e-324, 0},
    TConversionCase{"1.7976931348623157e308", DBL_MAX, 0},
    TConversionCase{"0.1", 0.1, 0}));

// A text that does not fit gives the position of the misfit and its digits as one whole number.
INSTANTIATE_TEST_SUITE_P(Misfits, TextToRealCases, testing::Values(
    TConversionCase{"", 0.0, 1},
    TConversionCase{"   ", 0.0, 4},
    TConversionCase{"-2x", 2.0, 3},
    TConversionCase{"1.5e", 15.0, 5},
    TConversionCase{"1,5", 1.0, 2},
    TConversionCase{"2.5 ", 25.0, 4},
    TConversionCase{"abc", 0.0, 1},
    TConversionCase{"1..2", 1.0, 3},
    TConversionCase{"1.2.3", 12.0, 4},
    TConversionCase{".", 0.0, 2},
    TConversionCase{"-", 0.0, 2},
    TConversionCase{"e5", 0.0, 1},
    TConversionCase{"1e+", 1.0, 4},
    TConversionCase{"inf", 0.0, 1},
    TConversionCase{"nan", 0.0, 1},
    TConversionCase{"0x10", 0.0, 2},
    TConversionCase{" 1 ", 1.0, 3}));

TEST(TextToReal, RoundsTheExtendedValueToADouble)
{
    // Just above the halfway point between 1 and the next double, but nearer to that halfway
    // point than to any other extended value: the extended rounding lands on the tie and the
    // second rounding goes to the even double, 1. A direct conversion would give 1 + 2^-52.
    EXPECT_EQ(TextToReal("1.000000000000000111035854989671722847788").Value, 1.0);
    // A text just below the halfway point, which rounds to 1 as well.
    EXPECT_EQ(TextToReal("1.000000000000000111008749935359585236938").Value, 1.0);
    // 1 + 2^-52 is about 1.0000000000000002220446, so this text reads as that next double.
    EXPECT_EQ(TextToReal("1.0000000000000002220446").Value, 1.0000000000000002);
}

TEST(TextToReal, NumberBeyondTheDoubleRangeOverflows)
{
    // The last text is 1 followed by 309 zeros, which is 1e309 written without an exponent.
    for (const std::string& text : std::vector<std::string>{"1e309", "-1e400", "1e99999", "1" + std::string(309, '0')}) {
        SCOPED_TRACE(text);
        try {
            TextToReal(text);
            ADD_FAILURE() << "no fault";
        } catch (const TFloatingPointFault& fault) {
            EXPECT_EQ(fault.Kind(), TFloatFaultKind::Overflow);
            EXPECT_STREQ(fault.what(), "Floating point overflow");
        }
    }
}

TEST(TextToReal, LongLiteralsConvert)
{
    // 300 leading zeros do not make the text too long.
    EXPECT_EQ(TextToReal(std::string(300, '0') + "1.5").Value, 1.5);
    EXPECT_EQ(TextToReal("0." + std::string(399, '0') + "1").Value, 0.0);  // too small: silently 0
    EXPECT_EQ(TextToReal("1." + std::string(398, '0')).Value, 1.0);
    // Four hundred ones make a number near 1.1e399, beyond the double range.
    EXPECT_THROW(TextToReal(std::string(400, '1')), TFloatingPointFault);
}

struct TShortestCase {
    double Value;
    std::string Text;
};

TEST(ShortestText, ReadsBackToTheSameDouble)
{
    const TShortestCase rows[] = {
        {0.6065306597126334, "0.6065306597126334"}, {64.0, "64"}, {-4.0, "-4"},
        {6227020800.0, "6227020800"}, {0.1, "0.1"}, {1e300, "1e+300"}, {-0.0, "-0"}};
    for (const TShortestCase& row : rows) {
        EXPECT_EQ(ShortestText(row.Value), row.Text);
        // For -0 this equality cannot see the sign, since -0.0 equals 0.0.
        EXPECT_EQ(TextToReal(row.Text).Value, row.Value);
    }
}

}  // namespace
