// The view window's level curves on Qt's offscreen platform: "Contour Lines" draws them again from
// the grid without evaluating, they stay for later Starts, the window's picture is what --render
// draws with the same options, and Copy View as Command names them.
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

class ContourWindow : public TShownPanelTest {
protected:
    // How far the window's picture is from what --render draws for the fields with the options.
    int DifferingFromRender(const std::vector<std::string>& options)
    {
        return DifferingFromRenderBy(SURFPLOT_BINARY, options);
    }

    // Opens the context menu and chooses `entry`: whether it was checked as the menu opened.
    bool ChooseFromMenu(const QString& entry) { return testing_gui::ChooseFromMenu(View(), entry); }
    static void WhenMenuOpens(std::function<void(QMenu*)> act) { testing_gui::WhenMenuOpens(std::move(act)); }
    // "Copy View as Command"'s text.
    std::string CopiedCommand() { return testing_gui::CopiedCommand(View()); }

    void StartWith(const std::vector<std::string>& arguments)
    {
        const TParsedCommandLine parsed = ParseCommandLine(arguments);
        ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
        panel_.StartWith(*parsed.Command);
        QApplication::processEvents();
    }
};

TEST_F(ContourWindow, TheMenuEntryDrawsTheCurvesAgainWithoutEvaluating)
{
    Type(TPanelField::Formula, "sin(x)*cos(y)");
    panel_.Start_Button->click();
    const TRaster plain = Raster();
    const std::uint64_t evaluations = EvaluationCount();

    EXPECT_FALSE(ChooseFromMenu("Contour Lines"));
    EXPECT_EQ(View().Picture.Contours.Count, WindowContourLevels);
    EXPECT_GT(DifferingPixels(plain, Raster()), 0);
    EXPECT_EQ(DifferingFromRender({"--contours=10"}), 0);

    QTest::keyClick(&View(), Qt::Key_H);  // hidden lines removed, curves kept
    EXPECT_EQ(DifferingFromRender({"--contours=10"}), 0);
    EXPECT_NE(CopiedCommand().find(" --hidden-lines=remove --contours=10"), std::string::npos);

    QTest::keyClick(&View(), Qt::Key_H);
    EXPECT_TRUE(ChooseFromMenu("Contour Lines"));  // checked while on; choosing it switches them off
    EXPECT_FALSE(View().Picture.Contours.Any());
    EXPECT_EQ(DifferingPixels(plain, Raster()), 0);
    EXPECT_EQ(CopiedCommand().find("--contour"), std::string::npos);
    EXPECT_EQ(EvaluationCount(), evaluations);
}

TEST_F(ContourWindow, TheyStayForLaterStartsAndFollowTheView)
{
    EXPECT_FALSE(ChooseFromMenu("Contour Lines"));  // before any picture
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingFromRender({"--contours=10"}), 0);
    QTest::keyClick(&View(), Qt::Key_Right);  // turned: the curves follow the view
    EXPECT_EQ(DifferingFromRender({"--contours=10"}), 0);
    Type(TPanelField::Formula, "x*y/3");
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingFromRender({"--contours=10"}), 0);
}

TEST_F(ContourWindow, WindowModeTakesTheOptions)
{
    StartWith({"--formula=(x^2-y^2)/5", "--contour-levels=-0.5,0,0.5", "--contours-base", "--hidden-lines=remove"});
    const TContourOptions expected{.Count = 0, .Values = {-0.5, 0, 0.5}, .Base = true};
    EXPECT_EQ(View().Picture.Contours, expected);
    EXPECT_EQ(DifferingFromRender({"--contour-levels=-0.5,0,0.5", "--contours-base"}), 0);
    EXPECT_NE(CopiedCommand().find(" --contour-levels=-0.5,0,0.5 --contours-base"), std::string::npos);
}

}  // namespace
