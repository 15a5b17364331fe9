#pragma once
// cairo's objects held by std::unique_ptr, each released by its own cairo function.

#include <cairo.h>

#include <memory>

namespace surfplot {

// Calls `Release` on the pointer it is handed.
template <auto Release>
struct TCairoRelease {
    template <class T>
    void operator()(T* object) const { Release(object); }
};

using TSurfaceHandle = std::unique_ptr<cairo_surface_t, TCairoRelease<cairo_surface_destroy>>;
using TContextHandle = std::unique_ptr<cairo_t, TCairoRelease<cairo_destroy>>;
using TFontFaceHandle = std::unique_ptr<cairo_font_face_t, TCairoRelease<cairo_font_face_destroy>>;
using TScaledFontHandle = std::unique_ptr<cairo_scaled_font_t, TCairoRelease<cairo_scaled_font_destroy>>;
using TFontOptionsHandle = std::unique_ptr<cairo_font_options_t, TCairoRelease<cairo_font_options_destroy>>;

}  // namespace surfplot
