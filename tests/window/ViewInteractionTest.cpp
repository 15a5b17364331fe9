// Turning, tilting, zooming and panning the view window's picture with synthetic mouse, wheel and
// key events on Qt's offscreen platform; the panel's fields follow, and the picture on the screen
// is always what the fields say.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QDialog>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>

#include "GuiTestSupport.h"
#include "ShownPanelTest.h"
#include "ViewMenu.h"
#include "app/CommandLine.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "RasterPixels.h"
#include "app/ViewKeys.h"
#include "window/ControlPanel.h"
#include "window/HeightRangeDialog.h"
#include "formula/EvaluateFormula.h"
#include "numeric/NumericField.h"
#include "view/ViewNavigation.h"

// "600 x 500" in a failed check, found by the test framework beside QSize.
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }

using namespace surfplot;
using namespace surfplot::testing_gui;

namespace {

constexpr TPanelField ViewFields[] = {
    TPanelField::I1, TPanelField::I2, TPanelField::J1, TPanelField::J2, TPanelField::K1,
    TPanelField::K2, TPanelField::X1, TPanelField::X2, TPanelField::Y1, TPanelField::Y2,
};

class ViewInteraction : public TShownPanelTest {
protected:
    std::string Text(TPanelField field) const { return panel_.Edit(field)->text().toStdString(); }
    double Value(TPanelField field) const { return ReadNumericField(Text(field)).value_or(NAN); }

    // The texts of the projection and 2D Scale fields.
    std::vector<std::string> ViewTexts() const
    {
        std::vector<std::string> texts;
        for (const TPanelField field : ViewFields) texts.push_back(Text(field));
        return texts;
    }

    // What --render draws for the fields as they stand, in the window's hidden-line mode, at `size`,
    // with its grid and its handling of undefined points.
    int DifferingFromRender(QSize size = {600, 500})
    {
        const bool removed = View().Picture.HiddenLines == THiddenLines::Remove;
        const bool skipping = View().UndefinedPoints == TUndefinedPoints::Skip;
        const QImage rendered = RenderedPicture(
            SURFPLOT_BINARY, panel_.FieldTexts(),
            {removed ? "--hidden-lines=remove" : "--hidden-lines=show",
             "--size=" + std::to_string(size.width()) + "x" + std::to_string(size.height()),
             "--steps=" + std::to_string(View().GridSteps), skipping ? "--undefined=skip" : "--undefined=stop"});
        return DifferingPixels(rendered, Raster());
    }

    QSize RasterSize() { return {Raster().Width(), Raster().Height()}; }

    // Resizes the view window and handles what follows.
    void ResizeView(QSize size)
    {
        View().resize(size);
        QApplication::processEvents();
    }

    // "Copy View as Command"'s text.
    std::string CopiedCommand() { return testing_gui::CopiedCommand(View()); }

    // The picture that a shell running the command writes, with the program first on the PATH.
    static QImage PictureOfCommand(const std::string& command)
    {
        return testing_gui::PictureOfCommand(SURFPLOT_BINARY, command);
    }

    // Opens the view window's context menu and chooses the entry named `entry`.
    void ChooseFromMenu(const QString& entry) { testing_gui::ChooseFromMenu(View(), entry); }

    // Opens the view window's context menu and closes it again: whether `entry` was checked.
    bool CheckedInMenu(const QString& entry)
    {
        bool checked = false;
        WhenMenuOpens([entry, &checked](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text() == entry) checked = action->isChecked();
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), View().mapToGlobal(QPoint(50, 50)));
        QApplication::sendEvent(&View(), &event);
        return checked;
    }

    static void WhenMenuOpens(std::function<void(QMenu*)> act) { testing_gui::WhenMenuOpens(std::move(act)); }

    // Opens the view window's context menu and chooses `entry` of its "Grid" submenu. The
    // submenu's checked entries as it opened.
    std::vector<std::string> ChooseFromGridMenu(const QString& entry)
    {
        std::vector<std::string> checked;
        WhenMenuOpens([entry, &checked](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text() != "Grid" || action->menu() == nullptr) continue;
                for (QAction* choice : action->menu()->actions()) {
                    if (choice->isChecked()) checked.push_back(choice->text().toStdString());
                }
                for (QAction* choice : action->menu()->actions()) {
                    if (choice->text() == entry) choice->trigger();
                }
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), View().mapToGlobal(QPoint(50, 50)));
        QApplication::sendEvent(&View(), &event);
        return checked;
    }
};

TEST_F(ViewInteraction, HorizontalDragTurnsAboutTheZAxisAndDraggingBackRestoresTheTexts)
{
    panel_.Start_Button->click();
    const std::vector<std::string> before = ViewTexts();
    const TProjection start = View().Picture.Setting.Projection;

    Drag({300, 250}, {400, 250});
    const long double angle = std::numbers::pi_v<long double> * 100 / 600;
    const long double c = std::cos(angle), s = std::sin(angle);
    EXPECT_NEAR(Value(TPanelField::I1), c * start.ProjI1 + s * start.ProjJ1, 1e-15);
    EXPECT_NEAR(Value(TPanelField::I2), c * start.ProjI2 + s * start.ProjJ2, 1e-15);
    EXPECT_NEAR(Value(TPanelField::J1), -s * start.ProjI1 + c * start.ProjJ1, 1e-15);
    EXPECT_NEAR(Value(TPanelField::J2), -s * start.ProjI2 + c * start.ProjJ2, 1e-15);
    EXPECT_EQ(Text(TPanelField::K1), "0");
    EXPECT_EQ(Text(TPanelField::K2), "1");
    EXPECT_EQ(DifferingFromRender(), 0);

    // Back to the press point within one drag, after a detour: the texts at the press again.
    const std::vector<std::string> atPress = ViewTexts();
    const TRaster pictureAtPress = Raster();
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, {300, 250});
    for (const QPoint point : {QPoint(350, 200), QPoint(120, 400), QPoint(301, 249), QPoint(300, 250)}) {
        QTest::mouseMove(&View(), point);
        QApplication::processEvents();
    }
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, {300, 250});
    EXPECT_EQ(ViewTexts(), atPress);
    EXPECT_NE(ViewTexts(), before);
    EXPECT_EQ(DifferingPixels(pictureAtPress, Raster()), 0);
}

