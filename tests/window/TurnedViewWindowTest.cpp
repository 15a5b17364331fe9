// Turning and tilting, with real key and drag events on Qt's offscreen platform, views that
// --view and --z-scale (and Z and F) chose: the projection fields become those of the command
// line's view from the new angles, the height scale kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "RasterPixels.h"
#include "ShownPanelTest.h"
#include "ViewMenu.h"
#include "app/CommandLine.h"
#include "numeric/FieldText.h"
#include "numeric/NumericField.h"
#include "view/BoxAspect.h"
#include "view/ChosenView.h"
#include "view/TurnedView.h"
#include "view/ViewNavigation.h"
#include "window/ControlPanel.h"

using namespace surfplot;
using namespace surfplot::testing_gui;

namespace {

constexpr TPanelField ProjectionFields[] = {TPanelField::I1, TPanelField::I2, TPanelField::J1,
                                            TPanelField::J2, TPanelField::K1, TPanelField::K2};

// The six numbers in the order of the fields.
std::array<double, 6> FieldValues(const TProjection& p)
{
    return {p.ProjI1, p.ProjI2, p.ProjJ1, p.ProjJ2, p.ProjK1, p.ProjK2};
}

class TurnedViewWindow : public TShownPanelTest {
protected:
    std::string Text(TPanelField field) const { return panel_.Edit(field)->text().toStdString(); }

    std::vector<std::string> ProjectionTexts() const
    {
        std::vector<std::string> texts;
        for (const TPanelField field : ProjectionFields) texts.push_back(Text(field));
        return texts;
    }

    // Gives the windows the command line, as the program does, and lets Start draw.
    void StartWith(const std::vector<std::string>& arguments)
    {
        const TParsedCommandLine parsed = ParseCommandLine(arguments);
        ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
        panel_.StartWith(*parsed.Command);
        QApplication::processEvents();
    }

    // The projection fields that the command line's view from `azimuth`, `elevation` gives, with
    // the other options `rest` (the formula, --z-scale, --fit).
    std::vector<std::string> FieldsOfView(double azimuth, double elevation, std::vector<std::string> rest)
    {
        rest.push_back("--view=" + FieldText(azimuth) + "," + FieldText(elevation));
        StartWith(rest);
        return ProjectionTexts();
    }

