// surfplot_bench: every benchmark of surfplot in one program. Google Benchmark's own flags
// apply (--benchmark_filter, --benchmark_repetitions, ...); --table prints, instead of the
// usual report, one table of the results with the ratios between them.

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>

#include "bench/BenchCases.h"
#include "bench/ResultTable.h"

using namespace surfplot::bench;

namespace {

// Removes the flag from the arguments; true when it was there.
bool TakeFlag(int& argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) != 0) continue;
        for (int k = i; k < argc; ++k) argv[k] = argv[k + 1];
        --argc;
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool table = TakeFlag(argc, argv, "--table");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

    RegisterEvaluateBenchmarks();
    RegisterSweepBenchmarks();
    RegisterColourBenchmarks();
    RegisterContourBenchmarks();
    RegisterFilledBenchmarks();
    RegisterFineGridBenchmarks();
    RegisterWindowSweepBenchmark();
    RegisterAxesBenchmarks();

    benchmark::ConsoleReporter console;
    TResultCollector collector(table ? nullptr : &console);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    if (table) PrintResultTable(collector.Results(), std::cout);
    for (const std::string& error : collector.Errors()) std::cerr << "surfplot_bench: " << error << '\n';
    return collector.Errors().empty() ? 0 : 1;
}
