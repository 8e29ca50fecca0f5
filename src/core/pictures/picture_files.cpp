/*
 * Encodes a picture fully in memory and only then hands the bytes to SaveFileAtomically, so a
 * failed encoding does not touch the target file. BMP and JPEG go through SaveThroughQt; GIF goes
 * through EncodeGif, which reduces the colours and has giflib write into a string. The name from
 * PictureFileWithExtension is the one written and returned.
 */
#include "core/pictures/picture_files.hpp"

#include "core/pictures/picture_sizes.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace qv {

namespace {

void SaveThroughQt(const QImage& bitmap, const std::string& fileName, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (bitmap.isNull() || !bitmap.save(&buffer, format, quality))
        throw platform::FileError("Cannot encode the picture for " + fileName);
    platform::SaveFileAtomically(fileName,
                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// giflib calls this for each piece of output; UserData is the string passed to EGifOpen. Returning
// anything but length would count as a write error.
int AppendToString(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<std::string*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

std::string EncodeGif(const QImage& bitmap)
{
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<GifByteType> red(n), green(n), blue(n), pixels(n);
    for (int y = 0; y < h; ++y) {
        // Rows are fetched one by one because QImage pads each to a multiple of 4 bytes: 5 pixels
        // need 15 bytes but take 16.
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            red[i] = line[3 * x];
            green[i] = line[3 * x + 1];
            blue[i] = line[3 * x + 2];
        }
    }
    // Goes in as the size of the table and comes back as the number of colours giflib used.
    int colorCount = 256;
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(256, nullptr),
                                                                   GifFreeMapObject);
    if (!map) throw platform::FileError("Out of memory for the GIF colour table");
    if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &colorCount, red.data(),
                          green.data(), blue.data(), pixels.data(), map->Colors) == GIF_ERROR)
        throw platform::FileError("Cannot reduce the picture's colours for GIF");

    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendToString, &error);
    if (!gif) throw platform::FileError(std::string("Cannot start the GIF: ") + GifErrorString(error));
    // With no colour map of its own, the image uses the table given with the screen descriptor.
    // The first failure clears ok, and the later writes are skipped.
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map.get()) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w), w) !=
             GIF_ERROR;
    // Read before EGifCloseFile, which frees gif. This earlier error is preferred in the message,
    // as the one from closing may only follow from it.
    const int lastError = gif->Error;
    if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
    if (!ok)
        throw platform::FileError(std::string("Cannot write the GIF: ") +
                                  GifErrorString(lastError ? lastError : error));
    return out;
}

} // namespace

std::string SaveBitmapAsJpeg(const QImage& bitmap, const std::string& fileName, int quality)
{
    const std::string name = PictureFileWithExtension(fileName, 1);
    SaveThroughQt(bitmap, name, "JPG", quality);
    return name;
}

std::string SaveBitmapAsGif(const QImage& bitmap, const std::string& fileName)
{
    const std::string name = PictureFileWithExtension(fileName, 2);
    // Checked before encoding, since a null picture has no pixels for EncodeGif; SaveThroughQt
    // makes the same check for BMP and JPEG.
    if (bitmap.isNull()) throw platform::FileError("No picture to write to " + name);
    platform::SaveFileAtomically(name, EncodeGif(bitmap));
    return name;
}

std::string SaveBitmapInFormat(const QImage& bitmap, const std::string& fileName, int format)
{
    switch (format) {
    case 0: {
        const std::string name = PictureFileWithExtension(fileName, 0);
        // A quality of -1 selects Qt's default.
        SaveThroughQt(bitmap, name, "BMP", -1);
        return name;
    }
    case 1:
        return SaveBitmapAsJpeg(bitmap, fileName);
    case 2:
        return SaveBitmapAsGif(bitmap, fileName);
    default:
        // The empty name tells the caller that no file was written.
        return {};
    }
}

} // namespace qv
