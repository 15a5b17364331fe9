#include "files/ImageFile.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string_view>

#include "files/PictureFormat.h"
#include "files/TemporaryFileSignals.h"

namespace surfplot {

namespace {

// The system's reason for the last failed call.
std::string SystemReason() { return std::strerror(errno); }

// Binary PPM: the header, then red, green and blue of every pixel, rows from the top.
std::string PpmBytes(const TRaster& raster)
{
    std::string bytes = "P6\n" + std::to_string(raster.Width()) + ' ' + std::to_string(raster.Height()) + "\n255\n";
    bytes.reserve(bytes.size() + std::size_t{3} * raster.Width() * raster.Height());
    for (int r = 0; r < raster.Height(); ++r) {
        const std::uint8_t* pixel = raster.Row(r);
        for (int c = 0; c < raster.Width(); ++c, pixel += 3) {
            bytes += static_cast<char>(pixel[2]);
            bytes += static_cast<char>(pixel[1]);
            bytes += static_cast<char>(pixel[0]);
        }
    }
    return bytes;
}

// The PNG encoding of the raster, made in memory by libpng's simplified writer straight from the
// raster's own rows: blue, green, red per pixel is its BGR format. Its fast setting, no row
// filters and a lighter compression, encodes the default picture in about half the time of the
// default setting, into 22 KB instead of 16 KB. The buffer is as large as any encoding can be;
// only what is written of it is ever touched.
std::string PngBytes(const TRaster& raster, const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(raster.Width());
    image.height = static_cast<png_uint_32>(raster.Height());
    image.format = PNG_FORMAT_BGR;
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(size);
    const bool written = png_image_write_to_memory(&image, buffer.get(), &size, 0, raster.Row(0),
                                                   raster.BytesPerRow(), nullptr) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    // libpng's allocations failing: "Out of memory" and the like.
    if (!written && message.find("of memory") != std::string::npos) throw std::bad_alloc();
    if (!written) RaiseCannotWrite(path, message);
    return std::string(buffer.get(), size);
}

// A file being written beside the target under a temporary name; removed again unless Commit
// renamed it over the target.
class TSaveFile {
public:
    // Opens "<target>.XXXXXX", a new name, with the given permissions less the umask. Messages
    // name the file as the caller did.
    // A signal that ends the program while the file exists removes it first.
    TSaveFile(const std::string& target, const std::string& shownName, mode_t permissions)
        : target_(target), shownName_(shownName)
    {
        static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::random_device random;
        const THeldEndingSignals held;
        for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
            name_ = target + '.';
            for (int k = 0; k < 6; ++k) name_ += Letters[random() % Letters.size()];
            descriptor_ = open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
            if (descriptor_ < 0 && errno != EEXIST) break;
        }
        if (descriptor_ < 0) RaiseCannotWrite(shownName_, SystemReason());
        removedOnSignal_.Record(name_.c_str());
    }
    ~TSaveFile()
    {
        if (descriptor_ >= 0) close(descriptor_);
        const THeldEndingSignals held;
        if (!committed_) unlink(name_.c_str());
        removedOnSignal_.Record(nullptr);
    }
    TSaveFile(const TSaveFile&) = delete;
    TSaveFile& operator=(const TSaveFile&) = delete;

    void SetPermissions(mode_t permissions) { fchmod(descriptor_, permissions); }

    // A write can stop short without an error, for instance at the file size limit; writing the
    // rest again then fails with the system's reason. Without this a short file would be committed.
    void WriteAll(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) RaiseCannotWrite(shownName_, SystemReason());
            if (count == 0) RaiseCannotWrite(shownName_, "the file could not be written whole");
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    // Puts the data on the disk, then the complete file in the target's place.
    void Commit()
    {
        if (fdatasync(descriptor_) != 0) RaiseCannotWrite(shownName_, SystemReason());
        const int closed = close(descriptor_);
        descriptor_ = -1;
        if (closed != 0) RaiseCannotWrite(shownName_, SystemReason());
        const THeldEndingSignals held;
        if (rename(name_.c_str(), target_.c_str()) != 0) RaiseCannotWrite(shownName_, SystemReason());
        committed_ = true;
        removedOnSignal_.Record(nullptr);
    }

private:
    TRemovedOnEndingSignal removedOnSignal_;
    std::string target_;
    std::string shownName_;
    std::string name_;
    int descriptor_ = -1;
    bool committed_ = false;
};

// The file that a name stands for: the name itself, or where its symbolic links lead, even when
// no file is there yet. A name whose links go round in circles stands for itself.
std::string FollowLinks(const std::string& path)
{
    std::string name = path;
    struct stat link {};
    for (int depth = 0; depth < 128; ++depth) {
        if (lstat(name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return name;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(name.c_str(), target.data(), target.size());
        if (length <= 0) return name;
        target.resize(static_cast<std::size_t>(length));
        // A relative link leads from the folder that holds it.
        name = target.front() == '/' ? target : name.substr(0, name.find_last_of('/') + 1) + target;
    }
    return path;
}

}  // namespace

void RaiseCannotWrite(const std::string& path, const std::string& reason)
{
    throw TImageFileError("Cannot write '" + path + "': " + reason);
}

// An existing file is either replaced whole or kept: see TSaveFile.
void SaveFileWhole(const std::string& path, std::string_view bytes)
{
    struct stat existing {};
    const bool exists = stat(path.c_str(), &existing) == 0;
    // A device, a pipe or a socket is never replaced by a file.
    if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) throw TImageFileError(NotRegularFileText(path));
    if (exists && access(path.c_str(), W_OK) != 0) RaiseCannotWrite(path, "Existing file " + path + " is not writable");
    if (exists && S_ISDIR(existing.st_mode)) RaiseCannotWrite(path, "Filename refers to a directory");

    // Until it takes the existing file's permissions, the new file is the owner's alone.
    TSaveFile file(FollowLinks(path), path, exists ? 0600 : 0666);
    if (exists) file.SetPermissions(existing.st_mode & 07777);
    file.WriteAll(bytes);
    file.Commit();
}

bool IsExistingNonRegularFile(const std::string& path)
{
    struct stat existing {};
    return stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode);
}

std::string NotRegularFileText(const std::string& path) { return "'" + path + "' is not a regular file"; }

std::string ImageBytes(const TRaster& raster, TPictureFormat format, const std::string& shownName)
{
    if (format != TPictureFormat::Png && format != TPictureFormat::Ppm) {
        RaiseCannotWrite(shownName, "the file name must end in .png or .ppm");
    }
    if (raster.Width() == 0 || raster.Height() == 0) RaiseCannotWrite(shownName, "the image has no pixels");
    return format == TPictureFormat::Png ? PngBytes(raster, shownName) : PpmBytes(raster);
}

void WriteImageFile(const TRaster& raster, const std::string& path)
{
    if (!IsImageFileName(path)) RaiseCannotWrite(path, "the file name must end in .png or .ppm");
    if (IsExistingNonRegularFile(path)) throw TImageFileError(NotRegularFileText(path));
    SaveFileWhole(path, ImageBytes(raster, PictureFormatOf(path), path));
}

}  // namespace surfplot
