/*
 * Turns a picture into the bytes of the format its file name asks for and saves them whole. PNG
 * and PPM are encoded from the raster by ImageBytes; SVG and PDF are drawn again from the sampled
 * surface by a module loaded only when such a file is wanted. WritePictureFile checks the name and
 * the target before it encodes anything, then hands the bytes to SaveFileWhole.
 */
#include "files/PictureFile.h"

#include <new>

#include "files/ImageFile.h"
#include "files/ModuleLoader.h"
#include "files/VectorModule.h"

namespace surfplot {

namespace {

std::string VectorBytesThroughModule(const TSurfacePicture& picture, TPictureSize size, TPictureFormat format,
                                     const std::string& shownName)
{
    std::string failures;
    // LoadModule appends each candidate's reason, one per line, so the message lists them after
    // its colon.
    const auto entry = reinterpret_cast<TVectorModuleEntry>(LoadModule(VectorModuleFile, VectorModuleEntry, failures));
    if (entry == nullptr) {
        RaiseCannotWrite(shownName, "the module that draws vector pictures could not be loaded:" + failures);
    }
    std::string bytes;
    std::string failure;
    // The module reports through its result rather than by exception; running out of memory there
    // raises std::bad_alloc here, as the raster encoders do.
    switch (entry(picture, size, format, bytes, failure)) {
    case TVectorModuleResult::Done: return bytes;
    case TVectorModuleResult::OutOfMemory: throw std::bad_alloc();
    case TVectorModuleResult::Failed: break;
    }
    // Only Failed reaches this, with the module's own text as the reason.
    RaiseCannotWrite(shownName, failure);
}

}  // namespace

std::string PictureBytes(const TRaster& raster, const TSurfacePicture& picture, TPictureFormat format,
                         const std::string& shownName)
{
    if (format == TPictureFormat::Svg || format == TPictureFormat::Pdf) {
        // The vector picture's frame takes the raster's width and height.
        return VectorBytesThroughModule(picture, {raster.Width(), raster.Height()}, format, shownName);
    }
    return ImageBytes(raster, format, shownName);
}

void WritePictureFile(const TRaster& raster, const TSurfacePicture& picture, const std::string& path)
{
    if (!IsPictureFileName(path)) {
        RaiseCannotWrite(path, std::string("the file name must end in ") + PictureFileEndings);
    }
    if (IsExistingNonRegularFile(path)) throw TImageFileError(NotRegularFileText(path));
    SaveFileWhole(path, PictureBytes(raster, picture, PictureFormatOf(path), path));
}

std::string OutOfMemoryText(const std::string& path, TPictureSize size)
{
    return "out of memory while drawing '" + path + "' (" + std::to_string(size.Width) + " x " +
           std::to_string(size.Height) + ")";
}

}  // namespace surfplot
