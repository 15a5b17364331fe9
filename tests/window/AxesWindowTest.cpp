// The view window's axes on Qt's offscreen platform: A and "Show Axes" draw them again from the
// grid without evaluating, every frame lays them out again, and the window's picture is what
// --render --axes draws for the fields. The test program lies beside the vector module, where the
// window finds the text engine as the program does.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "ShownPanelTest.h"
#include "ViewMenu.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "app/CommandLine.h"
#include "formula/EvaluateFormula.h"
#include "window/ControlPanel.h"

using namespace surfplot;
using namespace surfplot::testing_gui;

namespace {

class AxesWindow : public TShownPanelTest {
protected:
    // What --render draws for the fields as they stand, in the window's modes and at its size.
    QImage RenderedForFields(std::vector<std::string> options = {})
    {
        options.push_back(View().Picture.HiddenLines == THiddenLines::Remove ? "--hidden-lines=remove"
                                                                             : "--hidden-lines=show");
        options.push_back("--size=" + std::to_string(Raster().Width()) + "x" + std::to_string(Raster().Height()));
        if (View().Picture.Axes.Show) options.push_back("--axes");
        return RenderedPicture(SURFPLOT_BINARY, panel_.FieldTexts(), options);
    }
    int DifferingFromRender(const std::vector<std::string>& options = {})
    {
        return DifferingPixels(RenderedForFields(options), Raster());
    }

    // What --render draws for these options alone.
    static QImage RenderedWith(std::vector<std::string> options)
    {
        const testing_files::TTempFolder folder("surfplot-axes-window");
        const std::string path = folder.PathOf("picture.png");
        options.insert(options.begin(), {"--render", path});
        const testing_process::TProgramRun run = testing_process::RunProgram(SURFPLOT_BINARY, options);
        EXPECT_EQ(run.ExitCode, 0) << run.Error;
        return QImage(QString::fromStdString(path));
    }

    // Opens the context menu and chooses `entry`: whether it was checked as the menu opened.
    bool ChooseFromMenu(const QString& entry) { return testing_gui::ChooseFromMenu(View(), entry); }
    static void WhenMenuOpens(std::function<void(QMenu*)> act) { testing_gui::WhenMenuOpens(std::move(act)); }
    // "Copy View as Command"'s text.
    std::string CopiedCommand() { return testing_gui::CopiedCommand(View()); }

    // The picture that a shell running the command writes, with the program first on the PATH.
    static QImage PictureOfCommand(const std::string& command)
    {
        return testing_gui::PictureOfCommand(SURFPLOT_BINARY, command);
    }

    void StartWith(const std::vector<std::string>& arguments)
    {
        const TParsedCommandLine parsed = ParseCommandLine(arguments);
        ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
        panel_.StartWith(*parsed.Command);
        QApplication::processEvents();
    }
};

// A and the menu entry switch the axes on and off, drawn again from the grid: nothing is
// evaluated, the entry's check mark follows, and the picture is what --render draws with and
// without --axes. Switched on over the Start's 2D Scale, the view is fitted to them, as --axes
// without a 2D Scale option fits it; over a 2D Scale chosen since, the scale stays.
TEST_F(AxesWindow, KeyAndMenuEntrySwitchTheAxesWithoutEvaluating)
{
    Type(TPanelField::Formula, "sin(x)*cos(y)");
    panel_.Start_Button->click();
    const TRaster plain = Raster();
    const std::uint64_t evaluations = EvaluationCount();

    QTest::keyClick(&View(), Qt::Key_A);
    EXPECT_TRUE(View().Picture.Axes.Show);
    EXPECT_EQ(View().Picture.Axes.Title, "sin(x)*cos(y)");
    EXPECT_EQ(DifferingFromRender(), 0);
    EXPECT_GT(DifferingPixels(plain, Raster()), 0);
    EXPECT_EQ(DifferingPixels(RenderedWith({"--formula=sin(x)*cos(y)", "--axes"}), Raster()), 0);

    EXPECT_TRUE(ChooseFromMenu("Show Axes"));  // checked while on; choosing it switches them off
    EXPECT_FALSE(View().Picture.Axes.Show);
    EXPECT_EQ(DifferingFromRender(), 0);

    EXPECT_FALSE(ChooseFromMenu("Show Axes"));
    EXPECT_TRUE(View().Picture.Axes.Show);
    EXPECT_EQ(DifferingFromRender(), 0);

    QTest::keyClick(&View(), Qt::Key_H);  // hidden lines removed, axes kept
    EXPECT_EQ(DifferingFromRender(), 0);
    EXPECT_EQ(EvaluationCount(), evaluations);

    // Home, a zoom, then the axes: the zoomed 2D Scale stays.
    QTest::keyClick(&View(), Qt::Key_A);
    QTest::keyClick(&View(), Qt::Key_Home);
    QTest::keyClick(&View(), Qt::Key_Plus);
    const TWorldWindow zoomed = View().Picture.Setting.Window;
    QTest::keyClick(&View(), Qt::Key_A);
    EXPECT_EQ(View().Picture.Setting.Window, zoomed);
    EXPECT_EQ(DifferingFromRender(), 0);
}

// The axes stay on for later Starts, titled by each Start's formula exactly as typed; switched on
// before any picture, the first Start draws them.
TEST_F(AxesWindow, AxesStayOnForLaterStartsTitledByTheirFormula)
{
    QTest::keyClick(&View(), Qt::Key_A);
    EXPECT_TRUE(View().Picture.Axes.Show);
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingFromRender(), 0);

