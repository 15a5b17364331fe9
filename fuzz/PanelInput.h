#pragma once
// How the sweep's fuzz targets read an input as the panel's fields: the fields' texts in panel
// order (the projection, the 2-D window, the boundary, then the formula), each ended by a line
// feed; fields the input does not reach keep their default text, and the formula takes the rest.
// Also which fields are worth drawing: those whose formula's powers stay within the budget of
// PowerWork.h.

#include <string>
#include <string_view>

#include "PowerWork.h"
#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "formula/CompileFormula.h"
#include "numeric/FloatingPointFault.h"
#include "surface/SurfaceGrid.h"

namespace surfplot::fuzzing {

// The panel's texts that `input` types, as above.
inline TPanelTexts FieldsOf(std::string_view input)
{
    TPanelTexts fields;
    for (int i = 0; i < PanelFieldCount && !input.empty(); ++i) {
        const auto field = static_cast<TPanelField>(i);
        const std::size_t end = field == TPanelField::Formula ? std::string_view::npos : input.find('\n');
        fields[field] = std::string(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return fields;
}

// Whether the powers of the formula take few enough multiplications over the whole grid.
inline bool WithinPowerBudget(const TSweepParameters& parameters)
{
    TPostfixCode code{};
    try {
        if (CompileFormula(parameters.Formula, code)) return true;
    } catch (const TFloatingPointFault&) {
        return true;
    }
    const TSurfaceBoundary& boundary = parameters.Boundary;
    double work = 0.0;
    for (const double x : WalkGridAxis(boundary.BoundX1, boundary.BoundX2).Values) {
        for (const double y : WalkGridAxis(boundary.BoundY1, boundary.BoundY2).Values) {
            TFormulaVariables at;
            at.CurrentX = x;
            at.CurrentY = y;
            work += PowerWork(code, at);
            if (work > PowerBudget) return false;
        }
    }
    return true;
}

}  // namespace surfplot::fuzzing
