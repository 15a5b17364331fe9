#pragma once
// Vectors of three coordinates in extended precision, for directions and points in space.

#include <cmath>

namespace surfplot {

struct TVector3 {
    long double X = 0.0L;
    long double Y = 0.0L;
    long double Z = 0.0L;
};

inline TVector3 operator+(TVector3 a, TVector3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline TVector3 operator-(TVector3 a, TVector3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline TVector3 operator*(long double s, TVector3 a) { return {s * a.X, s * a.Y, s * a.Z}; }
// a.X * b.X + a.Y * b.Y + a.Z * b.Z, summed in that order.
inline long double Dot(TVector3 a, TVector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline TVector3 Cross(TVector3 a, TVector3 b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
// Squares of doubles, and of their sums and products, stay far inside the extended range.
inline long double Length(TVector3 a) { return std::sqrt(Dot(a, a)); }

}  // namespace surfplot
