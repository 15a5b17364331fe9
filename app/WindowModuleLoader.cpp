#include "app/WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

namespace surfplot {

namespace {

// The folder of the running program, from the kernel's own link to it.
std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.find_last_of('/'));
}

}  // namespace

int RunWindowModule(int& argc, char** argv)
{
    const std::string folder = ProgramFolder();
    // SURFPLOT_WINDOW_MODULE_FOLDER: the module's install folder relative to the program's.
    const std::vector<std::string> candidates = {
        folder + "/" + std::string(WindowModuleFile),
        folder + "/" SURFPLOT_WINDOW_MODULE_FOLDER "/" + std::string(WindowModuleFile),
    };
    std::string failures;
    for (const std::string& candidate : candidates) {
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            failures += std::string("\n  ") + dlerror();
            continue;
        }
        const auto entry = reinterpret_cast<TWindowModuleEntry>(dlsym(module, WindowModuleEntry));
        if (entry == nullptr) {
            failures += std::string("\n  ") + dlerror();
            continue;
        }
        return entry(&argc, argv);
    }
    std::cerr << "surfplot: the windows cannot be opened: their module could not be loaded:" << failures << '\n';
    return 1;
}

}  // namespace surfplot
