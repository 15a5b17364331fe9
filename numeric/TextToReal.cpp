#include "numeric/TextToReal.h"

#include <charconv>
#include <cstdlib>
#include <locale.h>

#include "numeric/Extended.h"

namespace surfplot {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the number's form and stops at the first character that does not fit.
struct TNumberScan {
    std::string_view Text;
    std::size_t Next = 0;   // index of the next unread character
    std::string Digits;     // every digit read, for the value of a text that does not fit

    bool AtEnd() const { return Next >= Text.size(); }
    char Peek() const { return AtEnd() ? '\0' : Text[Next]; }
    void SkipBlanks() { while (Peek() == ' ') ++Next; }
    void SkipSign() { if (Peek() == '+' || Peek() == '-') ++Next; }
    int ReadDigits()
    {
        int count = 0;
        for (; IsDigit(Peek()); ++Next, ++count) Digits.push_back(Text[Next]);
        return count;
    }
    // Mantissa: digits, an optional point, digits; at least one digit in all.
    bool ReadMantissa()
    {
        int count = ReadDigits();
        if (Peek() == '.') {
            ++Next;
            count += ReadDigits();
        }
        return count > 0;
    }
    bool ReadExponent()
    {
        if (Peek() != 'E' && Peek() != 'e') return true;
        ++Next;
        SkipSign();
        return ReadDigits() > 0;
    }
};

// glibc's strtold is correctly rounded; a C locale of our own keeps '.' the decimal point
// whatever locale the user runs under.
long double ParseExtended(const std::string& text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(text.c_str(), nullptr, cLocale);
}

}  // namespace

TTextToReal TextToReal(std::string_view text)
{
    TNumberScan scan{text, 0, {}};
    scan.SkipBlanks();
    const std::size_t numberStart = scan.Next;
    scan.SkipSign();
    const bool fits = scan.ReadMantissa() && scan.ReadExponent() && scan.AtEnd();
    if (!fits) {
        const long double wholeNumber = scan.Digits.empty() ? 0.0L : ParseExtended(scan.Digits);
        return {static_cast<double>(wholeNumber), static_cast<int>(scan.Next) + 1};
    }
    return {StoreReal(ParseExtended(std::string(text.substr(numberStart)))), 0};
}

std::string ShortestText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace surfplot
