#include "view/Raster.h"

#include <limits>
#include <stdexcept>

namespace surfplot {

void TRaster::Resize(int width, int height)
{
    // 3 * width + 3 must fit in an int, and a negative size has no meaning.
    if (width < 0 || height < 0 || width > (std::numeric_limits<int>::max() - 3) / 3) {
        throw std::invalid_argument("TRaster::Resize: the raster size is out of range");
    }
    width_ = width;
    height_ = height;
    bytesPerRow_ = (3 * width + 3) & ~3;
    // Zeros rather than leftovers: nothing ever writes the padding at the end of a row, so two
    // rasters with the same pixels compare equal.
    bytes_.assign(static_cast<std::size_t>(bytesPerRow_) * static_cast<std::size_t>(height), 0);
}

}  // namespace surfplot
