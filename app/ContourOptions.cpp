/*
 * Checks, reads and writes back the level-curve options. ContourOptionsError must accept the
 * command line before ContourOptionsOf reads it, because the reader turns unreadable text into no
 * count or no levels instead of reporting it. ContourOptionsText writes options that
 * ContourOptionsOf reads back to the same levels.
 */
#include "app/ContourOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace surfplot {

namespace {

// The count a text of digits alone gives, from 1 to MaxContourLevels, without leading zeros.
std::optional<int> CountOf(const std::string& text)
{
    // At most three digits keeps std::stoi far from overflow; "0", "007", "+5" and " 5" are all
    // refused.
    if (text.empty() || text.size() > 3 || text[0] == '0') return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    const int count = std::stoi(text);
    if (count > MaxContourLevels) return std::nullopt;
    return count;
}

// The numbers of a text of up to MaxContourLevels finite numbers separated by ',', each read whole
// as from_chars reads a decimal number ('.' the decimal point, no blanks).
std::optional<std::vector<double>> LevelsOf(const std::string& text)
{
    std::vector<double> levels;
    std::size_t start = 0;
    while (true) {
        // find gives npos when no comma remains, and the min turns that into the text's end, so
        // the last piece runs to the end of the text.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const char* first = text.data() + start;
        const char* last = text.data() + comma;
        double value = 0.0;
        const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
        // An empty piece, as in "1,,2" or "1,", is refused, and so are trailing text ("1.5x", "1
        // ") and infinities or NaNs that from_chars can read. For example, "0.5,1,2" gives {0.5,
        // 1, 2}.
        if (first == last || error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
        levels.push_back(value);
        // Checked after the push, so MaxContourLevels numbers pass and one more is refused as soon
        // as it is read.
        if (levels.size() > static_cast<std::size_t>(MaxContourLevels)) return std::nullopt;
        if (comma == text.size()) return levels;
        start = comma + 1;
    }
}

// The shortest text that reads back to the value.
std::string ShortestText(double value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars without a precision writes the shortest round-tripping form; if it fails, the text
    // is empty.
    return std::string(buffer, error == std::errc() ? end : buffer);
}

}  // namespace

std::optional<std::string> ContourOptionsError(const TCommandLine& command)
{
    const bool count = command.Values.count("contours") != 0;
    const bool levels = command.Values.count("contour-levels") != 0;
    // Both at once is reported first, before either value is read.
    if (count && levels) return "'--contours' and '--contour-levels' cannot be used together";
    if (count && !CountOf(command.ValueOr("contours", ""))) {
        return "option '--contours' takes a whole number from 1 to " + std::to_string(MaxContourLevels) + ", not '" +
               command.ValueOr("contours", "") + "'";
    }
    if (levels && !LevelsOf(command.ValueOr("contour-levels", ""))) {
        return "option '--contour-levels' takes up to " + std::to_string(MaxContourLevels) +
               " finite numbers separated by ',', with '.' as the decimal point, not '" +
               command.ValueOr("contour-levels", "") + "'";
    }
    if (command.Values.count("contours-base") && !count && !levels) {
        return "'--contours-base' needs '--contours' or '--contour-levels'";
    }
    return std::nullopt;
}

TContourOptions ContourOptionsOf(const TCommandLine& command)
{
    TContourOptions options;
    // value_or only matters for text that ContourOptionsError would have refused.
    if (command.Values.count("contours")) options.Count = CountOf(command.ValueOr("contours", "")).value_or(0);
    if (command.Values.count("contour-levels")) {
        options.Values = LevelsOf(command.ValueOr("contour-levels", "")).value_or(std::vector<double>{});
    }
    // Base is kept only when options.Any() holds, mirroring the check that --contours-base needs
    // one of the two level options.
    options.Base = options.Any() && command.Values.count("contours-base") != 0;
    return options;
}

std::string ContourOptionsText(const TContourOptions& contours)
{
    std::string text;
    if (contours.Count > 0) text += " --contours=" + std::to_string(contours.Count);
    // Levels are written only without a count, so options holding both give only --contours, the
    // one combination the parser accepts; for example, {0.5, 2} gives " --contour-levels=0.5,2".
    if (contours.Count == 0 && !contours.Values.empty()) {
        text += " --contour-levels=";
        for (std::size_t k = 0; k < contours.Values.size(); ++k) {
            text += (k > 0 ? "," : "") + ShortestText(contours.Values[k]);
        }
    }
    if (contours.Any() && contours.Base) text += " --contours-base";
    return text;
}

}  // namespace surfplot
