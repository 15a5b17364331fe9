#include "view/Axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "numeric/FloatingPointFault.h"
#include "view/AxesBox.h"
#include "view/AxesHiding.h"
#include "view/LabelPlacement.h"
#include "view/NiceTicks.h"
#include "view/PixelWalk.h"

namespace surfplot {

namespace {

// Distances in label sizes (ems): see docs/axes.md.
constexpr double TickLength = 0.5;
constexpr double LabelGap = 0.3;
constexpr double NameGap = 0.8;
constexpr double TitleTop = 4.0;  // pixels
// About how far apart ticks are wished, and at least how far apart their labels' boxes stay.
constexpr double WishedTickSpacing = 6.0;
constexpr double SpacingBetweenLabels = 0.3;
// How many runs of ticks an edge tries before the next edge.
constexpr int RunsTriedPerEdge = 6;

constexpr std::array<const char*, 3> AxisNames{"x", "y", "z"};

TVectorPoint Plus(TVectorPoint a, TVectorPoint b) { return {a.X + b.X, a.Y + b.Y}; }
TVectorPoint Minus(TVectorPoint a, TVectorPoint b) { return {a.X - b.X, a.Y - b.Y}; }
TVectorPoint Times(double s, TVectorPoint a) { return {s * a.X, s * a.Y}; }
double LengthOf(TVectorPoint a) { return std::hypot(a.X, a.Y); }

// How far a box of the label's size reaches along the unit direction d.
double ReachAlong(TVectorPoint d, const TLabelBox& label)
{
    return std::fabs(d.X) * label.Width + std::fabs(d.Y) * label.Height();
}

// How far apart along the unit direction d the centres of two label boxes must be so that the
// boxes stay `gap` apart across or up.
double SpacingApart(TVectorPoint d, const TLabelBox& a, const TLabelBox& b, double gap)
{
    const double across = std::fabs(d.X) > 0.0 ? ((a.Width + b.Width) / 2.0 + gap) / std::fabs(d.X) : INFINITY;
    const double up = std::fabs(d.Y) > 0.0 ? ((a.Height() + b.Height()) / 2.0 + gap) / std::fabs(d.Y) : INFINITY;
    return std::min(across, up);
}

// The label's box just beyond `anchor` in the unit direction `outward`: the box touches the line
// through the anchor across that direction.
TFrameBox BoxBeyond(TVectorPoint anchor, TVectorPoint outward, const TLabelBox& label)
{
    const TVectorPoint centre = Plus(anchor, Times(ReachAlong(outward, label) / 2.0, outward));
    return {centre.X - label.Width / 2.0, centre.Y - label.Height() / 2.0, centre.X + label.Width / 2.0,
            centre.Y + label.Height() / 2.0};
}

TPlacedLabel LabelIn(const TFrameBox& box, const std::string& text, const TLabelBox& measure, double size)
{
    return {.Text = text, .Size = size, .Origin = {box.Left, box.Top + measure.Ascent}, .Colour = Black};
}

// The part of a segment whose points are pixel centres of the picture, so that drawing it never
// leaves the raster.
std::optional<TAxesLine> OnRaster(TVectorPoint from, TVectorPoint to, TPictureSize size)
{
    double t0 = 0.0;
    double t1 = 0.0;
    if (!ClipSegment(from, to, 0.5, 0.5, size.Width - 0.5, size.Height - 0.5, t0, t1)) return std::nullopt;
    const TVectorPoint along = Minus(to, from);
    return TAxesLine{.From = Plus(from, Times(t0, along)), .To = Plus(from, Times(t1, along))};
}

// The tick labels of one axis tried on one edge with one run of ticks.
struct TAxisAttempt {
    int Axis = 0;
    TTickEdge Edge;
    TTickRun Run;
    std::vector<TAxesLine> Ticks;
    std::vector<TPlacedLabel> Labels;
    std::vector<TFrameBox> Boxes;
    // Ticks that lie on the picture, and how far the labels reach outward from the edge.
    int TicksOnPicture = 0;
    double Reach = 0.0;
    // How many labels the axis should keep: 3 on a long edge.
    int Required = 1;

