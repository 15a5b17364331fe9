/*
 * Loads the window module only when the windows are asked for and passes the command line on to
 * its entry function. LoadModule appends its reasons to `failures`, which are printed directly
 * after the message's colon.
 */
#include "app/WindowModule.h"

#include <iostream>
#include <string>

#include "files/ModuleLoader.h"

namespace surfplot {

int RunWindowModule(int& argc, char** argv)
{
    std::string failures;
    const auto entry = reinterpret_cast<TWindowModuleEntry>(LoadModule(WindowModuleFile, WindowModuleEntry, failures));
    if (entry == nullptr) {
        std::cerr << "surfplot: the windows cannot be opened: their module could not be loaded:" << failures << '\n';
        return 1;
    }
    // The module's return value becomes this mode's exit code.
    return entry(&argc, argv);
}

}  // namespace surfplot
