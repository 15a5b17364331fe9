#include "files/ModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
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

void* LoadModule(std::string_view file, const char* entry, std::string& failures)
{
    const std::string folder = ProgramFolder();
    // SURFPLOT_MODULE_FOLDER: the modules' install folder relative to the program's.
    const std::vector<std::string> candidates = {
        folder + "/" + std::string(file),
        folder + "/" SURFPLOT_MODULE_FOLDER "/" + std::string(file),
    };
    for (const std::string& candidate : candidates) {
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            failures += std::string("\n  ") + dlerror();
            continue;
        }
        if (void* address = dlsym(module, entry)) return address;
        failures += std::string("\n  ") + dlerror();
    }
    return nullptr;
}

}  // namespace surfplot
