#pragma once
// Writing a surface picture to a vector file: SVG or PDF by the file's extension, drawn by cairo.
// Only the vector module (VectorModule.h) links this, so that nothing else loads cairo.

#include <string>

#include "files/PictureFormat.h"
#include "view/SurfacePicture.h"
#include "view/VectorPicture.h"

namespace surfplot {

// The picture on its white frame (TVectorPicture::Frame), each path stroked 1 unit wide with
// round caps and joins: a line then covers its end pixels as the raster's line does, and a
// zero-length run is a dot; then the labels over the paths as text: in an SVG, text elements
// (SvgText.h), in a PDF, cairo's text (CairoText.h). SVG: width and height in user units and the
// matching viewBox; PDF: one page of that many points, with no creation date, so that the same
// picture gives the same bytes.
std::string SvgBytes(const TVectorPicture& picture);
std::string PdfBytes(const TVectorPicture& picture);

// The bytes of VectorPictureOf(picture, size, text) as SVG or PDF: a picture with axes needs
// `text`. Raises std::runtime_error with cairo's reason (or for another format), std::bad_alloc
// when memory runs out.
std::string VectorFileBytes(const TSurfacePicture& picture, TPictureSize size, TPictureFormat format,
                            const TTextEngine* text = nullptr);

// Writes VectorPictureOf(picture, size, text) whole or not at all through the same save as the
// raster formats (SaveFileWhole): a picture with axes needs `text`. Raises TImageFileError, naming
// the file, when it cannot be written or the name ends in neither .svg nor .pdf.
void WriteVectorFile(const TSurfacePicture& picture, TPictureSize size, const std::string& path,
                     const TTextEngine* text = nullptr);

}  // namespace surfplot
