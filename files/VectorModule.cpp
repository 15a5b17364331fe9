// The entry points of the vector module: everything that needs cairo or FreeType is behind them.

#include <exception>
#include <memory>

#include "files/CairoText.h"
#include "files/VectorModule.h"
#include "files/VectorFile.h"

namespace {

// The module's one text engine, made the first time it is asked for.
const surfplot::TTextEngine& ModuleTextEngine()
{
    static const std::unique_ptr<surfplot::TTextEngine> engine = surfplot::MakeCairoTextEngine();
    return *engine;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool SurfplotWriteVectorFile(const surfplot::TSurfacePicture& picture,
                                                                               surfplot::TPictureSize size,
                                                                               const std::string& path,
                                                                               std::string& failure) noexcept
{
    try {
        // A picture with axes lays them out with the engine; one without needs no font.
        surfplot::WriteVectorFile(picture, size, path, picture.Axes.Show ? &ModuleTextEngine() : nullptr);
        return true;
    } catch (const std::exception& error) {
        failure = error.what();
        return false;
    }
}

extern "C" __attribute__((visibility("default"))) const surfplot::TTextEngine* SurfplotTextEngine(std::string& failure) noexcept
{
    try {
        return &ModuleTextEngine();
    } catch (const std::exception& error) {
        failure = error.what();
        return nullptr;
    }
}
