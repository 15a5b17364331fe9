#pragma once
// Vector pictures and text as a module of their own: cairo and FreeType, which draw them, are
// loaded only when an SVG or PDF file or a label is asked for, so that --render of a PNG and the
// windows start without them.

#include <string>
#include <string_view>

#include "files/PictureFormat.h"
#include "view/SurfacePicture.h"
#include "view/TextLabels.h"

namespace surfplot {

// The module's file, and its first function: the picture on a frame of `size` encoded as SVG or
// PDF (VectorFileBytes in VectorFile.h) into `bytes`. Done when encoded; Failed with the reason in
// `failure`; OutOfMemory when memory ran out. Nothing is thrown across the module's edge.
inline constexpr std::string_view VectorModuleFile = "surfplot-vector.so";
inline constexpr const char* VectorModuleEntry = "SurfplotVectorFileBytes";
enum class TVectorModuleResult { Done, Failed, OutOfMemory };
using TVectorModuleEntry = TVectorModuleResult (*)(const TSurfacePicture& picture, TPictureSize size,
                                                   TPictureFormat format, std::string& bytes, std::string& failure);

// Its second function: the module's one text engine (CairoText.h), which lives as long as the
// module. Null when the font cannot be read, with the message in `failure`.
inline constexpr const char* TextEngineEntry = "SurfplotTextEngine";
using TTextEngineEntry = const TTextEngine* (*)(std::string& failure);

}  // namespace surfplot
