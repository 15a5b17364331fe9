#pragma once
// Writing a raster to an image file: PNG or binary PPM, chosen by the file's extension; and the
// save that writes every picture file, raster or vector, whole or not at all.

#include <stdexcept>
#include <string>
#include <string_view>

#include "files/PictureFormat.h"
#include "view/Raster.h"

namespace surfplot {

class TImageFileError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Raises TImageFileError as every picture file's failure reads: "Cannot write 'PATH': REASON".
[[noreturn]] void RaiseCannotWrite(const std::string& path, const std::string& reason);

// True when something other than a regular file or a folder is at `path`, through its links: a
// device, a pipe or a socket. Such a target is never replaced by a picture file.
bool IsExistingNonRegularFile(const std::string& path);
// The message that refuses it: "'PATH' is not a regular file".
std::string NotRegularFileText(const std::string& path);

// The raster encoded as PNG or binary PPM; messages name `shownName`. Raises TImageFileError for
// another format or a raster without pixels, std::bad_alloc when memory runs out.
std::string ImageBytes(const TRaster& raster, TPictureFormat format, const std::string& shownName);

// Writes the whole raster, or nothing: the file is written beside the target under a temporary
// name and renamed over it when complete, so an existing file is either replaced whole or kept.
// Raises TImageFileError with a message naming the file when it cannot be written, when the
// extension is neither .png nor .ppm, or when the target is not a regular file.
void WriteImageFile(const TRaster& raster, const std::string& path);

// Writes the bytes to the file whole or not at all, as WriteImageFile does: beside the target
// under a temporary name, put on the disk and renamed over it. A replaced file keeps its
// permissions; a name that is a symbolic link has the file it leads to written. Raises
// TImageFileError naming the file, NotRegularFileText for a device, pipe or socket. SIGINT,
// SIGTERM or SIGHUP while the temporary file exists remove it before the program ends.
void SaveFileWhole(const std::string& path, std::string_view bytes);

}  // namespace surfplot
