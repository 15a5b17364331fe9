/*
 * Drives the view's context menu as a person would in a test. WhenMenuOpens polls with 20 ms
 * single-shot timers until a visible popup is active. ChooseFromMenu arms that poll before it
 * sends the context-menu event that opens the menu. CopiedCommand and PictureOfCommand build on it
 * to read the copied command and run it in a shell.
 */
#include "ViewMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "RunProgram.h"
#include "TestFiles.h"

namespace surfplot::testing_gui {

void WhenMenuOpens(std::function<void(QMenu*)> act)
{
    // Re-arms itself every 20 ms until a visible menu is the active popup, with no limit on the
    // number of tries.
    QTimer::singleShot(20, [act] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible()) return WhenMenuOpens(act);
        act(menu);
    });
}

bool ChooseFromMenu(QWidget& view, const QString& entry, const QString& submenu)
{
    bool checked = false;
    WhenMenuOpens([entry, submenu, &checked](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            // A submenu's entry is triggered directly and the top menu is closed, with no Return
            // key press.
            if (!submenu.isEmpty() && action->text() == submenu) {
                for (QAction* choice : action->menu()->actions()) {
                    if (choice->text() != entry) continue;
                    checked = choice->isChecked();
                    choice->trigger();
                }
                menu->close();
                return;
            }
            if (action->text() != entry) continue;
            checked = action->isChecked();
            // This only marks the entry, and the Return press below triggers it.
            menu->setActiveAction(action);
        }
        QTest::keyClick(menu, Qt::Key_Return);
        // A disabled entry does nothing: the person closes the menu.
        if (menu->isVisible()) menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), view.mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(&view, &event);
    return checked;
}

std::string CopiedCommand(QWidget& view)
{
    // Cleared first, so an unchanged clipboard reads as empty rather than as an older text.
    QGuiApplication::clipboard()->clear();
    ChooseFromMenu(view, QStringLiteral("Copy View as Command"));
    return QGuiApplication::clipboard()->text().toStdString();
}

QImage PictureOfCommand(const std::string& program, const std::string& command, int exitCode)
{
    const testing_files::TTempFolder folder("surfplot-command");
    const std::string programFolder = std::filesystem::path(program).parent_path().string();
    // The shell starts in the temporary folder, so the command's surfplot.png lands there.
    const testing_process::TProgramRun run = testing_process::RunProgram(
        "/bin/sh", {"-c", "cd '" + folder.Path().string() + "' && PATH='" + programFolder + "':$PATH " + command});
    EXPECT_EQ(run.ExitCode, exitCode) << run.Error;
    // A null image when the command wrote no surfplot.png.
    return QImage(QString::fromStdString(folder.PathOf("surfplot.png")));
}

}  // namespace surfplot::testing_gui
