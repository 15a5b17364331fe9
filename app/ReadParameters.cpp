#include <array>
#include <optional>

#include "app/SurfaceSweep.h"
#include "numeric/Extended.h"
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

// Walks the grid of one axis as the sweep will. A zero range, a step too small to move the
// coordinate, or a coordinate that stops moving part way would all need more points than a curve
// holds; an overflow to infinity ends the walk as it ends the sweep's loop.
bool AxisFitsOneCurve(double lower, double upper)
{
    const double step = GridStep(lower, upper);
    double value = lower;
    int count = 0;
    do {
        if (++count > PolylineCapacity) return false;
        value = static_cast<double>(static_cast<long double>(value) + step);
    } while (!(value > upper));
    return true;
}

void CheckAxis(const char* axis, double lower, double upper)
{
    if (AxisFitsOneCurve(lower, upper)) return;
    throw TInputError(std::string("Surface Boundary, ") + axis + " from " + ShortestText(lower) + " to " +
                      ShortestText(upper) + ": a curve over this range would need more than " +
                      std::to_string(PolylineCapacity) + " points");
}

}  // namespace

double GridStep(double lower, double upper)
{
    constexpr long double GridFraction = 0.025L;
    return StoreReal((static_cast<long double>(upper) - lower) * GridFraction);
}

std::string ReadParameters(const TPanelTexts& fields, TView3D& view, TSurfaceBoundary& boundary)
{
    std::array<double, NumericFieldCount> values{};
    for (int i = 0; i < NumericFieldCount; ++i) values[i] = ReadField(fields, static_cast<TPanelField>(i));
    const auto value = [&values](TPanelField field) { return values[static_cast<int>(field)]; };

    CheckAxis("x", value(TPanelField::BoundX1), value(TPanelField::BoundX2));
    CheckAxis("y", value(TPanelField::BoundY1), value(TPanelField::BoundY2));

    view.ProjI1 = value(TPanelField::I1);
    view.ProjI2 = value(TPanelField::I2);
    view.ProjJ1 = value(TPanelField::J1);
    view.ProjJ2 = value(TPanelField::J2);
    view.ProjK1 = value(TPanelField::K1);
    view.ProjK2 = value(TPanelField::K2);
    view.WindowX1 = value(TPanelField::X1);
    view.WindowX2 = value(TPanelField::X2);
    view.WindowY1 = value(TPanelField::Y1);
    view.WindowY2 = value(TPanelField::Y2);
    boundary.BoundX1 = value(TPanelField::BoundX1);
    boundary.BoundX2 = value(TPanelField::BoundX2);
    boundary.BoundY1 = value(TPanelField::BoundY1);
    boundary.BoundY2 = value(TPanelField::BoundY2);
    return fields[TPanelField::Formula];
}

}  // namespace surfplot
