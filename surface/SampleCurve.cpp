#include "surface/SampleCurve.h"

#include "formula/EvaluateFormula.h"
#include "numeric/FloatingPointFault.h"

namespace surfplot {

namespace {

// A point the formula gives no value at: the run's end, or with Skip an undefined point. The
// message is formed only when it is kept.
std::optional<TSweepMessage> NoValue(std::string_view text, TGridPoint where, TSurfaceGrid& grid, int ix, int iy,
                                     TUndefinedPoints undefined, int& undefinedPoints,
                                     std::optional<TSweepMessage>* firstUndefined)
{
    // With Stop the point's z is left as it was and nothing is counted; the message carries the
    // point, so the caller can report where the curve ended.
    if (undefined == TUndefinedPoints::Stop) return TSweepMessage{std::string(text), where, std::nullopt};
    grid.Z(ix, iy) = UndefinedZ;
    ++undefinedPoints;
    // Only the first undefined point of the run is kept: once *firstUndefined holds a message,
    // later ones leave it alone, and a null pointer keeps none.
    if (firstUndefined != nullptr && !*firstUndefined) *firstUndefined = TSweepMessage{std::string(text), where, std::nullopt};
    return std::nullopt;
}

}  // namespace

std::optional<TSweepMessage> SampleCurveAlongY(const TPostfixCode& code, TSurfaceGrid& grid, int ix,
                                               TUndefinedPoints undefined, std::optional<TSweepMessage>* firstUndefined)
{
    // Passes the grid's own UndefinedPoints as the counter and no cancel flag.
    return SampleCurveAlongY(code, grid, ix, undefined, grid.UndefinedPoints, firstUndefined, nullptr);
}

std::optional<TSweepMessage> SampleCurveAlongY(const TPostfixCode& code, TSurfaceGrid& grid, int ix,
                                               TUndefinedPoints undefined, int& undefinedPoints,
                                               std::optional<TSweepMessage>* firstUndefined,
                                               const std::atomic<bool>* cancel)
{
    TFormulaVariables at;
    at.CurrentX = grid.XValues[ix];
    for (int iy = 0; iy < grid.CountY(); ++iy) {
        // The flag is checked once per point, before evaluating, so every z already written stays
        // written.
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return std::nullopt;
        at.CurrentY = grid.YValues[iy];
        const TGridPoint where{at.CurrentX, at.CurrentY};
        try {
            const TEvaluation evaluation = EvaluateFormula(at, code);
            // A domain message means only this point has no value. Any other message ends the run
            // with no point, since the formula itself is at fault everywhere.
            if (evaluation.Message.Kind == TMessageKind::Domain) {
                if (auto stop = NoValue(evaluation.Message.Text, where, grid, ix, iy, undefined, undefinedPoints,
                                     firstUndefined)) {
                    return stop;
                }
                // Skips storing evaluation.Value, so the UndefinedZ that NoValue wrote stays.
                continue;
            }
            if (evaluation.Message) return TSweepMessage{std::string(evaluation.Message.Text), std::nullopt, std::nullopt};
            grid.Z(ix, iy) = evaluation.Value;
        } catch (const TFloatingPointFault& fault) {
            // A floating-point fault is handled like a domain message, using the fault's own text.
            if (auto stop = NoValue(fault.what(), where, grid, ix, iy, undefined, undefinedPoints, firstUndefined)) {
                return stop;
            }
        }
    }
    return std::nullopt;
}

}  // namespace surfplot
