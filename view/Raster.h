#pragma once
// A raster of 24 bits per pixel: rows from the top, each pixel the bytes blue, green, red.

#include <cstdint>
#include <vector>

namespace surfplot {

class TRaster {
public:
    // Discards the pixels and gives the raster a new size; every byte of the new pixels is 0.
    void Resize(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows start on 4-byte boundaries, as image libraries expect of 24-bit rows.
    int BytesPerRow() const { return bytesPerRow_; }

    // The first byte of row r (0 at the top); pixel c of the row starts 3 * c bytes further on.
    std::uint8_t* Row(int r) { return bytes_.data() + static_cast<std::size_t>(r) * bytesPerRow_; }
    const std::uint8_t* Row(int r) const { return bytes_.data() + static_cast<std::size_t>(r) * bytesPerRow_; }

    friend bool operator==(const TRaster&, const TRaster&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    int bytesPerRow_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace surfplot
