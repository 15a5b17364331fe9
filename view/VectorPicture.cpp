#include "view/VectorPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "numeric/FloatingPointFault.h"
#include "view/GridWalk.h"
#include "view/PictureAxes.h"
#include "view/PixelWalk.h"

namespace surfplot {

namespace {

// The point of the frame for an unrounded pixel position: whole values fall on pixel centres.
TVectorPoint FramePoint(long double column, long double row)
{
    return {static_cast<double>(column + 0.5L), static_cast<double>(row + 0.5L)};
}

// The plain wireframe as a segment sink (DrawCurve.h): one path per curve, a new run after each
// segment that the raster leaves out.
class TPathSink {
public:
    struct TPoint {
        TPixelPoint Pixel;
        TVectorPoint At;
    };

    TPathSink(const TView3D& view, TVectorPicture& picture) : view_(view), picture_(picture) {}

    TPoint Map(TPlanePoint point) const
    {
        const TPixelPoint pixel = view_.PixelOf(point);  // raises the fault first, as the raster does
        return {pixel, FramePoint(view_.UnroundedColumn(point.U), view_.UnroundedRow(point.V))};
    }

    void Segment(const TPoint& from, const TPoint& to)
    {
        if (!BothEndsOnRaster(view_.Image, from.Pixel, to.Pixel)) {
            runEnded_ = true;
            return;
        }
        if (runEnded_) path_.Runs.push_back({from.At});
        runEnded_ = false;
        path_.Runs.back().push_back(to.At);
    }

    // A segment left out for an undefined end: the next one starts a new run.
    void Gap() { runEnded_ = true; }

