#pragma once
// Writing a raster to an image file: PNG or binary PPM, chosen by the file's extension.

#include <stdexcept>
#include <string>

#include "view/Raster.h"

namespace surfplot {

class TImageFileError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// True for a name ending in ".png" or ".ppm", in any case.
bool IsImageFileName(const std::string& path);

// Writes the whole raster, or nothing: the file is written beside the target under a temporary
// name and renamed over it when complete, so an existing file is either replaced whole or kept.
// Raises TImageFileError with a message naming the file when it cannot be written, or when the
// extension is neither .png nor .ppm.
void WriteImageFile(const TRaster& raster, const std::string& path);

}  // namespace surfplot