// The picture after any interaction is what --render and Start draw for the fields' texts.
TEST_F(ViewInteraction, AfterEachInteractionTheScreenIsWhatTheFieldsSay)
{
    panel_.Start_Button->click();
    const std::function<void()> interactions[] = {
        [this] { Drag({300, 250}, {350, 320}); },
        [this] { Drag({200, 200}, {260, 170}, 10, Qt::MiddleButton); },
        [this] { Drag({200, 200}, {150, 240}, 10, Qt::LeftButton, Qt::ShiftModifier); },
        [this] { Wheel({120, 80}, 120); },
        [this] { Wheel({420, 380}, -240); },
        [this] { QTest::keyClick(&View(), Qt::Key_Left); },
        [this] { QTest::keyClick(&View(), Qt::Key_Down); },
        [this] { QTest::keyClick(&View(), Qt::Key_Plus); },
        [this] { QTest::keyClick(&View(), Qt::Key_Minus); },
    };
    int step = 0;
    for (const auto& interact : interactions) {
        SCOPED_TRACE(step++);
        const std::vector<std::string> before = ViewTexts();
        interact();
        EXPECT_NE(ViewTexts(), before);
        EXPECT_EQ(DifferingFromRender(), 0);
        const TRaster shown = Raster();
        panel_.Start_Button->click();
        EXPECT_EQ(DifferingPixels(shown, Raster()), 0);
    }
}

TEST_F(ViewInteraction, WheelKeepsTheWorldPointUnderThePointer)
{
    panel_.Start_Button->click();
    const QPoint pointer(150, 90);
    const QPoint pixel = pointer - QPoint(1, 1);  // the raster's pixel under it
    for (const int delta : {120, 120, -360, 40, 40, 40}) {
        SCOPED_TRACE(delta);
        const TWorldWindow before = View().Picture.Setting.Window;
        const TPlanePoint under = WorldPointAt(before, 600, 500, pixel.x(), pixel.y());
        Wheel(pointer, delta);
        TView3D mapped;
        mapped.SetImageSize(600, 500);
        const TWorldWindow& after = View().Picture.Setting.Window;
        mapped.SetWorldWindow(after.WindowX1, after.WindowX2, after.WindowY1, after.WindowY2);
        EXPECT_NEAR(static_cast<double>(mapped.UnroundedColumn(under.U)), pixel.x(), 0.5);
        EXPECT_NEAR(static_cast<double>(mapped.UnroundedRow(under.V)), pixel.y(), 0.5);
    }
    // Two notches in, three out: 12.5 wide; three partial deltas of 40 make one more notch in.
    EXPECT_NEAR(Value(TPanelField::X2) - Value(TPanelField::X1), 12.5 / 1.25, 1e-12);
}

TEST_F(ViewInteraction, PanMovesThePictureWithThePointer)
{
    panel_.Start_Button->click();
    Drag({200, 200}, {260, 170}, 5, Qt::MiddleButton);
    // 60 pixels right and 30 up: a pixel is 1/60 of x and 4.6/500 of y.
    EXPECT_NEAR(Value(TPanelField::X1), -6, 1e-12);
    EXPECT_NEAR(Value(TPanelField::X2), 4, 1e-12);
    EXPECT_NEAR(Value(TPanelField::Y1), -2.3 - 30 * 4.6 / 500, 1e-12);
    EXPECT_EQ(Text(TPanelField::I1), "-0.6");
}

TEST_F(ViewInteraction, HomePutsTheDefaultViewBack)
{
    panel_.Start_Button->click();
    const TRaster start = Raster();
    Drag({300, 250}, {380, 300});
    Wheel({100, 100}, 120);
    QTest::keyClick(&View(), Qt::Key_Home);
    EXPECT_EQ(ViewTexts(), (std::vector<std::string>{"-0.6", "-0.6", "1", "0", "0", "1", "-5", "5", "-2.3", "2.3"}));
    EXPECT_EQ(DifferingPixels(start, Raster()), 0);
}

// Home and "Reset View" put back the view fields' texts of the last Start, exactly as typed, and
// its picture; the formula and surface fields keep what was typed since.
TEST_F(ViewInteraction, HomePutsTheLastStartsViewBack)
{
    const std::vector<std::string> typed{"-0.6", " -0,6 ", "1", "0", "0", "1", "-6", "6", "-3,4", "3.40"};
    for (std::size_t k = 0; k < typed.size(); ++k) Type(ViewFields[k], typed[k]);
    Type(TPanelField::Formula, "(x^2-y^2)/5");
    panel_.Start_Button->click();
    const TRaster start = Raster();
    for (const QString& reset : {QString("Home"), QString("Reset View")}) {
        SCOPED_TRACE(reset.toStdString());
        Drag({300, 250}, {380, 300});
        Wheel({100, 100}, 120);
        ASSERT_NE(ViewTexts(), typed);
        Type(TPanelField::Formula, "x");
        Type(TPanelField::BoundX1, "-1");
        if (reset == "Home") QTest::keyClick(&View(), Qt::Key_Home);
        else ChooseFromMenu(reset);
        EXPECT_EQ(ViewTexts(), typed);
        EXPECT_EQ(Text(TPanelField::Formula), "x");
        EXPECT_EQ(Text(TPanelField::BoundX1), "-1");
        EXPECT_EQ(DifferingPixels(start, Raster()), 0);
    }
}

