#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DefaultView.h"
#include "RasterPixels.h"
#include "app/SurfaceSweep.h"
#include "formula/EvaluateFormula.h"
#include "numeric/FloatingPointFault.h"
#include "view/SurfacePicture.h"

using namespace surfplot;

namespace {

// Records the calls of the sweep, and how many curves along y had been sampled at each repaint.
class TRecordingHost : public TSweepHost {
public:
    explicit TRecordingHost(const TSurfaceGrid& grid) : grid_(grid) {}

    void RepaintImage() override
    {
        Events += 'R';
        SampledAtRepaint.push_back(grid_.SampledCurves);
    }
    bool ProcessMessages() override
    {
        Events += 'P';
        return ++processCalls_ != SupersedeAtProcessCall;
    }
    void ShowError(const TSweepMessage& message) override
    {
        Events += 'E';
        Messages.push_back(message);
    }
    void ShowNote(const std::string& note) override { Notes.push_back(note); }
    void ShowProgress(int done, int all) override { Progress.emplace_back(done, all); }

    std::string Events;
    std::vector<std::pair<int, int>> Progress;  // curves done, of all
    std::vector<std::string> Notes;
    std::vector<int> SampledAtRepaint;
    std::vector<TSweepMessage> Messages;
    int SupersedeAtProcessCall = -1;

private:
    const TSurfaceGrid& grid_;
    int processCalls_ = 0;
};

// A run of the sweep with the fields, its grid and what its host saw.
struct TRun {
    TView3D View;
    TSurfaceGrid Grid;
    TRecordingHost Host{Grid};
    std::uint64_t Evaluations = 0;

