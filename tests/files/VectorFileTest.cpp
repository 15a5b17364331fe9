// Vector pictures: the paths drawn from a surface picture, and the SVG and PDF files read back by
// real readers and compared with the raster picture of the same surface.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "DefaultView.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "VectorRasterCheck.h"
#include "numeric/FloatingPointFault.h"
#include "files/ImageFile.h"
#include "view/SurfacePicture.h"
#include "files/VectorFile.h"
#include "view/VectorPicture.h"

using namespace surfplot;
using namespace surfplot::testing_vector;
namespace fs = std::filesystem;
using namespace surfplot::testing_files;

namespace surfplot {

std::ostream& operator<<(std::ostream& out, const TVectorPoint& point)
{
    return out << "(" << point.X << ", " << point.Y << ")";
}

}  // namespace surfplot

namespace {

using TRun = std::vector<TVectorPoint>;

// A picture in which the drawing plane maps one to one onto the frame: the window is the raster
// itself, x lands on the column and y counts up from the bottom row; z does not move a point
// unless k' says so.
TSurfacePicture PlainPicture(std::vector<double> xValues, std::vector<double> yValues)
{
    TSurfacePicture picture;
    picture.Setting.Window = {0, PictureWidth, 0, PictureHeight};
    picture.Setting.Projection = {1, 0, 0, 1, 0, 0};
    picture.Grid.Reset(xValues, yValues);
    std::fill(picture.Grid.ZValues.begin(), picture.Grid.ZValues.end(), 0.0);
    picture.Grid.SampledCurves = picture.Grid.CountX();
    return picture;
}

// The frame point of plane point (u, v) in PlainPicture: the pixel centre.
TVectorPoint At(double u, double v) { return {u + 0.5, PictureHeight - v + 0.5}; }

std::vector<std::vector<TRun>> RunsOf(const TVectorPicture& picture)
{
    std::vector<std::vector<TRun>> runs;
    for (const TVectorPath& path : picture.Paths) {
        EXPECT_EQ(path.Colour, SurfaceRed);
        runs.push_back(path.Runs);
    }
    return runs;
}

TEST(VectorPicture, OnePathPerCurveBrokenWhereTheRasterLeavesASegmentOut)
{
    // x = 700 lies right of the raster: every segment to it is left out.
    const TSurfacePicture picture = PlainPicture({100, 200, 700, 300, 400}, {100, 200});
    const std::vector<std::vector<TRun>> expected = {
        // curves along y, one for each x value but 700
        {{At(100, 100), At(100, 200)}},
        {{At(200, 100), At(200, 200)}},
        {{At(300, 100), At(300, 200)}},
        {{At(400, 100), At(400, 200)}},
        // curves along x: a move to 300 after the two segments left out
        {{At(100, 100), At(200, 100)}, {At(300, 100), At(400, 100)}},
        {{At(100, 200), At(200, 200)}, {At(300, 200), At(400, 200)}},
    };
    EXPECT_EQ(RunsOf(VectorPictureOf(picture, TPictureSize{})), expected);
}

TEST(VectorPicture, APartlySampledGridHasItsCurvesAlongYOnly)
{
    TSurfacePicture picture = PlainPicture({100, 200, 300}, {100, 200, 300});
    picture.Grid.SampledCurves = 2;
    const std::vector<std::vector<TRun>> expected = {
        {{At(100, 100), At(100, 200), At(100, 300)}},
        {{At(200, 100), At(200, 200), At(200, 300)}},
    };
    EXPECT_EQ(RunsOf(VectorPictureOf(picture, TPictureSize{})), expected);
}

// Points land at the unrounded pixel position, half a unit in from the corner: whole positions
// are pixel centres, and the fraction the raster rounds away stays.
TEST(VectorPicture, PointsLandWhereTheRasterRoundsFrom)
{
    TSurfacePicture picture = PlainPicture({10.25, 20.75}, {30.5, 40});
    picture.Setting.Window = {-PictureWidth, PictureWidth, -PictureHeight, PictureHeight};  // half a pixel per unit
    const TVectorPicture vector = VectorPictureOf(picture, TPictureSize{});
    ASSERT_FALSE(vector.Paths.empty());
    const TVectorPoint first = vector.Paths[0].Runs[0][0];
    EXPECT_DOUBLE_EQ(first.X, 300 + 10.25 / 2 + 0.5);
    EXPECT_DOUBLE_EQ(first.Y, 250 - 30.5 / 2 + 0.5);
}

// A fault ends the vector picture where it ends the raster's drawing: here the pixel of the third
// point of the second curve is beyond the 32-bit range.
TEST(VectorPicture, AFaultKeepsWhatWasDrawnBeforeIt)
{
    TSurfacePicture picture = PlainPicture({100, 200, 300}, {100, 200, 300});
    picture.Setting.Projection.ProjK2 = 1;
    picture.Grid.Z(1, 2) = 1e12;
    const std::vector<std::vector<TRun>> expected = {
        {{At(100, 100), At(100, 200), At(100, 300)}},
        {{At(200, 100), At(200, 200)}},
    };
    EXPECT_EQ(RunsOf(VectorPictureOf(picture, TPictureSize{})), expected);

    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    TSurfaceRenderer renderer;
    EXPECT_THROW(renderer.Draw(picture, view), TFloatingPointFault) << "the raster meets the same fault";
}

TEST(VectorPicture, EqualWindowEdgesLeaveThePictureEmpty)
{
    TSurfacePicture picture = PlainPicture({100, 200}, {100, 200});
    picture.Setting.Window.WindowX2 = picture.Setting.Window.WindowX1;
    EXPECT_TRUE(VectorPictureOf(picture, TPictureSize{}).Paths.empty());
}

// The part of an edge that a visible piece's pixels cover.
TEST(VectorPicture, VisiblePieceEndsCoverItsPixels)
{
    const struct {
        const char* Name;
        TPixelPoint From, To;
        long double FromColumn, FromRow, ToColumn, ToRow;
        int First, Last;
        TVectorPoint ExpectedFrom, ExpectedTo;
    } rows[] = {
        {"inner pixels", {0, 0}, {10, 0}, 0, 0, 10, 0, 2, 5, {2.0, 0.5}, {6.0, 0.5}},
        {"counted from the left end", {10, 0}, {0, 0}, 10, 0, 0, 0, 2, 5, {2.0, 0.5}, {6.0, 0.5}},
        {"clamped to the edge", {0, 0}, {10, 0}, 0, 0, 10, 0, 0, 10, {0.5, 0.5}, {10.5, 0.5}},
        {"unrounded ends", {0, 0}, {4, 2}, 0.25L, -0.25L, 4.25L, 1.75L, 1, 2, {1.25, 0.5}, {3.25, 1.5}},
        {"vertical, in its own order", {5, 10}, {5, 0}, 5, 10, 5, 0, 0, 2, {5.5, 10.5}, {5.5, 8.0}},
        {"one pixel: a dot", {3, 4}, {3, 4}, 3.2L, 4.1L, 2.8L, 3.7L, 0, 0, {3.5, 4.4}, {3.5, 4.4}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TVisiblePiece piece;
        piece.From = row.From;
        piece.To = row.To;
        piece.FromColumn = row.FromColumn;
        piece.FromRow = row.FromRow;
        piece.ToColumn = row.ToColumn;
        piece.ToRow = row.ToRow;
        piece.First = row.First;
        piece.Last = row.Last;
        const auto [from, to] = VisiblePieceEnds(piece);
        EXPECT_NEAR(from.X, row.ExpectedFrom.X, 1e-12);
        EXPECT_NEAR(from.Y, row.ExpectedFrom.Y, 1e-12);
        EXPECT_NEAR(to.X, row.ExpectedTo.X, 1e-12);
        EXPECT_NEAR(to.Y, row.ExpectedTo.Y, 1e-12);
    }
}

// The message WriteVectorFile gives, or "written".
std::string WriteMessage(const TSurfacePicture& picture, const std::string& path)
{
    try {
        WriteVectorFile(picture, TPictureSize{}, path);
    } catch (const TImageFileError& error) {
        return error.what();
    }
    return "written";
}

// A surface sampled in this process, as the sweep samples it, from a C++ function.
struct TSurfaceCase {
    const char* Name;
    std::function<double(double, double)> Z;
    TWorldWindow Window = testing_view::DefaultWindow;
    int SampledCurves = -1;  // -1: every curve
    THiddenLines HiddenLines = THiddenLines::Show;
};

TSurfacePicture PictureOf(const TSurfaceCase& surface)
{
    TSurfacePicture picture;
    picture.Setting.Projection = testing_view::DefaultProjection;
    picture.Setting.Window = surface.Window;
    picture.HiddenLines = surface.HiddenLines;
    const TGridAxis axis = WalkGridAxis(-2.5, 2.5);
    TSurfaceGrid& grid = picture.Grid;
    grid.Reset(axis.Values, axis.Values);
    grid.SampledCurves = surface.SampledCurves < 0 ? grid.CountX() : surface.SampledCurves;
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) grid.Z(ix, iy) = surface.Z(grid.XValues[ix], grid.YValues[iy]);
    }
    return picture;
}