// Closing the panel hides it; F2 or "Show Control Panel" shows it again with its fields as they were.
TEST_F(ViewInteraction, TheClosedPanelComesBackWithItsFields)
{
    Type(TPanelField::Formula, "sin(x)");
    Type(TPanelField::X1, "-7");
    for (const QString& how : {QString("F2"), QString("Show Control Panel")}) {
        SCOPED_TRACE(how.toStdString());
        panel_.close();
        QApplication::processEvents();
        ASSERT_FALSE(panel_.isVisible());
        ASSERT_TRUE(View().isVisible());
        if (how == "F2") QTest::keyClick(&View(), Qt::Key_F2);
        else ChooseFromMenu(how);
        QApplication::processEvents();
        EXPECT_TRUE(panel_.isVisible());
        EXPECT_EQ(Text(TPanelField::Formula), "sin(x)");
        EXPECT_EQ(Text(TPanelField::X1), "-7");
    }
}

// F1 and "Keys and Mouse" show one small window that lists every key and gesture of the view
// window, row for row as --help lists them; the view window stays usable beside it.
TEST_F(ViewInteraction, KeysAndMouseListsEveryKeyOfTheViewWindow)
{
    for (const QString& how : {QString("F1"), QString("Keys and Mouse")}) {
        SCOPED_TRACE(how.toStdString());
        if (how == "F1") QTest::keyClick(&View(), Qt::Key_F1);
        else ChooseFromMenu(how);
        QApplication::processEvents();
        const QList<QDialog*> lists = View().findChildren<QDialog*>(QStringLiteral("KeysWindow"));
        ASSERT_EQ(lists.size(), 1);
        EXPECT_TRUE(lists[0]->isVisible());
        EXPECT_FALSE(lists[0]->isModal());
        EXPECT_EQ(lists[0]->windowTitle(), "Keys and Mouse");
        const auto* table = lists[0]->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        const auto keys = ViewKeys();
        ASSERT_EQ(table->rowCount(), static_cast<int>(keys.size()));
        for (int row = 0; row < table->rowCount(); ++row) {
            EXPECT_EQ(table->item(row, 0)->text().toStdString(), keys[row].Keys);
            EXPECT_EQ(table->item(row, 1)->text().toStdString(), keys[row].Does);
        }
        lists[0]->close();
    }
}

// "Copy View as Command" puts on the clipboard a command that, run by a shell, draws the picture
// the window shows: after a turn, with hidden lines removed, texts that need quoting included.
TEST_F(ViewInteraction, TheCopiedCommandDrawsTheWindowsPicture)
{
    Type(TPanelField::Formula, "sin(x)*cos(y)");
    Type(TPanelField::BoundY2, " 3 ");
    panel_.Start_Button->click();
    Drag({300, 250}, {340, 280});
    QTest::keyClick(&View(), Qt::Key_H);
    Type(TPanelField::Formula, "typed since");  // not drawn: the command keeps the last Start's formula
    const std::string command = CopiedCommand();
    EXPECT_EQ(command.rfind("surfplot --render surfplot.png --formula='sin(x)*cos(y)' ", 0), 0u) << command;
    EXPECT_NE(command.find(" --by2=' 3 ' "), std::string::npos) << command;
    EXPECT_NE(command.find(" --hidden-lines=remove"), std::string::npos) << command;
    EXPECT_EQ(command.find("--size"), std::string::npos) << command;  // the default picture
    EXPECT_EQ(command.find("--undefined"), std::string::npos) << command;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(command), Raster()), 0);
}

// The "Grid" submenu's choice is checked and used by the next Start, not before: (N + 1)^2
// evaluations, the picture --render --steps=N draws, and --steps=N in the copied command.
TEST_F(ViewInteraction, TheGridSubmenuChoosesTheStepsOfTheNextStart)
{
    Type(TPanelField::Formula, "sin(x)*cos(y)");
    panel_.Start_Button->click();
    const TRaster today = Raster();
    EXPECT_EQ(ChooseFromGridMenu("80"), std::vector<std::string>{"40"});
    EXPECT_EQ(View().GridSteps, 80);
    EXPECT_EQ(DifferingPixels(today, Raster()), 0);
    QGuiApplication::clipboard()->clear();
    ChooseFromMenu("Copy View as Command");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString().find("--steps"), std::string::npos);

    const std::uint64_t before = EvaluationCount();
    panel_.Start_Button->click();
    EXPECT_EQ(EvaluationCount() - before, 81u * 81u);
    EXPECT_EQ(DifferingFromRender(), 0);
    EXPECT_NE(DifferingPixels(today, Raster()), 0);
    ChooseFromMenu("Copy View as Command");
    const std::string command = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_NE(command.find(" --steps=80"), std::string::npos) << command;

    EXPECT_EQ(ChooseFromGridMenu("800"), std::vector<std::string>{"80"});
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingFromRender(), 0);
    EXPECT_EQ(ChooseFromGridMenu("40"), std::vector<std::string>{"800"});
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingPixels(today, Raster()), 0);
}

