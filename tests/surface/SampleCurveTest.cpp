// Sampling one curve of the surface from compiled code.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "formula/CompileFormula.h"
#include "surface/SampleCurve.h"

using namespace surfplot;

namespace {

struct TSampleCase {
    const char* Formula;
    int Curve;
    std::optional<std::string> Message;
    std::optional<double> WhereY;  // the point's y, when the message names a point
    std::vector<double> Stored;    // the z values of the curve stored before it stopped
};

// A curve stops at the first point the formula cannot give, naming it, with the values before it
// stored; a faulty formula stops at the first point and names none.
TEST(SampleCurve, StopsAtTheFirstMessageWithTheValuesBeforeIt)
{
    const TSampleCase rows[] = {
        {"x+y", 1, std::nullopt, std::nullopt, {0.0, 1.0, 2.0}},
        {"1/y", 0, "Dělení nulou", 0.0, {-1.0}},
        {"sqrt(y)", 1, "Záporný argument odmocniny", -1.0, {}},
        {"x+*y", 0, "Chybný výraz", std::nullopt, {}},  // code that did not compile
        {"exp(1000*x)", 1, "Floating point overflow", -1.0, {}},
    };
    for (const TSampleCase& row : rows) {
        SCOPED_TRACE(row.Formula);
        TSurfaceGrid grid;
        grid.Reset({-1.0, 1.0}, {-1.0, 0.0, 1.0});
        for (double& z : grid.ZValues) z = -7.0;
        TPostfixCode code{};
        CompileFormula(row.Formula, code);  // code that did not compile gives its message when evaluated
        const std::optional<TSweepMessage> message = SampleCurveAlongY(code, grid, row.Curve);
        ASSERT_EQ(message.has_value(), row.Message.has_value());
        if (message) {
            EXPECT_EQ(message->Text, *row.Message);
            ASSERT_EQ(message->Where.has_value(), row.WhereY.has_value());
            if (message->Where) {
                EXPECT_EQ(message->Where->X, grid.XValues[row.Curve]);
                EXPECT_EQ(message->Where->Y, *row.WhereY);
            }
        }
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            const double expected = iy < static_cast<int>(row.Stored.size()) ? row.Stored[iy] : -7.0;
            EXPECT_EQ(grid.Z(row.Curve, iy), expected) << iy;
            EXPECT_EQ(grid.Z(1 - row.Curve, iy), -7.0) << "the other curve";
        }
    }
}

struct TSkipCase {
    const char* Formula;
    std::optional<std::string> Stop;  // the message that still ends the curve
    std::vector<bool> Defined;         // of the curve at x = 1, y = -1, 0, 1
    std::optional<std::string> First;  // the first undefined point's message, at its point
    double FirstY = 0.0;
};

// Skipping, a value the formula cannot give at a point, a domain message or a fault, leaves that
// point undefined, counted, the first kept with its point, and the curve goes on; the message of a
// faulty form still stops it.
TEST(SampleCurve, SkippingLeavesPointsUndefinedAndGoesOn)
{
    const TSkipCase rows[] = {
        {"x+y", std::nullopt, {true, true, true}, std::nullopt},
        {"1/y", std::nullopt, {true, false, true}, "Dělení nulou", 0.0},
        {"ln(y)", std::nullopt, {false, false, true}, "Nepřípustný argument logaritmu", -1.0},
        {"exp(1000*y)", std::nullopt, {true, true, false}, "Floating point overflow", 1.0},
        {"x+*y", "Chybný výraz", {false, false, false}, std::nullopt},
    };
    for (const TSkipCase& row : rows) {
        SCOPED_TRACE(row.Formula);
        TSurfaceGrid grid;
        grid.Reset({-1.0, 1.0}, {-1.0, 0.0, 1.0});
        for (double& z : grid.ZValues) z = -7.0;
        TPostfixCode code{};
        CompileFormula(row.Formula, code);
        std::optional<TSweepMessage> first;
        const std::optional<TSweepMessage> message =
            SampleCurveAlongY(code, grid, 1, TUndefinedPoints::Skip, &first);
        EXPECT_EQ(message ? message->Text : std::string(), row.Stop.value_or(""));
        if (row.Stop) continue;
        int undefined = 0;
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            EXPECT_EQ(grid.Defined(grid.IndexOf(1, iy)), row.Defined[iy]) << iy;
            EXPECT_EQ(std::isnan(grid.Z(1, iy)), !row.Defined[iy]) << iy;
            undefined += row.Defined[iy] ? 0 : 1;
        }
        EXPECT_EQ(grid.UndefinedPoints, undefined);
        ASSERT_EQ(first.has_value(), row.First.has_value());
        if (first) {
            EXPECT_EQ(first->Text, *row.First);
            ASSERT_TRUE(first->Where.has_value());
            EXPECT_EQ(first->Where->X, 1.0);
            EXPECT_EQ(first->Where->Y, row.FirstY);
        }
        // Sampling again keeps the first of the run.
        SampleCurveAlongY(code, grid, 0, TUndefinedPoints::Skip, &first);
        if (first) {
            EXPECT_EQ(first->Where->X, 1.0);
        }
    }
}

}  // namespace
