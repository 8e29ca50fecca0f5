/*
 * Keeps a table of glyph bitmaps, one for each font size and character code, and writes text from
 * it glyph by glyph. LoadGlyphLibrary empties the table, reads the whole library file and cuts it
 * into consecutive bitmaps, each checked by BitmapFitsItsBytes before Qt decodes it. The entry for
 * size 8, code 0 doubles as the loaded mark: a failed load empties it and GlyphLibraryLoaded tests
 * it. Both text routines look at that mark and at UseGlyphLibrary, and otherwise leave the text to
 * the canvas.
 */
#include "core/drawing/glyph_text.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/view_settings.hpp"

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace qv {

namespace {

constexpr int kSizes = 13; // font sizes 3..15
constexpr int kCodes = 256;
constexpr std::size_t kLargestLibrary = 64u << 20;
// A glyph of the largest font size is about 20 pixels high; a bitmap wider or higher than this is no
// glyph, and refusing it keeps the whole table small (at most 3,328 x 16 KB).
constexpr std::int64_t kLargestGlyphSide = 64;

// Created on first use and not resized afterwards, so a pointer from GlyphBitmap keeps pointing at
// its entry; clearing or reloading changes the image behind it.
std::vector<QImage>& Table()
{
    static std::vector<QImage> table(kSizes * kCodes);
    return table;
}

QImage& Entry(int row, int code)
{
    // Rows count from font size 3, so size 8, code 0 is row 5 and index 1280.
    return Table()[static_cast<std::size_t>(row * kCodes + code)];
}

// Little-endian read; the caller makes sure that four bytes exist at this offset. Going through
// unsigned char stops bytes from 128 up from being sign-extended into the higher bits.
std::uint32_t ReadU32(const std::vector<char>& d, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 3])) << 24;
}

std::uint16_t ReadU16(const std::vector<char>& d, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) |
                                      static_cast<unsigned char>(d[at + 1]) << 8);
}

// The Windows bitmap file of `length` bytes at `at` (the length already checked against the data):
// an uncompressed bitmap of at most kLargestGlyphSide pixels a side whose pixel rows lie inside its
// own bytes. Anything else (a damaged or oversized header, compressed pixels whose decoded size the
// file cannot bound) is refused before it is decoded.
bool BitmapFitsItsBytes(const std::vector<char>& d, std::size_t at, std::uint32_t length)
{
    // These 26 bytes are the file header and the smallest information header, and they cover each
    // read of the 12-byte branch. The longer branch reads up to byte 33, which its own test
    // against the length covers.
    if (length < 14 + 12) return false;
    const std::uint32_t pixelOffset = ReadU32(d, at + 10);
    const std::uint32_t headerSize = ReadU32(d, at + 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    if (headerSize == 12) {
        width = ReadU16(d, at + 18);
        height = ReadU16(d, at + 20);
        bits = ReadU16(d, at + 24);
    } else if (headerSize >= 40 && headerSize <= 124 && 14 + headerSize <= length) {
        // The signed cast lets a negative height show as negative, and the 64-bit variable lets
        // even the lowest 32-bit value be negated without overflow.
        width = static_cast<std::int32_t>(ReadU32(d, at + 18));
        height = static_cast<std::int32_t>(ReadU32(d, at + 22));
        bits = ReadU16(d, at + 28);
        compression = ReadU32(d, at + 30);
    } else {
        return false;
    }
    if (height < 0) height = -height; // rows stored top-down
    if (width < 1 || width > kLargestGlyphSide || height < 1 || height > kLargestGlyphSide) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (compression != 0 && compression != 3) return false; // plain rows or bit-field rows only
    // Rows are padded to four bytes: 10 pixels of 24 bits need 240 bits, which become 32 bytes.
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    // The offset is compared with the length first, so the unsigned subtraction below cannot wrap
    // around.
    return pixelOffset >= 14 + headerSize && pixelOffset <= length &&
           rowBytes * height <= static_cast<std::int64_t>(length - pixelOffset);
}

} // namespace

void ClearGlyphLibrary()
{
    for (QImage& i : Table())
        i = QImage();
}

bool GlyphLibraryLoaded()
{
    return !Entry(8 - 3, 0).isNull();
}

int GlyphSizeOf(int fontSize)
{
    int s = std::abs(fontSize);
    if (s < 3) s = 3;
    if (s > 15) s = 15;
    return s;
}

const QImage* GlyphBitmap(int size, unsigned char code)
{
    // Refusing other sizes keeps the index inside the table; the code needs no test because an
    // unsigned char ends at 255.
    if (size < 3 || size > 15) return nullptr;
    const QImage& i = Entry(size - 3, code);
    return i.isNull() ? nullptr : &i;
}

