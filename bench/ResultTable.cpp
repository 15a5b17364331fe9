/*
 * Collects Google Benchmark runs and prints them as one Markdown table. TResultCollector stores
 * each run's per-iteration times in nanoseconds and its counters, keyed by benchmark name. A
 * median aggregate replaces earlier plain runs of the same name. Every report is still passed on
 * to the display reporter. PrintResultTable wraps the stored results in a TTable, whose row
 * builders look up fixed benchmark names and add rows in a fixed order, skipping any name with no
 * result. Print then sizes the columns over all rows and writes the header, the alignment rule and
 * the rows.
 */
#include "bench/ResultTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <tuple>

#include "bench/BenchCases.h"
#include "bench/Concat.h"

namespace surfplot::bench {

namespace {

// Factor from the run's time unit to nanoseconds, e.g. 2.5 in kMicrosecond gives 2500 ns; a unit
// not listed is taken as nanoseconds.
double NanosecondsPer(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kSecond: return 1e9;
    case benchmark::kMillisecond: return 1e6;
    case benchmark::kMicrosecond: return 1e3;
    case benchmark::kNanosecond: return 1.0;
    }
    return 1.0;
}

// Three significant digits, or a whole number when it has more.
std::string Format(double value)
{
    char text[32];
    const double magnitude = std::fabs(value);
    // Decimals shrink as the magnitude grows, judged on the absolute value so negatives format
    // alike: 123.456 gives "123", 12.345 gives "12.3", 1.2345 gives "1.23", 0.012345 gives
    // "0.012".
    const char* format = magnitude >= 100 ? "%.0f" : magnitude >= 10 ? "%.1f" : magnitude >= 1 ? "%.2f" : "%.3f";
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string FormatCount(double value)
{
    char text[32];
    // Counts print with no decimals, e.g. 6561.0 gives "6561".
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// The width of a text on a terminal: its UTF-8 characters, not its bytes ("µ" is two bytes).
std::size_t DisplayWidth(const std::string& text)
{
    // Counts only bytes that do not start a UTF-8 continuation (10xxxxxx), so "µs", three bytes,
    // has width 2.
    return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

using TRow = std::vector<std::string>;

// Rows accumulate in the order the Add… functions call Add and print after Header. The table only
// refers to the results map, so the map must outlive it.
class TTable {
public:
    explicit TTable(const std::map<std::string, TResult>& results) : results_(results) {}

    // Null means the benchmark did not run or reported an error; every row builder skips its rows
    // on null.
    const TResult* Find(const std::string& name) const
    {
        const auto found = results_.find(name);
        return found == results_.end() ? nullptr : &found->second;
    }
    // A missing counter reads as 0.0 rather than failing.
    double Counter(const TResult& result, const std::string& name) const
    {
        const auto found = result.Counters.find(name);
        return found == result.Counters.end() ? 0.0 : found->second;
    }
    void Add(TRow row) { rows_.push_back(std::move(row)); }

    void Print(std::ostream& out) const
    {
        // One width per Header column, the widest display width of that column over header and
        // rows; a row must have no more cells than Header has.
        std::vector<std::size_t> widths(Header.size(), 0);
        for (const TRow& row : AllRows()) {
            for (std::size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], DisplayWidth(row[k]));
        }
        bool header = true;
        for (const TRow& row : AllRows()) {
            PrintRow(out, row, widths);
            if (header) {
                TRow rule;
                for (std::size_t k = 0; k < widths.size(); ++k) {
                    // The Markdown rule: the first column all dashes (left-aligned), the others
                    // ending in ':' (right-aligned), e.g. width 5 gives "----:". Widths are at
                    // least each header's nonzero width, so width - 1 cannot wrap.
                    rule.push_back(k == 0 ? std::string(widths[k], '-') : std::string(widths[k] - 1, '-') + ":");
                }
                PrintRow(out, rule, widths);
                header = false;
            }
        }
    }

    static inline const TRow Header = {"measure", "ours", "native extended", "muparser (double)", "ours / native",
                                       "ours / muparser"};

private:
    std::vector<TRow> AllRows() const
    {
        // Built afresh on each call; Print calls it twice, once to measure and once to print.
        std::vector<TRow> all{Header};
        all.insert(all.end(), rows_.begin(), rows_.end());
        return all;
    }
    static void PrintRow(std::ostream& out, TRow row, const std::vector<std::size_t>& widths)
    {
        // Short rows, such as the two-cell ones, are padded with empty cells so every line has all
        // six columns.
        row.resize(widths.size());
        out << '|';
        for (std::size_t k = 0; k < row.size(); ++k) {
            const std::string padding(widths[k] - DisplayWidth(row[k]), ' ');
            // The measure column pads on the right, the number columns on the left. Widths were
            // taken over these same rows, so the padding is never negative.
            out << ' ' << (k == 0 ? row[k] + padding : padding + row[k]) << " |";
        }
        out << '\n';
    }

    const std::map<std::string, TResult>& results_;
    std::vector<TRow> rows_;
};

std::string Described(const TFormulaCase& formula, int tokens)
{
    // The long formula is named by its token count instead of its text.
    if (formula.Key == "long") return Concat("the long formula (", std::to_string(tokens), " tokens)");
    return Concat("`", formula.Formula, "`");
}

void AddEvaluatorRows(TTable& table)
{
    for (const TFormulaCase& formula : FormulaCases) {
        // Looks up "evaluate/" plus the case key, in FormulaCases order.
        const TResult* result = table.Find(Concat("evaluate/", formula.Key));
        if (result == nullptr) continue;
        const double ours = table.Counter(*result, "ours_ns");
        const double native = table.Counter(*result, "native_ns");
        const double muparser = table.Counter(*result, "muparser_ns");
        const int tokens = static_cast<int>(table.Counter(*result, "tokens"));
        TRow row{Concat("evaluate ", Described(formula, tokens), ", ns per point"), Format(ours),
                 Format(native), "", Format(ours / native), ""};
        // The muparser columns stay empty when its counter is absent or zero.
        if (muparser > 0) {
            row[3] = Format(muparser);
            row[5] = Format(ours / muparser);
        }
        table.Add(row);
        if (formula.Key == "long") {
            // Time per token spent beyond the native code, e.g. ours 2000 ns, native 1000 ns, 200
            // tokens gives 5 ns per token.
            table.Add({"interpretive overhead on the long formula, ns per token", Format((ours - native) / tokens)});
        }
    }
}

void AddCompileRows(TTable& table)
{
    for (const TFormulaCase* formula : CompileCases) {
        const TResult* result = table.Find(Concat("compile/", formula->Key));
        if (result == nullptr) continue;
        const std::string what = formula->Key == "long" ? "the long formula" : Concat("`", formula->Formula, "`");
        // CPU nanoseconds divided by 1e3 give microseconds.
        table.Add({Concat("compile ", what, ", µs"), Format(result->CpuNanoseconds / 1e3)});
    }
}

// The frame with axes beside the plain frame, and the layout alone.
void AddAxesRows(TTable& table)
{
    if (const TResult* layout = table.Find("axes/layout")) {
        table.Add({"the axes' layout alone (LayOutAxes), µs", Format(layout->CpuNanoseconds / 1e3)});
    }
}

// The 400-step grid: its sweep on every core against the drawing thread alone in elapsed time, and
// its redraw frames in processor time, as the default grid's.
void AddFineGridRows(TTable& table)
{
    // These rows use elapsed time, since the process's processor time adds up every worker's time
    // and would hide the gain from more threads.
    const TResult* every = table.Find("fine/headless");
    const TResult* one = table.Find("fine/headless_one_thread");
    if (one != nullptr) {
        table.Add({Concat("headless sweep, --steps=400 (", FormatCount(table.Counter(*one, "evaluations")),
                          " evaluations), one thread, elapsed ms"),
                   Format(one->RealNanoseconds / 1e6)});
    }
    if (every != nullptr) {
        table.Add({Concat("the same sampled on every core (", FormatCount(table.Counter(*every, "threads")),
                          " workers; allocations per point: ", Format(table.Counter(*every, "allocations/point")),
                          "), elapsed ms"),
                   Format(every->RealNanoseconds / 1e6)});
    }
    if (every != nullptr && one != nullptr) {
        // Below 1 means the sweep on every core was faster, e.g. 40 ms / 160 ms gives 0.250.
        table.Add({"the same, every core / one thread", Format(every->RealNanoseconds / one->RealNanoseconds)});
    }
    if (const TResult* frame = table.Find("fine/redraw_frame")) {
        table.Add({Concat("redraw frame, --steps=400 (allocations: ", Format(table.Counter(*frame, "allocations")),
                          "), ms"),
                   Format(frame->CpuNanoseconds / 1e6)});
    }
    if (const TResult* frame = table.Find("fine/redraw_frame_hidden_lines")) {
        table.Add({Concat("redraw frame with hidden lines removed, --steps=400 (allocations: ",
                          Format(table.Counter(*frame, "allocations")), "), ms"),
                   Format(frame->CpuNanoseconds / 1e6)});
    }
}

void AddSweepRows(TTable& table)
{
    if (const TResult* sweep = table.Find("sweep/headless")) {
        const std::string evaluations = FormatCount(table.Counter(*sweep, "evaluations"));
        const std::string curves = FormatCount(table.Counter(*sweep, "curves"));
        table.Add({Concat("headless sweep of the default picture (", evaluations, " evaluations, ", curves,
                          " curves), µs"),
                   Format(sweep->CpuNanoseconds / 1e3)});
        table.Add({Concat("heap allocations per point during the sweep (per sweep: ",
                          Format(table.Counter(*sweep, "allocations")), ")"),
                   Format(table.Counter(*sweep, "allocations/point"))});
    }
    if (const TResult* sweep = table.Find("sweep/headless_hidden_lines")) {
        table.Add({"headless sweep, then its hidden lines removed (--hidden-lines=remove), µs",
                   Format(sweep->CpuNanoseconds / 1e3)});
        if (const TResult* plain = table.Find("sweep/headless")) {
            // The hidden-line sweep as a multiple of the plain one, e.g. 1500 µs / 1000 µs gives
            // "1.50".
            table.Add({"the same, times the plain headless sweep", Format(sweep->CpuNanoseconds / plain->CpuNanoseconds)});
        }
    }
    if (const TResult* fitted = table.Find("sweep/headless_fitted")) {
        table.Add({"headless sweep with --z-scale=auto --fit, drawn again under the chosen view, µs",
                   Format(fitted->CpuNanoseconds / 1e3)});
        const TResult* choosing = table.Find("view/choose_heights_and_fit");
        const TResult* plain = table.Find("sweep/headless");
        if (choosing != nullptr && plain != nullptr) {
            table.Add({"choosing the heights and the fit alone, times the plain headless sweep",
                       Format(choosing->CpuNanoseconds / plain->CpuNanoseconds)});
        }
    }
    if (const TResult* frame = table.Find("sweep/redraw_frame")) {
        table.Add({Concat("redraw frame of the default picture from its grid (allocations: ",
                          Format(table.Counter(*frame, "allocations")), "), µs"),
                   Format(frame->CpuNanoseconds / 1e3)});
    }
    if (const TResult* frame = table.Find("sweep/redraw_frame_hidden_lines")) {
        table.Add({Concat("redraw frame with hidden lines removed (allocations: ",
                          Format(table.Counter(*frame, "allocations")), "), µs"),
                   Format(frame->CpuNanoseconds / 1e3)});
    }
    // Each tuple pairs a frame with axes with the same frame without them, so the ratio row
    // compares like with like.
    for (const auto& [name, plainName, what] :
         {std::tuple{"sweep/redraw_frame_axes", "sweep/redraw_frame", "redraw frame with axes"},
          std::tuple{"sweep/redraw_frame_hidden_lines_axes", "sweep/redraw_frame_hidden_lines",
                     "redraw frame with hidden lines removed and axes"}}) {
        const TResult* frame = table.Find(name);
        if (frame == nullptr) continue;
        table.Add({Concat(what, " (allocations: ", Format(table.Counter(*frame, "allocations")), "), µs"),
                   Format(frame->CpuNanoseconds / 1e3)});
        if (const TResult* plain = table.Find(plainName)) {
            table.Add({"the same, times the frame without axes", Format(frame->CpuNanoseconds / plain->CpuNanoseconds)});
        }
    }
    // The calls fix where these rows fall: axes, then the 400-step grid, then DrawLine, then the
    // window rows.
    AddAxesRows(table);
    AddFineGridRows(table);
    for (const TLineCase& line : LineCases) {
        const TResult* result = table.Find(Concat("draw_line/", line.Key));
        if (result == nullptr) continue;
        std::string name(line.Key);
        // Underscores in the case key become spaces in the row's label.
        std::replace(name.begin(), name.end(), '_', ' ');
        // Pixels per second divided by 1e6 give Mpixel/s.
        table.Add({Concat("DrawLine ", name, ", Mpixel/s"), Format(table.Counter(*result, "pixels/s") / 1e6)});
    }
    if (const TResult* window = table.Find("sweep/window")) {
        // Elapsed time: what a person waits for, whatever other threads of Qt take part.
        table.Add({"window sweep, Start to the last curve on screen (offscreen, elapsed), ms",
                   Format(window->RealNanoseconds / 1e6)});
        if (const TResult* removing = table.Find("sweep/window_hidden_lines")) {
            table.Add({"the same with hidden lines removed, ms", Format(removing->RealNanoseconds / 1e6)});
            table.Add({"the same, times the plain window sweep", Format(removing->RealNanoseconds / window->RealNanoseconds)});
        }
    }
    // Reads the drag benchmark's counters: frames shown, median and worst latency, and worst lag
    // in events.
    if (const TResult* drag = table.Find("window/drag")) {
        table.Add({Concat("window drag, 200 motion events/s for 2 s: frames on screen"),
                   Format(table.Counter(*drag, "frames"))});
        table.Add({"window drag: median / worst time from a motion event to its frame on screen, ms",
                   Concat(Format(table.Counter(*drag, "median_latency_ms")), " / ",
                          Format(table.Counter(*drag, "worst_latency_ms")))});
        table.Add({"window drag: worst lag of a frame behind the newest event, events",
                   Format(table.Counter(*drag, "worst_lag_events"))});
    }
}

}  // namespace

bool TResultCollector::ReportContext(const Context& context)
{
    // With no display reporter the run goes on; otherwise the display decides.
    return display_ == nullptr || display_->ReportContext(context);
}

void TResultCollector::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        const std::string name = run.run_name.function_name;
        // An errored run is recorded only as text, so its rows are left out of the table.
        if (run.error_occurred) {
            errors_.push_back(name + ": " + run.error_message);
            continue;
        }
        // Aggregates other than the median (mean, standard deviation and others) are dropped. Once
        // a name's median is stored, later plain runs of that name do not replace it. With
        // repetitions the median wins; without them the last run stands.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        if (fromMedian_[name] && !median) continue;
        TResult result;
        // Adjusted times are per iteration in the run's time unit, converted here to nanoseconds.
        result.CpuNanoseconds = run.GetAdjustedCPUTime() * NanosecondsPer(run.time_unit);
        result.RealNanoseconds = run.GetAdjustedRealTime() * NanosecondsPer(run.time_unit);
        for (const auto& [counter, value] : run.counters) result.Counters[counter] = value.value;
        results_[name] = result;
        fromMedian_[name] = median;
    }
    // The display still receives every run, including the aggregates skipped above.
    if (display_ != nullptr) display_->ReportRuns(runs);
}

void TResultCollector::Finalize()
{
    if (display_ != nullptr) display_->Finalize();
}

void PrintResultTable(const std::map<std::string, TResult>& results, std::ostream& out)
{
    // Row order follows these calls: evaluator, compiler, then sweeps and the rest.
    TTable table(results);
    AddEvaluatorRows(table);
    AddCompileRows(table);
    AddSweepRows(table);
    table.Print(out);
}

}  // namespace surfplot::bench
