/*
 * Gives a one-line hint for a refused formula by naming the first habit of another formula
 * language that the text shows. FormulaHint upper-cases a copy of the text and tries each
 * predicate of the habit table in table order; the first that says true gives the hint. Most
 * predicates scan the upper-cased text for a short pattern of neighbouring characters. The rest go
 * through AnyLetterRun, which hands them each maximal run of letters.
 */
#include "formula/FormulaHints.h"

#include <algorithm>
#include <array>

namespace surfplot {

namespace {

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsVariable(char c) { return std::string_view("KNRSTXYZ").find(c) != std::string_view::npos; }
// Past the end this reads '\0', which is no letter, digit, sign or '^'. Lookahead tests can
// therefore read one or two bytes beyond the text without a bounds check.
char At(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

// Calls `found` with each maximal run of letters and the index of its first letter; true when it
// says true for one.
template <typename TFound>
bool AnyLetterRun(std::string_view upper, TFound found)
{
    std::size_t i = 0;
    while (i < upper.size()) {
        if (!IsLetter(upper[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < upper.size() && IsLetter(upper[end])) ++end;
        if (found(upper.substr(i, end - i), i, end)) return true;
        // Jumping to the run's end keeps runs maximal: "XY" is offered once as "XY", never as "Y"
        // alone.
        i = end;
    }
    return false;
}

bool HasRun(std::string_view upper, std::string_view name)
{
    return AnyLetterRun(upper, [name](std::string_view run, std::size_t, std::size_t) { return run == name; });
}

bool ShowsDoubleStar(std::string_view upper) { return upper.find("**") != std::string_view::npos; }

// A digit, then E, an optional sign and a digit: 1e-3, 2.5E4.
bool ShowsExponent(std::string_view upper)
{
    // Starts at 1 because an E needs a digit before it. In "2.5E4" the E at index 3 follows '5'
    // and precedes '4', so it counts; "2E+" has no digit after the sign, so it does not.
    for (std::size_t i = 1; i < upper.size(); ++i) {
        if (upper[i] != 'E' || !IsDigit(upper[i - 1])) continue;
        std::size_t next = i + 1;
        if (At(upper, next) == '+' || At(upper, next) == '-') ++next;
        if (IsDigit(At(upper, next))) return true;
    }
    return false;
}

// A lone E followed by '^': e^x.
bool ShowsEPower(std::string_view upper)
{
    // `end` is one past the run's last letter, so At(upper, end) is the character right after the
    // run. In "E^X" the run "E" ends at 1, where '^' stands.
    return AnyLetterRun(upper, [upper](std::string_view run, std::size_t, std::size_t end) {
        return run == "E" && At(upper, end) == '^';
    });
}

// A lone E, the number e as other languages name it.
bool ShowsLoneE(std::string_view upper) { return HasRun(upper, "E"); }

bool ShowsLog(std::string_view upper) { return HasRun(upper, "LOG"); }
bool ShowsAtan(std::string_view upper) { return HasRun(upper, "ATAN"); }
bool ShowsAsin(std::string_view upper) { return HasRun(upper, "ASIN"); }
bool ShowsAcos(std::string_view upper) { return HasRun(upper, "ACOS"); }
bool ShowsPow(std::string_view upper) { return HasRun(upper, "POW"); }
bool ShowsBars(std::string_view upper) { return upper.find('|') != std::string_view::npos; }
bool ShowsBrackets(std::string_view upper) { return upper.find_first_of("[]{}") != std::string_view::npos; }

// A '.' with no digit before it: .5.
bool ShowsBarePoint(std::string_view upper)
{
    for (std::size_t i = 0; i < upper.size(); ++i) {
        if (upper[i] != '.' || !IsDigit(At(upper, i + 1))) continue;
        // A point after a digit or another point is part of a number, not its start. "X.5" counts
        // (X is no digit), while "0.5" and "1..5" do not.
        if (i == 0 || (!IsDigit(upper[i - 1]) && upper[i - 1] != '.')) return true;
    }
    return false;
}

// An operator followed by a sign: x^-2, x*-y.
bool ShowsSignAfterOperator(std::string_view upper)
{
    // In "X^-2", index 1 holds '^' and index 2 holds '-'. A doubled sign such as "X--Y" counts
    // too.
    for (std::size_t i = 0; i + 1 < upper.size(); ++i) {
        const bool operatorHere = std::string_view("+-*/^").find(upper[i]) != std::string_view::npos;
        if (operatorHere && (upper[i + 1] == '-' || upper[i + 1] == '+')) return true;
    }
    return false;
}

// A number directly before a letter or '(': 2x, 2(x+1), 3sin(x).
bool ShowsNumberBeforeFactor(std::string_view upper)
{
    for (std::size_t i = 0; i + 1 < upper.size(); ++i) {
        if (IsDigit(upper[i]) && (IsLetter(upper[i + 1]) || upper[i + 1] == '(')) return true;
    }
    return false;
}

// A ')' directly before a letter, a digit or '(': (x+1)(y-1).
bool ShowsFactorAfterParenthesis(std::string_view upper)
{
    for (std::size_t i = 0; i + 1 < upper.size(); ++i) {
        const char next = upper[i + 1];
        if (upper[i] == ')' && (IsLetter(next) || IsDigit(next) || next == '(')) return true;
    }
    return false;
}

// Two or more variables run together: xy.
bool ShowsVariablesTogether(std::string_view upper)
{
    return AnyLetterRun(upper, [](std::string_view run, std::size_t, std::size_t) {
        return run.size() > 1 && std::all_of(run.begin(), run.end(), IsVariable);
    });
}

bool ShowsBlank(std::string_view upper) { return upper.find_first_of(" \t") != std::string_view::npos; }

// Order decides which hint is given. "E^X" also shows a lone E, so the e^ check comes before the
// lone-E check. "1E3" also shows a lone E and a digit before a letter, so the exponent check comes
// before both.
const std::array<TFormulaHabit, 17> Habits{{
    {"`**`", "write x^2, not x**2", ShowsDoubleStar},
    {"an exponent in a number", "write 0.001, not 1e-3 (numbers have no exponent)", ShowsExponent},
    {"`e^`", "write exp(x), not e^x", ShowsEPower},
    {"`e`", "write exp(1), not e (the number e)", ShowsLoneE},
    {"`log`", "write ln(x), not log(x) (the natural logarithm)", ShowsLog},
    {"`atan`", "write arctan(x), not atan(x)", ShowsAtan},
    {"`asin`", "write arcsin(x), not asin(x)", ShowsAsin},
    {"`acos`", "write arccos(x), not acos(x)", ShowsAcos},
    {"`pow`", "write x^y, not pow(x,y)", ShowsPow},
    {"`|x|`", "write abs(x), not |x|", ShowsBars},
    {"`[ ]`, `{ }`", "write (x+1)*2, not [x+1]*2 (round parentheses only)", ShowsBrackets},
    {"a number that begins with `.`", "write 0.5, not .5", ShowsBarePoint},
    {"a sign after an operator", "write x^(-2), not x^-2 (a sign after an operator needs parentheses)",
     ShowsSignAfterOperator},
    {"a number before a letter or `(`", "write 2*x, not 2x (a product needs its *)", ShowsNumberBeforeFactor},
    {"`)` before a factor", "write (x+1)*(y-1), not (x+1)(y-1)", ShowsFactorAfterParenthesis},
    {"variables side by side", "write x*y, not xy", ShowsVariablesTogether},
    {"blanks", "write x^2+y^2, not x^2 + y^2 (no blanks in formulas)", ShowsBlank},
}};

}  // namespace

std::span<const TFormulaHabit> FormulaHabits() { return Habits; }

std::optional<std::string> FormulaHint(std::string_view formula)
{
    // Only ASCII a-z are raised. Other bytes, including every UTF-8 byte, pass through unchanged,
    // and none of them is a letter to these predicates.
    std::string upper(formula);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const TFormulaHabit& habit : Habits) {
        // The first match in table order gives the hint, so a formula showing several habits gets
        // only one hint.
        if (habit.Shows(upper)) return "hint: " + std::string(habit.Hint);
    }
    return std::nullopt;
}

}  // namespace surfplot
