#pragma once
// What a judged walk of a line does with its seen pixels: sets them on the raster (TSeenPixels), or
// gathers them into runs, each run handed on as a visible piece of the line (First to Last), for a
// vector picture to draw (TSeenRuns).

#include <cstdint>
#include <functional>

#include "view/HiddenLines.h"

namespace surfplot {

// Sets the seen pixels of a raster in the colour last given.
class TSeenPixels {
public:
    using TRow = std::uint8_t*;

    TSeenPixels(TRaster& image, TColor colour) : pixels_(image.Row(0)), bytesPerRow_(image.BytesPerRow()), colour_(colour)
    {
    }

    void SetColour(const TColor& colour) { colour_ = colour; }
    TRow RowAt(std::int64_t row) const { return pixels_ + row * bytesPerRow_; }
    void Pixel(TRow row, std::int64_t column, bool seen) const
    {
        if (!seen) return;
        std::uint8_t* pixel = row + 3 * column;
        WritePixel(pixel, colour_);
    }

private:
    // The raster's row 0 and the distance between rows, held here so that a row takes no look-up
    // through the raster.
    std::uint8_t* pixels_;
    std::int64_t bytesPerRow_;
    TColor colour_;
};

class TSeenRuns {
public:
    explicit TSeenRuns(const std::function<void(const TVisiblePiece&)>& visit) : visit_(visit) {}

    // Starts a line: its ends and colour, which every run of it is handed on with.
    void Begin(const TVisiblePiece& line)
    {
        piece_ = line;
        next_ = 0;
        runStart_ = -1;
    }
    // The line's next pixel, seen or not.
    void Pixel(bool seen)
    {
        if (seen && runStart_ < 0) runStart_ = next_;
        if (!seen) EndRun();
        ++next_;
    }
    // After the line's last pixel.
    void End() { EndRun(); }

private:
    void EndRun()
    {
        if (runStart_ < 0) return;
        piece_.First = runStart_;
        piece_.Last = next_ - 1;
        runStart_ = -1;
        visit_(piece_);
    }

    const std::function<void(const TVisiblePiece&)>& visit_;
    TVisiblePiece piece_;
    int next_ = 0;
    int runStart_ = -1;
};

}  // namespace surfplot
