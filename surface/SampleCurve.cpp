#include "surface/SampleCurve.h"

#include "formula/EvaluateFormula.h"
#include "numeric/FloatingPointFault.h"

namespace surfplot {

std::optional<TSweepMessage> SampleCurveAlongY(const TPostfixCode& code, TSurfaceGrid& grid, int ix)
{
    TFormulaVariables at;
    at.CurrentX = grid.XValues[ix];
    for (int iy = 0; iy < grid.CountY(); ++iy) {
        at.CurrentY = grid.YValues[iy];
        const TGridPoint where{at.CurrentX, at.CurrentY};
        try {
            const TEvaluation evaluation = EvaluateFormula(at, code);
            if (evaluation.Message.Kind == TMessageKind::Domain) {
                return TSweepMessage{std::string(evaluation.Message.Text), where, std::nullopt};
            }
            if (evaluation.Message) return TSweepMessage{std::string(evaluation.Message.Text), std::nullopt, std::nullopt};
            grid.Z(ix, iy) = evaluation.Value;
        } catch (const TFloatingPointFault& fault) {
            return TSweepMessage{fault.what(), where, std::nullopt};
        }
    }
    return std::nullopt;
}

}  // namespace surfplot