    // Keeps the curve's path, if anything of it was drawn. Also called for a curve that a fault
    // cut short, so that its segments before the fault stay.
    void EndCurve()
    {
        if (!path_.Runs.empty()) picture_.Paths.push_back(std::move(path_));
        path_ = TVectorPath{SurfaceRed, {}};
        runEnded_ = true;
    }

private:
    const TView3D& view_;
    TVectorPicture& picture_;
    TVectorPath path_{SurfaceRed, {}};
    bool runEnded_ = true;
};

// False when a fault ended it.
bool AddWireframe(const TSurfaceGrid& grid, const TView3D& view, TVectorPicture& picture)
{
    TPathSink sink(view, picture);
    TGridWalk<TPathSink::TPoint> walk;
    try {
        walk.Curves(grid, view, sink);
    } catch (const TFloatingPointFault&) {
        sink.EndCurve();
        return false;
    }
    return true;
}

// A piece continues the last path's last run when it has its colour and starts where that run
// ends, as the pieces of one curve's consecutive edges do.
void AddPiece(const TVisiblePiece& piece, TVectorPicture& picture)
{
    const auto [from, to] = VisiblePieceEnds(piece);
    if (picture.Paths.empty() || picture.Paths.back().Colour != piece.Colour) {
        picture.Paths.push_back(TVectorPath{piece.Colour, {}});
    }
    std::vector<std::vector<TVectorPoint>>& runs = picture.Paths.back().Runs;
    if (runs.empty() || runs.back().back() != from) runs.push_back({from});
    runs.back().push_back(to);
}

// False when a fault ended it.
bool AddVisiblePieces(const TSurfaceGrid& grid, const TView3D& view, THiddenLineDrawing& drawing,
                      TVectorPicture& picture)
{
    try {
        drawing.ForEachVisiblePiece(grid, view, [&picture](const TVisiblePiece& piece) { AddPiece(piece, picture); });
    } catch (const TFloatingPointFault&) {
        // The pieces seen before the fault stay, as on the raster.
        return false;
    }
    return true;
}

// The level curves as the raster draws them over the surface, in one black path: with hidden lines
// removed, their seen pieces (judged by `drawing`, which has just made the surface's pieces);
// otherwise every piece the raster draws, as a run of its own unless it goes on from the last.
void AddContours(const TSurfacePicture& picture, const TView3D& view, THiddenLineDrawing& drawing,
                 TVectorPicture& vector)
{
    if (!picture.Contours.Any()) return;
    TContourLines contours;
    contours.Find(picture.Contours, picture.Grid);
    const auto addPiece = [&vector](const TVisiblePiece& piece) { AddPiece(piece, vector); };
    const auto addPlain = [&](std::optional<double> height) {
        for (const TContourPiece& contour : contours.Pieces()) {
            TSurfacePoint from = contour.From;
            TSurfacePoint to = contour.To;
            if (height) from.Z = to.Z = *height;
            const TPlanePoint a = view.ProjectParallel(from);
            const TPlanePoint b = view.ProjectParallel(to);
            TVisiblePiece piece{.From = view.PixelOf(a),
                                .To = view.PixelOf(b),
                                .FromColumn = view.UnroundedColumn(a.U),
                                .FromRow = view.UnroundedRow(a.V),
                                .ToColumn = view.UnroundedColumn(b.U),
                                .ToRow = view.UnroundedRow(b.V),
                                .First = 0,
                                .Last = 0,
                                .Colour = Black};
            if (!BothEndsOnRaster(view.Image, piece.From, piece.To)) continue;
            piece.Last = static_cast<int>(std::max(std::llabs(std::int64_t{piece.To.Column} - piece.From.Column),
                                                   std::llabs(std::int64_t{piece.To.Row} - piece.From.Row)));
            AddPiece(piece, vector);
        }
    };
    try {
        if (picture.HiddenLines == THiddenLines::Remove) {
            drawing.ForEachVisibleContourPiece(picture.Grid, view, contours.Pieces(), std::nullopt, Black, addPiece);
            if (contours.BaseHeight()) {
                drawing.ForEachVisibleContourPiece(picture.Grid, view, contours.Pieces(), contours.BaseHeight(), Black,
                                                   addPiece);
            }
        } else {
            addPlain(std::nullopt);
            if (contours.BaseHeight()) addPlain(contours.BaseHeight());
        }
    } catch (const TFloatingPointFault&) {
        // The pieces drawn before the fault stay, as on the raster.
    }
}

// The axes' lines as one path, under everything drawn after them, and their labels.
void AddAxes(TAxesLayout layout, TVectorPicture& picture)
{
    if (!layout.Lines.empty()) {
        TVectorPath lines{AxesGrey, {}};
        lines.Runs.reserve(layout.Lines.size());
        for (const TAxesLine& line : layout.Lines) lines.Runs.push_back({line.From, line.To});
        picture.Paths.push_back(std::move(lines));
    }
    picture.Labels = std::move(layout.Labels);
}

}  // namespace

std::pair<TVectorPoint, TVectorPoint> VisiblePieceEnds(const TVisiblePiece& piece)
{
    // Pixels are numbered from the end DrawLine starts from.
    TPixelPoint start = piece.From;
    TPixelPoint end = piece.To;
    long double startColumn = piece.FromColumn, startRow = piece.FromRow;
    long double endColumn = piece.ToColumn, endRow = piece.ToRow;
    if (WalksFromSecondEnd(start, end)) {
        std::swap(start, end);
        std::swap(startColumn, endColumn);
        std::swap(startRow, endRow);
    }
    const std::int64_t steps = std::max(std::llabs(std::int64_t{end.Column} - start.Column),
                                        std::llabs(std::int64_t{end.Row} - start.Row));
    const auto at = [&](long double t) {
        return FramePoint(startColumn + t * (endColumn - startColumn), startRow + t * (endRow - startRow));
    };
    if (steps == 0) {
        const TVectorPoint middle = at(0.5L);
        return {middle, middle};
    }
    const long double n = static_cast<long double>(steps);
    const long double first = std::clamp((piece.First - 0.5L) / n, 0.0L, 1.0L);
    const long double last = std::clamp((piece.Last + 0.5L) / n, 0.0L, 1.0L);
    return {at(first), at(last)};
}

TVectorPicture VectorPictureOf(const TSurfacePicture& picture, TPictureSize size, const TTextEngine* text)
{
    TVectorPicture vector{size, {}, {}};
    if (text != nullptr) AddAxes(PictureAxesLayoutAt(picture, size, *text), vector);
    // The raster's mapping: SetWorldWindow scales to the raster's size, and the hidden-line
    // drawing may look at the raster it would draw on.
    TView3D view;
    view.SetImageSize(size.Width, size.Height);
    try {
        view.StartPicture(picture.Setting);
    } catch (const TFloatingPointFault&) {
        return vector;  // the raster stays white too
    }
    THiddenLineDrawing drawing;
    const bool surfaceDrawn = picture.HiddenLines == THiddenLines::Remove
                                  ? AddVisiblePieces(picture.Grid, view, drawing, vector)
                                  : AddWireframe(picture.Grid, view, vector);
    // A fault ends the raster's drawing before its level curves.
    if (surfaceDrawn) AddContours(picture, view, drawing, vector);
    return vector;
}

}  // namespace surfplot
