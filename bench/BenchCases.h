#pragma once
// The cases the benchmarks measure and the result table lists, in the table's order.

#include <string_view>
#include <vector>

#include "bench/NativeFormulas.h"
#include "view/View3D.h"

namespace surfplot::bench {

struct TFormulaCase {
    std::string_view Key;       // the benchmark's name ends in it
    std::string_view Formula;   // in our language
    std::string_view Muparser;  // the same function in muparser's syntax
    TNativeFormula Native;      // the same function as native extended-precision code
};

inline constexpr TFormulaCase FormulaCases[] = {
    {"gauss", "exp(-x^2-y^2)", "exp(-(x^2)-(y^2))", NativeGauss},
    {"wave", "sin(x)*cos(y)", "sin(x)*cos(y)", NativeWave},
    {"saddle", "x^3-3*x*y^2", "x^3-3*x*y^2", NativeMonkeySaddle},
    {"root_log", "sqrt(abs(x*y))+ln(1+x^2)", "sqrt(abs(x*y))+ln(1+x^2)", NativeRootAndLogarithm},
    {"arctan", "arctan(y/(1+x^2))", "atan(y/(1+x^2))", NativeArcTangent},
    {"long", LongFormula, LongFormulaMuparser, NativeLongFormula},
};

// The formulas whose compilation is measured: the default one and the long one.
inline constexpr const TFormulaCase* CompileCases[] = {&FormulaCases[0], &FormulaCases[5]};

// One long line of each case of DrawLine's table on the 600 x 500 raster.
struct TLineCase {
    std::string_view Key;
    TPixelPoint From;
    TPixelPoint To;
};

inline constexpr TLineCase LineCases[] = {
    {"vertical_down", {300, 0}, {300, 499}},    {"vertical_up", {300, 499}, {300, 0}},
    {"horizontal", {0, 250}, {599, 250}},       {"diagonal_down", {50, 0}, {549, 499}},
    {"diagonal_up", {50, 499}, {549, 0}},       {"steep_down", {200, 0}, {400, 499}},
    {"steep_up", {200, 499}, {400, 0}},         {"shallow_down", {0, 150}, {599, 350}},
    {"shallow_up", {0, 350}, {599, 150}},
};

// The grid values of one axis of the default picture, -2.5 to 2.5, made as the sweep makes them.
std::vector<double> DefaultGrid();

// The benchmarks of each file, registered under the names the result table looks for.
void RegisterEvaluateBenchmarks();
void RegisterSweepBenchmarks();
void RegisterColourBenchmarks();
void RegisterContourBenchmarks();
void RegisterFilledBenchmarks();
void RegisterFineGridBenchmarks();
void RegisterWindowSweepBenchmark();  // does nothing without Qt
void RegisterAxesBenchmarks();        // does nothing without Qt

}  // namespace surfplot::bench
