#pragma once
// The view window's context menu as a person uses it in a test: open it and choose an entry, copy
// the view as a command, and draw what that command draws.

#include <QImage>
#include <QString>

#include <functional>
#include <string>

class QMenu;
class QWidget;

namespace surfplot::testing_gui {

// Runs `act` on the context menu once it has opened, however long that takes.
void WhenMenuOpens(std::function<void(QMenu*)> act);

// Opens the widget's context menu and chooses `entry`, or `entry` of the submenu `submenu`:
// whether the entry was checked as the menu opened. A disabled entry does nothing, and the menu
// closes.
bool ChooseFromMenu(QWidget& view, const QString& entry, const QString& submenu = {});

// What "Copy View as Command" put on the clipboard.
std::string CopiedCommand(QWidget& view);

// The picture (surfplot.png) that a shell running the command writes, with `program`'s folder
// first on the PATH; the command is expected to end with `exitCode` (1 when a message ends its run).
QImage PictureOfCommand(const std::string& program, const std::string& command, int exitCode = 0);

}  // namespace surfplot::testing_gui