// The note of 1/x on the default fields, as --render writes it to stderr.
const std::string OneOverXNote = "41 of 1681 points undefined; first: Dělení nulou at x = 0, y = -2.5";

// "Skip Undefined Points" is off at first, used by the next Start, not before, and kept for later
// Starts. A skipping run that ends complete with undefined points shows no box but a note over the
// picture: the raster is what --render --undefined=skip draws, Copy Picture and the copied command
// give that raster, a turn keeps the note, and the next Start takes it away.
TEST_F(ViewInteraction, SkipUndefinedPointsLeavesThemOutFromTheNextStartOn)
{
    Type(TPanelField::Formula, "1/x");
    {
        TBoxAnswerer answerer;
        panel_.Start_Button->click();
        ASSERT_EQ(answerer.Boxes.size(), 1u);
    }
    const TRaster stopped = Raster();
    EXPECT_FALSE(CheckedInMenu("Skip Undefined Points"));
    ChooseFromMenu("Skip Undefined Points");
    EXPECT_EQ(View().UndefinedPoints, TUndefinedPoints::Skip);
    EXPECT_EQ(DifferingPixels(stopped, Raster()), 0);
    // The command draws the picture shown, which stopped at x = 0.
    EXPECT_EQ(CopiedCommand().find("--undefined"), std::string::npos);

    TBoxAnswerer answerer;
    panel_.Start_Button->click();
    QApplication::processEvents();
    EXPECT_TRUE(answerer.Boxes.empty());
    EXPECT_EQ(View().NoteShown(), OneOverXNote);
    EXPECT_EQ(DifferingFromRender(), 0);
    EXPECT_GT(DifferingPixels(stopped, Raster()), 0);
    View().CopyPicture();
    EXPECT_EQ(DifferingPixels(QGuiApplication::clipboard()->image(), Raster()), 0);
    const std::string command = CopiedCommand();
    EXPECT_NE(command.find(" --undefined=skip"), std::string::npos) << command;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(command), Raster()), 0);

    Drag({300, 250}, {340, 280});
    EXPECT_EQ(View().NoteShown(), OneOverXNote);
    EXPECT_EQ(DifferingFromRender(), 0);

    Type(TPanelField::Formula, "sin(x)*cos(y)");
    panel_.Start_Button->click();
    EXPECT_TRUE(answerer.Boxes.empty());
    EXPECT_EQ(View().NoteShown(), "");
    EXPECT_TRUE(CheckedInMenu("Skip Undefined Points"));

    ChooseFromMenu("Skip Undefined Points");
    EXPECT_EQ(View().UndefinedPoints, TUndefinedPoints::Stop);
    Type(TPanelField::Formula, "1/x");
    panel_.Start_Button->click();
    ASSERT_EQ(answerer.Boxes.size(), 1u);
    EXPECT_EQ(answerer.Boxes[0].Text, "Dělení nulou");
    EXPECT_EQ(View().NoteShown(), "");
    EXPECT_EQ(DifferingFromRender(), 0);
}

// The note lies on a dark strip just below the picture, on the screen only, so that it covers no
// label: the screen shows the whole raster above it, and the window grew to hold it.
TEST_F(ViewInteraction, TheNoteIsAStripBelowThePictureOnTheScreenOnly)
{
    View().UndefinedPoints = TUndefinedPoints::Skip;
    Type(TPanelField::Formula, "1/x");
    panel_.Start_Button->click();
    QApplication::processEvents();
    const auto* note = View().findChild<QLabel*>(QStringLiteral("Note"));
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->isVisible());
    const QRect strip = note->geometry();
    EXPECT_EQ(strip.left(), 1);
    EXPECT_EQ(strip.right(), Raster().Width() - 1);
    EXPECT_EQ(strip.top(), Raster().Height());  // the raster's last shown row is Height - 1
    EXPECT_GT(strip.height(), 10);
    EXPECT_LT(strip.height(), 40);
    EXPECT_GE(View().height(), strip.bottom() + 1);

    const QImage screen = OnScreen(&View());
    int differing = 0;
    for (int r = 0; r + 1 < Raster().Height(); ++r) {
        for (int c = 0; c + 1 < Raster().Width(); ++c) {
            const QRgb pixel = screen.pixel(c + 1, r + 1);
            const std::uint8_t* bytes = Raster().Row(r) + 3 * c;
            differing += qBlue(pixel) != bytes[0] || qGreen(pixel) != bytes[1] || qRed(pixel) != bytes[2];
        }
    }
    EXPECT_EQ(differing, 0);
    // Dark, so that the white text reads.
    EXPECT_LT(qGray(screen.pixel(QPoint(strip.right() - 2, strip.center().y()))), 96);
    EXPECT_EQ(DifferingFromRender(), 0);
}

struct TEndingCase {
    std::string Formula;
    std::string Message;  // of the box
};

// A skipping run that a message or a fault ends shows the box alone, as a stopping run does: the
// note of the run before is gone and no new one comes.
TEST_F(ViewInteraction, AMessageEndsASkippingRunWithTheBoxAndNoNote)
{
    View().UndefinedPoints = TUndefinedPoints::Skip;
    const TEndingCase rows[] = {
        {"x+*y", "Chybny vyraz"},
        {"x+", "Chybný výraz"},
        {"exp(700)/x", "Invalid floating point operation"},  // a defined point beyond the pixels
    };
    for (const TEndingCase& row : rows) {
        SCOPED_TRACE(row.Formula);
        Type(TPanelField::Formula, "1/x");
        panel_.Start_Button->click();
        ASSERT_EQ(View().NoteShown(), OneOverXNote);

        Type(TPanelField::Formula, row.Formula);
        TBoxAnswerer answerer;
        panel_.Start_Button->click();
        ASSERT_EQ(answerer.Boxes.size(), 1u);
        EXPECT_EQ(answerer.Boxes[0].Text, row.Message);
        EXPECT_EQ(View().NoteShown(), "");
        EXPECT_EQ(DifferingFromRender(), 0);
    }
}

