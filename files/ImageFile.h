#pragma once
// Writing a raster to an image file: PNG or binary PPM, chosen by the file's extension; and the
// save that writes every picture file, raster or vector, whole or not at all.

#include <stdexcept>
#include <string>
#include <string_view>

#include "view/Raster.h"

namespace surfplot {

class TImageFileError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Raises TImageFileError as every picture file's failure reads: "Cannot write 'PATH': REASON".
[[noreturn]] void RaiseCannotWrite(const std::string& path, const std::string& reason);

// Writes the whole raster, or nothing: the file is written beside the target under a temporary
// name and renamed over it when complete, so an existing file is either replaced whole or kept.
// Raises TImageFileError with a message naming the file when it cannot be written, or when the
// extension is neither .png nor .ppm.
void WriteImageFile(const TRaster& raster, const std::string& path);

// Writes the bytes to the file whole or not at all, as WriteImageFile does: beside the target
// under a temporary name, put on the disk and renamed over it. A replaced file keeps its
// permissions; a name that is a symbolic link has the file it leads to written. Raises
// TImageFileError naming the file.
void SaveFileWhole(const std::string& path, std::string_view bytes);

}  // namespace surfplot
