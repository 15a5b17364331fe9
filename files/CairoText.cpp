#include "files/CairoText.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "files/CairoHandles.h"

namespace surfplot {

namespace {

void CheckStatus(cairo_status_t status)
{
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
}

// FreeType's handle to the font file, kept until cairo lets go of the face made from it.
void ReleaseFreeTypeFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// DejaVu Sans as a cairo font face, read once: every engine and vector file shares it.
cairo_font_face_t* LabelFontFace()
{
    static const TFontFaceHandle face = [] {
        static FT_Library library = nullptr;
        const std::string path(LabelFontFile);
        if (library == nullptr && FT_Init_FreeType(&library) != 0) {
            throw std::runtime_error("FreeType could not start, so the font " + path + " cannot be read");
        }
        FT_Face freeTypeFace = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &freeTypeFace) != 0) {
            throw std::runtime_error("the font file " + path + " cannot be read (Debian's fonts-dejavu-core holds it)");
        }
        TFontFaceHandle cairoFace(cairo_ft_font_face_create_for_ft_face(freeTypeFace, 0));
        static cairo_user_data_key_t key;
        if (cairo_font_face_set_user_data(cairoFace.get(), &key, freeTypeFace, ReleaseFreeTypeFace) != CAIRO_STATUS_SUCCESS) {
            FT_Done_Face(freeTypeFace);
            throw std::runtime_error("cairo could not take the font " + path);
        }
        CheckStatus(cairo_font_face_status(cairoFace.get()));
        return cairoFace;
    }();
    return face.get();
}

// Outlines unhinted, in grey levels, advances unrounded: the same layout at every size and on
// every surface.
TFontOptionsHandle LabelFontOptions()
{
    TFontOptionsHandle options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    return options;
}

// Sets the label's font, size and colour on the context and draws its text from `origin`.
void ShowLabelAt(cairo_t* context, const TPlacedLabel& label, double originX, double originY)
{
    cairo_set_font_face(context, LabelFontFace());
    cairo_set_font_size(context, label.Size);
    cairo_set_font_options(context, LabelFontOptions().get());
    cairo_set_source_rgb(context, label.Colour.Red / 255.0, label.Colour.Green / 255.0, label.Colour.Blue / 255.0);
    cairo_move_to(context, originX, originY);
    cairo_show_text(context, label.Text.c_str());
    CheckStatus(cairo_status(context));
}

// One byte of a pixel with `colour` laid over it at coverage alpha / 255.
std::uint8_t Blend(std::uint8_t below, std::uint8_t colour, std::uint8_t alpha)
{
    return static_cast<std::uint8_t>((below * (255 - alpha) + colour * alpha + 127) / 255);
}

// A pixel edge clamped to the raster's 0..extent, so that no label position overflows an int.
int PixelWithin(double edge, int extent) { return static_cast<int>(std::clamp(edge, 0.0, static_cast<double>(extent))); }

class TCairoTextEngine final : public TTextEngine {
public:
    TFontMetrics Metrics(double size) const override
    {
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(ScaledFont(size).get(), &extents);
        return {extents.ascent, extents.descent};
    }

    TLabelBox Measure(std::string_view utf8, double size) const override
    {
        const TScaledFontHandle font = ScaledFont(size);
        cairo_font_extents_t fontExtents;
        cairo_scaled_font_extents(font.get(), &fontExtents);
        cairo_text_extents_t textExtents;
        cairo_scaled_font_text_extents(font.get(), std::string(utf8).c_str(), &textExtents);
        CheckStatus(cairo_scaled_font_status(font.get()));
        return {textExtents.x_advance, fontExtents.ascent, fontExtents.descent};
    }

    // Renders the label's coverage into an A8 surface over its box, a pixel wider on each side,
    // and lays the colour over the raster by that coverage.
    void DrawOnRaster(TRaster& raster, const TPlacedLabel& label) const override
    {
        const TLabelBox box = Measure(label.Text, label.Size);
        if (!std::isfinite(label.Origin.X) || !std::isfinite(label.Origin.Y)) return;
        const int left = PixelWithin(std::floor(label.Origin.X) - 1, raster.Width());
        const int top = PixelWithin(std::floor(label.Origin.Y - box.Ascent) - 1, raster.Height());
        const int right = PixelWithin(std::ceil(label.Origin.X + box.Width) + 1, raster.Width());
        const int bottom = PixelWithin(std::ceil(label.Origin.Y + box.Descent) + 1, raster.Height());
        if (left >= right || top >= bottom) return;

        const TSurfaceHandle coverage(cairo_image_surface_create(CAIRO_FORMAT_A8, right - left, bottom - top));
        CheckStatus(cairo_surface_status(coverage.get()));
        {
            const TContextHandle context(cairo_create(coverage.get()));
            ShowLabelAt(context.get(), label, label.Origin.X - left, label.Origin.Y - top);
        }
        cairo_surface_flush(coverage.get());
        const unsigned char* data = cairo_image_surface_get_data(coverage.get());
        const int stride = cairo_image_surface_get_stride(coverage.get());
        for (int r = top; r < bottom; ++r) {
            const unsigned char* alphas = data + static_cast<std::size_t>(r - top) * stride;
            std::uint8_t* pixel = raster.Row(r) + 3 * left;
            for (int c = left; c < right; ++c, pixel += 3) {
                const std::uint8_t alpha = alphas[c - left];
                pixel[0] = Blend(pixel[0], label.Colour.Blue, alpha);
                pixel[1] = Blend(pixel[1], label.Colour.Green, alpha);
                pixel[2] = Blend(pixel[2], label.Colour.Red, alpha);
            }
        }
    }

private:
    static TScaledFontHandle ScaledFont(double size)
    {
        cairo_matrix_t fontMatrix;
        cairo_matrix_t identity;
        cairo_matrix_init_scale(&fontMatrix, size, size);
        cairo_matrix_init_identity(&identity);
        TScaledFontHandle font(cairo_scaled_font_create(LabelFontFace(), &fontMatrix, &identity, LabelFontOptions().get()));
        CheckStatus(cairo_scaled_font_status(font.get()));
        return font;
    }
};

}  // namespace

std::unique_ptr<TTextEngine> MakeCairoTextEngine()
{
    LabelFontFace();  // raises now when the font is missing, not at the first label
    return std::make_unique<TCairoTextEngine>();
}

void ShowLabels(cairo_t* context, const std::vector<TPlacedLabel>& labels)
{
    for (const TPlacedLabel& label : labels) ShowLabelAt(context, label, label.Origin.X, label.Origin.Y);
}

}  // namespace surfplot
