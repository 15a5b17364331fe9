#include "view/VectorPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "numeric/FloatingPointFault.h"
#include "view/ColourBar.h"
#include "view/FilledPolygons.h"
#include "view/GridWalk.h"
#include "view/PictureAxes.h"
#include "view/PixelWalk.h"

namespace surfplot {

namespace {

// The plain wireframe as a segment sink (DrawCurve.h): one path per curve, a new run after each
// segment that the raster leaves out. Coloured by height, a new path also wherever the colour
// changes, so that each path keeps one colour.
class TPathSink {
public:
    struct TPoint {
        TPixelPoint Pixel;
        TVectorPoint At;
        double Z = 0.0;
    };

    // Without colours, every path is red.
    TPathSink(const TView3D& view, TVectorPicture& picture, const THeightColours* colours)
        : view_(view), picture_(picture), colours_(colours)
    {
    }

    TPoint Map(TPlanePoint point, const TSurfacePoint& surface) const
    {
        const TPixelPoint pixel = view_.PixelOf(point);  // raises the fault first, as the raster does
        return {pixel, FramePoint(view_.UnroundedColumn(point.U), view_.UnroundedRow(point.V)), surface.Z};
    }

    void Segment(const TPoint& from, const TPoint& to)
    {
        if (!BothEndsOnRaster(view_.Image, from.Pixel, to.Pixel)) {
            runEnded_ = true;
            return;
        }
        if (colours_ != nullptr) {
            const TColor colour = colours_->Top(from.Z, to.Z);
            if (colour != path_.Colour) {
                KeepPath();
                path_.Colour = colour;
            }
        }
        if (runEnded_) path_.Runs.push_back({from.At});
        runEnded_ = false;
        path_.Runs.back().push_back(to.At);
    }

    // A segment left out for an undefined end: the next one starts a new run.
    void Gap() { runEnded_ = true; }

    // Keeps the curve's path, if anything of it was drawn. Also called for a curve that a fault
    // cut short, so that its segments before the fault stay.
    void EndCurve() { KeepPath(); }

private:
    void KeepPath()
    {
        if (!path_.Runs.empty()) picture_.Paths.push_back(std::move(path_));
        path_ = TVectorPath{SurfaceRed, {}, false};
        runEnded_ = true;
    }

    const TView3D& view_;
    TVectorPicture& picture_;
    const THeightColours* colours_;
    TVectorPath path_{SurfaceRed, {}};
    bool runEnded_ = true;
};

// False when a fault ended it.
bool AddWireframe(const TSurfaceGrid& grid, const THeightRange& heights, const TView3D& view,
                  const THeightColours* colours, TVectorPicture& picture)
{
    TPathSink sink(view, picture, colours);
    TGridWalk<TPathSink::TPoint> walk;
    walk.CutAt(heights);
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
        picture.Paths.push_back(TVectorPath{piece.Colour, {}, false});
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
    contours.Find(picture.Contours, picture.Grid, picture.Heights);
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
        if (HidesBehindSurface(picture)) {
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

// Coloured by height, the paths of one colour joined into one, at the place of the first: a
// picture of thousands of short paths in a few hundred colours becomes a few hundred paths, and
// its file about as large as the red picture's. Lines of one picture that cross are each drawn
// whole in its colour, the one on top decided by which colour came first.
void JoinPathsByColour(std::vector<TVectorPath>& paths, std::size_t first)
{
    std::map<std::tuple<int, int, int>, std::size_t> placeOf;
    std::size_t kept = first;
    for (std::size_t k = first; k < paths.size(); ++k) {
        const TColor colour = paths[k].Colour;
        const auto [place, isNew] = placeOf.try_emplace({colour.Red, colour.Green, colour.Blue}, kept);
        if (isNew) {
            if (kept != k) paths[kept] = std::move(paths[k]);
            ++kept;
            continue;
        }
        std::vector<std::vector<TVectorPoint>>& runs = paths[place->second].Runs;
        for (std::vector<TVectorPoint>& run : paths[k].Runs) runs.push_back(std::move(run));
    }
    paths.resize(kept);
}

// The colour bar's rows as lines across its pixel rows, its outline and ticks in AxesGrey, and
// its labels.
void AddColourBar(const std::optional<TColourBar>& bar, TVectorPicture& picture)
{
    if (!bar) return;
    for (int row = 0; row < static_cast<int>(bar->Rows.size()); ++row) {
        const double y = bar->Top + row + 0.5;
        picture.Paths.push_back(TVectorPath{bar->Rows[row], {{{bar->Left + 0.5, y}, {bar->Left + bar->Width - 0.5, y}}}, false});
    }
    TVectorPath lines{AxesGrey, {}, false};
    for (const TAxesLine& line : bar->Lines) lines.Runs.push_back({line.From, line.To});
    if (!lines.Runs.empty()) picture.Paths.push_back(std::move(lines));
    TVectorPath levels{Black, {}, false};
    for (const TAxesLine& line : bar->LevelLines) levels.Runs.push_back({line.From, line.To});
    if (!levels.Runs.empty()) picture.Paths.push_back(std::move(levels));
    picture.Labels.insert(picture.Labels.end(), bar->Labels.begin(), bar->Labels.end());
}

// The axes' lines as one path, under everything drawn after them, and their labels.
void AddAxes(TAxesLayout layout, TVectorPicture& picture)
{
    if (!layout.Lines.empty()) {
        TVectorPath lines{AxesGrey, {}, false};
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
    TPictureAnnotations annotations;
    if (text != nullptr) annotations = PictureAnnotationsAt(picture, size, *text);
    AddAxes(std::move(annotations.Axes), vector);
    // The raster's mapping: SetWorldWindow scales to the raster's size, and the hidden-line
    // drawing may look at the raster it would draw on.
    TView3D view;
    view.SetImageSize(size.Width, size.Height);
    try {
        view.StartPicture(picture.Setting);
    } catch (const TFloatingPointFault&) {
        return vector;  // the raster stays white too
    }
    std::optional<THeightColours> colours;
    if (UsesColourMap(picture)) colours.emplace(ColourMapOf(picture.Colouring.Map), ColouredHeights(picture));
    const THeightColours* coloursOrNone = colours && picture.Colouring.ByHeight() ? &*colours : nullptr;
    THiddenLineDrawing drawing;
    drawing.CutAt(picture.Heights);
    drawing.ColourBy(coloursOrNone);
    drawing.FillBy(picture.Surface.Filled() ? &*colours : nullptr, picture.Surface.Mesh, picture.Surface.Lit);
    const bool filledDrawn = !picture.Surface.Filled() || AddFilledPolygons(picture.Grid, view, picture.Surface.Mesh, drawing, vector);
    const std::size_t surfacePaths = vector.Paths.size();
    const bool surfaceDrawn = filledDrawn && (HidesBehindSurface(picture)
                                                  ? AddVisiblePieces(picture.Grid, view, drawing, vector)
                                                  : AddWireframe(picture.Grid, picture.Heights, view, coloursOrNone, vector));
    AddColourBar(annotations.Bar, vector);
    if (coloursOrNone != nullptr) JoinPathsByColour(vector.Paths, surfacePaths);
    // A fault ends the raster's drawing before its level curves.
    if (surfaceDrawn) AddContours(picture, view, drawing, vector);
    return vector;
}

}  // namespace surfplot
