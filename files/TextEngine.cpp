/*
 * Loads the vector module once and asks its entry point for the text engine, keeping the pointer
 * for later calls. If loading fails, the pointer stays null, so the next call tries again.
 */
#include "files/TextEngine.h"

#include <mutex>
#include <string>

#include "files/ModuleLoader.h"
#include "files/VectorModule.h"

namespace surfplot {

const TTextEngine& LoadTextEngine()
{
    static std::mutex loading;
    static const TTextEngine* engine = nullptr;
    const std::lock_guard<std::mutex> lock(loading);
    // The mutex means concurrent first calls load the module only once.
    if (engine != nullptr) return *engine;

    std::string failures;
    const auto entry = reinterpret_cast<TTextEngineEntry>(LoadModule(VectorModuleFile, TextEngineEntry, failures));
    if (entry == nullptr) throw TTextEngineError("the module that draws text could not be loaded:" + failures);
    std::string failure;
    engine = entry(failure);
    if (engine == nullptr) throw TTextEngineError("no text can be drawn: " + failure);
    return *engine;
}

}  // namespace surfplot