// Z scales the heights to fit and F fits the 2D Scale, by key or menu: the fields follow, the
// picture is drawn again from the grid without evaluating, and a second press changes nothing.
TEST_F(ViewInteraction, ScaleHeightAndFitChangeTheFieldsWithoutEvaluating)
{
    Type(TPanelField::Formula, "x^2-y^2");
    panel_.Start_Button->click();
    const std::uint64_t evaluations = EvaluationCount();
    const struct {
        Qt::Key Key;
        QString Entry;
        std::vector<TPanelField> Changed;
    } rows[] = {
        {Qt::Key_Z, "Scale Height to Fit", {TPanelField::K2}},
        {Qt::Key_F, "Fit to Window", {TPanelField::X1, TPanelField::X2, TPanelField::Y1, TPanelField::Y2}},
    };
    for (const bool byMenu : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.Entry.toStdString() + (byMenu ? " (menu)" : " (key)"));
            if (byMenu) QTest::keyClick(&View(), Qt::Key_Home);
            const std::vector<std::string> before = ViewTexts();
            const auto press = [&] {
                if (byMenu) ChooseFromMenu(row.Entry);
                else QTest::keyClick(&View(), row.Key);
            };
            press();
            for (const TPanelField field : row.Changed) EXPECT_NE(Text(field), before[static_cast<int>(field)]);
            EXPECT_EQ(DifferingFromRender(), 0);
            const std::vector<std::string> after = ViewTexts();
            press();
            EXPECT_EQ(ViewTexts(), after);
        }
    }
    EXPECT_EQ(EvaluationCount(), evaluations);
    // Fitted: a unit is as long across as up.
    EXPECT_NEAR((Value(TPanelField::X2) - Value(TPanelField::X1)) / 600,
                (Value(TPanelField::Y2) - Value(TPanelField::Y1)) / 500, 1e-12);
}

// --view, --z-scale and --fit given to the windows: Start draws, the view they choose follows,
// and Home comes back to that view.
TEST_F(ViewInteraction, ViewOptionsApplyOnceStartHasSampled)
{
    const TParsedCommandLine parsed =
        ParseCommandLine({"--formula=x^2-y^2", "--view=30,20", "--z-scale=auto", "--fit", "--hidden-lines=remove"});
    ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
    panel_.StartWith(*parsed.Command);
    QApplication::processEvents();
    EXPECT_EQ(DifferingFromRender(), 0);
    EXPECT_NE(Text(TPanelField::K2), "0.9396926207859084");  // cos 20 degrees, scaled since
    const std::vector<std::string> chosen = ViewTexts();
    const TRaster picture = Raster();
    Drag({300, 250}, {350, 280});
    QTest::keyClick(&View(), Qt::Key_Home);
    EXPECT_EQ(ViewTexts(), chosen);
    EXPECT_EQ(DifferingPixels(picture, Raster()), 0);
    QTest::keyClick(&View(), Qt::Key_Z);  // heights already fit: nothing changes
    EXPECT_EQ(ViewTexts(), chosen);
}

// Heights far beyond the pixels of the Start's view, given a view chosen once it has sampled: the
// Start's picture is provisional, the chosen view is drawn as --render draws its fields, and Z
// and F then change nothing. A chosen view whose points land no better ends with the fault's box.
TEST_F(ViewInteraction, ChosenViewDrawsHeightsBeyondTheStartsPixels)
{
    const std::vector<std::vector<std::string>> drawn = {
        {"--formula=10000000*x", "--z-scale=auto", "--fit"},
        {"--formula=10^300*x*y", "--view=30,25", "--z-scale=auto", "--fit", "--hidden-lines=remove"},
    };
    for (const std::vector<std::string>& options : drawn) {
        SCOPED_TRACE(testing::PrintToString(options));
        const TParsedCommandLine parsed = ParseCommandLine(options);
        ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
        TBoxAnswerer answerer;
        panel_.StartWith(*parsed.Command);
        QApplication::processEvents();
        EXPECT_TRUE(answerer.Boxes.empty());
        EXPECT_EQ(DifferingFromRender(), 0);
        const std::vector<std::string> chosen = ViewTexts();
        QTest::keyClick(&View(), Qt::Key_Z);
        QTest::keyClick(&View(), Qt::Key_F);
        EXPECT_EQ(ViewTexts(), chosen);
    }
    const TParsedCommandLine unchanged = ParseCommandLine({"--formula=10000000*x", "--z-scale=1"});
    ASSERT_TRUE(unchanged.Command.has_value()) << unchanged.Error;
    TBoxAnswerer answerer;
    panel_.StartWith(*unchanged.Command);
    QApplication::processEvents();
    ASSERT_EQ(answerer.Boxes.size(), 1u);
    EXPECT_EQ(answerer.Boxes[0].Text, "Invalid floating point operation");
}

TEST_F(ViewInteraction, TiltFromASideViewGivesFiniteFields)
{
    Type(TPanelField::I2, "0");
    Type(TPanelField::J2, "0");
    panel_.Start_Button->click();
    for (const int dy : {-200, 200, 60}) {
        Drag({300, 250}, {300, 250 + dy});
        for (const TPanelField field : ViewFields) EXPECT_TRUE(std::isfinite(Value(field))) << Text(field);
        EXPECT_EQ(DifferingFromRender(), 0);
    }
}

