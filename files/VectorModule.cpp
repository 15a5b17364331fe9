// The entry points of the vector module: everything that needs cairo or FreeType is behind them.

#include <exception>
#include <memory>

#include "files/CairoText.h"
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

extern "C" __attribute__((visibility("default"))) const surfplot::TTextEngine* SurfplotTextEngine(std::string& failure) noexcept
{
    try {
        static const std::unique_ptr<surfplot::TTextEngine> engine = surfplot::MakeCairoTextEngine();
        return engine.get();
    } catch (const std::exception& error) {
        failure = error.what();
        return nullptr;
    }
}