// The raster picture of the same surface, drawn as far as a fault lets it.
QImage RasterPictureOf(const TSurfacePicture& picture)
{
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    TSurfaceRenderer renderer;
    try {
        renderer.Draw(picture, view);
    } catch (const TFloatingPointFault&) {
    }
    return ImageOfRaster(view.Image);
}

double Bump(double x, double y) { return std::exp(-x * x - y * y); }

class VectorFile : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    // Writes the picture as SVG and PDF and checks each with its reader against the raster.
    void ExpectVectorFilesShowTheRaster(const TSurfacePicture& picture, const std::string& name)
    {
        const QImage raster = RasterPictureOf(picture);
        for (const std::string extension : {".svg", ".pdf"}) {
            const std::string path = PathOf(name + extension);
            SCOPED_TRACE(path);
            ASSERT_EQ(WriteMessage(picture, path), "written");
            ExpectWellFormedVectorFile(path);
            ExpectSameLines(path, raster);
        }
    }

    TTempFolder folder_{"surfplot-vector"};
};

TEST_F(VectorFile, ReadersShowTheRasterPicturesLines)
{
    const TSurfaceCase rows[] = {
        {"default", Bump},
        {"saddle", [](double x, double y) { return (x * x - y * y) / 5; }, {-6, 6, -3.4, 3.4}},
        // 1/x gives its message at x = 0: twenty curves along y and nothing more.
        {"partial", [](double x, double) { return 1 / x; }, {-5, 5, -2.3, 2.3}, 20},
        // Drawn close up, many segments have an end outside the raster and are left out.
        {"close-up", [](double x, double y) { return 3 * Bump(x, y); }, {-1.5, 1.5, -0.5, 2.5}},
        // One point far beyond the raster: its pixel is beyond the 32-bit range, a fault that ends
        // the drawing part way along the curve at x = 2.375.
        {"fault", [](double x, double y) { return x == 2.375 && y == 0.5 ? 1e12 : Bump(x, y); }},
    };
    for (const TSurfaceCase& row : rows) {
        SCOPED_TRACE(row.Name);
        ExpectVectorFilesShowTheRaster(PictureOf(row), row.Name);
    }
}

