#pragma once
// Writing the picture to a file of the format its name asks for: PNG and PPM from the raster,
// SVG and PDF drawn again from the sampled surface by the vector module (VectorModule.h).

#include <string>
#include <string_view>

#include "view/Raster.h"
#include "view/SurfacePicture.h"

namespace surfplot {

// True for a name ending in .png, .ppm, .svg or .pdf, in any case.
bool IsPictureFileName(const std::string& path);
// What a name that is not one is told.
inline constexpr std::string_view PictureFileNameRule = "the file name must end in .png, .ppm, .svg or .pdf";

// Writes the file whole or not at all. `raster` must show `picture`. Raises TImageFileError,
// naming the file, when it cannot be written, when the name has none of the four extensions, or
// when the vector module cannot be loaded.
void WritePictureFile(const TRaster& raster, const TSurfacePicture& picture, const std::string& path);

}  // namespace surfplot
