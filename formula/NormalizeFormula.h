#pragma once
// The formula normaliser: checks the text the user typed and encodes it into a code string.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace surfplot {

// A fixed set of byte values.
class TCharSet {
public:
    constexpr explicit TCharSet(std::string_view members)
    {
        for (const char member : members) Add(static_cast<unsigned char>(member));
    }
    constexpr bool Contains(unsigned char c) const { return (words_[c / 64] >> (c % 64)) & 1u; }

private:
    constexpr void Add(unsigned char c) { words_[c / 64] |= std::uint64_t{1} << (c % 64); }
    std::array<std::uint64_t, 4> words_{};
};

inline constexpr TCharSet NameLetters{"ABCEFIKLNOPQRSTXYZ"};
inline constexpr TCharSet RunStarters{"ACEFKLNPRSTXYZ"};
inline constexpr TCharSet VariableLetters{"KNRSTXYZ"};
inline constexpr TCharSet AllowedCharacters{"()*+-./0123456789^ABCEFIKLNOPQRSTXYZ"};

struct TFunctionName {
    std::string_view Name;
    unsigned char Code;
};

// The names of the language: the twelve functions, each followed by '(', and the constant PI.
extern const std::array<TFunctionName, 13> FunctionNames;

// Gives the code string of the formula, or "Chybny vyraz" when the text breaks any rule.
std::string NormalizeFormula(std::string_view text);

}  // namespace surfplot
