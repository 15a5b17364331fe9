#include "window/WindowApplication.h"

#include <cstdlib>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "window/ControlPanel.h"
#include "window/ErrorBox.h"

namespace surfplot {

TSurfplotApplication::TSurfplotApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Closing the panel only hides it; closing the view window ends the program.
    setQuitOnLastWindowClosed(false);
}

bool TSurfplotApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        ShowException(exception);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    return false;
}

void ShowException(const std::exception& exception)
{
    // Memory that ran out is said so, not by the library's name for it.
    const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&exception) != nullptr;
    ShowErrorBox(QApplication::activeWindow(), outOfMemory ? "out of memory" : exception.what());
}

namespace {

// Without a display Qt would abort; say what to do instead.
bool DisplayAvailable()
{
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

}  // namespace

int RunWindow(int& argc, char** argv)
{
    if (!DisplayAvailable()) {
        std::cerr << "surfplot: no display to open the windows on; use --render to draw into a file "
                     "(surfplot --help)\n";
        return 1;
    }
    // The layout is in pixels and is not rescaled for the screen's pixel density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The command line was checked before the module was loaded; Qt's own options are not taken.
    const TParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    TSurfplotApplication application(argc, argv);
    TControl_Panel panel;
    panel.show();
    if (parsed.Command) panel.StartWith(*parsed.Command);
    return application.exec();
}

}  // namespace surfplot
