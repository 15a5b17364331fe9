#include "view/ViewNavigation.h"

#include <cmath>

#include "numeric/Extended.h"
#include "numeric/FloatingPointFault.h"
#include "view/Vector3.h"

namespace surfplot {

namespace {

constexpr TVector3 XAxis{1.0L, 0.0L, 0.0L};
constexpr TVector3 ZAxis{0.0L, 0.0L, 1.0L};

// The projection's two rows in extended precision: u = Right . p and v = Up . p.
struct TRows {
    TVector3 Right;
    TVector3 Up;
};

TRows RowsOf(const TProjection& p)
{
    return {{p.ProjI1, p.ProjJ1, p.ProjK1}, {p.ProjI2, p.ProjJ2, p.ProjK2}};
}

TProjection StoreRows(const TRows& rows)
{
    TProjection p;
    p.ProjI1 = StoreReal(rows.Right.X);
    p.ProjJ1 = StoreReal(rows.Right.Y);
    p.ProjK1 = StoreReal(rows.Right.Z);
    p.ProjI2 = StoreReal(rows.Up.X);
    p.ProjJ2 = StoreReal(rows.Up.Y);
    p.ProjK2 = StoreReal(rows.Up.Z);
    return p;
}

// Turning the surface by a about z turns each row's x-y part by -a.
TVector3 TurnRow(TVector3 row, long double cosine, long double sine)
{
    return {cosine * row.X + sine * row.Y, -sine * row.X + cosine * row.Y, row.Z};
}

TRows TurnRows(const TRows& rows, long double angle)
{
    if (angle == 0.0L) return rows;  // adding 0 * j' would turn a -0 into +0
    const long double cosine = std::cos(angle);
    const long double sine = std::sin(angle);
    return {TurnRow(rows.Right, cosine, sine), TurnRow(rows.Up, cosine, sine)};
}

// The unit direction across `direction` nearest to `towards`; `direction` is a unit vector.
TVector3 UnitAcross(TVector3 direction, TVector3 towards)
{
    const TVector3 across = towards - Dot(towards, direction) * direction;
    return (1.0L / Length(across)) * across;
}

// The axis the up row turns about: the right row's direction, or, for a right row of zero,
// the horizontal direction across the up row (the x axis when the up row has none).
TVector3 TiltAxis(const TRows& rows)
{
    const long double rightLength = Length(rows.Right);
    if (rightLength > 0.0L) return (1.0L / rightLength) * rows.Right;
    const TVector3 horizontal = Cross(rows.Up, ZAxis);
    const long double horizontalLength = Length(horizontal);
    if (horizontalLength > 0.0L) return (1.0L / horizontalLength) * horizontal;
    return XAxis;
}

// An up part shorter than this share of the up row is taken for rounding noise of a row that
// lies along the axis.
constexpr long double FlatShare = 0x1p-52L;

TRows TiltRows(const TRows& rows, long double angle)
{
    if (angle == 0.0L) return rows;
    const long double cosine = std::cos(angle);
    const long double sine = std::sin(angle);
    const TVector3 axis = TiltAxis(rows);
    const long double along = Dot(rows.Up, axis);
    const TVector3 across = rows.Up - along * axis;
    const long double acrossLength = Length(across);

    TVector3 tilted;
    if (acrossLength > FlatShare * Length(rows.Up)) {
        // Rotation about the axis away from the viewer, at whom axis x across points.
        const TVector3 towardsViewer = (1.0L / acrossLength) * Cross(axis, across);
        tilted = cosine * across - (sine * acrossLength) * towardsViewer;
    } else {
        // A flat picture: grow an up part from nothing, the z axis drawn upwards for a > 0.
        const long double rightLength = Length(rows.Right);
        const long double length = rightLength > 0.0L ? rightLength : 1.0L;
        const TVector3 upwards = std::fabs(axis.Z) < 0.9L ? UnitAcross(axis, ZAxis) : UnitAcross(axis, XAxis);
        tilted = cosine * across + (sine * length) * upwards;
    }
    return {rows.Right, along * axis + tilted};
}

void RequireSize(int size)
{
    if (size <= 0) RaiseFloatFault(TFloatFaultKind::DivisionByZero);
}

// A window whose edges meet maps nothing: the pixel mapping would divide by zero.
TWorldWindow StoreWindow(long double x1, long double x2, long double y1, long double y2)
{
    TWorldWindow window;
    window.WindowX1 = StoreReal(x1);
    window.WindowX2 = StoreReal(x2);
    window.WindowY1 = StoreReal(y1);
    window.WindowY2 = StoreReal(y2);
    if (window.WindowX1 == window.WindowX2 || window.WindowY1 == window.WindowY2) {
        RaiseFloatFault(TFloatFaultKind::DivisionByZero);
    }
    return window;
}

}  // namespace

TProjection TurnProjection(const TProjection& start, long double angle)
{
    if (angle == 0.0L) return start;
    return StoreRows(TurnRows(RowsOf(start), angle));
}

TProjection TiltProjection(const TProjection& start, long double angle)
{
    if (angle == 0.0L) return start;
    return StoreRows(TiltRows(RowsOf(start), angle));
}

TProjection TurnAndTiltProjection(const TProjection& atPress, long double turnAngle, long double tiltAngle)
{
    if (turnAngle == 0.0L && tiltAngle == 0.0L) return atPress;
    return StoreRows(TiltRows(TurnRows(RowsOf(atPress), turnAngle), tiltAngle));
}

long double DragTurnAngle(int dx, int width)
{
    if (width <= 0) return 0.0L;
    return std::numbers::pi_v<long double> * dx / width;
}

long double DragTiltAngle(int dy, int height)
{
    if (height <= 0) return 0.0L;
    return std::numbers::pi_v<long double> * dy / height;
}

TTurnAngle DragTurn(int dx, int width)
{
    if (width <= 0) return {};
    return {static_cast<long double>(dx), static_cast<long double>(width)};
}

TTurnAngle DragTilt(int dy, int height)
{
    if (height <= 0) return {};
    return {static_cast<long double>(dy), static_cast<long double>(height)};
}

TPlanePoint WorldPointAt(const TWorldWindow& window, int width, int height, long double column, long double row)
{
    RequireSize(width);
    RequireSize(height);
    const long double worldWidth = static_cast<long double>(window.WindowX2) - window.WindowX1;
    const long double worldHeight = static_cast<long double>(window.WindowY2) - window.WindowY1;
    TPlanePoint point;
    point.U = StoreReal(window.WindowX1 + column * worldWidth / width);
    point.V = StoreReal(window.WindowY2 - row * worldHeight / height);
    return point;
}

TWorldWindow ZoomWindowAbout(const TWorldWindow& window, TPlanePoint fixed, long double factor)
{
    if (factor == 1.0L) return window;
    const auto scaled = [factor](double edge, double centre) {
        return centre + (static_cast<long double>(edge) - centre) / factor;
    };
    return StoreWindow(scaled(window.WindowX1, fixed.U), scaled(window.WindowX2, fixed.U),
                       scaled(window.WindowY1, fixed.V), scaled(window.WindowY2, fixed.V));
}

long double ZoomFactorForNotches(long double notches)
{
    return std::pow(WheelZoomFactor, notches);
}

TWorldWindow PanWindow(const TWorldWindow& atPress, int width, int height, int dx, int dy)
{
    RequireSize(width);
    RequireSize(height);
    const long double worldWidth = static_cast<long double>(atPress.WindowX2) - atPress.WindowX1;
    const long double worldHeight = static_cast<long double>(atPress.WindowY2) - atPress.WindowY1;
    const long double shiftX = -(dx * worldWidth) / width;
    const long double shiftY = dy * worldHeight / height;
    // Adding a zero shift could still turn a -0 edge into +0.
    const auto moved = [](double edge, int offset, long double shift) {
        return offset == 0 ? static_cast<long double>(edge) : edge + shift;
    };
    return StoreWindow(moved(atPress.WindowX1, dx, shiftX), moved(atPress.WindowX2, dx, shiftX),
                       moved(atPress.WindowY1, dy, shiftY), moved(atPress.WindowY2, dy, shiftY));
}

}  // namespace surfplot
