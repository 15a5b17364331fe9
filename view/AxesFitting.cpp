#include "view/AxesFitting.h"

#include <algorithm>
#include <cmath>

#include "view/ChosenView.h"
#include "view/PictureAxes.h"
#include "view/PixelMapping.h"
#include "view/View3D.h"

namespace surfplot {

namespace {

// The extent of the frame's points, in frame units (whole values on pixel centres plus a half).
struct TFrameExtent {
    double Left = INFINITY, Top = INFINITY, Right = -INFINITY, Bottom = -INFINITY;

    void Add(double x, double y)
    {
        Left = std::min(Left, x);
        Right = std::max(Right, x);
        Top = std::min(Top, y);
        Bottom = std::max(Bottom, y);
    }
    bool Empty() const { return !(Left <= Right); }
    bool Inside(TPictureSize size) const
    {
        return Empty() || (Left >= 0.0 && Top >= 0.0 && Right <= size.Width && Bottom <= size.Height);
    }
};

// The axes on the frame: the extent of their lines and of every label box but the title's, and the
// rows that the title takes from the top of the picture, which it keeps whatever the window.
struct TAxesExtent {
    TFrameExtent Box;
    double TitleBottom = 0.0;
};

TAxesExtent AxesExtentOf(const TAxesLayout& layout, const TSurfacePicture& picture, const TTextEngine& text)
{
    TAxesExtent extent;
    for (const TAxesLine& line : layout.Lines) {
        extent.Box.Add(line.From.X, line.From.Y);
        extent.Box.Add(line.To.X, line.To.Y);
    }
    bool titleSeen = false;
    for (const TPlacedLabel& label : layout.Labels) {
        const TLabelBox measured = text.Measure(label.Text, label.Size);
        if (!titleSeen && !picture.Axes.Title.empty() && label.Text == picture.Axes.Title) {
            titleSeen = true;
            extent.TitleBottom = std::max(0.0, label.Origin.Y + measured.Descent);
            continue;
        }
        extent.Box.Add(label.Origin.X, label.Origin.Y - measured.Ascent);
        extent.Box.Add(label.Origin.X + measured.Width, label.Origin.Y + measured.Descent);
    }
    return extent;
}

// WindowFittingBounds on the rows of the picture below the top `reserved` ones and the columns
// left of the last `right` ones, the window then grown upward and rightward over them at the same
// unit.
std::optional<TWorldWindow> FittingBelow(const TPlaneBounds& bounds, TPictureSize size, int reserved, int right)
{
    std::optional<TWorldWindow> window = WindowFittingBounds(bounds, size.Width - right, size.Height - reserved);
    if (!window) return window;
    if (reserved > 0) {
        const long double unit = (static_cast<long double>(window->WindowY2) - window->WindowY1) / (size.Height - reserved);
        window->WindowY2 = static_cast<double>(window->WindowY2 + unit * reserved);
    }
    if (right > 0) {
        const long double unit = (static_cast<long double>(window->WindowX2) - window->WindowX1) / (size.Width - right);
        window->WindowX2 = static_cast<double>(window->WindowX2 + unit * right);
    }
    return window;
}

// The point of the drawing plane at a point of the frame under the mapping.
TPlanePoint PlanePointAt(const TPixelMapping& mapping, double x, double y)
{
    const long double column = static_cast<long double>(x) - 0.5L;
    const long double row = static_cast<long double>(y) - 0.5L;
    return {static_cast<double>((column - mapping.OffsetX) / mapping.ScaleX),
            static_cast<double>((static_cast<long double>(mapping.OffsetY) - row) / mapping.ScaleY)};
}

// The largest difference between the edges of two windows, in pixels of the first.
double PixelsApart(const TWorldWindow& one, const TWorldWindow& other, TPictureSize size)
{
    const double unitX = std::abs(one.WindowX2 - one.WindowX1) / size.Width;
    const double unitY = std::abs(one.WindowY2 - one.WindowY1) / size.Height;
    return std::max({std::abs(one.WindowX1 - other.WindowX1) / unitX, std::abs(one.WindowX2 - other.WindowX2) / unitX,
                     std::abs(one.WindowY1 - other.WindowY1) / unitY, std::abs(one.WindowY2 - other.WindowY2) / unitY});
}

}  // namespace

std::optional<TWorldWindow> WindowFittingWithAxes(const TSurfacePicture& picture, TPictureSize size,
                                                  const TTextEngine& text, int reservedRight)
{
    const TProjection& projection = picture.Setting.Projection;
    const TPlaneBounds surface = SampledBounds(picture.Grid, projection, picture.Heights);
    // Never more than half the picture for the bar: the surface keeps the rest.
    const int right = std::clamp(reservedRight, 0, size.Width / 2);
    std::optional<TWorldWindow> window = FittingBelow(surface, size, 0, right);
    if (!window || !picture.Axes.Show) return window;
    const TPictureSize left{size.Width - right, size.Height};

    std::optional<TWorldWindow> lastInside;
    TSurfacePicture trial = picture;
    for (int round = 0; round < MaxAxesFittingRounds; ++round) {
        trial.Setting.Window = *window;
        const TAxesExtent axes = AxesExtentOf(PictureAxesLayoutAt(trial, size, text), picture, text);
        const bool inside = axes.Box.Inside(left);
        if (inside) lastInside = window;
        if (axes.Box.Empty() && axes.TitleBottom == 0.0) return window;
        const TPixelMapping mapping = PixelMappingOf(*window, size.Width, size.Height);
        TPlaneBounds all = surface;
        if (!axes.Box.Empty()) {
            all.Add(PlanePointAt(mapping, axes.Box.Left, axes.Box.Top));
            all.Add(PlanePointAt(mapping, axes.Box.Right, axes.Box.Bottom));
        }
        const int reserved = std::min(static_cast<int>(std::ceil(axes.TitleBottom)), size.Height / 2);
        const std::optional<TWorldWindow> next = FittingBelow(all, size, reserved, right);
        if (!next) break;
        if (inside && PixelsApart(*window, *next, size) < 0.1) return window;
        window = next;
    }
    return lastInside ? lastInside : window;
}

}  // namespace surfplot
