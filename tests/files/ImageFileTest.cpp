/*
 * Tests WriteImageFile against a fresh temporary folder: a raster is filled with a known pattern,
 * written as PNG or PPM, then read back through QImage or as raw bytes. Two helpers turn the
 * raster's blue-green-red bytes and QImage's pixels into one list of TRgb in row order, so the two
 * compare with ==. Other tests cover refused names, system errors, an empty raster, a write cut
 * short by a file size limit, kept permissions and names that are symbolic links. Most of them
 * also check the folder's listing afterwards.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <QImage>
#include <QString>

#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "files/ImageFile.h"
#include "view/Raster.h"

using namespace surfplot;
namespace fs = std::filesystem;
using namespace surfplot::testing_files;

namespace {

// Channels are held as int so that QImage's qRed values and the raster's bytes both fit, and the
// defaulted == compares all three.
struct TRgb {
    int Red;
    int Green;
    int Blue;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

// Every pixel different and every byte of a pixel different, so that swapped channels, rows or
// columns show. An odd width gives each row padding that must not reach the file.
TRgb PatternAt(int c, int r, int seed) { return {(37 * c + 11 * r + seed) % 256, (5 * c + 71 * r + 2 * seed) % 256, (c * r + 3 + seed) % 256}; }

// Stores each pattern pixel blue first at byte 3 * c of its row; with seed 0, pixel (0, 0) is red
// 0, green 0, blue 3, so its row starts with the bytes 3, 0, 0.
TRaster Pattern(int width, int height, int seed = 0)
{
    TRaster raster;
    // Resize has to come before Row, which points into the raster's storage for that size.
    raster.Resize(width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const TRgb rgb = PatternAt(c, r, seed);
            std::uint8_t* pixel = raster.Row(r) + 3 * c;
            pixel[0] = static_cast<std::uint8_t>(rgb.Blue);
            pixel[1] = static_cast<std::uint8_t>(rgb.Green);
            pixel[2] = static_cast<std::uint8_t>(rgb.Red);
        }
    }
    return raster;
}

// The pixels of an image file as QImage reads them, rows from the top.
std::vector<TRgb> PixelsOfImageFile(const fs::path& path, int& width, int& height)
{
    // A file QImage cannot read gives a null image of width and height 0, so the list comes back
    // empty and cannot equal a raster's pixels.
    const QImage image(QString::fromStdString(path.string()));
    width = image.width();
    height = image.height();
    std::vector<TRgb> pixels;
    for (int r = 0; r < image.height(); ++r) {
        for (int c = 0; c < image.width(); ++c) {
            const QRgb rgb = image.pixel(c, r);
            pixels.push_back({qRed(rgb), qGreen(rgb), qBlue(rgb)});
        }
    }
    return pixels;
}

std::vector<TRgb> PixelsOfRaster(const TRaster& raster)
{
    std::vector<TRgb> pixels;
    for (int r = 0; r < raster.Height(); ++r) {
        for (int c = 0; c < raster.Width(); ++c) {
            const std::uint8_t* pixel = raster.Row(r) + 3 * c;
            // Reverses the stored blue-green-red order so both helpers yield red, green, blue.
            pixels.push_back({pixel[2], pixel[1], pixel[0]});
        }
    }
    return pixels;
}

// The message WriteImageFile gives, or "written".
std::string WriteMessage(const TRaster& raster, const std::string& path)
{
    // Only TImageFileError becomes a message; any other exception still reaches gtest and fails
    // the test.
    try {
        WriteImageFile(raster, path);
    } catch (const TImageFileError& error) {
        return error.what();
    }
    return "written";
}

class ImageFile : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    // Each test gets its own folder, and the listing and is_empty checks rely on it starting
    // empty.
    TTempFolder folder_{"surfplot-image"};
};

TEST_F(ImageFile, ReadsBackTheSamePixelsInEitherFormat)
{
    const TRaster raster = Pattern(7, 5);
    // The upper and mixed case names show that the extension is matched without regard to case.
    for (const char* name : {"picture.png", "PICTURE2.PNG", "picture.ppm", "Picture2.PpM"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(WriteMessage(raster, PathOf(name)), "written");
        int width = 0;
        int height = 0;
        const std::vector<TRgb> pixels = PixelsOfImageFile(PathOf(name), width, height);
        EXPECT_EQ(width, 7);
        EXPECT_EQ(height, 5);
        EXPECT_TRUE(pixels == PixelsOfRaster(raster));
    }
}

TEST_F(ImageFile, PpmIsTheHeaderThenRedGreenBlueRowsFromTheTop)
{
    const TRaster raster = Pattern(7, 5);
    ASSERT_EQ(WriteMessage(raster, PathOf("picture.ppm")), "written");
    // A P6 header is the magic, the width and height, and the maximum value 255, each ended by one
    // newline. For 7 by 5 that is 11 bytes, followed by 105 pixel bytes with no row padding.
    std::string expected = "P6\n7 5\n255\n";
    for (const TRgb& rgb : PixelsOfRaster(raster)) {
        expected += static_cast<char>(rgb.Red);
        expected += static_cast<char>(rgb.Green);
        expected += static_cast<char>(rgb.Blue);
    }
    EXPECT_EQ(ReadBytes(PathOf("picture.ppm")), expected);
}

TEST_F(ImageFile, ReplacesAnExistingFileWhole)
{
    for (const char* name : {"same.png", "same.ppm"}) {
        SCOPED_TRACE(name);
        // The first picture is 40 by 30, so if the smaller 3 by 2 one were written over it in
        // place, a tail of old bytes would be left.
        ASSERT_EQ(WriteMessage(Pattern(40, 30, 1), PathOf(name)), "written");
        const TRaster smaller = Pattern(3, 2, 2);
        ASSERT_EQ(WriteMessage(smaller, PathOf(name)), "written");
        int width = 0;
        int height = 0;
        EXPECT_TRUE(PixelsOfImageFile(PathOf(name), width, height) == PixelsOfRaster(smaller));
        EXPECT_EQ(width, 3);
    }
    // Only the two pictures remain: no temporary or backup file is left next to them.
    EXPECT_EQ(Listing(folder_.Path()), (std::set<std::string>{"same.png", "same.ppm"}));
}

TEST_F(ImageFile, RefusesAnotherExtensionWithoutTouchingTheFile)
{
    // The existing .bmp file shows that a refused name is checked before anything touches the
    // file.
    WriteBytes(PathOf("kept.bmp"), "not a picture");
    // The names cover no extension, an accepted extension followed by another one, and "png" with
    // no dot.
    for (const char* name : {"kept.bmp", "picture.jpg", "picture", "picture.png.bak", "picturepng"}) {
        const std::string path = PathOf(name);
        EXPECT_EQ(WriteMessage(Pattern(4, 4), path), "Cannot write '" + path + "': the file name must end in .png or .ppm");
    }
    EXPECT_EQ(ReadBytes(PathOf("kept.bmp")), "not a picture");
    EXPECT_EQ(Listing(folder_.Path()), std::set<std::string>{"kept.bmp"});
}

// Each failure names the file and gives the system's reason, and leaves the folder as it was.
TEST_F(ImageFile, ExplainsAFileThatCannotBeCreated)
{
    WriteBytes(PathOf("plain.txt"), "a plain file");
    // A directory named folder.png passes the extension check, so the failure must come from
    // creating the file itself.
    fs::create_directory(PathOf("folder.png"));
    const struct {
        const char* Name;
        const char* Reason;
    } rows[] = {
        {"missing/picture.png", "No such file or directory"},
        {"missing/picture.ppm", "No such file or directory"},
        {"plain.txt/picture.png", "Not a directory"},
        {"folder.png", "Filename refers to a directory"},
    };
    for (const auto& row : rows) {
        const std::string path = PathOf(row.Name);
        SCOPED_TRACE(path);
        // The text after the colon is the reason the write failed, not a message about the name.
        EXPECT_EQ(WriteMessage(Pattern(4, 4), path), "Cannot write '" + path + "': " + row.Reason);
        EXPECT_EQ(Listing(folder_.Path()), (std::set<std::string>{"folder.png", "plain.txt"}));
        // folder.png stays empty, so nothing was written inside the directory either.
        EXPECT_TRUE(fs::is_empty(PathOf("folder.png")));
        EXPECT_EQ(ReadBytes(PathOf("plain.txt")), "a plain file");
    }
}

TEST_F(ImageFile, AnEmptyRasterIsNotAPicture)
{
    for (const char* name : {"empty.png", "empty.ppm"}) {
        const std::string path = PathOf(name);
        // An empty raster is refused for both formats before any file is made, which leaves the
        // folder empty.
        EXPECT_EQ(WriteMessage(TRaster{}, path), "Cannot write '" + path + "': the image has no pixels");
    }
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

using testing_files::TFileSizeLimit;

TEST_F(ImageFile, AWriteThatFailsHalfwayKeepsTheOldFileByteForByte)
{
    for (const char* name : {"kept.png", "kept.ppm"}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        ASSERT_EQ(WriteMessage(Pattern(5, 4, 3), path), "written");
        const std::string before = ReadBytes(path);
        const std::set<std::string> listing = Listing(folder_.Path());

        std::string message;
        {
            // The braces end the limit's scope before the old file is read back and the folder
            // listed.
            const TFileSizeLimit limit(4096);
            // 600 by 500 is 900,000 pixel bytes in PPM, and the PNG is also expected to pass 4096
            // bytes, so each write fails part way.
            message = WriteMessage(Pattern(600, 500, 4), path);
        }
        EXPECT_EQ(message, "Cannot write '" + path + "': File too large");
        EXPECT_TRUE(ReadBytes(path) == before) << "the old file was changed";
        // A write that failed half way must also remove any file it made along the way.
        EXPECT_EQ(Listing(folder_.Path()), listing) << "a temporary file was left behind";
    }
}

// The saved file takes the place of the old one with the old one's permissions; a new file gets
// the usual ones, read and write for everyone less the umask.
TEST_F(ImageFile, AReplacedFileKeepsItsPermissions)
{
    // umask can only be read by setting it, so it is set to 0 and then restored. A mask of 022
    // makes a new file's expected mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    const struct {
        const char* Name;
        int Before;  // -1: no file before
        int Expected;
    } rows[] = {
        {"new.png", -1, 0666 & ~static_cast<int>(mask)}, {"new.ppm", -1, 0666 & ~static_cast<int>(mask)},
        {"private.png", 0600, 0600},                       {"shared.ppm", 0644, 0644},
        {"odd.png", 0751, 0751},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string path = PathOf(row.Name);
        // Only the rows with an old file set its mode first; 0751 shows that even execute bits
        // carry over.
        if (row.Before >= 0) {
            WriteBytes(path, "old");
            fs::permissions(path, static_cast<fs::perms>(row.Before));
        }
        ASSERT_EQ(WriteMessage(Pattern(4, 3), path), "written");
        // fs::status follows the path, and the comparison is of the permission bits as an int.
        EXPECT_EQ(static_cast<int>(fs::status(path).permissions()), row.Expected);
    }
}

// A name that is a symbolic link has the file it leads to written, and stays a link.
TEST_F(ImageFile, AFileNamedThroughALinkIsWrittenWhereTheLinkLeads)
{
    const struct {
        const char* Link;
        const char* LeadsTo;
        bool TargetExists;
    } rows[] = {
        {"link.png", "target.png", true},
        {"link.ppm", "target.ppm", true},
        {"dangling.png", "future.png", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Link);
        if (row.TargetExists) WriteBytes(PathOf(row.LeadsTo), "old");
        // The target is relative, so it is resolved from the link's own folder. The dangling row's
        // future.png does not exist until the write.
        fs::create_symlink(row.LeadsTo, PathOf(row.Link));
        const TRaster raster = Pattern(5, 2, 7);
        ASSERT_EQ(WriteMessage(raster, PathOf(row.Link)), "written");
        // The name must still be a link, not a regular file put in its place.
        EXPECT_TRUE(fs::is_symlink(PathOf(row.Link)));
        int width = 0;
        int height = 0;
        EXPECT_TRUE(PixelsOfImageFile(PathOf(row.LeadsTo), width, height) == PixelsOfRaster(raster));
    }
}

}  // namespace
