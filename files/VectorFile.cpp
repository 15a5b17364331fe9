#include "files/VectorFile.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "files/CairoHandles.h"
#include "files/CairoText.h"
#include "files/ImageFile.h"
#include "files/PictureFormat.h"
#include "files/SvgText.h"

namespace surfplot {

namespace {

// cairo's output stream: everything it writes lands in one string. No exception crosses cairo: a
// string that cannot grow is cairo's own out-of-memory status.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

// cairo out of memory is std::bad_alloc, as anywhere else; any other failure its message.
void CheckStatus(cairo_status_t status)
{
    if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
}

double Unit(std::uint8_t channel) { return channel / 255.0; }

// A filled path: its polygons closed and filled together by the nonzero rule.
void FillPolygons(const TVectorPath& path, cairo_t* context)
{
    for (const std::vector<TVectorPoint>& corners : path.Runs) {
        cairo_move_to(context, corners.front().X, corners.front().Y);
        for (std::size_t k = 1; k < corners.size(); ++k) cairo_line_to(context, corners[k].X, corners[k].Y);
        cairo_close_path(context);
    }
    cairo_set_source_rgb(context, Unit(path.Colour.Red), Unit(path.Colour.Green), Unit(path.Colour.Blue));
    cairo_fill(context);
}

// Which way the labels go into the file: drawn by cairo (as text in a PDF), or left for the caller.
enum class TLabelsBy { Cairo, Caller };

void Draw(const TVectorPicture& picture, TLabelsBy labelsBy, cairo_t* context)
{
    cairo_set_source_rgb(context, Unit(White.Red), Unit(White.Green), Unit(White.Blue));
    cairo_paint(context);
    cairo_set_line_width(context, 1.0);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    for (const TVectorPath& path : picture.Paths) {
        if (path.Filled) {
            FillPolygons(path, context);
            continue;
        }
        for (const std::vector<TVectorPoint>& run : path.Runs) {
            cairo_move_to(context, run.front().X, run.front().Y);
            for (std::size_t k = 1; k < run.size(); ++k) cairo_line_to(context, run[k].X, run[k].Y);
        }
        cairo_set_source_rgb(context, Unit(path.Colour.Red), Unit(path.Colour.Green), Unit(path.Colour.Blue));
        cairo_stroke(context);
    }
    CheckStatus(cairo_status(context));
    if (labelsBy == TLabelsBy::Cairo) ShowLabels(context, picture.Labels);
}

// Draws the picture on the surface and finishes it, so that every byte has reached its stream.
void DrawAndFinish(const TVectorPicture& picture, TLabelsBy labelsBy, cairo_surface_t* surface)
{
    CheckStatus(cairo_surface_status(surface));
    {
        const TContextHandle context(cairo_create(surface));
        Draw(picture, labelsBy, context.get());
    }
    cairo_surface_finish(surface);
    CheckStatus(cairo_surface_status(surface));
}

}  // namespace

std::string SvgBytes(const TVectorPicture& picture)
{
    std::string bytes;
    const TSurfaceHandle surface(
        cairo_svg_surface_create_for_stream(AppendBytes, &bytes, picture.Frame.Width, picture.Frame.Height));
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_USER);
    // cairo would write the labels as glyph outlines, which no viewer can search: text elements
    // instead.
    DrawAndFinish(picture, TLabelsBy::Caller, surface.get());
    if (picture.Labels.empty()) return bytes;
    return WithElementsLast(std::move(bytes), SvgTextElements(picture.Labels, *MakeCairoTextEngine()));
}

std::string PdfBytes(const TVectorPicture& picture)
{
    std::string bytes;
    const TSurfaceHandle surface(
        cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, picture.Frame.Width, picture.Frame.Height));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, "");
    DrawAndFinish(picture, TLabelsBy::Cairo, surface.get());
    return bytes;
}

std::string VectorFileBytes(const TSurfacePicture& picture, TPictureSize size, TPictureFormat format,
                            const TTextEngine* text)
{
    if (format != TPictureFormat::Svg && format != TPictureFormat::Pdf) {
        throw std::runtime_error("the file name must end in .svg or .pdf");
    }
    const TVectorPicture vector = VectorPictureOf(picture, size, text);
    return format == TPictureFormat::Svg ? SvgBytes(vector) : PdfBytes(vector);
}

void WriteVectorFile(const TSurfacePicture& picture, TPictureSize size, const std::string& path,
                     const TTextEngine* text)
{
    if (!IsVectorFileName(path)) RaiseCannotWrite(path, "the file name must end in .svg or .pdf");
    if (IsExistingNonRegularFile(path)) throw TImageFileError(NotRegularFileText(path));
    std::string bytes;
    try {
        bytes = VectorFileBytes(picture, size, PictureFormatOf(path), text);
    } catch (const std::runtime_error& failure) {
        RaiseCannotWrite(path, failure.what());
    }
    SaveFileWhole(path, bytes);
}

}  // namespace surfplot