TEST_F(ViewInteraction, PartialPictureTurnsAsFarAsItWasSampled)
{
    Type(TPanelField::Formula, "1/x");
    {
        TBoxAnswerer answerer;
        panel_.Start_Button->click();
        ASSERT_EQ(answerer.Boxes.size(), 1u);
    }
    Drag({300, 250}, {360, 280});
    EXPECT_NE(Text(TPanelField::I1), "-0.6");
    EXPECT_EQ(DifferingFromRender(), 0);
}

TEST_F(ViewInteraction, FaultingFrameKeepsTheLastPictureAndFields)
{
    // z is huge but drawn with k' = 0: tilting brings it into the picture beyond any pixel.
    Type(TPanelField::Formula, "1000000000000*y");
    Type(TPanelField::K2, "0");
    panel_.Start_Button->click();
    const std::vector<std::string> texts = ViewTexts();
    const TRaster shown = Raster();
    TBoxAnswerer answerer;
    Drag({300, 250}, {300, 300});
    Wheel({300, 250}, -120 * 4000);  // zooming out past the double range
    EXPECT_TRUE(answerer.Boxes.empty());
    EXPECT_EQ(ViewTexts(), texts);
    EXPECT_EQ(DifferingPixels(shown, Raster()), 0);
}

TEST_F(ViewInteraction, DraggingEvaluatesNothing)
{
    panel_.Start_Button->click();
    Type(TPanelField::Formula, "x*y");  // typed, not started: not used
    const std::uint64_t before = EvaluationCount();
    Drag({300, 250}, {500, 100}, 100);
    EXPECT_EQ(EvaluationCount(), before);
    Type(TPanelField::Formula, "exp(-x^2-y^2)");
    EXPECT_EQ(DifferingFromRender(), 0);
}

// Motion events that arrive together give one frame, for the last of them.
TEST_F(ViewInteraction, MotionBurstGivesOneFrame)
{
    panel_.Start_Button->click();
    int frames = 0;
    const std::function<void()> showInFields = View().ViewChanged;
    View().ViewChanged = [&frames, &showInFields] {
        ++frames;
        showInFields();
    };
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, {300, 250});
    for (int k = 1; k <= 50; ++k) QTest::mouseMove(&View(), {300 + k, 250});
    QApplication::processEvents();
    EXPECT_EQ(frames, 1);
    const std::vector<std::string> texts = ViewTexts();
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, {350, 250});
    EXPECT_EQ(ViewTexts(), texts);
}

// A Start refused before drawing leaves the earlier picture, and a drag turns that one; the field
// that was refused keeps its text.
TEST_F(ViewInteraction, RefusedStartLeavesTheEarlierPictureToTurn)
{
    panel_.Start_Button->click();
    Type(TPanelField::BoundX1, "junk");
    Type(TPanelField::I1, "-0.5");
    {
        TBoxAnswerer answerer;
        panel_.Start_Button->click();
        ASSERT_EQ(answerer.Boxes.size(), 1u);
    }
    Type(TPanelField::I1, "-0.6");
    const std::uint64_t before = EvaluationCount();
    Drag({300, 250}, {330, 250});
    EXPECT_EQ(EvaluationCount(), before);
    EXPECT_EQ(Text(TPanelField::BoundX1), "junk");
    Type(TPanelField::BoundX1, "-2.5");
    EXPECT_EQ(DifferingFromRender(), 0);
}

TEST_F(ViewInteraction, NothingTurnsBeforeThePictureOrWhileASweepRuns)
{
    const std::vector<std::string> texts = ViewTexts();
    Drag({300, 250}, {400, 300});
    Wheel({300, 250}, 120);
    QTest::keyClick(&View(), Qt::Key_Left);
    EXPECT_EQ(ViewTexts(), texts);
    EXPECT_EQ(testing_raster::PixelsOfColour(Raster(), White), 600 * 500);
    EXPECT_EQ(View().cursor().shape(), Qt::ArrowCursor);

    // During the sweep: the drag is ignored, and the sweep's picture stands.
    QTimer::singleShot(0, &panel_, [this] { Drag({300, 250}, {400, 300}); });
    panel_.Start_Button->click();
    EXPECT_EQ(ViewTexts(), texts);
    EXPECT_EQ(DifferingFromRender(), 0);
    EXPECT_EQ(View().cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(ViewInteraction, PointerIsAnOpenHandThatClosesWhileDragging)
{
    panel_.Start_Button->click();
    EXPECT_EQ(View().cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, {300, 250});
    EXPECT_EQ(View().cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, {300, 250});
    EXPECT_EQ(View().cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(ViewInteraction, CtrlCCopiesThePictureInTheViewAndTheTextInAField)
{
    panel_.Start_Button->click();
    View().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&View()));
    QTest::keySequence(&View(), QKeySequence::Copy);
    EXPECT_EQ(DifferingPixels(QGuiApplication::clipboard()->image(), Raster()), 0);

    QLineEdit* field = panel_.Edit(TPanelField::Formula);
    panel_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel_));
    field->setFocus();
    field->selectAll();
    QTest::keySequence(field, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), field->text());
}

