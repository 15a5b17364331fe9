#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/SurfaceSweep.h"
#include "numeric/FloatingPointFault.h"

using namespace surfplot;

namespace {

// One curve as the sweep handed it over: the buffer at the repaint that follows its drawing.
struct TCurve {
    double FixedCoordinate;
    std::vector<double> Along;  // the moving coordinate of each point
    std::vector<double> Z;
};

// Records the calls of the sweep and the curve in the buffer at each repaint.
class TRecordingHost : public TSweepHost {
public:
    explicit TRecordingHost(TView3D& view) : view_(view) {}

    void RepaintImage() override
    {
        Events += 'R';
        Curves.push_back(LastCurve());
    }
    bool ProcessMessages() override
    {
        Events += 'P';
        return ++processCalls_ != SupersedeAtProcessCall;
    }
    void ShowError(const std::string& text) override
    {
        Events += 'E';
        Errors.push_back(text);
    }

    std::string Events;
    std::vector<TCurve> Curves;
    std::vector<std::string> Errors;
    int SupersedeAtProcessCall = -1;
    int FirstFamilyCurves = 41;  // how many curves the run's first family has

private:
    // The first family's curves run along y at a fixed x, the second's along x at a fixed y.
    // The curve is the run of leading points with the fixed coordinate of the first point and
    // a rising moving coordinate.
    TCurve LastCurve() const
    {
        const bool firstFamily = std::count(Events.begin(), Events.end(), 'R') <= FirstFamilyCurves;
        const auto fixed = firstFamily ? &TSurfacePoint::X : &TSurfacePoint::Y;
        const auto along = firstFamily ? &TSurfacePoint::Y : &TSurfacePoint::X;
        const TPolyline& points = view_.PolylineBuffer;
        TCurve curve{points[0].*fixed, {points[0].*along}, {points[0].Z}};
        for (int k = 1; k < PolylineCapacity && points[k].*fixed == curve.FixedCoordinate &&
                        points[k].*along > points[k - 1].*along;
             ++k) {
            curve.Along.push_back(points[k].*along);
            curve.Z.push_back(points[k].Z);
        }
        return curve;
    }

