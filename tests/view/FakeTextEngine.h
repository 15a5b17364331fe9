#pragma once
// A text engine for layout tests: every character is 0.6 of the size across, the font reaches
// 0.8 of the size above the baseline and 0.25 below, and a label is drawn as its box filled.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "view/TextLabels.h"

namespace surfplot::testing_view {

class TFakeTextEngine : public TTextEngine {
public:
    static constexpr double Advance = 0.6;
    static constexpr double AscentPart = 0.8;
    static constexpr double DescentPart = 0.25;

    TFontMetrics Metrics(double size) const override
    {
        if (!(size > 0.0)) throw std::runtime_error("size");
        return {.Ascent = AscentPart * size, .Descent = DescentPart * size};
    }
    TLabelBox Measure(std::string_view utf8, double size) const override
    {
        const TFontMetrics metrics = Metrics(size);
        return {.Width = Advance * size * static_cast<double>(utf8.size()), .Ascent = metrics.Ascent,
                .Descent = metrics.Descent};
    }
    // Fills every pixel whose square meets the label's box.
    void DrawOnRaster(TRaster& raster, const TPlacedLabel& label) const override
    {
        const TLabelBox box = Measure(label.Text, label.Size);
        const int left = std::max(0, static_cast<int>(std::floor(label.Origin.X)));
        const int right = std::min(raster.Width(), static_cast<int>(std::ceil(label.Origin.X + box.Width)));
        const int top = std::max(0, static_cast<int>(std::floor(label.Origin.Y - box.Ascent)));
        const int bottom = std::min(raster.Height(), static_cast<int>(std::ceil(label.Origin.Y + box.Descent)));
        for (int r = top; r < bottom; ++r) {
            for (int c = left; c < right; ++c) {
                std::uint8_t* pixel = raster.Row(r) + 3 * c;
                pixel[0] = label.Colour.Blue;
                pixel[1] = label.Colour.Green;
                pixel[2] = label.Colour.Red;
            }
        }
    }
};

}  // namespace surfplot::testing_view
