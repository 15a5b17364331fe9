#pragma once
// Hints for a refused formula: habits of other languages that this one writes otherwise.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace surfplot {

// A habit of another formula language and what surfplot writes instead. `Habit` names it as the
// README and the man page list it; `Hint` is the line given after a refused formula that has it,
// "write A, not B" with a note at times, A a formula the language takes and B one it refuses.
struct TFormulaHabit {
    std::string_view Habit;
    std::string_view Hint;
    // True when the formula, upper-cased as the normaliser reads it, shows the habit.
    bool (*Shows)(std::string_view upper);
};

// Every habit, in the order they are looked for: the first one found gives the hint.
std::span<const TFormulaHabit> FormulaHabits();

// "hint: write x^2, not x**2": the hint for the first habit the formula shows, or none. Said only
// of a formula that a syntax message refused.
std::optional<std::string> FormulaHint(std::string_view formula);

}  // namespace surfplot
