// Canvas text with the character width of a logical font: the component library's fonts made with
// an explicit average character width (narrow or wide labels, as rotated axis labels use). A width
// of 0 keeps the face's own proportions, as the plain TextOut does.
#pragma once

#include "platform/canvas/canvas.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// TextOut in the canvas font stretched to an average character width of charWidth pixels; rotated
// by the font's escapement about (x, y), on a transparent background when rotated or when the brush
// is clear.
void TextOutWithCharWidth(Canvas& canvas, int x, int y, std::string_view text, int charWidth);
// The width of that text along its baseline.
int TextWidthWithCharWidth(const Canvas& canvas, std::string_view text, int charWidth);

// The same for many texts in a few fonts (an axis's labels): each stretched font, with its metrics,
// is made once for as long as the object lives, and gives the same text.
class StretchedFonts
{
public:
    StretchedFonts();
    ~StretchedFonts();
    StretchedFonts(const StretchedFonts&) = delete;
    StretchedFonts& operator=(const StretchedFonts&) = delete;

    void TextOut(Canvas& canvas, int x, int y, std::string_view text, int charWidth);
    int TextWidth(const Canvas& canvas, std::string_view text, int charWidth);

private:
    struct Entry;
    const Entry& Of(const Canvas& canvas, int charWidth);
    std::vector<std::unique_ptr<Entry>> entries_;
};

} // namespace platform