    Type(TPanelField::Formula, "SIN(x)*y/3");
    Type(TPanelField::BoundX2, "4");
    panel_.Start_Button->click();
    EXPECT_TRUE(View().Picture.Axes.Show);
    EXPECT_EQ(View().Picture.Axes.Title, "SIN(x)*y/3");
    EXPECT_EQ(DifferingFromRender(), 0);

    Type(TPanelField::Formula, "x+");  // a message: its Start titles the picture all the same
    {
        TBoxAnswerer answerer;
        panel_.Start_Button->click();
    }
    EXPECT_EQ(View().Picture.Axes.Title, "x+");
}

// Every frame of a drag, a wheel zoom or a key turn lays the axes out again for its view: each
// picture is what --render --axes draws for the fields as they follow.
TEST_F(AxesWindow, EveryFrameLaysOutTheAxesAgain)
{
    Type(TPanelField::Formula, "(x^2-y^2)/5");
    panel_.Start_Button->click();
    QTest::keyClick(&View(), Qt::Key_A);
    const std::uint64_t evaluations = EvaluationCount();
    const TRaster before = Raster();

    Drag({300, 250}, {380, 300}, 8);
    EXPECT_GT(DifferingPixels(before, Raster()), 0);
    EXPECT_EQ(DifferingFromRender(), 0);

    Wheel({200, 200}, 120);
    EXPECT_EQ(DifferingFromRender(), 0);

    QTest::keyClick(&View(), Qt::Key_Right);
    QTest::keyClick(&View(), Qt::Key_H);
    QTest::keyClick(&View(), Qt::Key_Up);
    EXPECT_EQ(DifferingFromRender(), 0);
    EXPECT_EQ(EvaluationCount(), evaluations);
}

// F with axes fits the surface and the axes together, as --fit --axes does: the fields follow and
// the picture is what --render --axes draws for them.
TEST_F(AxesWindow, FitToWindowFitsTheAxesToo)
{
    Type(TPanelField::Formula, "exp(-x^2-y^2)/4");
    panel_.Start_Button->click();
    QTest::keyClick(&View(), Qt::Key_A);
    QTest::keyClick(&View(), Qt::Key_F);
    EXPECT_EQ(DifferingFromRender(), 0);

    // The same window as the command line's fit of the same picture.
    const QImage fitted = RenderedWith({"--formula=exp(-x^2-y^2)/4", "--fit", "--axes"});
    EXPECT_EQ(DifferingPixels(fitted, Raster()), 0);
}

