// What the view window shows once a Start ends, complete or stopped by a message, with modes and
// ranges changed before it or while it draws: always what --render of its Copy View as Command
// draws, before the message box closes and after. Real key, mouse and dialog events on Qt's
// offscreen platform. The test program lies beside the vector module, where the window finds the
// text engine for the axes as the program does.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "ShownPanelTest.h"
#include "ViewMenu.h"
#include "app/CommandLine.h"
#include "window/ControlPanel.h"
#include "window/HeightRangeDialog.h"

using namespace surfplot;
using namespace surfplot::testing_gui;

namespace {

// Polls every 20 ms, for ten seconds at most, until `found` gives a widget, then runs `act` on it.
// Armed before the action that opens the widget, since that action does not return while it is open.
template <typename TWidget>
void WhenOpen(std::function<TWidget*()> found, std::function<void(TWidget*)> act, int triesLeft = 500)
{
    QTimer::singleShot(20, [found, act, triesLeft] {
        if (TWidget* widget = found(); widget != nullptr && widget->isVisible()) return act(widget);
        if (triesLeft > 0) WhenOpen(found, act, triesLeft - 1);
    });
}

// Closes the next message box with Return, once `whileOpen` has looked at the window behind it.
void CloseNextBoxWithReturn(std::function<void()> whileOpen)
{
    WhenOpen<QMessageBox>([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                          [whileOpen](QMessageBox* box) {
                              whileOpen();
                              QTest::keyClick(box, Qt::Key_Return);
                          });
}

// Answers the next "Clip Height..." dialog: the bounds typed into its emptied fields, then a click
// on OK; `onOk` runs just before the click.
void AnswerNextClipHeight(const std::string& lowest, const std::string& highest, std::function<void()> onOk)
{
    WhenOpen<THeightRangeDialog>(
        [] { return dynamic_cast<THeightRangeDialog*>(QApplication::activeModalWidget()); },
        [lowest, highest, onOk](THeightRangeDialog* dialog) {
            for (const auto& [edit, text] : {std::pair{dialog->LowestEdit(), lowest}, std::pair{dialog->HighestEdit(), highest}}) {
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, QString::fromStdString(text));
            }
            onOk();
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
}

// The pixels by which the window's raster differs from what its copied command draws; the command
// ends with `exitCode` (1 for a run that a message ends).
int DifferingFromCopiedCommand(TDraw3D& view, std::string* command = nullptr, int exitCode = 0)
{
    const std::string copied = CopiedCommand(view);
    if (command != nullptr) *command = copied;
    return DifferingPixels(PictureOfCommand(SURFPLOT_BINARY, copied, exitCode), view.View.Image);
}

// A Start that a formula message ends leaves the picture complete, annotations included, while
// the box is open and after Return closed it: the windows opened with the options, and a Start
// clicked again.
TEST(WindowAfterStart, AMessageEndedStartKeepsItsWholePictureAfterTheBox)
{
    const std::vector<std::string> rows[] = {
        {"--colour=height", "--axes"},
        {"--colour=height", "--contours=5"},
        {"--surface=filled", "--axes"},
        {"--hidden-lines=remove", "--contours=5", "--axes"},
        {"--colour=height", "--colour-map=cool-warm", "--hidden-lines=remove", "--z-range=-2:3"},
    };
    for (const std::vector<std::string>& options : rows) {
        std::string name;
        for (const std::string& option : options) name += option + " ";
        SCOPED_TRACE(name);
        TControl_Panel panel;
        panel.show();
        std::vector<std::string> arguments{"--formula=1/x"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const TParsedCommandLine parsed = ParseCommandLine(arguments);
        ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;

        for (const bool clicked : {false, true}) {
            SCOPED_TRACE(clicked ? "Start clicked" : "the windows opened with the options");
            std::optional<TRaster> behindTheBox;
            CloseNextBoxWithReturn([&] { behindTheBox = panel.Draw3D->View.Image; });
            if (clicked) {
                QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
            } else {
                panel.StartWith(*parsed.Command);
                QApplication::processEvents();
            }
            ASSERT_TRUE(behindTheBox.has_value()) << "no box";
            ASSERT_TRUE(panel.Draw3D->Turnable());
            std::string command;
            EXPECT_EQ(DifferingFromCopiedCommand(*panel.Draw3D, &command, ExitMessage), 0) << command;
            EXPECT_EQ(DifferingPixels(*behindTheBox, panel.Draw3D->View.Image), 0);
            for (const std::string& option : options) EXPECT_NE(command.find(" " + option), std::string::npos) << command;
        }
    }
}

// "Clip Height..." confirmed while a Start draws on a fine grid: the picture is cut to the range
// when the sweep ends, in either hidden-line mode, and a Start that a message ends is cut too.
TEST(WindowAfterStart, AHeightRangeSetDuringASweepCutsThePictureWhenItEnds)
{
    const struct {
        const char* Formula;
        const char* Grid;
        bool HiddenLinesRemoved;
        bool EndsWithMessage;
    } rows[] = {
        {"sin(x*y)", "800", false, false},
        {"sin(x*y)", "800", true, false},
        {"sin(x*y)+sqrt(1-x)", "800", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.Formula) + " on " + row.Grid + (row.HiddenLinesRemoved ? ", hidden lines removed" : ""));
        TControl_Panel panel;
        panel.show();
        TDraw3D& view = *panel.Draw3D;
        QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
        ChooseFromMenu(view, QString::fromLatin1(row.Grid), QStringLiteral("Grid"));
        if (row.HiddenLinesRemoved) QTest::keyClick(&view, Qt::Key_H);
        panel.Edit(TPanelField::Formula)->setText(QString::fromLatin1(row.Formula));

        bool sweepRunningAtOk = false;
        bool boxShown = false;
        AnswerNextClipHeight("-0.3", "0.3", [&] { sweepRunningAtOk = !view.Turnable(); });
        // Armed before the click: opens the menu as soon as the sweep lets the user act.
        QTimer::singleShot(0, [&view] { ChooseFromMenu(view, QStringLiteral("Clip Height...")); });
        if (row.EndsWithMessage) CloseNextBoxWithReturn([&] { boxShown = true; });
        QTest::mouseClick(panel.Start_Button, Qt::LeftButton);

        EXPECT_TRUE(sweepRunningAtOk) << "the dialog was not confirmed while the sweep drew";
        EXPECT_EQ(boxShown, row.EndsWithMessage);
        EXPECT_EQ(view.Picture.Heights, (THeightRange{.Low = -0.3, .High = 0.3}));
        std::string command;
        EXPECT_EQ(DifferingFromCopiedCommand(view, &command, row.EndsWithMessage ? ExitMessage : 0), 0) << command;
        EXPECT_NE(command.find(" --z-range=-0.3:0.3"), std::string::npos) << command;
        EXPECT_NE(command.find(std::string(" --steps=") + row.Grid), std::string::npos) << command;
    }
}

class WindowKeys : public TShownPanelTest {};

// H, A, Z and F act alone: with Ctrl, Shift, Alt or Meta the picture, the view and the modes stay
// (Ctrl+Z is left to undo). Z alone still scales the heights.
TEST_F(WindowKeys, LettersWithAModifierDoNothing)
{
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } rows[] = {
        {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_F, Qt::ShiftModifier},
        {Qt::Key_H, Qt::AltModifier},     {Qt::Key_Z, Qt::ShiftModifier},   {Qt::Key_F, Qt::MetaModifier},
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier},
    };
    Type(TPanelField::Formula, "sin(x)*cos(y)");
    Type(TPanelField::X1, "-4");  // F changes the 2D Scale
    QTest::mouseClick(panel_.Start_Button, Qt::LeftButton);
    const TRaster started = Raster();
    const TPanelTexts fields = panel_.FieldTexts();
    for (const auto& row : rows) {
        SCOPED_TRACE(QKeySequence(row.Key | row.Modifiers).toString().toStdString());
        QTest::keyClick(&View(), row.Key, row.Modifiers);
        EXPECT_EQ(DifferingPixels(started, Raster()), 0);
        for (int i = 0; i < PanelFieldCount; ++i) {
            EXPECT_EQ(panel_.FieldTexts()[static_cast<TPanelField>(i)], fields[static_cast<TPanelField>(i)]);
        }
        EXPECT_FALSE(View().Picture.Axes.Show);
        EXPECT_EQ(View().Picture.HiddenLines, THiddenLines::Show);
    }
    QTest::keyClick(&View(), Qt::Key_Z);
    EXPECT_NE(panel_.FieldTexts()[TPanelField::K2], fields[TPanelField::K2]);
}

class CopiedView : public TShownPanelTest {};

// Copy View as Command gives the view the window shows, never a view field typed since and not
// started: after a Start, after a turn (the fields then read the turned view) and after Home.
TEST_F(CopiedView, LeavesOutViewFieldsTypedButNotStarted)
{
    const std::vector<std::function<void()>> steps = {
        [] {},
        [this] { Drag({300, 250}, {340, 280}); },
        [this] { QTest::keyClick(&View(), Qt::Key_Home); },
        [this] { QTest::keyClick(&View(), Qt::Key_Right); },
    };
    Type(TPanelField::Formula, "sin(x)*cos(y)");
    QTest::mouseClick(panel_.Start_Button, Qt::LeftButton);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        steps[k]();
        panel_.Edit(TPanelField::I2)->selectAll();
        QTest::keyClicks(panel_.Edit(TPanelField::I2), QStringLiteral("1,2,3"));
        QTest::keyClicks(panel_.Edit(TPanelField::Y1), QStringLiteral("7"));
        const std::string typedY1 = panel_.Edit(TPanelField::Y1)->text().toStdString();
        std::string command;
        EXPECT_EQ(DifferingFromCopiedCommand(View(), &command), 0) << command;
        EXPECT_EQ(command.find("--i2=1,2,3"), std::string::npos) << command;
        EXPECT_EQ(command.find("--y1=" + typedY1 + " "), std::string::npos) << command;
    }
}

}  // namespace