// A missing file leaves the table empty. A failure part way through may leave earlier entries
// filled, but with the mark cleared the text routines do not use them.
void LoadGlyphLibrary()
{
    ClearGlyphLibrary();
    std::vector<char> data;
    try {
        std::ifstream in(ProgramPath(kGlyphLibraryFileName), std::ios::binary);
        if (!in) return;
        in.seekg(0, std::ios::end);
        // A failed tellg returns -1, which turns into a huge unsigned number and is refused by the
        // size test before anything is allocated.
        const auto size = static_cast<std::size_t>(in.tellg());
        if (size > kLargestLibrary) throw std::runtime_error("too large");
        in.seekg(0);
        data.resize(size);
        in.read(data.data(), static_cast<std::streamsize>(size));
        if (!in) throw std::runtime_error("short read");
    } catch (const std::exception&) {
        Entry(8 - 3, 0) = QImage();
        return;
    }
    std::size_t at = 0;
    for (int row = 0; row < kSizes; ++row) {
        for (int code = 0; code < kCodes; ++code) {
            // A bitmap file: "BM", its size, and at least the file and information headers.
            if (at + 14 > data.size() || data[at] != 'B' || data[at + 1] != 'M') {
                Entry(8 - 3, 0) = QImage();
                return;
            }
            const std::uint32_t length = ReadU32(data, at + 2);
            // The header test above ensures that `at` is not past the end, so the subtraction
            // cannot wrap. The length test has to come before BitmapFitsItsBytes, which relies on
            // it.
            if (length < 14 + 12 || length > data.size() - at || !BitmapFitsItsBytes(data, at, length)) {
                Entry(8 - 3, 0) = QImage();
                return;
            }
            QImage image = QImage::fromData(reinterpret_cast<const uchar*>(data.data() + at),
                                            static_cast<int>(length), "BMP");
            if (image.isNull()) {
                Entry(8 - 3, 0) = QImage();
                return;
            }
            // One 32-bit format for all entries lets GlyphTextOut treat scan lines as QRgb values.
            Entry(row, code) = image.convertToFormat(QImage::Format_RGB32);
            // The next bitmap starts right behind this one, with no padding between them.
            at += length;
        }
    }
}

void GlyphTextOut(platform::Canvas& canvas, int x, int y, std::string_view text)
{
    if (!GlyphLibraryLoaded() || !UseGlyphLibrary) {
        canvas.TextOut(x, y, text);
        return;
    }
    const int size = GlyphSizeOf(canvas.font.Size());
    const QColor brush = platform::ToQColor(canvas.brush.Color);
    for (char c : text) {
        const QImage* glyph = GlyphBitmap(size, static_cast<unsigned char>(c));
        // An empty entry is passed over without moving x.
        if (!glyph) continue;
        // Merge copy: the glyph AND the brush colour replaces the target.
        QImage merged = glyph->copy();
        // White glyph pixels turn into the brush colour and black ones stay black. The work is
        // done on a copy, so the table keeps the original glyph.
        for (int row = 0; row < merged.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(merged.scanLine(row));
            for (int col = 0; col < merged.width(); ++col)
                line[col] = qRgb(qRed(line[col]) & brush.red(), qGreen(line[col]) & brush.green(),
                                 qBlue(line[col]) & brush.blue());
        }
        // Source mode makes the merged pixels replace the target instead of blending; save and
        // restore keep that mode from reaching later drawing.
        canvas.Painter().save();
        canvas.Painter().setCompositionMode(QPainter::CompositionMode_Source);
        canvas.Draw(x, y, merged);
        canvas.Painter().restore();
        x += glyph->width();
    }
}

void GlyphTextOutColored(platform::Canvas& canvas, int x, int y, std::string_view text)
{
    if (!GlyphLibraryLoaded() || !UseGlyphLibrary || !platform::IsSymbolFontName(canvas.font.Name)) {
        canvas.TextOut(x, y, text);
        return;
    }
    const int size = GlyphSizeOf(canvas.font.Size());
    const platform::TColor c = canvas.font.Color;
    for (char ch : text) {
        const QImage* glyph = GlyphBitmap(size, static_cast<unsigned char>(ch));
        if (!glyph) continue;
        for (int row = 0; row < glyph->height(); ++row) {
            for (int col = 0; col < glyph->width(); ++col) {
                const QRgb p = glyph->pixel(col, row);
                const platform::TColor value = platform::RGBColor(qRed(p), qGreen(p), qBlue(p));
                // White is the glyph's background and is left out, so what is already on the
                // canvas shows through.
                if (value == platform::clWhite) continue;
                // The packed colour as a whole serves as the weight: black gives 0 and the plain
                // font colour, lighter pixels move towards white. Grey 128,128,128 gives about
                // 0.502, which takes a font channel of 100 to 178.
                const double t = static_cast<double>(value) / 16777215.0;
                auto channel = [t](int from) { return static_cast<int>(from + (255 - from) * t + 0.5); };
                canvas.SetPixel(x + col, y + row,
                                platform::RGBColor(channel(platform::RedOf(c)), channel(platform::GreenOf(c)),
                                                   channel(platform::BlueOf(c))));
            }
        }
        x += glyph->width();
    }
}

} // namespace qv
