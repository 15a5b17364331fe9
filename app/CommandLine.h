#pragma once
// The command line: which mode the program runs in, and the options given to it.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace surfplot {

// Window opens the windows; with field or drawing mode options it fills the fields with them,
// sets the modes and presses Start.
enum class TMode { Window, Eval, Render, Help, Version };

struct TCommandLine {
    TMode Mode = TMode::Window;
    std::string ModeValue;                      // the formula of --eval, the file of --render
    std::map<std::string, std::string> Values;  // the other options, by name without "--"

    // The option's text, or `fallback` when it was not given.
    std::string ValueOr(std::string_view name, std::string_view fallback) const;
    // Whether any option beyond the mode was given.
    bool HasOptions() const { return !Values.empty(); }
};

struct TParsedCommandLine {
    std::optional<TCommandLine> Command;
    std::string Error;  // what is wrong with an unusable command line
};

// Options are "--name=VALUE" or "--name VALUE"; each at most once. Every value but the file name
// of --render, taken byte for byte, must be UTF-8.
TParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The help of --help, in the usual GNU form.
std::string UsageText();
// What an unusable command line gets, as GNU tools print it: "surfplot: " and what is wrong, on
// one line with any character that is not printable escaped (PrintableText), then a line that
// points to --help.
std::string UsageErrorText(std::string_view error);
// The text of --version.
std::string VersionText();

// Exit codes of the command-line modes.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitMessage = 1;
inline constexpr int ExitUsage = 2;

}  // namespace surfplot
