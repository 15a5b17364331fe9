#include "view/ImageFile.h"

#include <string_view>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>

namespace surfplot {

namespace {

enum class TImageFormat { None, Png, Ppm };

bool EndsWithIgnoringCase(const std::string& text, std::string_view suffix)
{
    if (text.size() < suffix.size()) return false;
    const std::size_t start = text.size() - suffix.size();
    for (std::size_t k = 0; k < suffix.size(); ++k) {
        char c = text[start + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[k]) return false;
    }
    return true;
}

TImageFormat FormatOf(const std::string& path)
{
    if (EndsWithIgnoringCase(path, ".png")) return TImageFormat::Png;
    if (EndsWithIgnoringCase(path, ".ppm")) return TImageFormat::Ppm;
    return TImageFormat::None;
}

[[noreturn]] void RaiseCannotWrite(const std::string& path, const std::string& reason)
{
    throw TImageFileError("Cannot write '" + path + "': " + reason);
}

// Binary PPM: the header, then red, green and blue of every pixel, rows from the top.
QByteArray PpmBytes(const TRaster& raster)
{
    QByteArray bytes = "P6\n" + QByteArray::number(raster.Width()) + ' ' + QByteArray::number(raster.Height()) +
                       "\n255\n";
    const qsizetype headerSize = bytes.size();
    bytes.resize(headerSize + qsizetype{3} * raster.Width() * raster.Height());
    char* out = bytes.data() + headerSize;
    for (int r = 0; r < raster.Height(); ++r) {
        const std::uint8_t* pixel = raster.Row(r);
        for (int c = 0; c < raster.Width(); ++c, pixel += 3) {
            *out++ = static_cast<char>(pixel[2]);
            *out++ = static_cast<char>(pixel[1]);
            *out++ = static_cast<char>(pixel[0]);
        }
    }
    return bytes;
}

// The PNG encoding of the raster, made in memory; a failure of the encoder raises.
QByteArray PngBytes(const TRaster& raster, const std::string& path)
{
    // The raster's own rows, not a copy: blue, green, red per pixel is Qt's BGR888.
    const QImage image(raster.Row(0), raster.Width(), raster.Height(), raster.BytesPerRow(), QImage::Format_BGR888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) RaiseCannotWrite(path, writer.errorString().toStdString());
    return bytes;
}

// A write can stop short without an error, for instance at the file size limit; writing the rest
// again then fails with the system's reason. Without this a short file would be committed.
bool WriteAll(QSaveFile& file, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) return false;
        written += count;
    }
    return true;
}

}  // namespace

bool IsImageFileName(const std::string& path) { return FormatOf(path) != TImageFormat::None; }

void WriteImageFile(const TRaster& raster, const std::string& path)
{
    const TImageFormat format = FormatOf(path);
    if (format == TImageFormat::None) RaiseCannotWrite(path, "the file name must end in .png or .ppm");
    if (raster.Width() == 0 || raster.Height() == 0) RaiseCannotWrite(path, "the image has no pixels");

    const QByteArray bytes = format == TImageFormat::Png ? PngBytes(raster, path) : PpmBytes(raster);

    // QSaveFile writes beside the target under a temporary name and renames it over the target on
    // commit(); leaving without commit() discards the temporary file and keeps the target as it was.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) RaiseCannotWrite(path, file.errorString().toStdString());
    if (!WriteAll(file, bytes)) {
        const bool knownError = file.error() != QFileDevice::NoError;
        RaiseCannotWrite(path, knownError ? file.errorString().toStdString() : "the file could not be written whole");
    }
    if (!file.commit()) RaiseCannotWrite(path, file.errorString().toStdString());
}

}  // namespace surfplot