    void Press(Qt::Key key, int times)
    {
        for (int n = 0; n < times; ++n) QTest::keyClick(&View(), key);
    }
};

struct TPressCase {
    const char* Formula;
    double Azimuth;
    double Elevation;
    const char* HeightScale;  // --z-scale's value, or "Z" for the Z key after the start
    bool Fit;                 // --fit on the command line, and F pressed before the keys
    Qt::Key Key;
    int Presses;
};

// Up and Down move the elevation by 5 degrees a press, Left and Right the azimuth (Right carries
// the front of the surface to the right: the azimuth goes down).
TEST_F(TurnedViewWindow, KeysGiveTheFieldsOfTheCommandLineViewFromTheNewAngles)
{
    const TPressCase rows[] = {
        {"exp(-x^2-y^2)", 30, 30, "1.88", false, Qt::Key_Up, 1},
        {"exp(-x^2-y^2)", 30, 30, "1.88", false, Qt::Key_Down, 6},
        {"exp(-x^2-y^2)", 30, 30, "1.88", true, Qt::Key_Up, 4},
        {"x*y/4", 35, 25, "2.26", false, Qt::Key_Left, 3},
        {"x*y/4", 35, 25, "2.26", false, Qt::Key_Right, 2},
        {"exp(-x^2-y^2)/10", 30, 20, "auto", true, Qt::Key_Up, 5},
        {"exp(-x^2-y^2)/10", 30, 20, "Z", false, Qt::Key_Up, 2},
        {"exp(-x^2-y^2)/10", -60, 10, "Z", true, Qt::Key_Down, 3},
        {"sin(x)*cos(y)", 0, -20, "0.5", false, Qt::Key_Up, 22},
    };
    for (const TPressCase& row : rows) {
        const std::string scale = row.HeightScale;
        SCOPED_TRACE(std::string(row.Formula) + " --view=" + FieldText(row.Azimuth) + "," + FieldText(row.Elevation) +
                     " --z-scale=" + scale + (row.Fit ? " --fit" : "") + ", key " + std::to_string(row.Key) + " x " +
                     std::to_string(row.Presses));
        std::vector<std::string> options{std::string("--formula=") + row.Formula};
        if (scale != "Z") options.push_back("--z-scale=" + scale);
        if (row.Fit) options.push_back("--fit");
        StartWith([&] {
            std::vector<std::string> start = options;
            start.push_back("--view=" + FieldText(row.Azimuth) + "," + FieldText(row.Elevation));
            return start;
        }());
        if (scale == "Z") QTest::keyClick(&View(), Qt::Key_Z);
        if (row.Fit) QTest::keyClick(&View(), Qt::Key_F);
        Press(row.Key, row.Presses);
        const std::vector<std::string> pressed = ProjectionTexts();

        const double step = 5.0 * row.Presses;
        const double azimuth = row.Azimuth + (row.Key == Qt::Key_Left ? step : row.Key == Qt::Key_Right ? -step : 0);
        const double elevation = row.Elevation + (row.Key == Qt::Key_Up ? step : row.Key == Qt::Key_Down ? -step : 0);
        if (scale == "Z") options.push_back("--z-scale=auto");
        EXPECT_EQ(pressed, FieldsOfView(azimuth, elevation, options));
    }
}

struct TDragCase {
    QPoint Offset;
    double Azimuth;  // the view's angles after the drag, from --view=30,30
    double Elevation;
};

// A drag across the whole 600 x 500 picture turns or tilts by 180 degrees.
TEST_F(TurnedViewWindow, DragsGiveTheFieldsOfTheCommandLineViewFromTheNewAngles)
{
    const TDragCase rows[] = {
        {{100, 0}, 0, 30},
        {{-100, 0}, 60, 30},
        {{0, 100}, 30, 66},
        {{0, -125}, 30, -15},
        {{60, -50}, 12, 12},
    };
    const std::vector<std::string> options{"--formula=exp(-x^2-y^2)", "--z-scale=2.26"};
    for (const TDragCase& row : rows) {
        SCOPED_TRACE(std::to_string(row.Offset.x()) + ", " + std::to_string(row.Offset.y()));
        FieldsOfView(30, 30, options);
        const TRaster start = Raster();
        Drag({300, 250}, QPoint(300, 250) + row.Offset);
        const std::vector<std::string> dragged = ProjectionTexts();
        const TRaster draggedPicture = Raster();
        EXPECT_EQ(dragged, FieldsOfView(row.Azimuth, row.Elevation, options));
        EXPECT_EQ(DifferingPixels(draggedPicture, Raster()), 0);
        EXPECT_NE(DifferingPixels(start, Raster()), 0);
    }
}

// Home goes back to the chosen view, and turning from there is exact again.
TEST_F(TurnedViewWindow, HomeComesBackToTheChosenViewExactly)
{
    const std::vector<std::string> options{"--formula=exp(-x^2-y^2)", "--z-scale=1.88"};
    const std::vector<std::string> expected = FieldsOfView(30, 35, options);
    FieldsOfView(30, 30, options);
    const std::vector<std::string> chosen = ProjectionTexts();
    Drag({300, 250}, {370, 180});
    Press(Qt::Key_Left, 2);
    QTest::keyClick(&View(), Qt::Key_Home);
    ASSERT_EQ(ProjectionTexts(), chosen);
    QTest::keyClick(&View(), Qt::Key_Up);
    EXPECT_EQ(ProjectionTexts(), expected);
}

// A view typed into the fields, which the window was never told of, is read from them: six Up
// presses give the view from 30 degrees higher within rounding, its heights still 1.88 times as
// long, never a projection that no direction of view gives.
TEST_F(TurnedViewWindow, ATypedViewTurnsAsTheViewItIs)
{
    const TProjection typed = ScaledHeights(ProjectionSeenFrom(30, 30), 1.88L);
    const TProjection higher = ScaledHeights(ProjectionSeenFrom(30, 60), 1.88L);
    const std::array<double, 6> typedValues = FieldValues(typed);
    const std::array<double, 6> expected = FieldValues(higher);
    for (std::size_t k = 0; k < typedValues.size(); ++k) Type(ProjectionFields[k], FieldText(typedValues[k]));
    panel_.Start_Button->click();
    Press(Qt::Key_Up, 6);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(ReadNumericField(Text(ProjectionFields[k])).value_or(NAN), expected[k], 1e-15);
    }
}

