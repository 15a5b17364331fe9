#pragma once
// Where labels may go on a picture: inside it, clear of the surface's lines (the non-white pixels
// of its raster), of lines drawn for the axes and of the labels already placed.

#include <cstddef>
#include <vector>

#include "view/Raster.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// A rectangle of the picture's frame.
struct TFrameBox {
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;

    bool Overlaps(const TFrameBox& other) const
    {
        return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
    }
};

class TLabelPlaces {
public:
    // For labels on `surface`, whose non-white pixels are the surface's lines. The raster is read
    // while the object is used.
    explicit TLabelPlaces(const TRaster& surface);

    // Whether a label's box may go there: inside the picture, at least a pixel clear of the
    // surface's pixels, of the lines and of every box taken.
    bool Free(const TFrameBox& box) const;
    void Take(const TFrameBox& box) { taken_.push_back(box); }
    void Reserve(std::size_t boxes, std::size_t lines)
    {
        taken_.reserve(boxes);
        lines_.reserve(lines);
    }
    // A line labels keep clear of.
    void AddLine(TVectorPoint from, TVectorPoint to) { lines_.push_back({from, to}); }

    // The boxes taken so far; Release(n) gives back all but the first n.
    std::size_t TakenCount() const { return taken_.size(); }
    void Release(std::size_t count) { taken_.resize(count); }
    // The same for the lines.
    std::size_t LineCount() const { return lines_.size(); }
    void ReleaseLines(std::size_t count) { lines_.resize(count); }

private:
    bool ClearOfSurface(const TFrameBox& box) const;
    bool ClearOfLines(const TFrameBox& box) const;

    struct TLine {
        TVectorPoint From;
        TVectorPoint To;
    };
    const TRaster& surface_;
    std::vector<TFrameBox> taken_;
    std::vector<TLine> lines_;
};

}  // namespace surfplot