    TSweepOutcome Start(const TPanelTexts& fields)
    {
        const std::uint64_t before = EvaluationCount();
        const TSweepOutcome outcome = Plocha(fields, View, Grid, Host);
        Evaluations = EvaluationCount() - before;
        return outcome;
    }
};

// The sweep clears the view first: painting it black beforehand shows that it did.
void PaintBlack(TView3D& view)
{
    view.SetImageSize(PictureWidth, PictureHeight);
    view.FillImage(0, 0, 0);
}

int WhitePixels(const TRaster& raster) { return testing_raster::PixelsOfColour(raster, White); }
int RedPixels(const TRaster& raster) { return testing_raster::PixelsOfColour(raster, SurfaceRed); }
constexpr int AllPixels = PictureWidth * PictureHeight;

std::string Repeat(const std::string& unit, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += unit;
    return repeated;
}

TPanelTexts FieldsWith(std::initializer_list<std::pair<TPanelField, std::string>> changes)
{
    TPanelTexts fields;
    for (const auto& [field, text] : changes) fields[field] = text;
    return fields;
}

TEST(SurfaceSweep, DefaultRunSamplesAndDraws82CurvesOf41Points)
{
    TRun run;
    PaintBlack(run.View);
    EXPECT_EQ(run.Start(TPanelTexts()), TSweepOutcome::Complete);

    // Once per curve in the first family, twice per curve in the second; each curve along y is
    // sampled before its repaint.
    EXPECT_EQ(run.Host.Events, Repeat("RP", 41) + Repeat("PRP", 41));
    for (int i = 0; i < 41; ++i) EXPECT_EQ(run.Host.SampledAtRepaint[i], i + 1);
    // After each curve drawn, of either family, the host hears how many of the 82 are done.
    ASSERT_EQ(run.Host.Progress.size(), 82u);
    for (int i = 0; i < 82; ++i) EXPECT_EQ(run.Host.Progress[i], std::make_pair(i + 1, 82));
    ASSERT_EQ(run.Grid.CountX(), 41);
    ASSERT_EQ(run.Grid.CountY(), 41);
    EXPECT_TRUE(run.Grid.Complete());
    for (int ix = 0; ix < 41; ++ix) {
        for (int iy = 0; iy < 41; ++iy) {
            const TSurfacePoint point = run.Grid.PointAt(ix, iy);
            EXPECT_EQ(point.X, -2.5 + 0.125 * ix);
            EXPECT_EQ(point.Y, -2.5 + 0.125 * iy);
            EXPECT_NEAR(point.Z, std::exp(-point.X * point.X - point.Y * point.Y), 1e-15);
        }
    }
    EXPECT_EQ(WhitePixels(run.View.Image) + RedPixels(run.View.Image), AllPixels);
    EXPECT_GT(RedPixels(run.View.Image), 10000);
}

struct TEvaluationCase {
    std::string Name;
    TPanelTexts Fields;
    std::uint64_t Evaluations;
};

// Each grid point is evaluated once: the curves along x are drawn from the samples of the curves
// along y.
TEST(SurfaceSweep, EveryGridPointIsEvaluatedOnce)
{
    const TEvaluationCase rows[] = {
        {"default", TPanelTexts(), 41 * 41},
        {"x from 0 to 1", FieldsWith({{TPanelField::BoundX1, "0"}, {TPanelField::BoundX2, "1"}}), 41 * 41},
        {"reversed x range", FieldsWith({{TPanelField::BoundX1, "1"}, {TPanelField::BoundX2, "-1"}}), 41},
        {"1/x, stopped at x = 0", FieldsWith({{TPanelField::Formula, "1/x"}}), 20 * 41 + 1},
        {"faulty form", FieldsWith({{TPanelField::Formula, "x+*y"}}), 0},
    };
    for (const TEvaluationCase& row : rows) {
        SCOPED_TRACE(row.Name);
        TRun run;
        PaintBlack(run.View);
        run.Start(row.Fields);
        EXPECT_EQ(run.Evaluations, row.Evaluations);
    }
}

TEST(SurfaceSweep, UnitRangeGives41PointsAnd41CurvesEndingAtOne)
{
    TRun run;
    PaintBlack(run.View);
    const TPanelTexts fields = FieldsWith({{TPanelField::BoundX1, "0"}, {TPanelField::BoundX2, "1"},
                                           {TPanelField::BoundY1, "0"}, {TPanelField::BoundY2, "1"}});
    EXPECT_EQ(run.Start(fields), TSweepOutcome::Complete);

    // The fortieth sum of the step comes out just above 1 by rounding: 1 itself is the last value.
    EXPECT_EQ(run.Host.Events, Repeat("RP", 41) + Repeat("PRP", 41));
    for (const auto* values : {&run.Grid.XValues, &run.Grid.YValues}) {
        ASSERT_EQ(values->size(), 41u);
        EXPECT_NEAR((*values)[39], 0.975, 1e-14);
        EXPECT_EQ(values->back(), 1.0);
    }
}

TEST(SurfaceSweep, ReversedXRangeGivesOneCurveAlongYAndSinglePoints)
{
    TRun run;
    PaintBlack(run.View);
    EXPECT_EQ(run.Start(FieldsWith({{TPanelField::BoundX1, "1"}, {TPanelField::BoundX2, "-1"}})),
              TSweepOutcome::Complete);

    EXPECT_EQ(run.Host.Events, "RP" + Repeat("PRP", 41));
    EXPECT_EQ(run.Grid.XValues, std::vector<double>{1.0});
    EXPECT_EQ(run.Grid.CountY(), 41);
}

struct TFormulaErrorCase {
    std::string Formula;
    std::string Message;
    std::string Events;                // before the message
    std::optional<TGridPoint> Where;   // for a value the formula could not give
};

TEST(SurfaceSweep, FormulaMessageEndsTheRunWithTheCurvesSoFar)
{
    const TFormulaErrorCase rows[] = {
        {"x+*y", "Chybny vyraz", "", std::nullopt},
        {"", "Chybny vyraz", "", std::nullopt},
        {"1..2", "Chybne cislo", "", std::nullopt},
        {"x+", "Chybný výraz", "", std::nullopt},
        {"1/x", "Dělení nulou", Repeat("RP", 20), TGridPoint{0, -2.5}},
        {"1/(y-1)", "Dělení nulou", "", TGridPoint{-2.5, 1}},
        {"ln(x+2)", "Nepřípustný argument logaritmu", "", TGridPoint{-2.5, -2.5}},
        {"exp(1000*x*x)", "Floating point overflow", "", TGridPoint{-2.5, -2.5}},
        {"fa(x*x*10000)", "Floating point overflow", "", TGridPoint{-2.5, -2.5}},
        {"1/(x-0.5)", "Dělení nulou", Repeat("RP", 24), TGridPoint{0.5, -2.5}},
    };
    for (const TFormulaErrorCase& row : rows) {
        SCOPED_TRACE(row.Formula);
        TRun run;
        PaintBlack(run.View);
        EXPECT_EQ(run.Start(FieldsWith({{TPanelField::Formula, row.Formula}})), TSweepOutcome::FormulaError);
        EXPECT_EQ(run.Host.Events, row.Events + "E");
        ASSERT_EQ(run.Host.Messages.size(), 1u);
        const TSweepMessage& message = run.Host.Messages[0];
        EXPECT_EQ(message.Text, row.Message);
        EXPECT_EQ(message.Where.has_value(), row.Where.has_value());
        if (message.Where && row.Where) {
            EXPECT_EQ(WhereText(*message.Where), WhereText(*row.Where));
        }
        EXPECT_EQ(WhitePixels(run.View.Image) + RedPixels(run.View.Image), AllPixels);
        if (row.Events.empty()) {
            EXPECT_EQ(RedPixels(run.View.Image), 0);
        }
    }
}

TEST(SurfaceSweep, WhereTextNamesThePointAsEvalPrintsIt)
{
    EXPECT_EQ(WhereText({0, -2.5}), "at x = 0, y = -2.5");
    EXPECT_EQ(WhereText({0.1, 1e300}), "at x = 0.1, y = 1e+300");
}

TEST(SurfaceSweep, DivisionByZeroStopsAtXZeroAfterTwentyCurves)
{
    TRun run;
    PaintBlack(run.View);
    run.Start(FieldsWith({{TPanelField::Formula, "1/x"}}));
    EXPECT_EQ(run.Grid.SampledCurves, 20);
    EXPECT_EQ(run.Grid.XValues[19], -0.125);
    EXPECT_EQ(run.Grid.XValues[20], 0.0);
}

// A fault of the drawing, not of the formula: it propagates, and names no point.
TEST(SurfaceSweep, FaultsOutsideTheFormulaPropagate)
{
    const std::pair<TPanelTexts, std::string> rows[] = {
        {FieldsWith({{TPanelField::X2, "-5"}}), "Floating point division by zero"},
        {FieldsWith({{TPanelField::Y2, "-2.3"}}), "Floating point division by zero"},
        {FieldsWith({{TPanelField::Formula, "exp(30*x)"}}), "Invalid floating point operation"},
        {FieldsWith({{TPanelField::Formula, "1" + std::string(400, '0')}}), "Floating point overflow"},
    };
    for (const auto& [fields, text] : rows) {
        SCOPED_TRACE(text);
        TRun run;
        PaintBlack(run.View);
        try {
            run.Start(fields);
            ADD_FAILURE() << "no fault";
        } catch (const TFloatingPointFault& fault) {
            EXPECT_EQ(fault.what(), text);
        }
        EXPECT_TRUE(run.Host.Messages.empty());
        EXPECT_EQ(WhitePixels(run.View.Image) + RedPixels(run.View.Image), AllPixels);
    }
}

// The sum after the last grid value overflows: the first family is drawn whole, then the fault.
TEST(SurfaceSweep, OverflowOfTheGridSumComesAfterTheLastCurve)
{
    TRun run;
    PaintBlack(run.View);
    const TPanelTexts fields = FieldsWith({{TPanelField::Formula, "0"}, {TPanelField::I1, "0"}, {TPanelField::I2, "0"},
                                           {TPanelField::BoundX1, "1e308"},
                                           {TPanelField::BoundX2, "1.7976931348623157e308"}});
    EXPECT_THROW(run.Start(fields), TFloatingPointFault);
    EXPECT_EQ(run.Grid.SampledCurves, run.Grid.CountX());
    EXPECT_FALSE(run.Grid.Complete());  // drawn again, it has no curve along x either
    EXPECT_EQ(run.Host.Events, Repeat("RP", run.Grid.CountX() - 1));
    EXPECT_GT(RedPixels(run.View.Image), 0);
}

TEST(SurfaceSweep, RefusedInputTouchesNothing)
{
    const std::pair<TPanelTexts, std::string> rows[] = {
        {FieldsWith({{TPanelField::BoundX1, "2.5x"}}), "Surface Boundary, lower x: '2.5x' is not a number"},
        {FieldsWith({{TPanelField::I1, ""}}), "Projection, i' first component: '' is not a number"},
        {FieldsWith({{TPanelField::Y2, "1,2,3"}}), "2D Scale, top y: '1,2,3' is not a number"},
        {FieldsWith({{TPanelField::K2, "inf"}}), "Projection, k' second component: 'inf' is not a number"},
        {FieldsWith({{TPanelField::BoundY2, std::string(10000, 'q')}}),
         "Surface Boundary, upper y: '" + std::string(40, 'q') + "...' is not a number"},
        {FieldsWith({{TPanelField::X1, "1e400"}}), "Floating point overflow"},
        {FieldsWith({{TPanelField::BoundX2, "-2.5"}}),
         "Surface Boundary, x from -2.5 to -2.5: a curve over this range would need more than 801 points"},
        {FieldsWith({{TPanelField::BoundY2, "-2.4999999999999996"}}),
         "Surface Boundary, y from -2.5 to -2.4999999999999996: a curve over this range would need more than 801 points"},
        // Near 2^53 the step of 0.1 no longer moves the coordinate.
        {FieldsWith({{TPanelField::BoundY1, "9007199254740990"}, {TPanelField::BoundY2, "9007199254740994"}}),
         "Surface Boundary, y from 9007199254740990 to 9007199254740994: a curve over this range would need more "
         "than 801 points"},
    };
    for (const auto& [fields, text] : rows) {
        SCOPED_TRACE(text.substr(0, 50));
        TRun run;
        PaintBlack(run.View);
        try {
            run.Start(fields);
            ADD_FAILURE() << "not refused";
        } catch (const std::exception& refused) {
            EXPECT_EQ(refused.what(), text);
        }
        EXPECT_EQ(run.View.Image.Row(0)[0], 0);
        EXPECT_EQ(run.Host.Events, "");
        EXPECT_EQ(run.Evaluations, 0u);
    }
}

struct TStepsCase {
    int Steps;
    TPanelTexts Fields;
    std::vector<double> FirstX;  // the first x values, and the last one at the end
};

// Another step count samples N + 1 values along each axis, the last the upper bound, and
// evaluates each grid point once: (N + 1)^2 evaluations over a square range.
TEST(SurfaceSweep, StepCountsSampleNPlusOneValuesEachWay)
{
    const TStepsCase rows[] = {
        {1, TPanelTexts(), {-2.5, 2.5}},
        {2, TPanelTexts(), {-2.5, 0, 2.5}},
        {7, FieldsWith({{TPanelField::BoundX1, "0"}, {TPanelField::BoundX2, "1"}, {TPanelField::BoundY1, "0"},
                        {TPanelField::BoundY2, "1"}}),
         {0, 1.0L / 7, 2.0L / 7, 1}},
        {80, TPanelTexts(), {-2.5, -2.4375, -2.375, 2.5}},
        {800, TPanelTexts(), {-2.5, -2.49375, -2.4875, 2.5}},
        {7, FieldsWith({{TPanelField::BoundX1, "1"}, {TPanelField::BoundX2, "-1"}, {TPanelField::BoundY1, "1"},
                        {TPanelField::BoundY2, "-1"}}),
         {1, 1 - 2.0L / 7, 1 - 4.0L / 7, -1}},
    };
    for (const TStepsCase& row : rows) {
        SCOPED_TRACE(row.Steps);
        TRun run;
        PaintBlack(run.View);
        const std::uint64_t before = EvaluationCount();
        EXPECT_EQ(DrawSurface(ReadParameters(row.Fields, row.Steps), run.View, run.Grid, run.Host),
                  TSweepOutcome::Complete);
        const int values = row.Steps + 1;
        EXPECT_EQ(EvaluationCount() - before, static_cast<std::uint64_t>(values) * values);
        ASSERT_EQ(run.Grid.CountX(), values);
        ASSERT_EQ(run.Grid.CountY(), values);
        EXPECT_EQ(run.Host.Events, Repeat("RP", values) + Repeat("PRP", values));
        for (std::size_t k = 0; k + 1 < row.FirstX.size(); ++k) EXPECT_EQ(run.Grid.XValues[k], row.FirstX[k]) << k;
        EXPECT_EQ(run.Grid.XValues.back(), row.FirstX.back());
        EXPECT_EQ(run.Grid.YValues, run.Grid.XValues);
        EXPECT_GT(RedPixels(run.View.Image), 0);
    }
}

// A zero range is refused by every step count with the message a range too narrow gets today; a
// range too narrow for today's walk is swept by another count.
TEST(SurfaceSweep, StepCountsRefuseOnlyAZeroRange)
{
    const TPanelTexts zero = FieldsWith({{TPanelField::BoundX2, "-2.5"}});
    for (const int steps : {1, 80, 800}) {
        try {
            ReadParameters(zero, steps);
            ADD_FAILURE() << steps << " not refused";
        } catch (const TInputError& refused) {
            EXPECT_STREQ(refused.what(), "Surface Boundary, x from -2.5 to -2.5: a curve over this range would need "
                                         "more than 801 points");
        }
    }
    const TPanelTexts narrow = FieldsWith({{TPanelField::BoundY2, "-2.4999999999999996"}});
    EXPECT_THROW(ReadParameters(narrow), TInputError);
    EXPECT_EQ(ReadParameters(narrow, 80).GridSteps, 80);
}

TEST(SurfaceSweep, FieldsAcceptBlanksAndDecimalComma)
{
    const TSweepParameters parameters =
        ReadParameters(FieldsWith({{TPanelField::BoundX1, " -2,5 "}, {TPanelField::BoundX2, "2.5 "}}));
    EXPECT_EQ(parameters.Boundary.BoundX1, -2.5);
    EXPECT_EQ(parameters.Boundary.BoundX2, 2.5);
    EXPECT_EQ(parameters.Setting.Projection, testing_view::DefaultProjection);
    EXPECT_EQ(parameters.Setting.Window, testing_view::DefaultWindow);
    EXPECT_EQ(parameters.Formula, "exp(-x^2-y^2)");
}

TEST(SurfaceSweep, SupersededRunDrawsNothingMore)
{
    for (const int stopAt : {1, 41, 42, 43, 123}) {
        SCOPED_TRACE(stopAt);
        TRun run;
        PaintBlack(run.View);
        run.Host.SupersedeAtProcessCall = stopAt;
        EXPECT_EQ(run.Start(TPanelTexts()), TSweepOutcome::Superseded);
        EXPECT_EQ(std::count(run.Host.Events.begin(), run.Host.Events.end(), 'P'), stopAt);
        EXPECT_EQ(run.Host.Events.back(), 'P');
        EXPECT_EQ(run.Evaluations, static_cast<std::uint64_t>(std::min(stopAt, 41) * 41));
    }
}

// Drawn again from its grid, with no evaluation, the surface is the sweep's picture, partial
// pictures and single-valued axes included.
TEST(SurfaceSweep, TheGridDrawsTheSweepsPictureAgain)
{
    const TPanelTexts rows[] = {
        TPanelTexts(),
        FieldsWith({{TPanelField::Formula, "1/x"}}),
        FieldsWith({{TPanelField::BoundX1, "1"}, {TPanelField::BoundX2, "-1"}}),
        FieldsWith({{TPanelField::BoundY1, "1"}, {TPanelField::BoundY2, "-1"}}),
        FieldsWith({{TPanelField::Formula, "(x^2-y^2)/5"}, {TPanelField::I1, "0.3"}, {TPanelField::X1, "4"},
                    {TPanelField::X2, "-4"}}),
    };
    for (const TPanelTexts& fields : rows) {
        SCOPED_TRACE(fields[TPanelField::Formula] + " " + fields[TPanelField::BoundX1]);
        TRun run;
        PaintBlack(run.View);
        run.Start(fields);
        const TSweepParameters parameters = ReadParameters(fields);

        TView3D again;
        again.SetImageSize(PictureWidth, PictureHeight);
        const TSurfacePicture picture{
            .Grid = run.Grid, .Setting = parameters.Setting, .HiddenLines = THiddenLines::Show, .Axes = {}, .Heights = {}, .Colouring = {}, .Contours = {}, .Surface = {}};
        TSurfaceRenderer renderer;
        const std::uint64_t before = EvaluationCount();
        renderer.Draw(picture, again);
        EXPECT_EQ(EvaluationCount(), before);
        EXPECT_TRUE(again.Image == run.View.Image);
    }
}

struct TFineGridCase {
    TPanelTexts Fields;
    TUndefinedPoints Undefined;
    int SampledCurves;
    std::string Message;  // that ends the run, at Where
    TGridPoint Where;
    std::string Note;
};

// A grid finer than the default is sampled on every core ahead of the drawing, and ends as one
// thread would: the message at the first point in sampling order with the curves before it drawn,
// the note with the first undefined point, and the picture, grid and calls of the host of a run on
// the drawing thread alone.
TEST(SurfaceSweep, FineGridEndsWhereOneThreadEnds)
{
    constexpr TUndefinedPoints Stop = TUndefinedPoints::Stop;
    constexpr TUndefinedPoints Skip = TUndefinedPoints::Skip;
    const TFineGridCase rows[] = {
        {TPanelTexts(), Stop, 401, "", {}, ""},
        {FieldsWith({{TPanelField::Formula, "1/(x-1)"}}), Stop, 280, "Dělení nulou", {1, -2.5}, ""},
        {FieldsWith({{TPanelField::Formula, "0*exp(x*y*100)"}, {TPanelField::BoundX1, "0"}, {TPanelField::BoundX2, "3"}, {TPanelField::BoundY1, "-3"},
                     {TPanelField::BoundY2, "3"}}),
         Stop, 316, "Floating point overflow", {2.37, 3}, ""},  // 2.37 * 3 * 100 > 709.78
        {FieldsWith({{TPanelField::Formula, "1/x"}}), Skip, 401, "", {},
         "401 of 160801 points undefined; first: Dělení nulou at x = 0, y = -2.5"},
        {FieldsWith({{TPanelField::Formula, "ln(x)"}}), Skip, 401, "", {},
         "80601 of 160801 points undefined; first: Nepřípustný argument logaritmu at x = -2.5, y = -2.5"},
    };
    for (const TFineGridCase& row : rows) {
        SCOPED_TRACE(row.Fields[TPanelField::Formula]);
        TRun run;
        PaintBlack(run.View);
        TSweepParameters parameters = ReadParameters(row.Fields, 400);
        parameters.Undefined = row.Undefined;
        const TSweepOutcome outcome = DrawSurface(parameters, run.View, run.Grid, run.Host);
        EXPECT_EQ(outcome, row.Message.empty() ? TSweepOutcome::Complete : TSweepOutcome::FormulaError);
        EXPECT_EQ(run.Grid.SampledCurves, row.SampledCurves);
        if (row.Message.empty()) {
            EXPECT_EQ(run.Host.Events, Repeat("RP", 401) + Repeat("PRP", 401));
            EXPECT_TRUE(run.Host.Messages.empty());
        } else {
            EXPECT_EQ(run.Host.Events, Repeat("RP", row.SampledCurves) + "E");
            ASSERT_EQ(run.Host.Messages.size(), 1u);
            EXPECT_EQ(run.Host.Messages[0].Text, row.Message);
            ASSERT_TRUE(run.Host.Messages[0].Where.has_value());
            EXPECT_EQ(WhereText(*run.Host.Messages[0].Where), WhereText(row.Where));
        }
        EXPECT_EQ(run.Host.Notes, row.Note.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.Note});

        // The drawing thread alone gives the same picture, events, messages and grid, bit for bit.
        TRun one;
        PaintBlack(one.View);
        parameters.SamplingThreads = 1;
        EXPECT_EQ(DrawSurface(parameters, one.View, one.Grid, one.Host), outcome);
        EXPECT_TRUE(one.View.Image == run.View.Image);
        EXPECT_EQ(one.Host.Events, run.Host.Events);
        EXPECT_EQ(one.Host.Notes, run.Host.Notes);
        ASSERT_EQ(one.Host.Messages.size(), run.Host.Messages.size());
        if (!one.Host.Messages.empty()) {
            EXPECT_EQ(one.Host.Messages[0].Text, run.Host.Messages[0].Text);
        }
        EXPECT_EQ(one.Grid.UndefinedPoints, run.Grid.UndefinedPoints);
        EXPECT_EQ(one.Grid.SampledCurves, run.Grid.SampledCurves);
        const std::size_t sampled = run.Grid.IndexOf(run.Grid.SampledCurves, 0);
        EXPECT_EQ(std::memcmp(one.Grid.ZValues.data(), run.Grid.ZValues.data(), sampled * sizeof(double)), 0);
    }
}

