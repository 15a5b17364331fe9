// The entry points of the vector module: everything that needs cairo or FreeType is behind them.

#include <exception>
#include <memory>
#include <new>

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

extern "C" __attribute__((visibility("default"))) surfplot::TVectorModuleResult SurfplotVectorFileBytes(
    const surfplot::TSurfacePicture& picture, surfplot::TPictureSize size, surfplot::TPictureFormat format,
    std::string& bytes, std::string& failure) noexcept
{
    try {
        // A picture with axes lays them out with the engine; one without needs no font.
        bytes = surfplot::VectorFileBytes(picture, size, format, picture.Axes.Show ? &ModuleTextEngine() : nullptr);
        return surfplot::TVectorModuleResult::Done;
    } catch (const std::bad_alloc&) {
        return surfplot::TVectorModuleResult::OutOfMemory;
    } catch (const std::exception& error) {
        try {
            failure = error.what();
        } catch (const std::bad_alloc&) {
            return surfplot::TVectorModuleResult::OutOfMemory;
        }
        return surfplot::TVectorModuleResult::Failed;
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
