// The panel fields at lengths no one types: every field of 10,000 characters, junk or not. Each
// run ends at once, refused with the first field it cannot read, or drawn.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessHost.h"
#include "app/SurfaceSweep.h"
#include "numeric/FloatingPointFault.h"

using namespace surfplot;

namespace {

constexpr std::size_t Length = 10000;

// Every byte value in turn, NUL and the bytes of broken UTF-8 included.
std::string Junk()
{
    std::string junk(Length, '\0');
    for (std::size_t i = 0; i < Length; ++i) junk[i] = static_cast<char>((i * 7 + 1) % 256);
    return junk;
}

// The message that refuses a field: its caption and the start of its text.
std::string NotANumber(TPanelField field, const std::string& text)
{
    return std::string(InfoOf(field).Caption) + ": '" + text.substr(0, 40) + "...' is not a number";
}

// The message ReadParameters refuses the fields with, or "" when it accepts them.
std::string RefusalOf(const TPanelTexts& fields)
{
    try {
        ReadParameters(fields);
    } catch (const TInputError& refused) {
        return refused.what();
    } catch (const TFloatingPointFault& fault) {
        return fault.what();
    }
    return "";
}

TEST(InputLimits, EveryFieldJunkIsRefusedWithTheFirstField)
{
    TPanelTexts fields;
    for (int i = 0; i < PanelFieldCount; ++i) fields[static_cast<TPanelField>(i)] = Junk();
    EXPECT_EQ(RefusalOf(fields), NotANumber(TPanelField::I1, Junk()));
}

TEST(InputLimits, EachNumericFieldAloneIsRefusedByName)
{
    for (int i = 0; i < NumericFieldCount; ++i) {
        const auto field = static_cast<TPanelField>(i);
        SCOPED_TRACE(std::string(InfoOf(field).Caption));
        TPanelTexts fields;
        fields[field] = Junk();
        const std::string message = RefusalOf(fields);
        EXPECT_EQ(message, NotANumber(field, Junk()));
        EXPECT_LT(message.size(), 120u);
    }
}

struct TLongFieldCase {
    std::string Name;
    std::string Text;
    std::string Message;  // "" when the fields are accepted
};

TEST(InputLimits, LongTextsInANumericField)
{
    const std::string blanks(Length, ' ');
    const TLongFieldCase rows[] = {
        {"blanks only", blanks, NotANumber(TPanelField::X1, blanks)},
        {"digits: a number beyond the double range", std::string(Length, '7'), "Floating point overflow"},
        {"a fraction that underflows to 0", "0," + std::string(Length - 3, '0') + "1", ""},
        {"a number padded with blanks", std::string(Length / 2, ' ') + "-5" + std::string(Length / 2, ' '), ""},
        {"a number followed by junk", "-5" + Junk(), NotANumber(TPanelField::X1, "-5" + Junk())},
    };
    for (const TLongFieldCase& row : rows) {
        SCOPED_TRACE(row.Name);
        TPanelTexts fields;
        fields[TPanelField::X1] = row.Text;
        EXPECT_EQ(RefusalOf(fields), row.Message);
    }
}

struct TLongFormulaCase {
    std::string Name;
    std::string Formula;
    TSweepOutcome Outcome;
    std::optional<std::string> Message;
};

TEST(InputLimits, LongFormulas)
{
    std::string sum = "x";
    while (sum.size() + 2 <= Length) sum += "+x";
    const TLongFormulaCase rows[] = {
        {"junk", Junk(), TSweepOutcome::FormulaError, "Chybny vyraz"},
        {"a sum of 5,000 terms", sum, TSweepOutcome::FormulaError, "Chybny vyraz"},
        {"a long literal", "x+" + std::string(Length - 3, '0') + "1", TSweepOutcome::Complete, std::nullopt},
    };
    for (const TLongFormulaCase& row : rows) {
        SCOPED_TRACE(row.Name);
        TPanelTexts fields;
        fields[TPanelField::Formula] = row.Formula;
        TView3D view;
        view.SetImageSize(PictureWidth, PictureHeight);
        TSurfaceGrid grid;
        THeadlessHost host;
        EXPECT_EQ(Plocha(fields, view, grid, host), row.Outcome);
        EXPECT_EQ(host.Message ? std::optional(host.Message->Text) : std::nullopt, row.Message);
    }
}

}  // namespace