// H removes the hidden lines at once, from the grid; the mode stays through drags and later
// Starts, and every picture is what --render --hidden-lines=remove draws for the fields.
TEST_F(ViewInteraction, HiddenLinesToggleRedrawsWithoutEvaluatingAndStaysOn)
{
    Type(TPanelField::Formula, "sin(x)*cos(y)*2");
    panel_.Start_Button->click();
    const TRaster plain = Raster();
    const std::uint64_t before = EvaluationCount();
    QTest::keyClick(&View(), Qt::Key_H);
    EXPECT_EQ(View().Picture.HiddenLines, THiddenLines::Remove);
    EXPECT_EQ(EvaluationCount(), before);
    EXPECT_GT(DifferingPixels(plain, Raster()), 0);
    EXPECT_GT(testing_raster::PixelsOfColour(Raster(), UndersideBlue), 0);
    EXPECT_EQ(DifferingFromRender(), 0);

    Drag({300, 250}, {340, 290});
    EXPECT_EQ(View().Picture.HiddenLines, THiddenLines::Remove);
    EXPECT_EQ(DifferingFromRender(), 0);

    Type(TPanelField::Formula, "1/x");
    {
        TBoxAnswerer answerer;
        panel_.Start_Button->click();
        ASSERT_EQ(answerer.Boxes.size(), 1u);
    }
    EXPECT_EQ(View().Picture.HiddenLines, THiddenLines::Remove);
    EXPECT_EQ(DifferingFromRender(), 0);

    QTest::keyClick(&View(), Qt::Key_H);
    EXPECT_EQ(View().Picture.HiddenLines, THiddenLines::Show);
    EXPECT_EQ(DifferingFromRender(), 0);
}

// The context menu's check mark says whether hidden lines are removed; choosing the entry
// switches the mode.
TEST_F(ViewInteraction, HideHiddenLinesEntryShowsAndSwitchesTheMode)
{
    panel_.Start_Button->click();
    for (const bool removedBefore : {false, true}) {
        SCOPED_TRACE(removedBefore);
        bool checked = !removedBefore;
        QTimer::singleShot(20, [&checked] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            for (QAction* action : menu->actions()) {
                if (action->text() == "Hide Hidden Lines") {
                    checked = action->isChecked();
                    menu->setActiveAction(action);
                }
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), View().mapToGlobal(QPoint(50, 50)));
        QApplication::sendEvent(&View(), &event);
        EXPECT_EQ(checked, removedBefore);
        EXPECT_EQ(View().Picture.HiddenLines == THiddenLines::Remove, !removedBefore);
    }
}

// Off, as at first, a resize leaves the raster as it is; "Picture Follows Window" gives it the
// window's size at once and on every resize (each side at least 16), drawn again from the grid:
// what --render --size draws for the fields, and what the copied command draws. Turned off again,
// the raster keeps the size it has.
TEST_F(ViewInteraction, PictureFollowsTheResizedWindowWithoutEvaluating)
{
    Type(TPanelField::Formula, "sin(x)*cos(y)");
    panel_.Start_Button->click();
    const TRaster start = Raster();
    ResizeView({700, 420});
    EXPECT_FALSE(View().PictureFollowsWindow());
    EXPECT_EQ(DifferingPixels(start, Raster()), 0);

    const std::uint64_t evaluations = EvaluationCount();
    ChooseFromMenu("Picture Follows Window");
    EXPECT_TRUE(View().PictureFollowsWindow());
    EXPECT_EQ(RasterSize(), QSize(700, 420));
    EXPECT_EQ(DifferingFromRender({700, 420}), 0);
    const struct {
        QSize Window;
        QSize Picture;
    } rows[] = {
        {{420, 610}, {420, 610}},
        {{900, 300}, {900, 300}},
        {{10, 200}, {16, 200}},
        {{600, 500}, {600, 500}},
        {{333, 222}, {333, 222}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::pair(row.Window.width(), row.Window.height())));
        ResizeView(row.Window);
        ASSERT_EQ(View().size(), row.Window);
        EXPECT_EQ(RasterSize(), row.Picture);
        EXPECT_EQ(EvaluationCount(), evaluations);
        EXPECT_EQ(DifferingFromRender(row.Picture), 0);
    }

    // Turning, fitting and hiding lines at that size.
    Drag({150, 100}, {200, 130});
    QTest::keyClick(&View(), Qt::Key_F);
    QTest::keyClick(&View(), Qt::Key_H);
    EXPECT_EQ(DifferingFromRender({333, 222}), 0);
    const std::string command = CopiedCommand();
    EXPECT_NE(command.find(" --size=333x222"), std::string::npos) << command;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(command), Raster()), 0);

    ChooseFromMenu("Picture Follows Window");
    EXPECT_FALSE(View().PictureFollowsWindow());
    const TRaster shown = Raster();
    ResizeView({500, 400});
    EXPECT_EQ(DifferingPixels(shown, Raster()), 0);
}

// The mode stays for later Starts, which draw at the window's size; a resize while Start draws
// takes effect once the picture stands.
TEST_F(ViewInteraction, PictureFollowsTheWindowThroughStarts)
{
    ChooseFromMenu("Picture Follows Window");
    ResizeView({480, 640});
    panel_.Start_Button->click();
    EXPECT_EQ(RasterSize(), QSize(480, 640));
    EXPECT_EQ(DifferingFromRender({480, 640}), 0);

    Type(TPanelField::Formula, "x*y/3");
    QTimer::singleShot(0, &panel_, [this] { View().resize(720, 360); });
    panel_.Start_Button->click();
    QApplication::processEvents();
    EXPECT_EQ(RasterSize(), QSize(720, 360));
    EXPECT_EQ(DifferingFromRender({720, 360}), 0);

    // Cut short by a message, with hidden lines removed.
    QTest::keyClick(&View(), Qt::Key_H);
    Type(TPanelField::Formula, "1/x");
    QTimer::singleShot(0, &panel_, [this] { View().resize(500, 300); });
    {
        TBoxAnswerer answerer;
        panel_.Start_Button->click();
        ASSERT_EQ(answerer.Boxes.size(), 1u);
    }
    EXPECT_EQ(RasterSize(), QSize(500, 300));
    EXPECT_EQ(DifferingFromRender({500, 300}), 0);
}

