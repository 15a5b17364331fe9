#pragma once
// Sampling the surface: the compiled formula evaluated at the grid points of one curve.

#include <atomic>
#include <optional>
#include <string>

#include "formula/PostfixCode.h"
#include "surface/SurfaceGrid.h"

namespace surfplot {

// A grid point, where the formula was being evaluated.
struct TGridPoint {
    double X = 0.0;
    double Y = 0.0;
};

// What ended a run before its end: a message of the formula engine, or a floating-point fault
// raised while evaluating the formula. `Where` holds the point of a value the formula could not
// give; a faulty form of the formula is at fault everywhere and has none, and `SyntaxColumn` may
// say which character of the formula its syntax message is blamed on (SyntaxFaultColumn).
struct TSweepMessage {
    std::string Text;
    std::optional<TGridPoint> Where;
    std::optional<std::size_t> SyntaxColumn;
};

// What a point without a value does to a run: ends it there (the default), or is left undefined.
enum class TUndefinedPoints { Stop, Skip };

// Evaluates `code` at every grid point of the curve along y at XValues[ix], in order of y, into the
// grid's z values. Gives the message that stopped it at a point (the values before it are stored),
// or none when the whole curve is sampled. With Skip, a domain message or a floating-point fault
// leaves the point undefined (UndefinedZ, counted in the grid's UndefinedPoints) and the curve goes
// on; the first such message of the run, with its point, is kept in `firstUndefined`.
std::optional<TSweepMessage> SampleCurveAlongY(const TPostfixCode& code, TSurfaceGrid& grid, int ix,
                                               TUndefinedPoints undefined = TUndefinedPoints::Stop,
                                               std::optional<TSweepMessage>* firstUndefined = nullptr);

// The same, counting the curve's undefined points in `undefinedPoints` instead of the grid's, so
// that several threads may sample different curves of one grid at once (each writes only the z
// values of its own curve). Once `cancel` is set it stops between points, the rest of the curve
// unsampled, and gives no message.
std::optional<TSweepMessage> SampleCurveAlongY(const TPostfixCode& code, TSurfaceGrid& grid, int ix,
                                               TUndefinedPoints undefined, int& undefinedPoints,
                                               std::optional<TSweepMessage>* firstUndefined,
                                               const std::atomic<bool>* cancel);

}  // namespace surfplot
