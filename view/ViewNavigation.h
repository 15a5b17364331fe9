#pragma once
// Moving the view with the mouse and the keys: turning and tilting the projection, zooming and
// panning the world window. Each result is formed in extended precision and rounded once to the
// doubles that the panel's fields then show, so that drawing from those fields gives the same
// picture. A result beyond the double range raises the overflow fault, and a window whose edges
// meet raises the division-by-zero fault: the caller keeps the last good view. Plain C++.

#include <numbers>

#include "view/ViewGeometry.h"

namespace surfplot {

// One press of a turning or tilting key: 5 degrees.
inline constexpr long double KeyStepAngle = std::numbers::pi_v<long double> / 36;

// An angle of turning or tilting as a share of half a turn, Share / Parts, so that it is formed
// exactly as the rows turn it (Radians) and as a view's angles in degrees take it (Degrees).
struct TTurnAngle {
    long double Share = 0.0L;
    long double Parts = 1.0L;

    // pi Share / Parts: KeyStepAngle for a key, DragTurnAngle and DragTiltAngle for a drag.
    long double Radians() const { return std::numbers::pi_v<long double> * Share / Parts; }
    // 180 Share / Parts: 5 for a key, 30 for 100 pixels of 600.
    long double Degrees() const { return 180.0L * Share / Parts; }
    bool IsZero() const { return Share == 0.0L; }
    // The same angle the other way: Left after Right, Down after Up.
    constexpr TTurnAngle operator-() const { return {-Share, Parts}; }
};
// One press of a turning or tilting key as such an angle: KeyStepAngle, 5 degrees.
inline constexpr TTurnAngle KeyStep{1.0L, 36.0L};
// One notch of the mouse wheel is 120 units of angle delta and zooms by 1.25; a positive delta
// zooms in.
inline constexpr int WheelNotchDelta = 120;
inline constexpr long double WheelZoomFactor = 1.25L;

// The projection seen as two rows over the surface's 3-D point p = (x, y, z): the picture's
// right coordinate u = (i'1, j'1, k'1) . p and its up coordinate v = (i'2, j'2, k'2) . p.

// Turns the surface about its z axis by `angle` (radians):
//   i' := cos a i' + sin a j',  j' := -sin a i' + cos a j',  k' unchanged,
// which draws each point (x, y, z) where the start draws it turned by a about the z axis. With
// the start-up projection a positive angle carries the front of the surface (large x) to the
// right. An angle of 0 gives the start back bit for bit.
TProjection TurnProjection(const TProjection& start, long double angle);

// Tilts the surface about the picture's horizontal: the up row turns about the 3-D direction of
// the right row by `angle` (radians), so that every point keeps its picture column and the
// lengths and angle of the two rows stay as they were. A positive angle turns the up row away
// from the viewer (the direction of right x up): the near part of the surface goes down, the far
// part up, and the surface is seen more from above; a negative angle lowers the eye towards and
// past a side view. Tilting by t and then by -t gives the start back (up to rounding).
// Degenerate projections still tilt, by fixed rules and without NaN:
// - right row zero (the picture a vertical line): the axis is the horizontal direction across
//   the up row, or the x axis when the up row has no horizontal part;
// - up row zero or along the axis (the picture a line): there is no up part to turn, so the
//   tilt grows one from nothing, sin a times the right row's length (1 if that is zero) along the
//   direction across the axis nearest to the z axis (the x axis when the axis is steep), so
//   that a positive angle draws the z axis upwards.
// An angle of 0 gives the start back bit for bit.
TProjection TiltProjection(const TProjection& start, long double angle);

// What a drag shows: the projection at the press turned by turnAngle, then tilted by tiltAngle,
// rounded to doubles once. Turning about z and tilting about the right row commute (the turn
// carries the tilt's axis along; only the fallbacks to the x axis break this), so the order is
// only the one the formula is written in; both
// angles come from the pointer's total offset since the press, so a drag back to the press point
// shows the start again. Both angles 0 give `atPress` back bit for bit.
TProjection TurnAndTiltProjection(const TProjection& atPress, long double turnAngle, long double tiltAngle);

// The drag angles for a pointer offset (dx right, dy down, in pixels) over a picture `width` x
// `height` pixels large: half a turn (pi) across the width turns, a positive dx turning as
// TurnProjection does; half a turn across the height tilts, dragging down tilting the top of the
// surface towards the viewer (a positive TiltProjection angle). 0 for a size of 0 or less.
long double DragTurnAngle(int dx, int width);
long double DragTiltAngle(int dy, int height);
// The same angles as shares of half a turn: Radians() gives the two above bit for bit.
TTurnAngle DragTurn(int dx, int width);
TTurnAngle DragTilt(int dy, int height);

// The point of the drawing plane at the unrounded raster `column` and `row` of a width x height
// picture showing `window`: the inverse of the pixel mapping, which takes world x1 to column 0
// and x2 to column `width`, y2 to row 0 and y1 to row `height`. Pixel (c, r) is centred on
// column c, row r; the view window shows it at widget position (c + 1, r + 1). A size of 0 or
// less raises the division-by-zero fault.
TPlanePoint WorldPointAt(const TWorldWindow& window, int width, int height, long double column, long double row);

// The window scaled about `fixed` so that `fixed` keeps its place in the picture: each edge's
// distance from it divided by `factor`, so a factor above 1 zooms in. A factor of 1 gives the
// window back bit for bit. New edges that meet (a factor so large that the window vanishes into
// one double) raise the division-by-zero fault; edges beyond the double range, the overflow
// fault; a factor of 0, the overflow or the invalid-operation fault.
TWorldWindow ZoomWindowAbout(const TWorldWindow& window, TPlanePoint fixed, long double factor);

// The zoom factor of `notches` wheel notches, WheelZoomFactor^notches; partial notches (from a
// touchpad) add up to the same as whole ones.
long double ZoomFactorForNotches(long double notches);

// The window at the press moved so that the picture follows the pointer by (dx, dy) pixels (dy
// positive down) over a width x height picture: x by -dx (x2 - x1) / width, y by
// +dy (y2 - y1) / height. An axis with no offset keeps its edges bit for bit. Edges that meet
// after rounding raise the division-by-zero fault, edges beyond the double range the overflow
// fault, a size of 0 or less the division-by-zero fault.
TWorldWindow PanWindow(const TWorldWindow& atPress, int width, int height, int dx, int dy);

}  // namespace surfplot
