// A field or an option value of any bytes: the reading gives a number, nothing, or the overflow
// fault, and agrees with the text-to-real conversion of the same text trimmed and with ',' as '.'.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "numeric/FloatingPointFault.h"
#include "numeric/NumericField.h"
#include "numeric/TextToReal.h"

using namespace surfplot;
using namespace surfplot::fuzzing;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Spaces off both ends and the decimal comma read as a point, as a person means the field.
std::string AsTyped(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::string number(text.substr(first, text.find_last_not_of(' ') - first + 1));
    std::replace(number.begin(), number.end(), ',', '.');
    return number;
}

void CheckConversion(std::string_view text)
{
    try {
        const TTextToReal converted = TextToReal(text);
        Require(converted.ErrorPosition >= 0 && static_cast<std::size_t>(converted.ErrorPosition) <= text.size() + 1,
                "the error position lies within the text or just after it");
        if (converted.ErrorPosition == 0) Require(std::isfinite(converted.Value), "a number that fits is finite");
    } catch (const TFloatingPointFault& fault) {
        Require(fault.Kind() == TFloatFaultKind::Overflow, "the conversion raises only overflow");
    }
}

void CheckField(std::string_view text)
{
    std::optional<double> value;
    try {
        value = ReadNumericField(text);
    } catch (const TFloatingPointFault& fault) {
        Require(fault.Kind() == TFloatFaultKind::Overflow, "a field raises only overflow");
        return;
    }
    if (!value) return;
    Require(std::isfinite(*value), "a field's number is finite");
    const TTextToReal converted = TextToReal(AsTyped(text));
    Require(converted.ErrorPosition == 0, "a field's number is a number to the conversion");
    Require(SameBits(converted.Value, *value), "the field and the conversion give the same double");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return CheckInput(data, size, [](std::string_view text) {
        CheckConversion(text);
        CheckField(text);
    });
}
