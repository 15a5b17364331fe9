// The curves along y sampled on several threads ahead of the drawing give exactly what sampling
// them one after the other on one thread gives.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "formula/CompileFormula.h"
#include "formula/EvaluateFormula.h"
#include "surface/CurvesAhead.h"

using namespace surfplot;

namespace {

// What a run left of the grid, taking the curves in order up to the first that stops.
struct TSampled {
    std::optional<TSweepMessage> Message;
    std::string Fault;  // what() of an exception raised while sampling
    int SampledCurves = 0;
    int UndefinedPoints = 0;
    std::optional<TSweepMessage> FirstUndefined;
    std::vector<std::uint64_t> ZBits;  // of the curves reached, the one that stopped included
};

// A z that no formula gives: what the curve that stops keeps after its last sampled point.
constexpr double Untouched = -7.25;

// Samples the grid of `steps` steps each way over the ranges, on the calling thread (no threads)
// or taken from `threads` workers.
TSampled Sample(const char* formula, double x1, double x2, double y1, double y2, int steps,
                TUndefinedPoints undefined, std::optional<unsigned> threads)
{
    TPostfixCode code{};
    CompileFormula(formula, code);
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(x1, x2, steps).Values, WalkGridAxis(y1, y2, steps).Values);
    for (double& z : grid.ZValues) z = Untouched;
    TSampled sampled;
    std::optional<TCurvesAhead> ahead;
    if (threads) ahead.emplace(code, grid, undefined, *threads);
    try {
        for (int ix = 0; ix < grid.CountX() && !sampled.Message; ++ix) {
            sampled.Message = ahead ? ahead->Take(ix, &sampled.FirstUndefined)
                                    : SampleCurveAlongY(code, grid, ix, undefined, &sampled.FirstUndefined);
            if (!sampled.Message) sampled.SampledCurves = ix + 1;
        }
    } catch (const std::exception& fault) {
        sampled.Fault = fault.what();
    }
    sampled.UndefinedPoints = grid.UndefinedPoints;
    const bool stopped = sampled.Message || !sampled.Fault.empty();
    const std::size_t reached = grid.IndexOf(sampled.SampledCurves + (stopped ? 1 : 0), 0);
    for (std::size_t i = 0; i < reached && i < grid.ZValues.size(); ++i) {
        sampled.ZBits.push_back(std::bit_cast<std::uint64_t>(grid.ZValues[i]));
    }
    return sampled;
}

void ExpectSameMessage(const std::optional<TSweepMessage>& actual, const std::optional<TSweepMessage>& expected,
                       const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!actual) return;
    EXPECT_EQ(actual->Text, expected->Text);
    ASSERT_EQ(actual->Where.has_value(), expected->Where.has_value());
    if (actual->Where) {
        EXPECT_EQ(actual->Where->X, expected->Where->X);
        EXPECT_EQ(actual->Where->Y, expected->Where->Y);
    }
}

struct TAheadCase {
    const char* Formula;
    double X1, X2, Y1, Y2;
    int Steps;
    TUndefinedPoints Undefined;
    const char* Ends;  // the message that stops the run on one thread, empty when it completes
};

constexpr TUndefinedPoints Stop = TUndefinedPoints::Stop;
constexpr TUndefinedPoints Skip = TUndefinedPoints::Skip;

// Every value bit for bit, the curves kept, the undefined points with the first of them, and the
// message with its point, with no worker (the taking thread samples every curve), one, two, three
// and more than there are cores.
TEST(CurvesAhead, TakeGivesWhatOneThreadGives)
{
    const TAheadCase rows[] = {
        {"exp(-x^2-y^2)", -2.5, 2.5, -2.5, 2.5, 400, Stop, ""},
        {"sin(x)*cos(y)+x^3/7", -3, 2, 1, -4, 333, Stop, ""},  // a reversed y range, an odd count
        // overflows where x*y*100 passes 709.78: late in the grid, at the end of a curve
        {"exp(x*y*100)", 0, 3, -3, 3, 400, Stop, "Floating point overflow"},
        {"exp(x*y*100)", 0, 3, -3, 3, 400, Skip, ""},
        // x = 1 is grid value 280 of 400: the message at the first point of a curve
        {"1/(x-1)", -2.5, 2.5, -2.5, 2.5, 400, Stop, "Dělení nulou"},
        // x + y = 1 first at x = -1.5, y = 2.5: the message at the last point of curve 80
        {"1/(x+y-1)", -2.5, 2.5, -2.5, 2.5, 400, Stop, "Dělení nulou"},
        {"1/x", -2.5, 2.5, -2.5, 2.5, 400, Skip, ""},
        {"ln(x)", -2.5, 2.5, -2.5, 2.5, 400, Skip, ""},
        {"ln(x*y)+sqrt(y)", -1, 1, -1, 1, 64, Skip, ""},
        {"x+", -1, 1, -1, 1, 64, Skip, "Chybný výraz"},  // a faulty form stops even when skipping
        // slow: 3000 products a point
        {"(1+x*y/100000)^3000", -1, 1, -1, 1, 60, Stop, ""},
    };
    for (const TAheadCase& row : rows) {
        SCOPED_TRACE(row.Formula);
        const TSampled one = Sample(row.Formula, row.X1, row.X2, row.Y1, row.Y2, row.Steps, row.Undefined, std::nullopt);
        EXPECT_EQ(one.Message ? one.Message->Text : std::string(), row.Ends);
        for (const unsigned threads : {0u, 1u, 2u, 3u, 8u}) {
            SCOPED_TRACE(threads);
            const TSampled ahead = Sample(row.Formula, row.X1, row.X2, row.Y1, row.Y2, row.Steps, row.Undefined, threads);
            ExpectSameMessage(ahead.Message, one.Message, "message");
            EXPECT_EQ(ahead.Fault, one.Fault);
            EXPECT_EQ(ahead.SampledCurves, one.SampledCurves);
            EXPECT_EQ(ahead.UndefinedPoints, one.UndefinedPoints);
            ExpectSameMessage(ahead.FirstUndefined, one.FirstUndefined, "first undefined");
            EXPECT_TRUE(ahead.ZBits == one.ZBits);
        }
    }
}

// Stop ends the workers between points: let two workers begin their curves of a slow formula,
// then stop them; neither completes its curve of 801 points.
TEST(CurvesAhead, StopEndsTheWorkersBetweenPoints)
{
    TPostfixCode code{};
    CompileFormula("(1+x*y/100000)^50000", code);  // 50000 products a point: a curve takes about 0.2 s
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(-1, 1, 800).Values, WalkGridAxis(-1, 1, 800).Values);
    const std::uint64_t before = EvaluationCount();
    {
        TCurvesAhead ahead(code, grid, Stop, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ahead.Stop();
    }
    EXPECT_LT(EvaluationCount() - before, 801u);
}

}  // namespace
