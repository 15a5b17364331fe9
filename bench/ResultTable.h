#pragma once
// The results of one benchmark run, and the table that shows them with the ratios between them.

#include <benchmark/benchmark.h>

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace surfplot::bench {

// One benchmark's result: the median of its repetitions when there are several. The processor
// time of the process is the steadier measure on a machine that other work shares; rates and
// times per item count it too.
struct TResult {
    double CpuNanoseconds = 0.0;   // processor time per iteration
    double RealNanoseconds = 0.0;  // elapsed time per iteration
    std::map<std::string, double> Counters;
};

// Keeps every result and passes each report on to a display reporter, if there is one.
class TResultCollector : public benchmark::BenchmarkReporter {
public:
    explicit TResultCollector(benchmark::BenchmarkReporter* display) : display_(display) {}

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    const std::map<std::string, TResult>& Results() const { return results_; }
    // "name: message" for each benchmark that reported an error.
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    benchmark::BenchmarkReporter* display_;
    std::map<std::string, TResult> results_;
    std::map<std::string, bool> fromMedian_;
    std::vector<std::string> errors_;
};

// Prints one Markdown table: the evaluator beside native code and muparser with the ratios,
// the interpretive overhead per token, the compiler, the sweeps and DrawLine. Benchmarks that
// were not run leave their rows out.
void PrintResultTable(const std::map<std::string, TResult>& results, std::ostream& out);

}  // namespace surfplot::bench