// Turns on by itself once the hidden-line drawing reports its visible pieces.
TEST_F(VectorFile, ReadersShowTheRasterPicturesLinesWithHiddenLinesRemoved)
{
    TSurfaceCase surface{"hidden", Bump};
    surface.HiddenLines = THiddenLines::Remove;
    const TSurfacePicture picture = PictureOf(surface);
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    view.StartPicture(picture.Setting);
    int pieces = 0;
    THiddenLineDrawing().ForEachVisiblePiece(picture.Grid, view, [&pieces](const TVisiblePiece&) { ++pieces; });
    if (pieces == 0) GTEST_SKIP() << "the hidden-line drawing reports no visible piece yet";
    ExpectVectorFilesShowTheRaster(picture, "hidden");
}

// No date or other trace of the moment goes into a PDF. (cairo numbers an SVG's element ids on
// from one file to the next within a process; the command line's tests compare SVG files of two
// runs.)
TEST_F(VectorFile, TheSamePictureGivesTheSamePdfBytes)
{
    const TSurfacePicture picture = PictureOf({"default", Bump});
    ASSERT_EQ(WriteMessage(picture, PathOf("one.pdf")), "written");
    ASSERT_EQ(WriteMessage(picture, PathOf("two.pdf")), "written");
    EXPECT_TRUE(ReadBytes(PathOf("one.pdf")) == ReadBytes(PathOf("two.pdf")));
}

