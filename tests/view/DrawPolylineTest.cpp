#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "DefaultView.h"
#include "PixelSet.h"
#include "numeric/FloatingPointFault.h"
#include "view/View3D.h"

using namespace surfplot;
using namespace surfplot::testing_view;

namespace {

// A curve that wanders over the whole surface of exp(-x^2 - y^2), so that its segments run in
// every direction and most of them are several pixels long.
void FillCurve(TPolyline& points)
{
    for (int k = 0; k < PolylineCapacity; ++k) {
        const double x = 2.5 * std::cos(0.05 * k);
        const double y = 2.5 * std::sin(0.037 * k);
        points[k] = {x, y, std::exp(-x * x - y * y)};
    }
}

// What `count` points must give: the same segments drawn one by one, the first `segments` of them.
TRaster SegmentBySegment(const TPolyline& points, int segments)
{
    TView3D view = DefaultView();
    for (int k = 0; k < segments; ++k) view.DrawSegment3D(points[k], points[k + 1], Pen.Red, Pen.Green, Pen.Blue);
    return view.Image;
}

// The buffer with one more point right behind it: a polyline that read past its buffer would
// draw a segment to it.
struct TPolylineWithNeighbour {
    TPolyline Points;
    TSurfacePoint Behind;
};
static_assert(offsetof(TPolylineWithNeighbour, Behind) == sizeof(TPolyline));

TEST(DrawPolyline3D, DrawsCountMinusOneSegmentsAndNeverMoreThanTheBufferHolds)
{
    TPolylineWithNeighbour curve;
    FillCurve(curve.Points);
    curve.Behind = {-2.5, 2.5, 3};
    const struct {
        std::uint16_t Count;
        int Segments;
    } rows[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {41, 40}, {800, 799}, {801, 800}, {802, 800}, {65535, 800}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "count " << row.Count);
        TView3D view = DefaultView();
        view.DrawPolyline3D(curve.Points, row.Count, Pen.Red, Pen.Green, Pen.Blue);
        EXPECT_TRUE(view.Image == SegmentBySegment(curve.Points, row.Segments));
        EXPECT_EQ(DrawnPixels(view.Image).empty(), row.Segments == 0);
    }
}

TEST(DrawPolyline3D, AFaultStopsTheCurveAndKeepsTheSegmentsBeforeIt)
{
    TPolyline points;
    FillCurve(points);
    points[5].X = 1e300;  // its column is far outside the 32-bit range
    TView3D view = DefaultView();
    try {
        view.DrawPolyline3D(points, 10, Pen.Red, Pen.Green, Pen.Blue);
        ADD_FAILURE() << "no fault";
    } catch (const TFloatingPointFault& fault) {
        EXPECT_EQ(fault.Kind(), TFloatFaultKind::InvalidOperation);
    }
    EXPECT_TRUE(view.Image == SegmentBySegment(points, 4));
    EXPECT_FALSE(DrawnPixels(view.Image).empty());
}

TEST(DrawSegment3D, FaultsBeforeDrawingAndProjectsBothEndsBeforeMappingEither)
{
    const struct {
        const char* What;
        TSurfacePoint A;
        TSurfacePoint B;
        TFloatFaultKind Kind;
    } rows[] = {
        {"first end's column out of range", {1e300, 0, 0}, {0, 0, 0}, TFloatFaultKind::InvalidOperation},
        {"second end's row out of range", {0, 0, 0}, {0, 0, 1e300}, TFloatFaultKind::InvalidOperation},
        // The first end maps to no pixel, but the second end's projection is looked at first.
        {"second end's projection overflows", {1e300, 0, 0}, {0, 0, 1e300}, TFloatFaultKind::Overflow},
    };
    for (const auto& row : rows) {
        TView3D view = DefaultView();
        view.Projection.ProjK2 = row.Kind == TFloatFaultKind::Overflow ? 1e10 : 1;
        try {
            view.DrawSegment3D(row.A, row.B, Pen.Red, Pen.Green, Pen.Blue);
            ADD_FAILURE() << row.What << ": no fault";
        } catch (const TFloatingPointFault& fault) {
            EXPECT_EQ(fault.Kind(), row.Kind) << row.What;
        }
        EXPECT_TRUE(DrawnPixels(view.Image).empty()) << row.What;
    }
}

TEST(DrawSegment3D, ASegmentWithAnEndAboveTheRasterIsLeftOut)
{
    TView3D view = DefaultView();
    view.DrawSegment3D({0, 0, 0}, {0, 0, 3}, Pen.Red, Pen.Green, Pen.Blue);  // row 250 - 326
    EXPECT_TRUE(DrawnPixels(view.Image).empty());
    view.DrawSegment3D({0, 0, 0}, {0, 0, 2}, Pen.Red, Pen.Green, Pen.Blue);  // rows 33 to 250
    EXPECT_EQ(DrawnPixels(view.Image).size(), 218u);
}

}  // namespace