    TView3D& view_;
    int processCalls_ = 0;
};

// A fresh 600 x 500 view, painted black so that clearing it shows.
TView3D BlackView()
{
    TView3D view;
    view.SetImageSize(600, 500);
    view.FillImage(0, 0, 0);
    return view;
}

int PixelsOfColour(const TRaster& raster, std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    int count = 0;
    for (int r = 0; r < raster.Height(); ++r) {
        const std::uint8_t* row = raster.Row(r);
        for (int c = 0; c < raster.Width(); ++c) {
            count += row[3 * c] == blue && row[3 * c + 1] == green && row[3 * c + 2] == red;
        }
    }
    return count;
}

int WhitePixels(const TRaster& raster) { return PixelsOfColour(raster, 255, 255, 255); }
int RedPixels(const TRaster& raster) { return PixelsOfColour(raster, 0, 0, 255); }
constexpr int AllPixels = 600 * 500;

std::string Repeat(const std::string& unit, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += unit;
    return repeated;
}

TEST(SurfaceSweep, DefaultRunDraws82CurvesOf41Points)
{
    TView3D view = BlackView();
    TSurfaceBoundary boundary;
    TRecordingHost host(view);
    EXPECT_EQ(Plocha(TPanelTexts(), view, boundary, host), TSweepOutcome::Complete);

    // Once per curve in the first family, twice per curve in the second.
    EXPECT_EQ(host.Events, Repeat("RP", 41) + Repeat("PRP", 41));
    ASSERT_EQ(host.Curves.size(), 82u);
    for (int i = 0; i < 82; ++i) {
        SCOPED_TRACE(i);
        const TCurve& curve = host.Curves[i];
        EXPECT_EQ(curve.FixedCoordinate, -2.5 + 0.125 * (i % 41));
        ASSERT_EQ(curve.Along.size(), 41u);
        for (int k = 0; k < 41; ++k) {
            EXPECT_EQ(curve.Along[k], -2.5 + 0.125 * k);
            const double x = i < 41 ? curve.FixedCoordinate : curve.Along[k];
            const double y = i < 41 ? curve.Along[k] : curve.FixedCoordinate;
            EXPECT_NEAR(curve.Z[k], std::exp(-x * x - y * y), 1e-15);
        }
    }
    EXPECT_EQ(view.StepX, 0.125);
    EXPECT_EQ(view.StepY, 0.125);
    EXPECT_EQ(view.ColorRed, 255);
    EXPECT_EQ(WhitePixels(view.Image) + RedPixels(view.Image), AllPixels);
    EXPECT_GT(RedPixels(view.Image), 10000);
}

TEST(SurfaceSweep, UnitRangeGives40PointsAnd40Curves)
{
    TView3D view = BlackView();
    TSurfaceBoundary boundary;
    TRecordingHost host(view);
    host.FirstFamilyCurves = 40;
    TPanelTexts fields;
    fields[TPanelField::BoundX1] = fields[TPanelField::BoundY1] = "0";
    fields[TPanelField::BoundX2] = fields[TPanelField::BoundY2] = "1";
    EXPECT_EQ(Plocha(fields, view, boundary, host), TSweepOutcome::Complete);

    // The fortieth sum of the step comes out just above 1, so 1 itself is never a grid value.
    EXPECT_EQ(host.Events, Repeat("RP", 40) + Repeat("PRP", 40));
    ASSERT_EQ(host.Curves.size(), 80u);
    for (const TCurve& curve : host.Curves) {
        ASSERT_EQ(curve.Along.size(), 40u);
        EXPECT_NEAR(curve.Along.back(), 0.975, 1e-14);
    }
}

TEST(SurfaceSweep, ReversedXRangeGivesOneCurveAlongYAndSinglePoints)
{
    TView3D view = BlackView();
    TSurfaceBoundary boundary;
    TRecordingHost host(view);
    host.FirstFamilyCurves = 1;
    TPanelTexts fields;
    fields[TPanelField::BoundX1] = "1";
    fields[TPanelField::BoundX2] = "-1";
    EXPECT_EQ(Plocha(fields, view, boundary, host), TSweepOutcome::Complete);

    EXPECT_EQ(host.Events, "RP" + Repeat("PRP", 41));
    ASSERT_EQ(host.Curves.size(), 42u);
    EXPECT_EQ(host.Curves[0].FixedCoordinate, 1.0);
    EXPECT_EQ(host.Curves[0].Along.size(), 41u);
    for (std::size_t i = 1; i < host.Curves.size(); ++i) EXPECT_EQ(host.Curves[i].Along.size(), 1u) << i;
}

struct TFormulaErrorCase {
    std::string Formula;
    std::string Message;
    std::string Events;  // before the message
};

TEST(SurfaceSweep, FormulaMessageEndsTheRunWithTheCurvesSoFar)
{
    const TFormulaErrorCase rows[] = {
        {"x+*y", "Chybny vyraz", ""},
        {"", "Chybny vyraz", ""},
        {"1..2", "Chybne cislo", ""},
        {"1/x", "Dělení nulou", Repeat("RP", 20)},
        {"1/(y-1)", "Dělení nulou", ""},
    };
    for (const TFormulaErrorCase& row : rows) {
        SCOPED_TRACE(row.Formula);
        TView3D view = BlackView();
        TSurfaceBoundary boundary;
        TRecordingHost host(view);
        TPanelTexts fields;
        fields[TPanelField::Formula] = row.Formula;
        EXPECT_EQ(Plocha(fields, view, boundary, host), TSweepOutcome::FormulaError);
        EXPECT_EQ(host.Events, row.Events + "E");
        EXPECT_EQ(host.Errors, std::vector<std::string>{row.Message});
        EXPECT_EQ(WhitePixels(view.Image) + RedPixels(view.Image), AllPixels);
        if (row.Events.empty()) {
            EXPECT_EQ(RedPixels(view.Image), 0);
        }
    }
}

TEST(SurfaceSweep, DivisionByZeroStopsAtXZeroAfterTwentyCurves)
{
    TView3D view = BlackView();
    TSurfaceBoundary boundary;
    TRecordingHost host(view);
    TPanelTexts fields;
    fields[TPanelField::Formula] = "1/x";
    Plocha(fields, view, boundary, host);
    ASSERT_EQ(host.Curves.size(), 20u);
    EXPECT_EQ(host.Curves.front().FixedCoordinate, -2.5);
    EXPECT_EQ(host.Curves.back().FixedCoordinate, -0.125);
    EXPECT_EQ(view.CurrentX, 0.0);
}

TEST(SurfaceSweep, EqualWindowEdgesFaultAfterClearing)
{
    for (const TPanelField edge : {TPanelField::X2, TPanelField::Y2}) {
        TView3D view = BlackView();
        TSurfaceBoundary boundary;
        TRecordingHost host(view);
        TPanelTexts fields;
        fields[edge] = edge == TPanelField::X2 ? "-5" : "-2.3";
        try {
            Plocha(fields, view, boundary, host);
            ADD_FAILURE() << "no fault";
        } catch (const TFloatingPointFault& fault) {
            EXPECT_STREQ(fault.what(), "Floating point division by zero");
        }
        EXPECT_EQ(WhitePixels(view.Image), AllPixels);
        EXPECT_EQ(host.Events, "");
    }
}

// What the sweep may have changed before it refused: compared whole.
struct TViewState {
    double Fields[14];
    std::uint8_t FirstByte;
    friend bool operator==(const TViewState&, const TViewState&) = default;
};

TViewState StateOf(const TView3D& view, const TSurfaceBoundary& boundary)
{
    return {{view.ProjI1, view.ProjI2, view.ProjJ1, view.ProjJ2, view.ProjK1, view.ProjK2, view.WindowX1,
             view.WindowX2, view.WindowY1, view.WindowY2, boundary.BoundX1, boundary.BoundX2, boundary.BoundY1,
             boundary.BoundY2},
            view.Image.Row(0)[0]};
}

struct TRefusedCase {
    TPanelField Field;
    std::string Text;
    std::string Message;
};

TEST(SurfaceSweep, RefusedInputTouchesNothing)
{
    const TRefusedCase rows[] = {
        {TPanelField::BoundX1, "2.5x", "Surface Boundary, lower x: '2.5x' is not a number"},
        {TPanelField::I1, "", "Projection, i' first component: '' is not a number"},
        {TPanelField::Y2, "1,2,3", "2D Scale, top y: '1,2,3' is not a number"},
        {TPanelField::K2, "inf", "Projection, k' second component: 'inf' is not a number"},
        {TPanelField::BoundY2, std::string(10000, 'q'),
         "Surface Boundary, upper y: '" + std::string(40, 'q') + "...' is not a number"},
        {TPanelField::X1, "1e400", "Floating point overflow"},
        {TPanelField::BoundX2, "-2.5", "Surface Boundary, x from -2.5 to -2.5: a curve over this range would need more than 801 points"},
        {TPanelField::BoundY2, "-2.4999999999999996", "Surface Boundary, y from -2.5 to -2.4999999999999996: a curve over this range would need more than 801 points"},
    };
    for (const TRefusedCase& row : rows) {
        SCOPED_TRACE(row.Text.substr(0, 50));
        TView3D view = BlackView();
        TSurfaceBoundary boundary{7, 8, 9, 10};
        view.ProjI1 = 11;
        const TViewState before = StateOf(view, boundary);
        TRecordingHost host(view);
        TPanelTexts fields;
        fields[row.Field] = row.Text;
        try {
            Plocha(fields, view, boundary, host);
            ADD_FAILURE() << "not refused";
        } catch (const std::exception& refused) {
            EXPECT_EQ(refused.what(), row.Message);
        }
        EXPECT_TRUE(StateOf(view, boundary) == before);
        EXPECT_EQ(host.Events, "");
    }
}

TEST(SurfaceSweep, CoordinateThatStopsMovingIsRefused)
{
    // Near 2^53 the step of 0.05 no longer moves the coordinate.
    TView3D view = BlackView();
    TSurfaceBoundary boundary;
    TRecordingHost host(view);
    TPanelTexts fields;
    fields[TPanelField::BoundY1] = "9007199254740990";
    fields[TPanelField::BoundY2] = "9007199254740994";
    EXPECT_THROW(Plocha(fields, view, boundary, host), TInputError);
}

TEST(SurfaceSweep, FieldsAcceptBlanksAndDecimalComma)
{
    TView3D view = BlackView();
    TSurfaceBoundary boundary;
    TRecordingHost host(view);
    TPanelTexts fields;
    fields[TPanelField::BoundX1] = " -2,5 ";
    fields[TPanelField::BoundX2] = "2.5 ";
    EXPECT_EQ(Plocha(fields, view, boundary, host), TSweepOutcome::Complete);
    EXPECT_EQ(boundary.BoundX1, -2.5);
    EXPECT_EQ(boundary.BoundX2, 2.5);
}

TEST(SurfaceSweep, SupersededRunDrawsNothingMore)
{
    for (const int stopAt : {1, 41, 42, 43, 123}) {
        SCOPED_TRACE(stopAt);
        TView3D view = BlackView();
        TSurfaceBoundary boundary;
        TRecordingHost host(view);
        host.SupersedeAtProcessCall = stopAt;
        EXPECT_EQ(Plocha(TPanelTexts(), view, boundary, host), TSweepOutcome::Superseded);
        EXPECT_EQ(std::count(host.Events.begin(), host.Events.end(), 'P'), stopAt);
        EXPECT_EQ(host.Events.back(), 'P');
    }
}

TEST(SurfaceSweep, GridStepIsAFortiethOfTheRange)
{
    EXPECT_EQ(GridStep(-2.5, 2.5), 0.125);
    EXPECT_EQ(GridStep(0, 1), 0.025);
    EXPECT_EQ(GridStep(1, 1), 0.0);
    EXPECT_EQ(GridStep(1, -1), -0.05);
}

}  // namespace