// A filled surface with axes: the colour bar beside it, fitted, as --render draws it.
TEST_F(AxesWindow, FilledSurfaceWithAxesAndColourBar)
{
    Type(TPanelField::Formula, "cos(3*sqrt(x^2+y^2))*exp(-(x^2+y^2)/4)");
    panel_.Start_Button->click();
    ChooseFromMenu("Filled Surface");
    QTest::keyClick(&View(), Qt::Key_A);
    EXPECT_EQ(DifferingFromRender({"--surface=filled"}), 0);
    QTest::keyClick(&View(), Qt::Key_F);
    QTest::keyClick(&View(), Qt::Key_Left);
    EXPECT_EQ(DifferingFromRender({"--surface=filled"}), 0);
}

// --axes, --title, --fit and --z-scale given to the windows: they open with Show Axes on, the
// Start draws what --render draws with those options, and the copied command holds --axes and
// the title, quoted, and draws the window's picture.
TEST_F(AxesWindow, CommandLineAxesOpenTheWindowsWithAxesAndAreCopiedBack)
{
    StartWith({"--formula=x*y/4", "--axes", "--title=Two words, it's", "--fit", "--z-scale=auto"});
    EXPECT_TRUE(View().Picture.Axes.Show);
    EXPECT_EQ(View().Picture.Axes.Title, "Two words, it's");
    const QImage rendered = RenderedWith({"--formula=x*y/4", "--axes", "--title=Two words, it's", "--fit", "--z-scale=auto"});
    EXPECT_EQ(DifferingPixels(rendered, Raster()), 0);
    EXPECT_EQ(DifferingFromRender({"--title=Two words, it's"}), 0);

    const std::string command = CopiedCommand();
    EXPECT_NE(command.find(" --axes --title='Two words, it'\\''s'"), std::string::npos) << command;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(command), Raster()), 0);

    // Turned, the copied command still draws the window's picture.
    Drag({300, 250}, {250, 280}, 8);
    EXPECT_EQ(DifferingPixels(PictureOfCommand(CopiedCommand()), Raster()), 0);
}

TEST_F(AxesWindow, TheCopiedCommandHoldsAxesButNotTheFormulaAsTitle)
{
    Type(TPanelField::Formula, "sin(x)*cos(y)");
    panel_.Start_Button->click();
    EXPECT_EQ(CopiedCommand().find("--axes"), std::string::npos);
    QTest::keyClick(&View(), Qt::Key_A);
    const std::string command = CopiedCommand();
    EXPECT_NE(command.find(" --axes"), std::string::npos) << command;
    EXPECT_EQ(command.find("--title"), std::string::npos) << command;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(command), Raster()), 0);
}

// Save Picture with axes: the PNG is the window's picture, and the PDF holds the title as text.
TEST_F(AxesWindow, SavedPicturesHoldTheAxes)
{
    Type(TPanelField::Formula, "sin(x)*y/2");
    panel_.Start_Button->click();
    QTest::keyClick(&View(), Qt::Key_A);
    const testing_files::TTempFolder folder("surfplot-axes-save");
    ASSERT_TRUE(View().SavePicture(QString::fromStdString(folder.PathOf("saved.png"))));
    EXPECT_EQ(DifferingPixels(QImage(QString::fromStdString(folder.PathOf("saved.png"))), Raster()), 0);
    ASSERT_TRUE(View().SavePicture(QString::fromStdString(folder.PathOf("saved.pdf"))));
    const testing_process::TProgramRun text = testing_process::RunProgram("/usr/bin/pdftotext", {folder.PathOf("saved.pdf"), "-"});
    EXPECT_NE(text.Out.find("sin(x)*y/2"), std::string::npos) << text.Out;
}

// A colour bar with no free place is said on the note line; fitted, it stands and the note goes.
TEST_F(AxesWindow, ABarLeftOutIsSaidOnTheNoteLine)
{
    StartWith({"--axes", "--colour=height", "--formula=sin(x)*cos(y)", "--x1=-1.5", "--x2=1.5", "--y1=-1.2",
               "--y2=1.2"});
    EXPECT_EQ(View().NoteShown(), "colour bar left out: no free place (--fit makes room)");
    QTest::keyClick(&View(), Qt::Key_F);
    EXPECT_EQ(View().NoteShown(), "");
    EXPECT_EQ(DifferingFromRender({"--colour=height"}), 0);
}

}  // namespace
