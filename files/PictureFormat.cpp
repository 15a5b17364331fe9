/*
 * Tells a picture's format from the end of its name, letters compared without case and checked in
 * the order png, ppm, svg, pdf; any other ending gives None. The three predicates all go through
 * PictureFormatOf, so they agree with it on every name.
 */
#include "files/PictureFormat.h"

#include <cstddef>
#include <string_view>

namespace surfplot {

namespace {

bool EndsWithIgnoringCase(const std::string& text, std::string_view suffix)
{
    // A name shorter than the suffix cannot end in it: "png" has 3 characters against ".png"'s 4.
    if (text.size() < suffix.size()) return false;
    const std::size_t start = text.size() - suffix.size();
    for (std::size_t k = 0; k < suffix.size(); ++k) {
        char c = text[start + k];
        // Only ASCII A to Z are lowered, so the suffixes passed in must be lowercase: "PLOT.PNG"
        // matches ".png".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[k]) return false;
    }
    return true;
}

}  // namespace

TPictureFormat PictureFormatOf(const std::string& path)
{
    if (EndsWithIgnoringCase(path, ".png")) return TPictureFormat::Png;
    if (EndsWithIgnoringCase(path, ".ppm")) return TPictureFormat::Ppm;
    if (EndsWithIgnoringCase(path, ".svg")) return TPictureFormat::Svg;
    if (EndsWithIgnoringCase(path, ".pdf")) return TPictureFormat::Pdf;
    return TPictureFormat::None;
}

bool IsPictureFileName(const std::string& path) { return PictureFormatOf(path) != TPictureFormat::None; }

bool IsImageFileName(const std::string& path)
{
    const TPictureFormat format = PictureFormatOf(path);
    return format == TPictureFormat::Png || format == TPictureFormat::Ppm;
}

bool IsVectorFileName(const std::string& path)
{
    const TPictureFormat format = PictureFormatOf(path);
    return format == TPictureFormat::Svg || format == TPictureFormat::Pdf;
}

}  // namespace surfplot
