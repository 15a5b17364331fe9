#pragma once
// Writing the picture to a file of the format its name asks for: PNG and PPM from the raster,
// SVG and PDF drawn again from the sampled surface by the vector module (VectorModule.h).

#include <string>

#include "view/Raster.h"
#include "view/SurfacePicture.h"

namespace surfplot {

// Writes the file whole or not at all. `raster` must show `picture`; a vector file gets a frame of
// the raster's size. Raises TImageFileError, naming the file, when it cannot be written, when the
// name has none of the four extensions, or when the vector module cannot be loaded.
void WritePictureFile(const TRaster& raster, const TSurfacePicture& picture, const std::string& path);

}  // namespace surfplot
