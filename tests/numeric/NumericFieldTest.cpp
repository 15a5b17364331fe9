/*
 * Checks ReadNumericField, which gives a double only when the whole field is one number, and
 * std::nullopt otherwise.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "numeric/FloatingPointFault.h"
#include "numeric/NumericField.h"

using namespace surfplot;

namespace {

struct TFieldCase {
    std::string Text;
    std::optional<double> Value;
};

TEST(ReadNumericField, AcceptsOnlyAWholeNumber)
{
    // Spaces around the number are allowed but a tab is not; a comma works as a decimal point as
    // well as a dot, and signs, exponents and a bare leading or trailing point are accepted, while
    // inf, nan and hex are refused.
    const TFieldCase rows[] = {
        {"-0.6", -0.6}, {".5", 0.5}, {"5.", 5.0}, {"1e2", 100.0}, {"0e999", 0.0}, {"  2.5  ", 2.5},
        {"1,5", 1.5}, {"-2,5e1", -25.0}, {"+3", 3.0},
        {"", std::nullopt}, {"   ", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt},
        {"1e", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt},
        {"1,2,3", std::nullopt}, {"2.5x", std::nullopt}, {"-2x", std::nullopt}, {"2 5", std::nullopt},
        {"\t2", std::nullopt}, {"abc", std::nullopt},
    };
    for (const TFieldCase& row : rows) {
        EXPECT_EQ(ReadNumericField(row.Text), row.Value) << "field '" << row.Text << "'";
    }
}

TEST(ReadNumericField, NumberBeyondTheDoubleRangeOverflows)
{
    EXPECT_THROW(ReadNumericField(" 1e400 "), TFloatingPointFault);
    EXPECT_THROW(ReadNumericField("-1,8e308"), TFloatingPointFault);
}

}  // namespace
