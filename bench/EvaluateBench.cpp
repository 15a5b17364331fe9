// The evaluator per grid point beside native extended-precision code and muparser, and the
// compiler. Before timing, the native code must give the evaluator's exact doubles at every grid
// point and muparser the same values to about 1e-9; otherwise the benchmark reports an error.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/SurfaceSweep.h"
#include "bench/BenchCases.h"
#include "bench/Concat.h"
#include "formula/CompileFormula.h"
#include "formula/EvaluateFormula.h"

#ifdef SURFPLOT_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace surfplot::bench {

std::vector<double> DefaultGrid()
{
    constexpr double Lower = -2.5;
    constexpr double Upper = 2.5;
    const double step = GridStep(Lower, Upper);
    std::vector<double> values;
    for (double value = Lower; !(value > Upper); value = static_cast<double>(static_cast<long double>(value) + step)) {
        values.push_back(value);
    }
    return values;
}

namespace {

// Reports the time per grid point beside the time per sweep of the grid.
void CountPoints(benchmark::State& state, std::size_t points)
{
    state.counters["time/point"] = benchmark::Counter(static_cast<double>(points),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

struct TCompiled {
    TPostfixCode Code{};
    std::string ErrorText;
    int Tokens = 0;  // postfix tokens before the end marker
};

TCompiled Compile(std::string_view formula)
{
    TCompiled compiled;
    CompileFormula(formula, compiled.Code, compiled.ErrorText);
    while (compiled.Code[compiled.Tokens].Tag != Code::EndMarker) ++compiled.Tokens;
    return compiled;
}

// The evaluator's value at (x, y), or its message as an error.
double Evaluate(const TCompiled& compiled, double x, double y, std::string& errorText)
{
    errorText = compiled.ErrorText;
    TFormulaVariables variables;
    variables.CurrentX = x;
    variables.CurrentY = y;
    return EvaluateFormula(variables, compiled.Code, errorText);
}

std::string PointText(double x, double y) { return Concat("(", std::to_string(x), ", ", std::to_string(y), ")"); }

void EvaluateOurs(benchmark::State& state, const TFormulaCase& formula)
{
    const TCompiled compiled = Compile(formula.Formula);
    if (!compiled.ErrorText.empty()) return state.SkipWithError(compiled.ErrorText.c_str());
    const std::vector<double> grid = DefaultGrid();
    std::string errorText;
    TFormulaVariables variables;
    double sum = 0.0;
    for (auto _ : state) {
        for (const double y : grid) {
            variables.CurrentY = y;
            for (const double x : grid) {
                variables.CurrentX = x;
                sum += EvaluateFormula(variables, compiled.Code, errorText);
                if (!errorText.empty()) [[unlikely]] {
                    state.SkipWithError(Concat("message ", errorText, " at ", PointText(x, y)).c_str());
                    break;
                }
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    CountPoints(state, grid.size() * grid.size());
    state.counters["tokens"] = compiled.Tokens;
}

// Empty when the native code gives the evaluator's exact double at every grid point.
std::string NativeDisagreement(const TFormulaCase& formula)
{
    const TCompiled compiled = Compile(formula.Formula);
    std::string errorText;
    for (const double y : DefaultGrid()) {
        for (const double x : DefaultGrid()) {
            const double ours = Evaluate(compiled, x, y, errorText);
            if (!errorText.empty()) return Concat("the evaluator gives ", errorText, " at ", PointText(x, y));
            const double native = formula.Native(x, y);
            if (std::memcmp(&ours, &native, sizeof ours) != 0) return Concat("the native code differs at ", PointText(x, y));
        }
    }
    return {};
}

void EvaluateNative(benchmark::State& state, const TFormulaCase& formula)
{
    const std::string disagreement = NativeDisagreement(formula);
    if (!disagreement.empty()) return state.SkipWithError(disagreement.c_str());
    const std::vector<double> grid = DefaultGrid();
    // Called through a pointer, as the evaluator is called once per point: no work moves out of
    // the loop over the grid.
    TNativeFormula function = formula.Native;
    benchmark::DoNotOptimize(function);
    double sum = 0.0;
    for (auto _ : state) {
        for (const double y : grid) {
            for (const double x : grid) sum += function(x, y);
        }
    }
    benchmark::DoNotOptimize(sum);
    CountPoints(state, grid.size() * grid.size());
}

#ifdef SURFPLOT_HAVE_MUPARSER
// Empty when muparser's double-precision values agree with the evaluator's to about 1e-9.
std::string MuparserDisagreement(const TFormulaCase& formula, mu::Parser& parser, double& x, double& y)
{
    const TCompiled compiled = Compile(formula.Formula);
    std::string errorText;
    for (const double gridY : DefaultGrid()) {
        for (const double gridX : DefaultGrid()) {
            x = gridX;
            y = gridY;
            const double ours = Evaluate(compiled, x, y, errorText);
            const double theirs = parser.Eval();
            if (!(std::fabs(ours - theirs) <= 1e-9 * std::fmax(1.0, std::fabs(ours)))) {
                return Concat("muparser gives ", std::to_string(theirs), " for ", std::to_string(ours), " at ",
                              PointText(x, y));
            }
        }
    }
    return {};
}

void EvaluateMuparser(benchmark::State& state, const TFormulaCase& formula)
{
    double x = 0.0;
    double y = 0.0;
    mu::Parser parser;
    try {
        parser.DefineVar("x", &x);
        parser.DefineVar("y", &y);
        parser.SetExpr(std::string(formula.Muparser));
        parser.Eval();
    } catch (const mu::Parser::exception_type& failure) {
        return state.SkipWithError(failure.GetMsg().c_str());
    }
    const std::string disagreement = MuparserDisagreement(formula, parser, x, y);
    if (!disagreement.empty()) return state.SkipWithError(disagreement.c_str());

    const std::vector<double> grid = DefaultGrid();
    double sum = 0.0;
    for (auto _ : state) {
        for (const double gridY : grid) {
            y = gridY;
            for (const double gridX : grid) {
                x = gridX;
                sum += parser.Eval();
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    CountPoints(state, grid.size() * grid.size());
}
#endif

void CompileOnce(benchmark::State& state, const TFormulaCase& formula)
{
    TPostfixCode code{};
    std::string errorText;
    for (auto _ : state) {
        CompileFormula(formula.Formula, code, errorText);
        benchmark::DoNotOptimize(code);
    }
    if (!errorText.empty()) state.SkipWithError(errorText.c_str());
}

std::string Name(std::string_view group, std::string_view key) { return Concat(group, "/", key); }

}  // namespace

void RegisterEvaluateBenchmarks()
{
    for (const TFormulaCase& formula : FormulaCases) {
        benchmark::RegisterBenchmark(Name("evaluate/ours", formula.Key).c_str(), EvaluateOurs, formula);
        benchmark::RegisterBenchmark(Name("evaluate/native", formula.Key).c_str(), EvaluateNative, formula);
#ifdef SURFPLOT_HAVE_MUPARSER
        benchmark::RegisterBenchmark(Name("evaluate/muparser", formula.Key).c_str(), EvaluateMuparser, formula);
#endif
    }
    for (const TFormulaCase* formula : CompileCases) {
        benchmark::RegisterBenchmark(Name("compile", formula->Key).c_str(), CompileOnce, *formula);
    }
}

}  // namespace surfplot::bench