// "Clip Height...": a bound that is not a number, or a lowest height not below the highest, is
// refused with a message naming it and the dialog stays open; the fields show the range it opened
// with, each bound as the shortest text that reads back to it.
TEST_F(ViewInteraction, TheClipHeightDialogRefusesBadBounds)
{
    const struct {
        std::string Lowest;
        std::string Highest;
        std::string Message;  // empty: accepted
        THeightRange Range;
    } rows[] = {
        {"abc", "1", "Lowest height: 'abc' is not a number", {}},
        {"-1", "1e999", "Highest height: '1e999' is not a number", {}},
        {"2", "1", "The lowest height must be below the highest height", {}},
        {"1", " 1,0 ", "The lowest height must be below the highest height", {}},
        {" -0,5 ", "", "", {.Low = -0.5, .High = std::nullopt}},
        {"", "3e2", "", {.Low = std::nullopt, .High = 300.0}},
        {"", "", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Lowest + " : " + row.Highest);
        THeightRangeDialog dialog({.Low = 0.1 + 0.2, .High = std::nullopt});
        EXPECT_EQ(dialog.LowestEdit()->text().toStdString(), "0.30000000000000004");
        EXPECT_EQ(dialog.HighestEdit()->text().toStdString(), "");
        dialog.show();
        dialog.LowestEdit()->setText(QString::fromStdString(row.Lowest));
        dialog.HighestEdit()->setText(QString::fromStdString(row.Highest));
        TBoxAnswerer answerer;
        dialog.accept();
        if (row.Message.empty()) {
            EXPECT_TRUE(answerer.Boxes.empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.Range(), row.Range);
            continue;
        }
        ASSERT_EQ(answerer.Boxes.size(), 1u);
        EXPECT_EQ(answerer.Boxes[0].Text, row.Message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

// OK in "Clip Height..." draws the picture shown again cut to the range, without evaluating; the
// range stays for later Starts and Copy View as Command holds it.
TEST_F(ViewInteraction, ClipHeightRedrawsFromTheGridAndStays)
{
    Type(TPanelField::Formula, "sin(2*x)*cos(2*y)");
    panel_.Start_Button->click();
    const std::uint64_t evaluations = EvaluationCount();
    const std::function<void()> answer = [&answer] {
        auto* dialog = dynamic_cast<THeightRangeDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(20, answer);
            return;
        }
        dialog->LowestEdit()->setText(QStringLiteral("-0,5"));
        dialog->HighestEdit()->setText(QStringLiteral("0.25"));
        dialog->accept();
    };
    QTimer::singleShot(20, answer);
    ChooseFromMenu("Clip Height...");
    QApplication::processEvents();
    EXPECT_EQ(EvaluationCount(), evaluations);
    EXPECT_EQ(View().Picture.Heights, (THeightRange{.Low = -0.5, .High = 0.25}));
    const QImage cut = RenderedPicture(SURFPLOT_BINARY, panel_.FieldTexts(), {"--z-range=-0.5:0.25"});
    EXPECT_EQ(DifferingPixels(cut, Raster()), 0);
    EXPECT_GT(DifferingPixels(RenderedPicture(SURFPLOT_BINARY, panel_.FieldTexts()), Raster()), 0);

    Drag({300, 250}, {340, 280});
    const std::string command = CopiedCommand();
    EXPECT_NE(command.find(" --z-range=-0.5:0.25"), std::string::npos) << command;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(command), Raster()), 0);

    QTest::keyClick(&View(), Qt::Key_Home);
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingPixels(cut, Raster()), 0);
    // Hidden lines removed: each cell cut as its edges are, redrawn at once and after a Start.
    const QImage cutSolid = RenderedPicture(SURFPLOT_BINARY, panel_.FieldTexts(),
                                            {"--z-range=-0.5:0.25", "--hidden-lines=remove"});
    EXPECT_NE(cut, cutSolid);
    QTest::keyClick(&View(), Qt::Key_H);
    EXPECT_EQ(DifferingPixels(cutSolid, Raster()), 0);
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingPixels(cutSolid, Raster()), 0);
}

// --z-range given to the windows: Start draws the surface cut to it, the height scale and the fit
// measure the heights kept, and Z and F, pressed again, change nothing.
TEST_F(ViewInteraction, AHeightRangeOnTheCommandLineCutsTheStartsPicture)
{
    const std::vector<std::string> options = {"--formula=x^2-y^2", "--view=30,20", "--z-scale=auto", "--fit",
                                              "--z-range=-2:3,5"};
    const TParsedCommandLine parsed = ParseCommandLine(options);
    ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
    panel_.StartWith(*parsed.Command);
    QApplication::processEvents();
    const QImage rendered = PictureOfCommand(
        "surfplot --render surfplot.png '--formula=x^2-y^2' --view=30,20 --z-scale=auto --fit --z-range=-2:3,5");
    EXPECT_EQ(DifferingPixels(rendered, Raster()), 0);
    const std::vector<std::string> chosen = ViewTexts();
    QTest::keyClick(&View(), Qt::Key_Z);
    QTest::keyClick(&View(), Qt::Key_F);
    EXPECT_EQ(ViewTexts(), chosen);
}

}  // namespace