TEST_F(VectorFile, AnEmptyGridIsAWhiteFrame)
{
    for (const std::string name : {"empty.svg", "empty.pdf"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(WriteMessage(TSurfacePicture{}, PathOf(name)), "written");
        ExpectWellFormedVectorFile(PathOf(name));
        const QImage rasterised = RasterisedVectorFile(PathOf(name));
        ASSERT_EQ(rasterised.size(), QSize(600, 500));
        EXPECT_EQ(rasterised.convertToFormat(QImage::Format_RGB32).pixel(300, 250), qRgb(255, 255, 255));
        EXPECT_EQ(CompareLines(rasterised, rasterised).RasterisedInkPixels, 0);
    }
}

TEST_F(VectorFile, RefusesAnotherExtension)
{
    for (const char* name : {"picture.png", "picture.svgz", "picture"}) {
        const std::string path = PathOf(name);
        EXPECT_EQ(WriteMessage(TSurfacePicture{}, path), "Cannot write '" + path + "': the file name must end in .svg or .pdf");
    }
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

TEST_F(VectorFile, ExplainsAFileThatCannotBeCreated)
{
    for (const char* name : {"missing/picture.svg", "missing/picture.pdf"}) {
        const std::string path = PathOf(name);
        EXPECT_EQ(WriteMessage(TSurfacePicture{}, path), "Cannot write '" + path + "': No such file or directory");
    }
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

using testing_files::TFileSizeLimit;

TEST_F(VectorFile, AWriteThatFailsHalfwayKeepsTheOldFileByteForByte)
{
    const TSurfacePicture small = PlainPicture({100, 200}, {100, 200});
    const TSurfacePicture large = PictureOf({"default", Bump});
    for (const char* name : {"kept.svg", "kept.pdf"}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        ASSERT_EQ(WriteMessage(small, path), "written");
        const std::string before = ReadBytes(path);
        ASSERT_LT(before.size(), 4096u);
        const std::set<std::string> listing = Listing(folder_.Path());

        std::string message;
        {
            const TFileSizeLimit limit(4096);
            message = WriteMessage(large, path);
        }
        EXPECT_EQ(message, "Cannot write '" + path + "': File too large");
        EXPECT_TRUE(ReadBytes(path) == before) << "the old file was changed";
        EXPECT_EQ(Listing(folder_.Path()), listing) << "a temporary file was left behind";
    }
}

TEST_F(VectorFile, AReplacedFileKeepsItsPermissions)
{
    for (const char* name : {"shared.svg", "private.pdf"}) {
        const std::string path = PathOf(name);
        std::ofstream(path) << "old";
        const auto permissions = static_cast<fs::perms>(std::string(name) == "shared.svg" ? 0644 : 0600);
        fs::permissions(path, permissions);
        ASSERT_EQ(WriteMessage(TSurfacePicture{}, path), "written");
        EXPECT_EQ(fs::status(path).permissions(), permissions) << name;
    }
}

}  // namespace
