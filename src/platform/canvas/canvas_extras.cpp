/*
 * Draws and measures text whose average character width is forced to a given number of pixels.
 * TextOut and TextWidth both go through Of, which looks for a cached entry matching the canvas's
 * current font and resolution and builds one with StretchedFont if none matches. Measured and
 * drawn widths therefore come from the same font metrics. The free functions at the end run the
 * same path on a cache that lives for one call.
 */
#include "platform/canvas/canvas_extras.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Qt takes the stretch as a percentage, so the wanted width is divided by the unstretched font's
// average: 6 pixels wanted from a natural 8 gives 75. A charWidth of 0 or less, or a natural width
// of 0, leaves the font unstretched.
QFont StretchedFont(const Canvas& canvas, int charWidth)
{
    QFont f = ToQFont(canvas.font, canvas.PixelsPerInch());
    if (charWidth > 0) {
        const int natural = QFontMetrics(f).averageCharWidth();
        if (natural > 0) {
            const int stretch = static_cast<int>(std::lround(100.0 * charWidth / natural));
            // setStretch accepts only 1 to 4000, and a tiny ratio can round to 0.
            f.setStretch(std::clamp(stretch, 1, 4000));
        }
    }
    return f;
}

} // namespace

struct StretchedFonts::Entry
{
    // What the stretched font is made of: the canvas font but its colour and escapement, the
    // canvas's pixels per inch and the character width.
    std::string Name;
    bool Bold, Italic, Underline, StrikeOut;
    int Size, PixelsPerInch, CharWidth;
    QFont Font;
    QFontMetrics Metrics;

    // Compares each input that shapes the font; one left out here would hand back a font made for
    // other settings. Colour and escapement are applied at drawing time instead.
    bool Of(const Canvas& canvas, int charWidth) const
    {
        const platform::Font& f = canvas.font;
        return CharWidth == charWidth && Size == f.Size() && PixelsPerInch == canvas.PixelsPerInch() &&
               Bold == f.Bold && Italic == f.Italic && Underline == f.Underline && StrikeOut == f.StrikeOut &&
               Name == f.Name;
    }
};

// Defaulted here, where Entry is complete, because unique_ptr needs the full type to delete it.
StretchedFonts::StretchedFonts() = default;
StretchedFonts::~StretchedFonts() = default;

const StretchedFonts::Entry& StretchedFonts::Of(const Canvas& canvas, int charWidth)
{
    for (const std::unique_ptr<Entry>& e : entries_)
        if (e->Of(canvas, charWidth)) return *e;
    const platform::Font& f = canvas.font;
    const QFont font = StretchedFont(canvas, charWidth);
    // The initialisers follow the member order of Entry. Entries sit behind pointers, so
    // references returned earlier stay valid when the vector grows.
    entries_.push_back(
        std::unique_ptr<Entry>(new Entry{f.Name, f.Bold, f.Italic, f.Underline, f.StrikeOut, f.Size(),
                                         canvas.PixelsPerInch(), charWidth, font, QFontMetrics(font)}));
    return *entries_.back();
}

void StretchedFonts::TextOut(Canvas& canvas, int x, int y, std::string_view text, int charWidth)
{
    const QString s = canvas.DisplayText(text);
    if (s.isEmpty()) return;
    const Entry& e = Of(canvas, charWidth);
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(e.Font);
    painter.translate(x, y);
    // Escapement is in tenths of a degree counterclockwise while QPainter turns clockwise, so 900
    // becomes -90 and the text runs upwards.
    if (canvas.font.Escapement != 0)
        painter.rotate(-canvas.font.Escapement / 10.0);
    else if (canvas.brush.Style != BrushStyle::Clear)
        painter.fillRect(QRect(0, 0, e.Metrics.horizontalAdvance(s), e.Metrics.height()),
                         ToQColor(canvas.brush.Color));
    painter.setPen(ToQColor(canvas.font.Color));
    // y is the top of the text but drawText wants the baseline, hence the ascent.
    painter.drawText(QPoint(0, e.Metrics.ascent()), s);
    painter.restore();
}

int StretchedFonts::TextWidth(const Canvas& canvas, std::string_view text, int charWidth)
{
    return Of(canvas, charWidth).Metrics.horizontalAdvance(canvas.DisplayText(text));
}

void TextOutWithCharWidth(Canvas& canvas, int x, int y, std::string_view text, int charWidth)
{
    StretchedFonts().TextOut(canvas, x, y, text, charWidth);
}

int TextWidthWithCharWidth(const Canvas& canvas, std::string_view text, int charWidth)
{
    return StretchedFonts().TextWidth(canvas, text, charWidth);
}

} // namespace platform
