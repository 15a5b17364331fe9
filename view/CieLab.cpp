#include "view/CieLab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace surfplot {

namespace {

// The D65 white point.
constexpr double WhiteX = 0.95047;
constexpr double WhiteY = 1.0;
constexpr double WhiteZ = 1.08883;
constexpr double Delta = 6.0 / 29.0;

double LinearOfEncoded(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Linear values from 0 to 1 fall into this many buckets of equal width; no bucket holds more than
// two of the boundaries between channels (their spacing is at least 1 / (255 x 12.92)).
constexpr int Buckets = 4096;

// The linear value of each 8-bit channel, and the linear values halfway between neighbouring
// channels: a channel is found among them from its bucket's first channel instead of by a power.
struct TChannelTables {
    std::array<double, 256> Linear{};
    std::array<double, 255> Between{};  // Between[k]: where channel k + 1 begins
    std::array<std::uint8_t, Buckets> FirstInBucket{};  // the channel of each bucket's lower edge

    TChannelTables()
    {
        for (int k = 0; k < 256; ++k) Linear[k] = LinearOfEncoded(k / 255.0);
        for (int k = 0; k < 255; ++k) Between[k] = LinearOfEncoded((k + 0.5) / 255.0);
        for (int bucket = 0; bucket < Buckets; ++bucket) {
            const double edge = static_cast<double>(bucket) / Buckets;
            FirstInBucket[bucket] =
                static_cast<std::uint8_t>(std::upper_bound(Between.begin(), Between.end(), edge) - Between.begin());
        }
    }
};

const TChannelTables& Tables()
{
    static const TChannelTables tables;
    return tables;
}

double Linear(std::uint8_t channel) { return Tables().Linear[channel]; }

// The channel whose encoded value lies nearest the linear value's, clamped into 0..255: the count
// of boundaries at or below it.
std::uint8_t Encoded(double linear)
{
    const TChannelTables& tables = Tables();
    const auto& between = tables.Between;
    if (!(linear >= 0.0 && linear < 1.0)) {
        return static_cast<std::uint8_t>(std::upper_bound(between.begin(), between.end(), linear) - between.begin());
    }
    int channel = tables.FirstInBucket[static_cast<int>(linear * Buckets)];
    while (channel < 255 && between[channel] <= linear) ++channel;
    return static_cast<std::uint8_t>(channel);
}

// The CIELAB values of the colours met lately, each in the slot its bits hash to: a filled
// surface's neighbouring triangles mostly share their map colour, and LabOf takes three cube roots.
struct TLabMemo {
    static constexpr int Slots = 4096;
    std::array<std::uint32_t, Slots> Keys;
    std::array<TLab, Slots> Labs{};

    TLabMemo() { Keys.fill(0xFFFFFFFFu); }  // no colour has these bits
};

double F(double t) { return t > Delta * Delta * Delta ? std::cbrt(t) : t / (3.0 * Delta * Delta) + 4.0 / 29.0; }
double InverseF(double f) { return f > Delta ? f * f * f : 3.0 * Delta * Delta * (f - 4.0 / 29.0); }

}  // namespace

TLab LabOf(TColor colour)
{
    const double r = Linear(colour.Red), g = Linear(colour.Green), b = Linear(colour.Blue);
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = F(x / WhiteX), fy = F(y / WhiteY), fz = F(z / WhiteZ);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

TColor ColourOf(const TLab& lab)
{
    const double fy = (lab.L + 16.0) / 116.0;
    const double x = WhiteX * InverseF(fy + lab.A / 500.0);
    const double y = WhiteY * InverseF(fy);
    const double z = WhiteZ * InverseF(fy - lab.B / 200.0);
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return {Encoded(r), Encoded(g), Encoded(b)};
}

TColor DarkenedByLightness(TColor colour, double share)
{
    if (share >= 1.0) return colour;
    thread_local TLabMemo memo;
    const std::uint32_t key = static_cast<std::uint32_t>(colour.Red) << 16 | colour.Green << 8 | colour.Blue;
    const std::uint32_t slot = (key * 2654435761u) >> 20;  // 12 bits: TLabMemo::Slots
    if (memo.Keys[slot] != key) {
        memo.Keys[slot] = key;
        memo.Labs[slot] = LabOf(colour);
    }
    const TLab& lab = memo.Labs[slot];
    return ColourOf({lab.L * share, lab.A * share, lab.B * share});
}

}  // namespace surfplot
