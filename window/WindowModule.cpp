// The entry point of the window module: everything that needs Qt's widgets is behind it.

#include "window/WindowApplication.h"
#include "app/WindowModule.h"

extern "C" __attribute__((visibility("default"))) int SurfplotRunWindow(int* argc, char** argv)
{
    return surfplot::RunWindow(*argc, argv);
}
