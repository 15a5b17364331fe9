#pragma once
// Writing the picture to a file of the format its name asks for: PNG and PPM from the raster,
// SVG and PDF drawn again from the sampled surface by the vector module (VectorModule.h).

#include <string>

#include "files/PictureFormat.h"
#include "view/Raster.h"
#include "view/SurfacePicture.h"

namespace surfplot {

// The picture encoded in `format`. `raster` must show `picture`; a vector picture gets a frame of
// the raster's size. Raises TImageFileError naming `shownName` when it cannot be encoded or the
// vector module cannot be loaded, std::bad_alloc when memory runs out (in the module too).
std::string PictureBytes(const TRaster& raster, const TSurfacePicture& picture, TPictureFormat format,
                         const std::string& shownName);

// Writes the file whole or not at all (SaveFileWhole), in the format of its extension. Raises
// TImageFileError, naming the file, when it cannot be written, when the name has none of the four
// extensions, when it is not a regular file (NotRegularFileText) or when the vector module cannot
// be loaded; std::bad_alloc when memory runs out, the old file then kept.
void WritePictureFile(const TRaster& raster, const TSurfacePicture& picture, const std::string& path);

// What a picture that memory ran out for reads: "out of memory while drawing 'PATH' (W x H)".
std::string OutOfMemoryText(const std::string& path, TPictureSize size);

}  // namespace surfplot
