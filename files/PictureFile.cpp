#include "files/PictureFile.h"

#include "files/ModuleLoader.h"
#include "files/VectorModule.h"
#include "files/ImageFile.h"
#include "files/PictureFormat.h"

namespace surfplot {

namespace {

void WriteVectorFileThroughModule(const TSurfacePicture& picture, TPictureSize size, const std::string& path)
{
    std::string failures;
    const auto entry = reinterpret_cast<TVectorModuleEntry>(LoadModule(VectorModuleFile, VectorModuleEntry, failures));
    if (entry == nullptr) {
        RaiseCannotWrite(path, "the module that draws vector pictures could not be loaded:" + failures);
    }
    std::string failure;
    if (!entry(picture, size, path, failure)) throw TImageFileError(failure);
}

}  // namespace

void WritePictureFile(const TRaster& raster, const TSurfacePicture& picture, const std::string& path)
{
    if (!IsPictureFileName(path)) {
        RaiseCannotWrite(path, std::string("the file name must end in ") + PictureFileEndings);
    }
    if (IsVectorFileName(path)) {
        WriteVectorFileThroughModule(picture, {raster.Width(), raster.Height()}, path);
    } else {
        WriteImageFile(raster, path);
    }
}

}  // namespace surfplot
