// Runs under a locale whose decimal point is ',' (set by the test's environment, and taken into
// effect here as the windows' toolkit takes it at start): the conversions between text and numbers
// that the fields, --eval and --render use must not notice.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "numeric/NumericField.h"
#include "numeric/TextToReal.h"

using namespace surfplot;

namespace {

TEST(DecimalCommaLocale, ConversionsIgnoreTheUserLocale)
{
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "the locale of the environment is not available";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    EXPECT_EQ(TextToReal("-0.6").Value, -0.6);
    EXPECT_EQ(TextToReal("-0.6").ErrorPosition, 0);
    EXPECT_EQ(TextToReal("1,5").ErrorPosition, 2);
    EXPECT_EQ(ReadNumericField("2.5"), 2.5);
    EXPECT_EQ(ReadNumericField("2,5"), 2.5);
    EXPECT_EQ(ShortestText(0.6065306597126334), "0.6065306597126334");
}

}  // namespace
