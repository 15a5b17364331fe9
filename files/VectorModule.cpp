// The entry point of the vector module: everything that needs cairo is behind it.

#include <exception>

#include "files/VectorModule.h"
#include "files/VectorFile.h"

extern "C" __attribute__((visibility("default"))) bool SurfplotWriteVectorFile(const surfplot::TSurfacePicture& picture,
                                                                               surfplot::TPictureSize size,
                                                                               const std::string& path,
                                                                               std::string& failure) noexcept
{
    try {
        surfplot::WriteVectorFile(picture, size, path);
        return true;
    } catch (const std::exception& error) {
        failure = error.what();
        return false;
    }
}