int ThreadsOfThisProcess()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks)));
}

// Superseded while a slow formula is sampled ahead on a fine grid, the run draws nothing more,
// and its workers stop and are joined before it returns.
TEST(SurfaceSweep, SupersededFineGridStopsItsSampling)
{
    const TPanelTexts slow = FieldsWith({{TPanelField::Formula, "(1+x*y/100000)^5000"}});
    const int threadsBefore = ThreadsOfThisProcess();
    for (const int stopAt : {1, 3, 20}) {
        SCOPED_TRACE(stopAt);
        TRun run;
        PaintBlack(run.View);
        run.Host.SupersedeAtProcessCall = stopAt;
        const std::uint64_t before = EvaluationCount();
        EXPECT_EQ(DrawSurface(ReadParameters(slow, 400), run.View, run.Grid, run.Host), TSweepOutcome::Superseded);
        EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
        EXPECT_EQ(run.Host.Events, Repeat("RP", stopAt));
        EXPECT_EQ(run.Grid.SampledCurves, stopAt);
        // The curves taken, and those the workers were ahead on, far from the whole grid.
        EXPECT_GE(EvaluationCount() - before, static_cast<std::uint64_t>(stopAt) * 401);
        EXPECT_LT(EvaluationCount() - before, 401u * 401u / 2);
    }
}

