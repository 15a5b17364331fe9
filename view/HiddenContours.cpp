// Level curves judged against the surface as its own lines are (view/HiddenLines.h).

#include <utility>

#include "numeric/NearestInteger.h"
#include "view/EdgeJudge.h"
#include "view/HiddenLines.h"
#include "view/PixelWalk.h"
#include "view/SeenRuns.h"

namespace surfplot {

namespace {

// An end of a piece where it lands: its pixel, unrounded in extended precision, and as the judge
// takes it.
struct TLandedPieceEnd {
    TPixelPoint Pixel;
    long double Column = 0.0L;
    long double Row = 0.0L;
    TDepthPoint OnRaster;
};

// Sets the seen pixels in one colour.
class TRasterPieceSink {
public:
    using TRow = TSeenPixels::TRow;

    TRasterPieceSink(TRaster& image, TColor colour) : pixels_(image, colour) {}

    void BeginPiece(const TLandedPieceEnd&, const TLandedPieceEnd&) {}
    TRow RowAt(std::int64_t row) const { return pixels_.RowAt(row); }
    void Pixel(TRow row, std::int64_t column, bool seen) const { pixels_.Pixel(row, column, seen); }
    void EndPiece() {}

private:
    TSeenPixels pixels_;
};

// Gathers the seen pixels of a piece into runs and hands on each run.
class TVisiblePieceSink {
public:
    struct TRow {};

    TVisiblePieceSink(TColor colour, const std::function<void(const TVisiblePiece&)>& visit)
        : colour_(colour), runs_(visit)
    {
    }

    void BeginPiece(const TLandedPieceEnd& start, const TLandedPieceEnd& end)
    {
        runs_.Begin({.From = start.Pixel,
                     .To = end.Pixel,
                     .FromColumn = start.Column,
                     .FromRow = start.Row,
                     .ToColumn = end.Column,
                     .ToRow = end.Row,
                     .First = 0,
                     .Last = 0,
                     .Colour = colour_});
    }
    TRow RowAt(std::int64_t) const { return {}; }
    void Pixel(TRow, std::int64_t, bool seen) { runs_.Pixel(seen); }
    void EndPiece() { runs_.End(); }

private:
    TColor colour_;
    TSeenRuns runs_;
};

TPixelBox WholeRasterOf(const TRaster& image) { return {0, 0, image.Width() - 1, image.Height() - 1}; }

}  // namespace

void THiddenLineDrawing::DrawContourPieces(const TSurfaceGrid& grid, TView3D& view,
                                           const std::vector<TContourPiece>& pieces, std::optional<double> baseHeight,
                                           TColor colour)
{
    TRasterPieceSink sink(view.Image, colour);
    WalkContourPieces(grid, view, pieces, baseHeight, sink);
}

void THiddenLineDrawing::ForEachVisibleContourPiece(const TSurfaceGrid& grid, const TView3D& view,
                                                    const std::vector<TContourPiece>& pieces,
                                                    std::optional<double> baseHeight, TColor colour,
                                                    const std::function<void(const TVisiblePiece&)>& visit)
{
    TVisiblePieceSink sink(colour, visit);
    WalkContourPieces(grid, view, pieces, baseHeight, sink);
}

// On the surface, the front buffer is the one the last drawing covered, over the region where the
// surface may hide itself; it covered nothing when that region is empty (and may hold an older
// drawing's triangles then), so every pixel is seen. Below it, the whole surface is covered, as a
// filled surface's drawing has covered it already.
template <class TSink>
void THiddenLineDrawing::WalkContourPieces(const TSurfaceGrid& grid, const TView3D& view,
                                           const std::vector<TContourPiece>& pieces, std::optional<double> baseHeight,
                                           TSink& sink)
{
    const bool small = triangles_.Count() <= TSmallFrontBuffer::Capacity;
    if (baseHeight && !Filling()) {
        if (small) CoverWholeSurface(grid, view, smallFront_);
        else CoverWholeSurface(grid, view, front_);
    } else if (redrawn_.Empty()) {
        smallFront_.Resize(view.Image.Width(), view.Image.Height());
        WalkContourPiecesOver(view, pieces, baseHeight, smallFront_, sink);
        return;
    }
    if (small) WalkContourPiecesOver(view, pieces, baseHeight, smallFront_, sink);
    else WalkContourPiecesOver(view, pieces, baseHeight, front_, sink);
}

// Every triangle of the surface, back to front, from every point's place: those the last drawing
// did not finish are finished here.
template <class TIndex>
void THiddenLineDrawing::CoverWholeSurface(const TSurfaceGrid& grid, const TView3D& view, TFrontBufferOf<TIndex>& front)
{
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            const std::size_t k = grid.IndexOf(ix, iy);
            if (!grid.Defined(k) || !Within(grid, k)) continue;
            FinishPoint(k, grid.PointAt(ix, iy), static_cast<double>(view.UnroundedColumn(planes_[k].U)),
                        static_cast<double>(view.UnroundedRow(planes_[k].V)));
        }
    }
    front.Resize(view.Image.Width(), view.Image.Height());
    front.LimitTo(WholeRasterOf(view.Image));
    everyColumn_.assign(static_cast<std::size_t>(triangles_.CellColumns()), 1);
    everyCell_.assign(static_cast<std::size_t>(triangles_.CellColumns()) * triangles_.CellRows(), 1);
    triangles_.Cover(onRaster_.data(), everyColumn_, everyCell_, front,
                     [&](const TSurfacePoint& point) { return LandOnRaster(view, point); });
}

template <class TIndex, class TSink>
void THiddenLineDrawing::WalkContourPiecesOver(const TView3D& view, const std::vector<TContourPiece>& pieces,
                                               std::optional<double> baseHeight, const TFrontBufferOf<TIndex>& front,
                                               TSink& sink)
{
    const auto land = [&](TSurfacePoint point) {
        if (baseHeight) point.Z = *baseHeight;
        const TPlanePoint plane = view.ProjectParallel(point);
        TLandedPieceEnd end;
        end.Column = view.UnroundedColumn(plane.U);
        end.Row = view.UnroundedRow(plane.V);
        end.Pixel = {RoundToInt32(end.Column), RoundToInt32(end.Row)};
        end.OnRaster = {static_cast<double>(end.Column), static_cast<double>(end.Row),
                        static_cast<double>(DepthAlong(towardViewer_, point) * depthScale_)};
        return end;
    };
    for (const TContourPiece& piece : pieces) {
        TLandedPieceEnd start = land(piece.From);
        TLandedPieceEnd end = land(piece.To);
        if (!BothEndsOnRaster(view.Image, start.Pixel, end.Pixel)) continue;
        if (WalksFromSecondEnd(start.Pixel, end.Pixel)) std::swap(start, end);
        const std::int32_t own = baseHeight ? TFrontBuffer::NoTriangle : triangles_.TriangleOf(piece.Cx, piece.Cy, piece.Half);
        const TEdgeJudge judge(start.OnRaster, end.OnRaster, own, TFrontBuffer::NoTriangle, triangles_.DepthPlanes());
        sink.BeginPiece(start, end);
        WalkJudged(start.Pixel, end.Pixel, judge, front, sink);
        sink.EndPiece();
    }
}

}  // namespace surfplot
