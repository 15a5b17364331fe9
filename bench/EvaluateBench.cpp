// The evaluator per grid point beside the same function as native extended-precision code and in
// muparser, and the compiler. The three evaluations of a formula take turns in every iteration of
// one benchmark, so that the ratios compare them under the same conditions even on a machine
// whose speed changes with other work; each reports its fastest turn. Before timing, the
// native code must give the evaluator's exact doubles at every grid point and muparser the same
// values to about 1e-9; otherwise the benchmark reports an error.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "app/SurfaceSweep.h"
#include "bench/BenchCases.h"
#include "bench/Concat.h"
#include "formula/CompileFormula.h"
#include "formula/EvaluateFormula.h"
#include "surface/SurfaceGrid.h"

#ifdef SURFPLOT_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace surfplot::bench {

std::vector<double> DefaultGrid() { return WalkGridAxis(-2.5, 2.5).Values; }

namespace {

struct TCompiled {
    TPostfixCode Code{};
    std::string ErrorText;
    int Tokens = 0;  // postfix tokens before the end marker
};

TCompiled Compile(std::string_view formula)
{
    TCompiled compiled;
    compiled.ErrorText = CompileFormula(formula, compiled.Code).Text;
    while (compiled.Code[compiled.Tokens].Tag != Code::EndMarker) ++compiled.Tokens;
    return compiled;
}

std::string PointText(double x, double y) { return Concat("(", std::to_string(x), ", ", std::to_string(y), ")"); }

// The processor time of this thread: time taken by other work on the machine does not count.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The fastest turn: other work on the machine only ever adds time to a turn.
double Fastest(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// One way of evaluating the formula over the whole grid, and the time each turn took.
class TContender {
public:
    virtual ~TContender() = default;
    // The sum of the values over the grid; a message or a disagreement is left in Failure.
    virtual double SweepGrid(const std::vector<double>& grid) = 0;

    void TimedTurn(const std::vector<double>& grid)
    {
        const double start = ThreadSeconds();
        Sum += SweepGrid(grid);
        Turns.push_back(ThreadSeconds() - start);
    }

    std::string Failure;
    std::vector<double> Turns;
    double Sum = 0.0;
};

class TOurs : public TContender {
public:
    explicit TOurs(std::string_view formula) : compiled_(Compile(formula)) { Failure = compiled_.ErrorText; }

    double SweepGrid(const std::vector<double>& grid) override
    {
        double sum = 0.0;
        for (const double y : grid) {
            variables_.CurrentY = y;
            for (const double x : grid) {
                variables_.CurrentX = x;
                const TEvaluation evaluation = EvaluateFormula(variables_, compiled_.Code);
                sum += evaluation.Value;
                if (evaluation.Message) [[unlikely]] {
                    Failure = Concat("the evaluator gives ", evaluation.Message.Text, " at ", PointText(x, y));
                    return sum;
                }
            }
        }
        return sum;
    }
    // The evaluator's value at one point; the caller checks Failure.
    double At(double x, double y)
    {
        variables_.CurrentX = x;
        variables_.CurrentY = y;
        const TEvaluation evaluation = EvaluateFormula(variables_, compiled_.Code);
        if (evaluation.Message) Failure = Concat("the evaluator gives ", evaluation.Message.Text, " at ", PointText(x, y));
        return evaluation.Value;
    }
    int Tokens() const { return compiled_.Tokens; }

private:
    TCompiled compiled_;
    TFormulaVariables variables_;
};

class TNative : public TContender {
public:
    explicit TNative(TNativeFormula function) : function_(function)
    {
        // Called through a pointer, as the evaluator is called once per point: no work moves out
        // of the loop over the grid.
        benchmark::DoNotOptimize(function_);
    }

    double SweepGrid(const std::vector<double>& grid) override
    {
        double sum = 0.0;
        for (const double y : grid) {
            for (const double x : grid) sum += function_(x, y);
        }
        return sum;
    }
    double At(double x, double y) { return function_(x, y); }

private:
    TNativeFormula function_;
};

#ifdef SURFPLOT_HAVE_MUPARSER
class TMuparser : public TContender {
public:
    explicit TMuparser(std::string_view formula)
    {
        try {
            parser_.DefineVar("x", &x_);
            parser_.DefineVar("y", &y_);
            parser_.SetExpr(std::string(formula));
            parser_.Eval();
        } catch (const mu::Parser::exception_type& failure) {
            Failure = failure.GetMsg();
        }
    }

    double SweepGrid(const std::vector<double>& grid) override
    {
        double sum = 0.0;
        for (const double y : grid) {
            y_ = y;
            for (const double x : grid) {
                x_ = x;
                sum += parser_.Eval();
            }
        }
        return sum;
    }
    double At(double x, double y)
    {
        x_ = x;
        y_ = y;
        return parser_.Eval();
    }

private:
    mu::Parser parser_;
    double x_ = 0.0;
    double y_ = 0.0;
};
#endif

// Empty when the other's values are the evaluator's exact doubles at every grid point (exact), or
// agree with them to about 1e-9.
template <typename TOther>
std::string Disagreement(TOurs& ours, TOther& other, bool exact, const std::vector<double>& grid)
{
    for (const double y : grid) {
        for (const double x : grid) {
            const double expected = ours.At(x, y);
            if (!ours.Failure.empty()) return ours.Failure;
            const double value = other.At(x, y);
            const bool agrees = exact ? std::memcmp(&expected, &value, sizeof value) == 0
                                      : std::fabs(value - expected) <= 1e-9 * std::fmax(1.0, std::fabs(expected));
            if (!agrees) {
                return Concat("another value at ", PointText(x, y), ": ", std::to_string(value), " for ",
                              std::to_string(expected));
            }
        }
    }
    return {};
}

void ReportPerPoint(benchmark::State& state, const char* name, const TContender& contender, double points)
{
    state.counters[name] = Fastest(contender.Turns) / points * 1e9;
}

// The evaluator, the native code and muparser, in turns.
void EvaluateThreeWays(benchmark::State& state, const TFormulaCase& formula)
{
    const std::vector<double> grid = DefaultGrid();
    TOurs ours(formula.Formula);
    TNative native(formula.Native);
    std::vector<TContender*> contenders{&ours, &native};
    if (const std::string failure = Disagreement(ours, native, true, grid); !failure.empty()) {
        return state.SkipWithError(Concat("native code: ", failure).c_str());
    }
#ifdef SURFPLOT_HAVE_MUPARSER
    TMuparser muparser(formula.Muparser);
    if (!muparser.Failure.empty()) return state.SkipWithError(Concat("muparser: ", muparser.Failure).c_str());
    if (const std::string failure = Disagreement(ours, muparser, false, grid); !failure.empty()) {
        return state.SkipWithError(Concat("muparser: ", failure).c_str());
    }
    contenders.push_back(&muparser);
#endif

    for (auto _ : state) {
        for (TContender* contender : contenders) contender->TimedTurn(grid);
    }
    for (TContender* contender : contenders) {
        benchmark::DoNotOptimize(contender->Sum);
        if (!contender->Failure.empty()) return state.SkipWithError(contender->Failure.c_str());
    }

    const auto points = static_cast<double>(grid.size() * grid.size());
    ReportPerPoint(state, "ours_ns", ours, points);
    ReportPerPoint(state, "native_ns", native, points);
#ifdef SURFPLOT_HAVE_MUPARSER
    ReportPerPoint(state, "muparser_ns", muparser, points);
#endif
    state.counters["tokens"] = ours.Tokens();
}

void CompileOnce(benchmark::State& state, const TFormulaCase& formula)
{
    TPostfixCode code{};
    TFormulaMessage message;
    for (auto _ : state) {
        message = CompileFormula(formula.Formula, code);
        benchmark::DoNotOptimize(code);
    }
    if (message) state.SkipWithError(std::string(message.Text).c_str());
}

}  // namespace

void RegisterEvaluateBenchmarks()
{
    for (const TFormulaCase& formula : FormulaCases) {
        benchmark::RegisterBenchmark(Concat("evaluate/", formula.Key).c_str(), EvaluateThreeWays, formula);
    }
    for (const TFormulaCase* formula : CompileCases) {
        benchmark::RegisterBenchmark(Concat("compile/", formula->Key).c_str(), CompileOnce, *formula);
    }
}

}  // namespace surfplot::bench