// The start-up projection is oblique, no view from any direction: it turns and tilts its rows as
// it always did, Up showing it more from above.
TEST_F(TurnedViewWindow, TheStartUpProjectionTurnsByItsRows)
{
    panel_.Start_Button->click();
    const TProjection start = View().Picture.Setting.Projection;
    const struct {
        Qt::Key Key;
        long double Turn;
        long double Tilt;
    } rows[] = {
        {Qt::Key_Right, KeyStepAngle, 0},
        {Qt::Key_Left, -KeyStepAngle, 0},
        {Qt::Key_Up, 0, KeyStepAngle},
        {Qt::Key_Down, 0, -KeyStepAngle},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Key);
        QTest::keyClick(&View(), Qt::Key_Home);
        QTest::keyClick(&View(), row.Key);
        const std::array<double, 6> values = FieldValues(TurnAndTiltProjection(start, row.Turn, row.Tilt));
        for (std::size_t k = 0; k < values.size(); ++k) EXPECT_EQ(Text(ProjectionFields[k]), FieldText(values[k]));
    }
    QTest::keyClick(&View(), Qt::Key_Home);
    QTest::keyClick(&View(), Qt::Key_Up);
    EXPECT_LT(ReadNumericField(Text(TPanelField::K2)).value_or(NAN), 1.0) << "seen more from above";
}

}  // namespace

namespace {

std::vector<std::string> TextsOf(const TProjection& projection)
{
    std::vector<std::string> texts;
    for (const double value : FieldValues(projection)) texts.push_back(FieldText(value));
    return texts;
}

}  // namespace

// --aspect=box in the windows: the picture --render draws, each axis's scale kept by turning,
// "Box Aspect" off giving one unit on every axis again and on the box again, and Copy View as
// Command naming it.
TEST_F(TurnedViewWindow, TheBoxAspectIsKeptByTurningAndSwitchedFromTheMenu)
{
    const std::vector<std::string> slab{"--formula=x*y/100", "--bx1=0", "--bx2=100", "--by1=0", "--by2=1"};
    std::vector<std::string> start = slab;
    start.insert(start.end(), {"--aspect=box", "--view=30,30", "--fit"});
    StartWith(start);
    ASSERT_TRUE(View().BoxAspect());
    EXPECT_EQ(DifferingFromRenderBy(SURFPLOT_BINARY, {}), 0);
    const TAxisScales box = BoxAspectScales(View().Picture.Grid);
    EXPECT_EQ(ProjectionTexts(), TextsOf(ProjectionOf({30, 30, box})));

    Press(Qt::Key_Up, 2);
    EXPECT_EQ(ProjectionTexts(), TextsOf(ProjectionOf({30, 40, box})));
    // Z changes nothing: the box's heights already span three quarters of its side.
    QTest::keyClick(&View(), Qt::Key_Z);
    EXPECT_EQ(ProjectionTexts(), TextsOf(ProjectionOf({30, 40, box})));

    EXPECT_TRUE(ChooseFromMenu(View(), QStringLiteral("Box Aspect")));
    EXPECT_FALSE(View().BoxAspect());
    EXPECT_EQ(ProjectionTexts(), TextsOf(ProjectionSeenFrom(30, 40)));
    Press(Qt::Key_Left, 1);
    EXPECT_EQ(ProjectionTexts(), TextsOf(ProjectionSeenFrom(35, 40)));
    EXPECT_FALSE(ChooseFromMenu(View(), QStringLiteral("Box Aspect")));
    EXPECT_EQ(ProjectionTexts(), TextsOf(ProjectionOf({35, 40, box})));

    // A later Start over the same rectangle keeps the box as it is.
    panel_.Start_Button->click();
    EXPECT_EQ(ProjectionTexts(), TextsOf(ProjectionOf({35, 40, box})));

    const std::string command = CopiedCommand(View());
    EXPECT_NE(command.find(" --aspect=box"), std::string::npos) << command;
    EXPECT_EQ(DifferingPixels(PictureOfCommand(SURFPLOT_BINARY, command), Raster()), 0) << command;
}
