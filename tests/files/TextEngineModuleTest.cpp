// The text engine as the program reaches it: through the vector module, loaded on first use.
// This test is built beside the module, as the program is, and links neither cairo nor FreeType.
#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "files/TextEngine.h"
#include "view/Raster.h"
#include "view/TextLabels.h"

using namespace surfplot;

namespace {

// Whether a library whose file name holds `name` is mapped into this process.
bool Mapped(const std::string& name)
{
    return testing_files::ReadBytes("/proc/self/maps").find(name) != std::string::npos;
}

TEST(TextEngineModule, TheEngineLoadsCairoAndFreeTypeOnlyWhenFirstAskedFor)
{
    for (const char* library : {"surfplot-vector.so", "libcairo", "libfreetype"}) {
        EXPECT_FALSE(Mapped(library)) << library << " is loaded before any text is asked for";
    }
    const TTextEngine& engine = LoadTextEngine();
    for (const char* library : {"surfplot-vector.so", "libcairo", "libfreetype"}) {
        EXPECT_TRUE(Mapped(library)) << library;
    }
    EXPECT_EQ(&LoadTextEngine(), &engine);

    // The engine works across the module's edge: it measures and draws.
    const TLabelBox box = engine.Measure("xxx", 11);
    EXPECT_NEAR(box.Width, 3 * engine.Measure("x", 11).Width, 1e-9);
    EXPECT_GT(box.Width, 0.0);
    EXPECT_EQ(box.Ascent, engine.Metrics(11).Ascent);
    TRaster raster;
    raster.Resize(40, 20);
    engine.DrawOnRaster(raster, {"x", 11, {5, 15}, White});
    int inked = 0;
    for (int r = 0; r < raster.Height(); ++r) {
        for (int c = 0; c < 3 * raster.Width(); ++c) inked += raster.Row(r)[c] != 0;
    }
    EXPECT_GT(inked, 0);
}

}  // namespace
