#pragma once
// The kind of picture file a name asks for, told by its extension in any case: decided here only.

#include <string>

namespace surfplot {

// The raster formats .png and .ppm, the vector formats .svg and .pdf.
enum class TPictureFormat { None, Png, Ppm, Svg, Pdf };
TPictureFormat PictureFormatOf(const std::string& path);

// The extensions a picture file's name may end in, as messages list them.
inline constexpr const char* PictureFileEndings = ".png, .ppm, .svg or .pdf";

// True for a name ending in .png, .ppm, .svg or .pdf, in any case.
bool IsPictureFileName(const std::string& path);
// True for a name ending in ".png" or ".ppm", in any case.
bool IsImageFileName(const std::string& path);
// True for a name ending in ".svg" or ".pdf", in any case.
bool IsVectorFileName(const std::string& path);

}  // namespace surfplot
