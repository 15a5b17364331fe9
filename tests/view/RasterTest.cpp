/*
 * Checks TRaster's row layout and its refusal of negative sizes, and how TView3D's FillImage
 * colours the pixels while leaving the row padding alone. Each row holds three bytes per pixel,
 * padded to a multiple of four. Pixel bytes are stored blue first. Sizes with a zero width or
 * height give an empty raster, which FillImage must not change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "view/Raster.h"
#include "view/View3D.h"

using namespace surfplot;

namespace {

// One raster resized again and again: each size must replace the last one whole.
TEST(Raster, RowsStartOnFourByteBoundaries)
{
    const struct {
        int Width;
        int Height;
        // BytesPerRow is 3 * width rounded up to a multiple of 4: width 1 gives 3, then 4; width 5
        // gives 15, then 16; width 17 gives 51, then 52. Width 7 with no rows still gives 24.
        int BytesPerRow;
    } rows[] = {{600, 500, 1800}, {1, 1, 4}, {2, 3, 8}, {3, 2, 12}, {4, 1, 12}, {5, 2, 16},
                {17, 13, 52}, {0, 0, 0}, {0, 7, 0}, {7, 0, 24}};
    TRaster raster;
    for (const auto& row : rows) {
        // The same raster is resized from large to zero and back, so stale sizes would show.
        raster.Resize(row.Width, row.Height);
        SCOPED_TRACE(testing::Message() << row.Width << " x " << row.Height);
        EXPECT_EQ(raster.Width(), row.Width);
        EXPECT_EQ(raster.Height(), row.Height);
        EXPECT_EQ(raster.BytesPerRow(), row.BytesPerRow);
        // Consecutive rows must lie exactly BytesPerRow apart. The loop does not run for heights 0
        // or 1.
        for (int r = 0; r + 1 < row.Height; ++r) {
            ASSERT_EQ(raster.Row(r + 1) - raster.Row(r), row.BytesPerRow) << "row " << r;
        }
    }
}

TEST(Raster, RefusesANegativeSize)
{
    TRaster raster;
    EXPECT_THROW(raster.Resize(-1, 5), std::invalid_argument);
    EXPECT_THROW(raster.Resize(5, -1), std::invalid_argument);
}

TEST(FillImage, GivesEveryPixelTheColourBlueFirstAndLeavesThePadding)
{
    const struct {
        int Width;
        int Height;
    } sizes[] = {{600, 500}, {17, 13}, {1, 1}, {2, 3}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.Width << " x " << size.Height);
        TView3D view;
        view.SetImageSize(size.Width, size.Height);
        ASSERT_EQ(view.Image.Width(), size.Width);
        ASSERT_EQ(view.Image.Height(), size.Height);
        // Bytes from 3 * width up to BytesPerRow are padding. Marking them with 0x5A shows any
        // fill that writes past the last pixel.
        const int paddingStart = 3 * size.Width;
        for (int r = 0; r < size.Height; ++r) {
            for (int k = paddingStart; k < view.Image.BytesPerRow(); ++k) view.Image.Row(r)[k] = 0x5A;
        }
        // The call passes red 255, green 0, blue 0, so the expected pixel bytes are 0, 0, 255.
        view.FillImage(255, 0, 0);
        int wrong = 0;
        for (int r = 0; r < size.Height; ++r) {
            const std::uint8_t* bytes = view.Image.Row(r);
            for (int c = 0; c < size.Width; ++c) {
                const std::uint8_t* pixel = bytes + 3 * c;
                if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 255) ++wrong;
            }
            for (int k = paddingStart; k < view.Image.BytesPerRow(); ++k) EXPECT_EQ(bytes[k], 0x5A) << "row " << r;
        }
        EXPECT_EQ(wrong, 0) << "pixels that are not 0, 0, 255";
    }
}

TEST(FillImage, AnEmptyRasterIsLeftAlone)
{
    // For each empty size, the raster must compare equal to a copy taken before the fill.
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 4}, std::pair{4, 0}}) {
        TView3D view;
        view.SetImageSize(width, height);
        const TRaster before = view.Image;
        view.FillImage(1, 2, 3);
        EXPECT_EQ(view.Image, before) << width << " x " << height;
    }
}

}  // namespace
