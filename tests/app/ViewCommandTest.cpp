// The command "Copy View as Command" puts on the clipboard: the fields, then each mode that is not
// the default, so that the default picture's command is the same as ever.
#include <gtest/gtest.h>

#include <string>

#include "app/ViewCommand.h"

using namespace surfplot;

namespace {

// The command for default panel fields with every mode at its default; each row appends its
// expected option text to it, so a wrong field or an extra option breaks every case alike.
const std::string DefaultCommand =
    "surfplot --render surfplot.png --formula='exp(-x^2-y^2)' --bx1=-2.5 --bx2=2.5 --by1=-2.5 --by2=2.5 "
    "--i1=-0.6 --i2=-0.6 --j1=1 --j2=0 --k1=0 --k2=1 --x1=-5 --x2=5 --y1=-2.3 --y2=2.3";

struct TModesCase {
    THiddenLines HiddenLines;
    TPictureSize Size;
    int GridSteps;
    TUndefinedPoints Undefined;
    std::string Options;  // what follows the fields
};

// Options follow the fields in a fixed order, hidden lines, size, steps, then undefined, and a
// mode at its default adds nothing: an empty size and 40 grid steps name no option, as the first
// row shows.
TEST(RenderCommandText, NamesTheModesThatAreNotTheDefault)
{
    const TModesCase rows[] = {
        {.HiddenLines = THiddenLines::Show, .Size = {}, .GridSteps = 40, .Undefined = TUndefinedPoints::Stop,
         .Options = ""},
        {.HiddenLines = THiddenLines::Show, .Size = {}, .GridSteps = 40, .Undefined = TUndefinedPoints::Skip,
         .Options = " --undefined=skip"},
        {.HiddenLines = THiddenLines::Remove, .Size = {300, 200}, .GridSteps = 160,
         .Undefined = TUndefinedPoints::Skip, .Options = " --hidden-lines=remove --size=300x200 --steps=160 --undefined=skip"},
    };
    // A default-built TPanelTexts holds exactly the fields spelled out in DefaultCommand.
    const TPanelTexts defaults;
    for (const TModesCase& row : rows) {
        SCOPED_TRACE(row.Options);
        EXPECT_EQ(RenderCommandText(defaults, row.HiddenLines, row.Size, row.GridSteps, row.Undefined),
                  DefaultCommand + row.Options);
    }
    // With only the hidden-lines mode given, the remaining arguments take their defaults and the
    // command is unchanged.
    EXPECT_EQ(RenderCommandText(defaults, THiddenLines::Show), DefaultCommand);
}

TEST(RenderCommandText, NamesTheColouringAfterTheOtherModes)
{
    struct TCase {
        TSurfaceColouring Colouring;
        std::string Options;
    };
    // The axes come before the colouring, and the colour map is named only when the colouring is
    // by height and the map is not viridis.
    const TCase rows[] = {
        {{.Mode = TColouringMode::Red, .Map = TColourMapName::Viridis}, " --axes"},
        // A map chosen while the lines are red is not named: it colours nothing.
        {{.Mode = TColouringMode::Red, .Map = TColourMapName::CoolWarm}, " --axes"},
        {{.Mode = TColouringMode::Height, .Map = TColourMapName::Viridis}, " --axes --colour=height"},
        {{.Mode = TColouringMode::Height, .Map = TColourMapName::CoolWarm}, " --axes --colour=height --colour-map=cool-warm"},
    };
    const TPanelTexts defaults;
    // An axes title equal to the formula field adds only --axes, with no title option.
    const TAxesOptions axes{.Show = true, .Title = defaults[TPanelField::Formula]};
    for (const TCase& row : rows) {
        EXPECT_EQ(RenderCommandText(defaults, THiddenLines::Show, {}, DefaultGridSteps, TUndefinedPoints::Stop, axes,
                                    {}, row.Colouring),
                  DefaultCommand + row.Options);
    }
}

TEST(RenderCommandText, NamesTheFilledSurfaceLast)
{
    struct TCase {
        TSurfaceStyle Surface;
        TSurfaceColouring Colouring;
        std::string Options;
    };
    // Three colourings shared by the rows: red lines with either map, and height with cool-warm.
    constexpr TSurfaceColouring RedViridis{.Mode = TColouringMode::Red, .Map = TColourMapName::Viridis};
    constexpr TSurfaceColouring RedCoolWarm{.Mode = TColouringMode::Red, .Map = TColourMapName::CoolWarm};
    constexpr TSurfaceColouring HeightCoolWarm{.Mode = TColouringMode::Height, .Map = TColourMapName::CoolWarm};
    // A wire surface names nothing whatever its mesh, so the first two rows expect no text; a
    // filled one adds --surface=filled after any colouring, then --mesh=none or --lighting=none
    // when those are off.
    const TCase rows[] = {
        {{.Kind = TSurfaceKind::Wire, .Mesh = true}, RedCoolWarm, ""},
        {{.Kind = TSurfaceKind::Wire, .Mesh = false}, RedViridis, ""},
        {{.Kind = TSurfaceKind::Filled, .Mesh = true}, RedViridis, " --surface=filled"},
        {{.Kind = TSurfaceKind::Filled, .Mesh = false}, RedViridis, " --surface=filled --mesh=none"},
        {{.Kind = TSurfaceKind::Filled, .Mesh = true, .Lit = false}, RedViridis, " --surface=filled --lighting=none"},
        // The fill takes its colours from the map: a map chosen while the lines are red is named.
        {{.Kind = TSurfaceKind::Filled, .Mesh = true}, RedCoolWarm, " --surface=filled --colour-map=cool-warm"},
        {{.Kind = TSurfaceKind::Filled, .Mesh = false}, HeightCoolWarm,
         " --colour=height --colour-map=cool-warm --surface=filled --mesh=none"},
    };
    const TPanelTexts defaults;
    for (const TCase& row : rows) {
        SCOPED_TRACE(row.Options);
        // The arguments run in order: fields, hidden lines, size, steps, undefined points, axes,
        // an empty option, colouring, another empty option, surface style.
        EXPECT_EQ(RenderCommandText(defaults, THiddenLines::Show, {}, DefaultGridSteps, TUndefinedPoints::Stop, {}, {},
                                    row.Colouring, {}, row.Surface),
                  DefaultCommand + row.Options);
    }
}

}  // namespace
