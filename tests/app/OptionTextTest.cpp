// Option texts: which bytes are UTF-8, and how a message shows any text on one line.
#include <gtest/gtest.h>

#include <string>

#include "app/OptionText.h"

using namespace surfplot;

namespace {

TEST(OptionText, WellFormedUtf8Only)
{
    const struct {
        std::string Text;
        bool Valid;
    } rows[] = {
        {"", true},
        {"exp(-x^2-y^2)", true},
        {"\xc3\xa1\xe2\x82\xac\xf0\x9f\x99\x82", true},  // á € and an emoji: 2, 3 and 4 bytes
        {"\xf4\x8f\xbf\xbf", true},                      // U+10FFFF, the last
        {"\xed\x9f\xbf", true},                          // U+D7FF, just below the surrogates
        {"\xff", false},
        {"\x80", false},                  // a continuation byte alone
        {"\xc3", false},                  // cut short at the end
        {"\xc3(", false},                 // cut short before ASCII
        {"\xc1\xbf", false},              // overlong, 2 bytes
        {"\xe0\x9f\xbf", false},          // overlong, 3 bytes
        {"\xf0\x8f\xbf\xbf", false},      // overlong, 4 bytes
        {"\xed\xa0\x80", false},          // a surrogate
        {"\xf4\x90\x80\x80", false},      // beyond U+10FFFF
        {"\xf5\x80\x80\x80", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.Text));
        EXPECT_EQ(IsValidUtf8(row.Text), row.Valid);
    }
}

TEST(OptionText, ControlCharactersAndStrayBytesAreEscaped)
{
    const struct {
        std::string Text;
        std::string Shown;
    } rows[] = {
        {"plain, 'quoted' and \\ kept", "plain, 'quoted' and \\ kept"},
        {"1\n2\t3\r", "1\\n2\\t3\\r"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},  // C1 control
        {"\xc2\xa0\xc3\xa1", "\xc2\xa0\xc3\xa1"},  // no-break space and á: printable
        {"x\xff\xc3", "x\\xff\\xc3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.Text));
        EXPECT_EQ(PrintableText(row.Text), row.Shown);
    }
}

}  // namespace