    int Placed() const { return static_cast<int>(Labels.size()); }
};

// Lays out one picture's axes.
class TAxesLayOut {
public:
    TAxesLayOut(const TSurfacePicture& picture, const TRaster& surface, const TTextEngine& text)
        : picture_(picture), text_(text), places_(surface), size_{surface.Width(), surface.Height()},
          labelSize_(AxesLabelSize(size_))
    {
        // Room for a usual layout: twelve edges in pieces, and a few dozen ticks and labels.
        layout_.Lines.reserve(64);
        layout_.Labels.reserve(48);
        tickLabels_.reserve(48);
        places_.Reserve(48, 64);
    }

    TAxesLayout Make(const TAxesOptions& options, std::vector<TAxisTicks>& chosen)
    {
        if (!options.Title.empty()) PlaceTitle(options.Title);
        if (!AxesBoxOf(picture_.Grid, picture_.Heights, box_)) return std::move(layout_);
        TPixelMapping mapping;
        try {
            mapping = PixelMappingOf(picture_.Setting.Window, size_.Width, size_.Height);
        } catch (const TFloatingPointFault&) {
            return std::move(layout_);
        }
        if (!BoxOnPicture(box_, picture_.Setting.Projection, mapping, onPicture_)) return std::move(layout_);
        AddBoxLines(mapping);
        const std::array<std::optional<TAxisAttempt>, 3> axes = TicksInBestOrder();
        for (int axis = 0; axis < 3; ++axis) {
            if (!axes[axis]) continue;
            PlaceName(axis, *axes[axis]);
            chosen.push_back(Report(axis, *axes[axis]));
        }
        return std::move(layout_);
    }

private:
    double Em(double ems) const { return ems * labelSize_; }

    // The line's parts on the picture and outside the title's rows, which no line crosses.
    void AddLine(TVectorPoint from, TVectorPoint to)
    {
        const auto line = OnRaster(from, to, size_);
        if (!line) return;
        double t0 = 0.0;
        double t1 = 0.0;
        const double wide = 2.0 * (size_.Width + size_.Height);
        if (!titleRows_ || !ClipSegment(line->From, line->To, -wide, titleRows_->Top, wide, titleRows_->Bottom, t0, t1)) {
            AddPiece(line->From, line->To);
            return;
        }
        const TVectorPoint span = Minus(line->To, line->From);
        if (t0 > 0.0) AddPiece(line->From, Plus(line->From, Times(t0, span)));
        if (t1 < 1.0) AddPiece(Plus(line->From, Times(t1, span)), line->To);
    }

    void AddPiece(TVectorPoint from, TVectorPoint to)
    {
        layout_.Lines.push_back({from, to});
        places_.AddLine(from, to);
    }

