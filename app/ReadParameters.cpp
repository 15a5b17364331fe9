#include <array>
#include <optional>

#include "app/SurfaceSweep.h"
#include "numeric/NumericField.h"
#include "numeric/TextToReal.h"

namespace surfplot {

namespace {

// A long junk text would make the message unreadable; its start says enough.
std::string Quoted(const std::string& text)
{
    constexpr std::size_t Shown = 40;
    return "'" + (text.size() <= Shown ? text : text.substr(0, Shown) + "...") + "'";
}

double ReadField(const TPanelTexts& fields, TPanelField field)
{
    const std::optional<double> value = ReadNumericField(fields[field]);
    if (!value) {
        throw TInputError(std::string(InfoOf(field).Caption) + ": " + Quoted(fields[field]) + " is not a number");
    }
    return *value;
}

// A zero range, or in today's walk a step too small to move the coordinate, would need more points
// than a curve holds. An overflow to infinity ends the walk as it ends the sweep.
void CheckAxis(const char* axis, double lower, double upper, int steps)
{
    if (!WalkGridAxis(lower, upper, steps).TooLong) return;
    throw TInputError(std::string("Surface Boundary, ") + axis + " from " + ShortestText(lower) + " to " +
                      ShortestText(upper) + ": a curve over this range would need more than " +
                      std::to_string(PolylineCapacity) + " points");
}

}  // namespace

TSweepParameters ReadParameters(const TPanelTexts& fields, int gridSteps)
{
    std::array<double, NumericFieldCount> values{};
    for (int i = 0; i < NumericFieldCount; ++i) values[i] = ReadField(fields, static_cast<TPanelField>(i));
    const auto value = [&values](TPanelField field) { return values[static_cast<int>(field)]; };

    CheckAxis("x", value(TPanelField::BoundX1), value(TPanelField::BoundX2), gridSteps);
    CheckAxis("y", value(TPanelField::BoundY1), value(TPanelField::BoundY2), gridSteps);

    TSweepParameters parameters;
    parameters.Setting.Projection = {value(TPanelField::I1), value(TPanelField::I2), value(TPanelField::J1),
                             value(TPanelField::J2), value(TPanelField::K1), value(TPanelField::K2)};
    parameters.Setting.Window = {value(TPanelField::X1), value(TPanelField::X2), value(TPanelField::Y1), value(TPanelField::Y2)};
    parameters.Boundary = {value(TPanelField::BoundX1), value(TPanelField::BoundX2), value(TPanelField::BoundY1),
                           value(TPanelField::BoundY2)};
    parameters.Formula = fields[TPanelField::Formula];
    parameters.GridSteps = gridSteps;
    return parameters;
}

}  // namespace surfplot
