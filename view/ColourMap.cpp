/*
 * Provides the colour maps that heights are coloured by, and the lookup of a colour at a position
 * from 0 to 1. One map is a fixed table of 256 entries; the diverging one has 257 entries, built
 * on first use by interpolating between two end colours in Msh, a polar form of CIELAB. MshOf and
 * ColourOf convert between 8-bit sRGB and Msh through linear light, XYZ and CIELAB. ColourMapOf
 * hands out references to function-local statics, so each map is built once and lives for the
 * whole program.
 */
#include "view/ColourMap.h"

#include <algorithm>
#include <cmath>

namespace surfplot {

namespace {

// matplotlib's _viridis_data (van der Walt and Smith, CC0), each published fraction times 255 and
// rounded to the nearest integer.
constexpr TColor ViridisColours[256] = {
    {68, 1, 84}, {68, 2, 86}, {69, 4, 87}, {69, 5, 89},
    {70, 7, 90}, {70, 8, 92}, {70, 10, 93}, {70, 11, 94},
    {71, 13, 96}, {71, 14, 97}, {71, 16, 99}, {71, 17, 100},
    {71, 19, 101}, {72, 20, 103}, {72, 22, 104}, {72, 23, 105},
    {72, 24, 106}, {72, 26, 108}, {72, 27, 109}, {72, 28, 110},
    {72, 29, 111}, {72, 31, 112}, {72, 32, 113}, {72, 33, 115},
    {72, 35, 116}, {72, 36, 117}, {72, 37, 118}, {72, 38, 119},
    {72, 40, 120}, {72, 41, 121}, {71, 42, 122}, {71, 44, 122},
    {71, 45, 123}, {71, 46, 124}, {71, 47, 125}, {70, 48, 126},
    {70, 50, 126}, {70, 51, 127}, {70, 52, 128}, {69, 53, 129},
    {69, 55, 129}, {69, 56, 130}, {68, 57, 131}, {68, 58, 131},
    {68, 59, 132}, {67, 61, 132}, {67, 62, 133}, {66, 63, 133},
    {66, 64, 134}, {66, 65, 134}, {65, 66, 135}, {65, 68, 135},
    {64, 69, 136}, {64, 70, 136}, {63, 71, 136}, {63, 72, 137},
    {62, 73, 137}, {62, 74, 137}, {62, 76, 138}, {61, 77, 138},
    {61, 78, 138}, {60, 79, 138}, {60, 80, 139}, {59, 81, 139},
    {59, 82, 139}, {58, 83, 139}, {58, 84, 140}, {57, 85, 140},
    {57, 86, 140}, {56, 88, 140}, {56, 89, 140}, {55, 90, 140},
    {55, 91, 141}, {54, 92, 141}, {54, 93, 141}, {53, 94, 141},
    {53, 95, 141}, {52, 96, 141}, {52, 97, 141}, {51, 98, 141},
    {51, 99, 141}, {50, 100, 142}, {50, 101, 142}, {49, 102, 142},
    {49, 103, 142}, {49, 104, 142}, {48, 105, 142}, {48, 106, 142},
    {47, 107, 142}, {47, 108, 142}, {46, 109, 142}, {46, 110, 142},
    {46, 111, 142}, {45, 112, 142}, {45, 113, 142}, {44, 113, 142},
    {44, 114, 142}, {44, 115, 142}, {43, 116, 142}, {43, 117, 142},
    {42, 118, 142}, {42, 119, 142}, {42, 120, 142}, {41, 121, 142},
    {41, 122, 142}, {41, 123, 142}, {40, 124, 142}, {40, 125, 142},
    {39, 126, 142}, {39, 127, 142}, {39, 128, 142}, {38, 129, 142},
    {38, 130, 142}, {38, 130, 142}, {37, 131, 142}, {37, 132, 142},
    {37, 133, 142}, {36, 134, 142}, {36, 135, 142}, {35, 136, 142},
    {35, 137, 142}, {35, 138, 141}, {34, 139, 141}, {34, 140, 141},
    {34, 141, 141}, {33, 142, 141}, {33, 143, 141}, {33, 144, 141},
    {33, 145, 140}, {32, 146, 140}, {32, 146, 140}, {32, 147, 140},
    {31, 148, 140}, {31, 149, 139}, {31, 150, 139}, {31, 151, 139},
    {31, 152, 139}, {31, 153, 138}, {31, 154, 138}, {30, 155, 138},
    {30, 156, 137}, {30, 157, 137}, {31, 158, 137}, {31, 159, 136},
    {31, 160, 136}, {31, 161, 136}, {31, 161, 135}, {31, 162, 135},
    {32, 163, 134}, {32, 164, 134}, {33, 165, 133}, {33, 166, 133},
    {34, 167, 133}, {34, 168, 132}, {35, 169, 131}, {36, 170, 131},
    {37, 171, 130}, {37, 172, 130}, {38, 173, 129}, {39, 173, 129},
    {40, 174, 128}, {41, 175, 127}, {42, 176, 127}, {44, 177, 126},
    {45, 178, 125}, {46, 179, 124}, {47, 180, 124}, {49, 181, 123},
    {50, 182, 122}, {52, 182, 121}, {53, 183, 121}, {55, 184, 120},
    {56, 185, 119}, {58, 186, 118}, {59, 187, 117}, {61, 188, 116},
    {63, 188, 115}, {64, 189, 114}, {66, 190, 113}, {68, 191, 112},
    {70, 192, 111}, {72, 193, 110}, {74, 193, 109}, {76, 194, 108},
    {78, 195, 107}, {80, 196, 106}, {82, 197, 105}, {84, 197, 104},
    {86, 198, 103}, {88, 199, 101}, {90, 200, 100}, {92, 200, 99},
    {94, 201, 98}, {96, 202, 96}, {99, 203, 95}, {101, 203, 94},
    {103, 204, 92}, {105, 205, 91}, {108, 205, 90}, {110, 206, 88},
    {112, 207, 87}, {115, 208, 86}, {117, 208, 84}, {119, 209, 83},
    {122, 209, 81}, {124, 210, 80}, {127, 211, 78}, {129, 211, 77},
    {132, 212, 75}, {134, 213, 73}, {137, 213, 72}, {139, 214, 70},
    {142, 214, 69}, {144, 215, 67}, {147, 215, 65}, {149, 216, 64},
    {152, 216, 62}, {155, 217, 60}, {157, 217, 59}, {160, 218, 57},
    {162, 218, 55}, {165, 219, 54}, {168, 219, 52}, {170, 220, 50},
    {173, 220, 48}, {176, 221, 47}, {178, 221, 45}, {181, 222, 43},
    {184, 222, 41}, {186, 222, 40}, {189, 223, 38}, {192, 223, 37},
    {194, 223, 35}, {197, 224, 33}, {200, 224, 32}, {202, 225, 31},
    {205, 225, 29}, {208, 225, 28}, {210, 226, 27}, {213, 226, 26},
    {216, 226, 25}, {218, 227, 25}, {221, 227, 24}, {223, 227, 24},
    {226, 228, 24}, {229, 228, 25}, {231, 228, 25}, {234, 229, 26},
    {236, 229, 27}, {239, 229, 28}, {241, 229, 29}, {244, 230, 30},
    {246, 230, 32}, {248, 230, 33}, {251, 231, 35}, {253, 231, 37},
};

// A colour in Moreland's Msh space: the CIELAB colour's magnitude, its angle from the lightness
// axis (saturation) and its hue angle.
struct TMsh {
    // S, from acos, lies between 0 and π and is 0 for a grey; H, from atan2, lies between -π and
    // π.
    double M = 0.0;
    double S = 0.0;
    double H = 0.0;
};

// The reference white of the CIELAB conversion (D65).
constexpr double WhiteX = 0.9505, WhiteY = 1.0, WhiteZ = 1.089;

// sRGB decoding of a channel from 0 to 1 into linear light: a straight segment up to 0.04045, a
// power of 2.4 above it.
double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The inverse of Linear, used by ColourOf before each channel is rounded to 8 bits.
double Gamma(double channel)
{
    return channel <= 0.0031308 ? 12.92 * channel : 1.055 * std::pow(channel, 1.0 / 2.4) - 0.055;
}

// Cube root above 0.008856 and a straight line below it, so very dark values avoid the cube root's
// steep slope near 0.
double LabF(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

double LabFInverse(double f)
{
    const double cube = f * f * f;
    // The branch is chosen by the cube of f, which is the value LabF would have seen.
    return cube > 0.008856 ? cube : (f - 16.0 / 116.0) / 7.787;
}

TMsh MshOf(TColor colour)
{
    // Each 8-bit channel is scaled to 0..1 and decoded, then the linear channels are taken to XYZ
    // and divided by the reference white before the Lab formula.
    const double r = Linear(colour.Red / 255.0), g = Linear(colour.Green / 255.0), b = Linear(colour.Blue / 255.0);
    const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    const double fx = LabF(x / WhiteX), fy = LabF(y / WhiteY), fz = LabF(z / WhiteZ);
    const double lightness = 116.0 * fy - 16.0, labA = 500.0 * (fx - fy), labB = 200.0 * (fy - fz);
    // M is the length of the (L, a, b) vector; S is its angle from the lightness axis, and H is
    // the hue angle in the a-b plane.
    const double m = std::sqrt(lightness * lightness + labA * labA + labB * labB);
    return {m, std::acos(lightness / m), std::atan2(labB, labA)};
}

TColor ColourOf(const TMsh& msh)
{
    // Back from polar form: the lightness is the part along the axis, and a and b share the rest
    // by the hue angle.
    const double lightness = msh.M * std::cos(msh.S);
    const double labA = msh.M * std::sin(msh.S) * std::cos(msh.H);
    const double labB = msh.M * std::sin(msh.S) * std::sin(msh.H);
    const double fy = (lightness + 16.0) / 116.0, fx = labA / 500.0 + fy, fz = fy - labB / 200.0;
    const double x = WhiteX * LabFInverse(fx), y = WhiteY * LabFInverse(fy), z = WhiteZ * LabFInverse(fz);
    const double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
    const double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
    const double b = 0.0557 * x - 0.2040 * y + 1.0570 * z;
    const auto channel = [](double linear) {
        // Each channel is re-encoded, clamped into 0..1, so colours outside the sRGB gamut land on
        // its surface, and then rounded to 0..255.
        return static_cast<std::uint8_t>(std::lround(255.0 * std::clamp(Gamma(linear), 0.0, 1.0)));
    };
    return {channel(r), channel(g), channel(b)};
}

// The hue that an unsaturated colour of magnitude `m` takes next to a saturated one, so that the
// hue turns on the way from one to the other rather than jumping.
double AdjustedHue(const TMsh& saturated, double m)
{
    // A saturated colour whose magnitude is at least m keeps its own hue.
    if (saturated.M >= m) return saturated.H;
    // The turn grows with the gap between the two magnitudes and with the saturation; the test
    // against -π/3 decides whether the hue turns up or down.
    const double spin = saturated.S * std::sqrt(m * m - saturated.M * saturated.M) / (saturated.M * std::sin(saturated.S));
    return saturated.H > -M_PI / 3.0 ? saturated.H + spin : saturated.H - spin;
}

// Moreland's interpolation at t from 0 to 1 between two colours of distant hues: through white
// of magnitude max(M1, M2, 88) at the middle, each half a straight line in Msh.
TColor DivergingAt(TColor from, TColor to, double t)
{
    TMsh a = MshOf(from);
    TMsh b = MshOf(to);
    // The white in the middle is at least as bright as both ends, and never below 88.
    const double middle = std::max({a.M, b.M, 88.0});
    // The first half replaces the far end with the white and the second half the near end, and t
    // is rescaled to run 0 to 1 over each half. At t = 0.5 the second branch starts at the white
    // itself.
    if (t < 0.5) {
        b = {middle, 0.0, 0.0};
        t *= 2.0;
    } else {
        a = {middle, 0.0, 0.0};
        t = 2.0 * t - 1.0;
    }
    // The white has S 0, so it takes a hue near its coloured partner's; otherwise hue 0 would be
    // blended with the partner's hue across the whole half.
    if (a.S < 0.05 && b.S > 0.05) a.H = AdjustedHue(b, a.M);
    if (b.S < 0.05 && a.S > 0.05) b.H = AdjustedHue(a, b.M);
    // Each of M, S and H is blended linearly with the same weight.
    return ColourOf({(1.0 - t) * a.M + t * b.M, (1.0 - t) * a.S + t * b.S, (1.0 - t) * a.H + t * b.H});
}

std::array<TColor, 257> CoolWarmColours()
{
    std::array<TColor, 257> colours;
    for (std::size_t k = 0; k < colours.size(); ++k) {
        // With 257 entries, entry k is at t = k / 256, so entry 128 is t = 0.5, exactly the white
        // middle, and entries 0 and 256 are the two end colours.
        colours[k] = DivergingAt({59, 76, 192}, {180, 4, 38}, static_cast<double>(k) / (colours.size() - 1));
    }
    return colours;
}

}  // namespace

const TColourMap& ColourMapOf(TColourMapName name)
{
    static const TColourMap viridis{.Colours = ViridisColours, .Diverging = false};
    static const std::array<TColor, 257> coolWarmColours = CoolWarmColours();
    static const TColourMap coolWarm{.Colours = coolWarmColours, .Diverging = true};
    // Any name other than CoolWarm gives viridis.
    return name == TColourMapName::CoolWarm ? coolWarm : viridis;
}

TColor ColourAt(const TColourMap& map, double position)
{
    const double last = static_cast<double>(map.Colours.size() - 1);
    // Positions above 1 become 1; zero, negatives and NaN become 0, since NaN fails the > test.
    const double clamped = position > 0.0 ? std::min(position, 1.0) : 0.0;  // NaN too goes to 0
    // The nearest entry, halves rounded away from zero: position 0.5 gives 127.5, hence entry 128
    // of viridis's 256, and exactly 128 of cool-warm's 257, its white middle.
    return map.Colours[static_cast<std::size_t>(std::lround(clamped * last))];
}

}  // namespace surfplot