    // Centred at the top; moved sideways when something is in the way.
    void PlaceTitle(const std::string& title)
    {
        const TLabelBox measure = text_.Measure(title, labelSize_);
        const double left = (size_.Width - measure.Width) / 2.0;
        const double step = std::max(1.0, size_.Width / 32.0);
        for (int k = 0; k <= 16; ++k) {
            const double shift = (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * step;
            const TFrameBox box{left + shift, TitleTop, left + shift + measure.Width, TitleTop + measure.Height()};
            if (places_.Free(box)) {
                places_.Take(box);
                layout_.Labels.push_back(LabelIn(box, title, measure, labelSize_));
                // A pixel to spare above and below its rows.
                titleRows_ = TFrameBox{0.0, box.Top - 1.0, static_cast<double>(size_.Width), box.Bottom + 1.0};
                return;
            }
        }
    }

    // The twelve edges, or with hidden lines removed the pieces of them that the surface leaves
    // seen.
    void AddBoxLines(const TPixelMapping& mapping)
    {
        const bool hide = HidesBehindSurface(picture_);
        if (hide) {
            thread_local TBoxEdgeHiding hiding;
            hiding.SetUp(picture_.Grid, picture_.Setting.Projection, mapping, size_.Width, size_.Height, box_,
                         picture_.Heights);
            std::vector<TFrameSegment> pieces;
            pieces.reserve(24);
            // Every other edge lies on a face of the box that faces the viewer, and the surface
            // lies inside the box: nothing of it can be in front of those.
            const std::array<bool, 8> farthest = FarthestCorners(box_, TowardViewer(picture_.Setting.Projection));
            for (const TBoxEdge& edge : BoxEdges()) {
                if (farthest[edge.Low] || farthest[edge.High]) {
                    hiding.AppendSeenPieces(CornerOf(box_, edge.Low), CornerOf(box_, edge.High), pieces);
                } else {
                    pieces.push_back({onPicture_.Corners[edge.Low], onPicture_.Corners[edge.High]});
                }
            }
            for (const TFrameSegment& piece : pieces) AddLine(piece.From, piece.To);
            return;
        }
        for (const TBoxEdge& edge : BoxEdges()) AddLine(onPicture_.Corners[edge.Low], onPicture_.Corners[edge.High]);
    }

    // Whether the box lies within a label's height of a tick label of another axis: where two axes
    // meet at a corner, such labels read as one ("2 2").
    bool NearLabelOfOtherAxis(const TFrameBox& box, int axis, double apart) const
    {
        return std::any_of(tickLabels_.begin(), tickLabels_.end(), [&](const TAxisLabelBox& other) {
            const double across = std::max({0.0, box.Left - other.Box.Right, other.Box.Left - box.Right});
            const double up = std::max({0.0, box.Top - other.Box.Bottom, other.Box.Top - box.Bottom});
            return other.Axis != axis && std::hypot(across, up) < apart;
        });
    }

    // The label of one tick at `anchor`, moved a little along the edge when its place is taken or
    // lies too near a label of another axis.
    bool PlaceNear(TVectorPoint anchor, TVectorPoint along, TVectorPoint outward, double maxShift,
                   const std::string& text, TAxisAttempt& attempt)
    {
        const TLabelBox measure = text_.Measure(text, labelSize_);
        const double step = std::max(1.0, measure.Height() / 4.0);
        for (int k = 0; k <= 2 * static_cast<int>(maxShift / step); ++k) {
            const double shift = (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * step;
            const TFrameBox box = BoxBeyond(Plus(anchor, Times(shift, along)), outward, measure);
            if (!places_.Free(box) || NearLabelOfOtherAxis(box, attempt.Axis, measure.Height())) continue;
            places_.Take(box);
            attempt.Boxes.push_back(box);
            attempt.Labels.push_back(LabelIn(box, text, measure, labelSize_));
            attempt.Reach = std::max(attempt.Reach, ReachAlong(outward, measure));
            return true;
        }
        return false;
    }

    // The ticks of `run` on `edge` and as many of their labels as find a place; nothing is kept.
    // Staggered, every other label stands one row of labels further out, so that neighbours may
    // be closer along the edge.
    std::optional<TAxisAttempt> Try(int axis, const TTickEdge& edge, const TTickRun& run, bool staggered)
    {
        const TVectorPoint a = onPicture_.Corners[edge.Edge.Low];
        const TVectorPoint span = Minus(onPicture_.Corners[edge.Edge.High], a);
        const double length = LengthOf(span);
        const TVectorPoint along = Times(1.0 / length, span);
        const double low = box_.Low[axis];
        const double range = box_.High[axis] - low;
        const std::vector<std::string> texts = TickTexts(run);
        // Legible: neighbouring labels, one spacing apart along the edge, must not meet.
        double needed = 0.0;
        double widest = 0.0;
        double deepest = 0.0;
        std::vector<TLabelBox> measures;
        measures.reserve(texts.size());
        for (std::size_t k = 0; k < texts.size(); ++k) {
            measures.push_back(text_.Measure(texts[k], labelSize_));
            const std::size_t neighbour = staggered ? 2 : 1;
            if (k >= neighbour) {
                needed = std::max(needed, SpacingApart(along, measures[k - neighbour], measures[k], Em(SpacingBetweenLabels)) /
                                              static_cast<double>(neighbour));
            }
            widest = std::max(widest, ReachAlong(along, measures[k]));
            deepest = std::max(deepest, ReachAlong(edge.Outward, measures[k]));
        }
        const double spacing = length * static_cast<double>(run.Step.Value()) / range;
        if (run.Count() > 1 && spacing < needed) return std::nullopt;
        if (staggered && run.Count() < 3) return std::nullopt;
        const double secondRow = staggered ? deepest + Em(SpacingBetweenLabels) : 0.0;

        TAxisAttempt attempt;
        attempt.Axis = axis;
        attempt.Edge = edge;
        attempt.Run = run;
        attempt.Ticks.reserve(texts.size());
        attempt.Labels.reserve(texts.size());
        attempt.Boxes.reserve(texts.size());
        const std::size_t taken = places_.TakenCount();
        const double maxShift = std::min(spacing / 2.0 - widest / 2.0, Em(1.0));
        for (int k = 0; k < run.Count(); ++k) {
            const TVectorPoint at = Plus(a, Times((run.ValueAt(k) - low) / range, span));
            const bool onPicture = at.X >= 0.5 && at.X <= size_.Width - 0.5 && at.Y >= 0.5 && at.Y <= size_.Height - 0.5;
            if (!onPicture) continue;
            ++attempt.TicksOnPicture;
            const TVectorPoint tickEnd = Plus(at, Times(Em(TickLength), edge.Outward));
            if (const auto tick = OnRaster(at, tickEnd, size_)) attempt.Ticks.push_back(*tick);
            const double out = Em(LabelGap) + (k % 2 == 1 ? secondRow : 0.0);
            PlaceNear(Plus(tickEnd, Times(out, edge.Outward)), along, edge.Outward, std::max(0.0, maxShift), texts[k],
                      attempt);
        }
        if (staggered) attempt.Reach += secondRow;
        places_.Release(taken);
        return attempt;
    }

    // What has been laid out so far, to go back to.
    struct TMark {
        std::size_t Taken = 0;
        std::size_t LinesAvoided = 0;
        std::size_t Lines = 0;
        std::size_t Labels = 0;
        std::size_t TickLabels = 0;
    };
    TMark Mark() const
    {
        return {.Taken = places_.TakenCount(), .LinesAvoided = places_.LineCount(), .Lines = layout_.Lines.size(),
                .Labels = layout_.Labels.size(), .TickLabels = tickLabels_.size()};
    }
    void GoBackTo(const TMark& mark)
    {
        places_.Release(mark.Taken);
        places_.ReleaseLines(mark.LinesAvoided);
        layout_.Lines.resize(mark.Lines);
        layout_.Labels.resize(mark.Labels);
        tickLabels_.resize(mark.TickLabels);
    }

    // The ticks of the three axes, laid out one axis after another: an axis laid out first takes
    // the places it likes best. The first order in which every axis keeps the labels it should
    // wins; else the one that leaves fewest axes short, then places the most labels.
    std::array<std::optional<TAxisAttempt>, 3> TicksInBestOrder()
    {
        constexpr std::array<std::array<int, 3>, 6> Orders{
            {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {0, 2, 1}, {1, 2, 0}}};
        const TMark start = Mark();
        const auto layOutIn = [this](const std::array<int, 3>& order) {
            std::array<std::optional<TAxisAttempt>, 3> axes;
            for (const int axis : order) axes[axis] = LayOutTicks(axis);
            return axes;
        };
        std::size_t best = 0;
        std::pair<int, int> bestScore{-4, 0};
        for (std::size_t k = 0; k < Orders.size(); ++k) {
            GoBackTo(start);
            std::array<std::optional<TAxisAttempt>, 3> axes = layOutIn(Orders[k]);
            int short_ = 0;
            int placed = 0;
            for (const auto& axis : axes) {
                if (!axis) continue;
                short_ += axis->Placed() < axis->Required;
                placed += axis->Placed();
            }
            if (short_ == 0) return axes;
            const std::pair<int, int> score{-short_, placed};
            if (score > bestScore) {
                bestScore = score;
                best = k;
            }
        }
        GoBackTo(start);
        return layOutIn(Orders[best]);
    }

    // Tries the axis's outline edges in turn, and on each the best runs of ticks: the first
    // attempt that places every label of the ticks on the picture, and at least 3 on a long
    // edge, wins; else the one that places the most.
    std::optional<TAxisAttempt> LayOutTicks(int axis)
    {
        const std::vector<TTickEdge> edges =
            TickEdgesAlong(axis, box_, onPicture_, TowardViewer(picture_.Setting.Projection), size_);
        if (edges.empty()) return std::nullopt;
        const int required = LongestOnPicture(edges) >= std::min(size_.Width, size_.Height) / 4.0 ? 3 : 1;
        std::optional<TAxisAttempt> best;
        const auto better = [required](const TAxisAttempt& p, const TAxisAttempt& q) {
            return (p.Placed() >= required) != (q.Placed() >= required) ? p.Placed() >= required
                                                                         : p.Placed() > q.Placed();
        };
        // Staggered labels only when no edge can hold the labels it should in one row.
        for (const bool staggered : {false, true}) {
            if (staggered && best && best->Placed() >= required) break;
            for (const TTickEdge& edge : edges) {
                // The ticks cover the part of the axis whose edge is on the picture.
                const TVectorPoint from = onPicture_.Corners[edge.Edge.Low];
                const TVectorPoint to = onPicture_.Corners[edge.Edge.High];
                double t0 = 0.0;
                double t1 = 0.0;
                if (!ClipSegment(from, to, 0.0, 0.0, size_.Width, size_.Height, t0, t1)) continue;
                const double visible = (t1 - t0) * LengthOf(Minus(to, from));
                const double low = box_.Low[axis];
                const double high = box_.High[axis];
                const double lower = t0 == 0.0 ? low : low + t0 * (high - low);
                const double upper = t1 == 1.0 ? high : low + t1 * (high - low);
                const int maxCount = static_cast<int>(std::min(50.0, visible / Em(0.6) + 1.0));
                const double wish = std::max(2.0, visible / Em(WishedTickSpacing));
                int tried = 0;
                for (const TTickRun& run : RankedTickRuns(lower, upper, wish, maxCount)) {
                    std::optional<TAxisAttempt> attempt = Try(axis, edge, run, staggered);
                    if (!attempt) continue;
                    attempt->Required = required;
                    if (attempt->Placed() >= required && attempt->Placed() == attempt->TicksOnPicture) {
                        return Commit(std::move(*attempt));
                    }
                    if (!best || better(*attempt, *best)) best = std::move(attempt);
                    if (++tried == RunsTriedPerEdge) break;
                }
            }
        }
        if (!best) return std::nullopt;
        return Commit(std::move(*best));
    }

    double LongestOnPicture(const std::vector<TTickEdge>& edges) const
    {
        double longest = 0.0;
        for (const TTickEdge& edge : edges) {
            const TVectorPoint from = onPicture_.Corners[edge.Edge.Low];
            const TVectorPoint to = onPicture_.Corners[edge.Edge.High];
            double t0 = 0.0;
            double t1 = 0.0;
            if (ClipSegment(from, to, 0.0, 0.0, size_.Width, size_.Height, t0, t1)) {
                longest = std::max(longest, (t1 - t0) * LengthOf(Minus(to, from)));
            }
        }
        return longest;
    }

    TAxisAttempt Commit(TAxisAttempt attempt)
    {
        for (const TAxesLine& tick : attempt.Ticks) AddLine(tick.From, tick.To);
        for (const TFrameBox& box : attempt.Boxes) {
            places_.Take(box);
            tickLabels_.push_back({attempt.Axis, box});
        }
        for (const TPlacedLabel& label : attempt.Labels) layout_.Labels.push_back(label);
        return attempt;
    }

    // The axis's name beyond the middle of its edge and its tick labels, moved along the edge
    // when its place is taken.
    void PlaceName(int axis, const TAxisAttempt& ticks)
    {
        const TTickEdge& edge = ticks.Edge;
        const TVectorPoint a = onPicture_.Corners[edge.Edge.Low];
        const TVectorPoint span = Minus(onPicture_.Corners[edge.Edge.High], a);
        const double length = LengthOf(span);
        const TVectorPoint along = Times(1.0 / length, span);
        const double out = Em(TickLength + LabelGap) + (ticks.Placed() > 0 ? ticks.Reach + Em(NameGap) : 0.0);
        const TVectorPoint anchor = Plus(Plus(a, Times(0.5, span)), Times(out, edge.Outward));
        const TLabelBox measure = text_.Measure(AxisNames[axis], labelSize_);
        const double step = std::max(1.0, measure.Height() / 2.0);
        const double reach = std::min(length / 2.0, static_cast<double>(size_.Width + size_.Height));
        for (int k = 0; k <= 2 * static_cast<int>(reach / step); ++k) {
            const double shift = (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * step;
            const TFrameBox box = BoxBeyond(Plus(anchor, Times(shift, along)), edge.Outward, measure);
            if (!places_.Free(box)) continue;
            places_.Take(box);
            layout_.Labels.push_back(LabelIn(box, AxisNames[axis], measure, labelSize_));
            return;
        }
    }

    TAxisTicks Report(int axis, const TAxisAttempt& attempt) const
    {
        TAxisTicks ticks{.Axis = axis, .EdgeFrom = onPicture_.Corners[attempt.Edge.Edge.Low],
                         .EdgeTo = onPicture_.Corners[attempt.Edge.Edge.High], .Values = {}, .LabelledTexts = {}};
        for (int k = 0; k < attempt.Run.Count(); ++k) ticks.Values.push_back(attempt.Run.ValueAt(k));
        for (const TPlacedLabel& label : attempt.Labels) ticks.LabelledTexts.push_back(label.Text);
        return ticks;
    }

    const TSurfacePicture& picture_;
    const TTextEngine& text_;
    TLabelPlaces places_;
    TPictureSize size_;
    double labelSize_;
    TAxesBox box_;
    TBoxOnPicture onPicture_;
    TAxesLayout layout_;
    // The boxes of the tick labels kept so far, each with its axis.
    struct TAxisLabelBox {
        int Axis = 0;
        TFrameBox Box;
    };
    std::vector<TAxisLabelBox> tickLabels_;
    // The rows the title takes, once placed.
    std::optional<TFrameBox> titleRows_;
};

// Sets the pixels of a walked line that are white to the box's grey.
struct TGreyOverWhite {
    TRaster& Raster;

    std::uint8_t* RowAt(std::int64_t row) const { return Raster.Row(static_cast<int>(row)); }
    void Set(std::uint8_t* row, std::int64_t column) const
    {
        std::uint8_t* pixel = row + 3 * column;
        if ((pixel[0] & pixel[1] & pixel[2]) != 255) return;
        WritePixel(pixel, AxesGrey);
    }
};

TPixelPoint PixelOf(TVectorPoint point)
{
    return {static_cast<std::int32_t>(std::nearbyint(point.X - 0.5)), static_cast<std::int32_t>(std::nearbyint(point.Y - 0.5))};
}

}  // namespace

double AxesLabelSize(TPictureSize size)
{
    const double scale = std::min(size.Width / 600.0, size.Height / 500.0);
    return std::max(8.0, 11.0 * scale);
}

TAxesLayout LayOutAxes(const TSurfacePicture& picture, const TRaster& surface, const TTextEngine& text,
                       const TAxesOptions& options)
{
    std::vector<TAxisTicks> chosen;
    return LayOutAxes(picture, surface, text, options, chosen);
}

TAxesLayout LayOutAxes(const TSurfacePicture& picture, const TRaster& surface, const TTextEngine& text,
                       const TAxesOptions& options, std::vector<TAxisTicks>& chosen)
{
    chosen.clear();
    if (!options.Show) return {};
    return TAxesLayOut(picture, surface, text).Make(options, chosen);
}

void DrawAxes(const TAxesLayout& layout, TRaster& raster, const TTextEngine& text)
{
    TGreyOverWhite sink{raster};
    for (const TAxesLine& line : layout.Lines) {
        TPixelPoint from = PixelOf(line.From);
        TPixelPoint to = PixelOf(line.To);
        if (!BothEndsOnRaster(raster, from, to)) continue;
        if (WalksFromSecondEnd(from, to)) std::swap(from, to);
        WalkLineFromStart(from, to, sink);
    }
    for (const TPlacedLabel& label : layout.Labels) text.DrawOnRaster(raster, label);
}

}  // namespace surfplot
