#pragma once
// The formula normaliser: checks the text the user typed and encodes it into a code string.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The same, traced back to the text: for each code of the code string, the byte of the text it
// stands for; for a text that breaks a rule, the byte of the character whose check failed.
struct TNormalizedFormula {
    // A fault that no single character is to blame for: an empty text, unequal parentheses.
    static constexpr std::size_t NoOneCharacter = static_cast<std::size_t>(-1);

    std::string Code;  // as NormalizeFormula gives it
    bool Faulty = false;
    std::size_t FaultAt = NoOneCharacter;
    std::vector<std::size_t> Origins;
};
TNormalizedFormula NormalizeFormulaTraced(std::string_view text);

}  // namespace surfplot