// A fault of the drawing while workers sample ahead (a defined point that lands beyond the 32-bit
// pixels) propagates as on one thread, the workers joined on the way out.
// A picture whose view is chosen once the surface is sampled: the first point beyond the pixels
// stops the drawing exactly where it would have ended the run, and the sampling goes on to the end,
// or to a formula message. On the fine grid, sampled ahead by the workers, likewise.
TEST(SurfaceSweep, ProvisionalPictureStopsItsDrawingNotItsSampling)
{
    struct TRow {
        std::string Formula;
        int Steps;
        TSweepOutcome Outcome;
        int SampledCurves;
    };
    const TRow rows[] = {
        {"exp(30*x)", DefaultGridSteps, TSweepOutcome::Complete, 41},
        {"exp(30*x)+1/(x-2)", DefaultGridSteps, TSweepOutcome::FormulaError, 36},  // Dělení nulou at x = 2
        {"exp(30*x)", 400, TSweepOutcome::Complete, 401},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Formula + " in " + std::to_string(row.Steps) + " steps");
        const TSweepParameters ending = ReadParameters(FieldsWith({{TPanelField::Formula, row.Formula}}), row.Steps);
        TRun ended;
        PaintBlack(ended.View);
        EXPECT_THROW(DrawSurface(ending, ended.View, ended.Grid, ended.Host), TFloatingPointFault);

        TSweepParameters provisional = ending;
        provisional.ProvisionalPicture = true;
        TRun run;
        PaintBlack(run.View);
        EXPECT_EQ(DrawSurface(provisional, run.View, run.Grid, run.Host), row.Outcome);
        EXPECT_EQ(run.Grid.SampledCurves, row.SampledCurves);
        EXPECT_LT(ended.Grid.SampledCurves, run.Grid.SampledCurves);
        EXPECT_EQ(run.Host.Messages.size(), row.Outcome == TSweepOutcome::FormulaError ? 1u : 0u);
        EXPECT_GT(RedPixels(run.View.Image), 0);
        EXPECT_TRUE(run.View.Image == ended.View.Image);
    }
}

TEST(SurfaceSweep, FineGridFaultOfTheDrawingJoinsTheWorkers)
{
    const TPanelTexts beyond = FieldsWith({{TPanelField::Formula, "exp(x*y*100)"}, {TPanelField::BoundX1, "0"},
                                           {TPanelField::BoundX2, "3"}, {TPanelField::BoundY1, "-3"},
                                           {TPanelField::BoundY2, "3"}});
    const int threadsBefore = ThreadsOfThisProcess();
    for (const unsigned threads : {0u, 1u}) {
        SCOPED_TRACE(threads);
        TRun run;
        PaintBlack(run.View);
        TSweepParameters parameters = ReadParameters(beyond, 400);
        parameters.SamplingThreads = threads;
        try {
            DrawSurface(parameters, run.View, run.Grid, run.Host);
            ADD_FAILURE() << "no fault";
        } catch (const TFloatingPointFault& fault) {
            EXPECT_EQ(fault.Kind(), TFloatFaultKind::InvalidOperation);
        }
        EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
        EXPECT_TRUE(run.Host.Messages.empty());
    }
}

}  // namespace
