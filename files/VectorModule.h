#pragma once
// Vector pictures as a module of their own: cairo, which draws them, is loaded only when an SVG
// or PDF file is asked for, so that --render of a PNG and the windows start without it.

#include <string>
#include <string_view>

#include "view/SurfacePicture.h"

namespace surfplot {

// The module's file, and its one function: writes the picture on a frame of `size` to `path` as SVG
// or PDF, by the extension, whole or not at all (VectorFile.h). True when written; otherwise `failure`
// holds the message, naming the file. Nothing is thrown across the module's edge.
inline constexpr std::string_view VectorModuleFile = "surfplot-vector.so";
inline constexpr const char* VectorModuleEntry = "SurfplotWriteVectorFile";
using TVectorModuleEntry = bool (*)(const TSurfacePicture& picture, TPictureSize size, const std::string& path,
                                    std::string& failure);

}  // namespace surfplot
