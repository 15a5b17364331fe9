// "Colour by Height" and "Colour Map" on the view window's context menu, on Qt's offscreen
// platform: the picture is drawn again from the grid without evaluating, the choice stays for later
// Starts, and the window's picture is what --render draws with the copied options.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

class ColourWindow : public TShownPanelTest {
protected:
    // What --render draws for the fields as they stand, with the window's hidden-line mode and size.
    int DifferingFromRender(const std::vector<std::string>& options)
    {
        return DifferingFromRenderBy(SURFPLOT_BINARY, options);
    }

    // Opens the context menu and chooses `entry`, or `entry` of the submenu `submenu`; whether the
    // entry was checked as the menu opened.
    bool ChooseFromMenu(const QString& entry, const QString& submenu = {})
    {
        return testing_gui::ChooseFromMenu(View(), entry, submenu);
    }
    static void WhenMenuOpens(std::function<void(QMenu*)> act) { testing_gui::WhenMenuOpens(std::move(act)); }
    // "Copy View as Command"'s text.
    std::string CopiedCommand() { return testing_gui::CopiedCommand(View()); }

    // The picture that a shell running the command writes, with the program first on the PATH.
    static QImage PictureOfCommand(const std::string& command)
    {
        return testing_gui::PictureOfCommand(SURFPLOT_BINARY, command);
    }
};

TEST_F(ColourWindow, MenuEntriesColourThePictureWithoutEvaluating)
{
    Type(TPanelField::Formula, "sin(x)*cos(y)");
    panel_.Start_Button->click();
    const TRaster red = Raster();
    const std::uint64_t evaluations = EvaluationCount();

    EXPECT_FALSE(ChooseFromMenu("Colour by Height"));
    EXPECT_TRUE(View().Picture.Colouring.ByHeight());
    EXPECT_GT(DifferingPixels(red, Raster()), 0);
    EXPECT_EQ(DifferingFromRender({"--colour=height"}), 0);

    EXPECT_FALSE(ChooseFromMenu("Cool-Warm", "Colour Map"));
    EXPECT_EQ(View().Picture.Colouring.Map, TColourMapName::CoolWarm);
    EXPECT_EQ(DifferingFromRender({"--colour=height", "--colour-map=cool-warm"}), 0);

    QTest::keyClick(&View(), Qt::Key_H);  // hidden lines removed, colours kept
    EXPECT_EQ(DifferingFromRender({"--colour=height", "--colour-map=cool-warm"}), 0);
    QTest::keyClick(&View(), Qt::Key_H);

    EXPECT_TRUE(ChooseFromMenu("Colour by Height"));  // checked while on; choosing it goes back to red
    EXPECT_FALSE(View().Picture.Colouring.ByHeight());
    EXPECT_EQ(DifferingPixels(red, Raster()), 0);
    EXPECT_EQ(EvaluationCount(), evaluations);

    // Back in red, a Start with hidden lines removed is the red picture, no colour left over.
    QTest::keyClick(&View(), Qt::Key_H);
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingFromRender({}), 0);
}

// The choice stays for later Starts, complete or ended by a message, each drawn as --render draws
// it; the copied command draws the window's picture.
TEST_F(ColourWindow, ColourStaysForLaterStartsAndIsCopiedAsCommand)
{
    ChooseFromMenu("Colour by Height");  // before any picture: the first Start draws in colour
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingFromRender({"--colour=height"}), 0);

    Type(TPanelField::Formula, "x*y/3");
    QTest::keyClick(&View(), Qt::Key_H);
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingFromRender({"--colour=height"}), 0);
    const std::string command = CopiedCommand();
    EXPECT_NE(command.find(" --hidden-lines=remove --colour=height"), std::string::npos) << command;
    EXPECT_EQ(command.find("--colour-map"), std::string::npos) << command;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(command), Raster()), 0);

    ChooseFromMenu("Cool-Warm", "Colour Map");
    const std::string coolWarm = CopiedCommand();
    EXPECT_NE(coolWarm.find(" --colour=height --colour-map=cool-warm"), std::string::npos) << coolWarm;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(coolWarm), Raster()), 0);

    QTest::keyClick(&View(), Qt::Key_H);
    Type(TPanelField::Formula, "1/x");  // Dělení nulou: the curves sampled before it, in colour
    {
        TBoxAnswerer answerer;
        panel_.Start_Button->click();
    }
    const QImage rendered = RenderedPicture(SURFPLOT_BINARY, panel_.FieldTexts(),
                                            {"--colour=height", "--colour-map=cool-warm"});
    EXPECT_EQ(DifferingPixels(rendered, Raster()), 0);
}

TEST_F(ColourWindow, CommandLineColourOpensTheWindowsColoured)
{
    const TParsedCommandLine parsed = ParseCommandLine({"--formula=x*y/4", "--colour=height", "--colour-map=cool-warm"});
    ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
    panel_.StartWith(*parsed.Command);
    QApplication::processEvents();
    EXPECT_EQ(View().Picture.Colouring,
              (TSurfaceColouring{.Mode = TColouringMode::Height, .Map = TColourMapName::CoolWarm}));
    EXPECT_EQ(DifferingFromRender({"--colour=height", "--colour-map=cool-warm"}), 0);
}

}  // namespace
