// "Filled Surface" on the view window's context menu, on Qt's offscreen platform: the picture is
// filled again from the grid without evaluating, stays filled while it is turned and for later
// Starts, and is what --render draws with the copied options.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "ShownPanelTest.h"
#include "ViewMenu.h"
#include "app/CommandLine.h"
#include "formula/EvaluateFormula.h"
#include "window/ControlPanel.h"

using namespace surfplot;
using namespace surfplot::testing_gui;

namespace {

class FilledWindow : public TShownPanelTest {
protected:
    // What --render draws for the fields as they stand (the view turned follows them).
    int DifferingFromRender(const std::vector<std::string>& options)
    {
        return DifferingFromRenderBy(SURFPLOT_BINARY, options);
    }
};

TEST_F(FilledWindow, MenuEntryFillsThePictureWithoutEvaluating)
{
    Type(TPanelField::Formula, "sin(x)*cos(y)");
    panel_.Start_Button->click();
    const TRaster wire = Raster();
    const std::uint64_t evaluations = EvaluationCount();

    EXPECT_FALSE(ChooseFromMenu(View(), "Filled Surface"));
    EXPECT_TRUE(View().Picture.Surface.Filled());
    EXPECT_EQ(DifferingFromRender({"--surface=filled"}), 0);

    // Turned by keys and with a colour map chosen, it stays filled as --render fills it.
    QTest::keyClick(&View(), Qt::Key_Left);
    QTest::keyClick(&View(), Qt::Key_Up);
    ChooseFromMenu(View(), "Cool-Warm", "Colour Map");
    EXPECT_EQ(DifferingFromRender({"--surface=filled", "--colour-map=cool-warm"}), 0);
    QTest::keyClick(&View(), Qt::Key_Right);
    QTest::keyClick(&View(), Qt::Key_Down);

    EXPECT_TRUE(ChooseFromMenu(View(), "Filled Surface"));  // checked while on; choosing it goes back
    EXPECT_FALSE(View().Picture.Surface.Filled());
    EXPECT_EQ(DifferingPixels(wire, Raster()), 0);
    EXPECT_EQ(EvaluationCount(), evaluations);
}

// The fill stays for later Starts (holes left empty when undefined points are skipped), and the
// copied command draws the window's picture.
TEST_F(FilledWindow, FillStaysForLaterStartsAndIsCopiedAsCommand)
{
    ChooseFromMenu(View(), "Filled Surface");  // before any picture: the first Start fills
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingFromRender({"--surface=filled"}), 0);

    Type(TPanelField::Formula, "sqrt(4-x^2-y^2)");
    ChooseFromMenu(View(), "Skip Undefined Points");
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingFromRender({"--surface=filled", "--undefined=skip"}), 0);
    const std::string command = CopiedCommand(View());
    EXPECT_NE(command.find(" --undefined=skip"), std::string::npos) << command;
    EXPECT_NE(command.find(" --surface=filled"), std::string::npos) << command;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(SURFPLOT_BINARY, command), Raster()), 0);

    // A run ended by a message: the curves sampled before it, filled.
    ChooseFromMenu(View(), "Skip Undefined Points");
    Type(TPanelField::Formula, "1/(x-1)");
    {
        TBoxAnswerer answerer;
        panel_.Start_Button->click();
    }
    EXPECT_EQ(DifferingFromRender({"--surface=filled"}), 0);
}

// --lighting=none opens the window with the map unlit, and the copied command keeps it so.
TEST_F(FilledWindow, CommandLineLightingNoneStaysUnlit)
{
    const TParsedCommandLine parsed = ParseCommandLine({"--formula=x*y/4", "--surface=filled", "--lighting=none"});
    ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
    panel_.StartWith(*parsed.Command);
    QApplication::processEvents();
    EXPECT_EQ(View().Picture.Surface, (TSurfaceStyle{.Kind = TSurfaceKind::Filled, .Mesh = true, .Lit = false}));
    EXPECT_EQ(DifferingFromRender({"--surface=filled", "--lighting=none"}), 0);
    const std::string command = CopiedCommand(View());
    EXPECT_NE(command.find(" --surface=filled --lighting=none"), std::string::npos) << command;
}

TEST_F(FilledWindow, CommandLineSurfaceOpensTheWindowFilled)
{
    const std::vector<std::string> options = {"--formula=x*y/4", "--surface=filled", "--mesh=none",
                                              "--colour-map=cool-warm", "--z-range=-0.5:1"};
    const TParsedCommandLine parsed = ParseCommandLine(options);
    ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
    panel_.StartWith(*parsed.Command);
    QApplication::processEvents();
    EXPECT_EQ(View().Picture.Surface, (TSurfaceStyle{.Kind = TSurfaceKind::Filled, .Mesh = false}));
    EXPECT_EQ(DifferingFromRender({"--surface=filled", "--mesh=none", "--colour-map=cool-warm", "--z-range=-0.5:1"}), 0);
    const std::string command = CopiedCommand(View());
    EXPECT_NE(command.find(" --surface=filled --mesh=none --colour-map=cool-warm"), std::string::npos) << command;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(SURFPLOT_BINARY, command), Raster()), 0);
}

}  // namespace
