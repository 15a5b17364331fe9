// A window module for tests, loaded by a copy of the program in place of its own (WindowModule.h):
// it opens the windows as the program does, lets Start draw the default surface and saves it with
// Save Picture to the file that SURFPLOT_TEST_SAVE names. Each error box is answered and its text
// printed on standard output; exit code 0 when the picture was saved, 1 when it was not.
#include <QString>

#include <cstdlib>
#include <iostream>

#include "GuiTestSupport.h"
#include "window/ControlPanel.h"
#include "window/WindowApplication.h"

extern "C" __attribute__((visibility("default"))) int SurfplotRunWindow(int* argc, char** argv)
{
    using namespace surfplot;
    const char* path = std::getenv("SURFPLOT_TEST_SAVE");
    if (path == nullptr) return 2;
    TSurfplotApplication application(*argc, argv);
    TControl_Panel panel;
    panel.show();
    panel.Plocha();
    testing_gui::TBoxAnswerer answerer;
    const bool saved = panel.Draw3D->SavePicture(QString::fromLocal8Bit(path));
    for (const testing_gui::TSeenBox& box : answerer.Boxes) std::cout << box.Text << '\n';
    return saved ? 0 : 1;
}
