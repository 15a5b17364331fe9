#pragma once
// The windows as a module of their own. The program loads it only to open the windows, so that
// --render, --eval and --help run without loading any Qt library: loading Qt's libraries costs
// several times what drawing and saving the picture does.

#include <string_view>

namespace surfplot {

// The module's file, and the function in it that RunWindow stands behind.
inline constexpr std::string_view WindowModuleFile = "surfplot-window.so";
inline constexpr const char* WindowModuleEntry = "SurfplotRunWindow";
using TWindowModuleEntry = int (*)(int* argc, char** argv);

// Loads the module from the program's own folder (a build tree) or from where cmake --install
// puts it, and runs the windows until the program ends. A module that cannot be loaded is
// explained on stderr, with exit code 1.
int RunWindowModule(int& argc, char** argv);

}  // namespace surfplot
