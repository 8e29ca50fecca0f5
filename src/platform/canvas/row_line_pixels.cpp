#include "platform/canvas/row_line_pixels.hpp"

#include <QImage>
#include <QPainter>
#include <cstdlib>

namespace platform {

namespace {

// The columns the last line drawn on the scratch row set, for the line's ends, pen style, the
// width of the picture and the columns its painter clips to: one row of a line is the same in
// every row (the painter's dashes run along the line from its start), so the lines of one frame
// that share their ends are drawn once.
struct RowPattern
{
    int X1 = 0, X2 = 0, Width = -1, ClipLeft = 0, ClipRight = 0;
    bool Clipped = false;
    PenStyle Style = PenStyle::Solid;
    std::vector<int> Columns;
};

} // namespace

bool RowLinePixels(Canvas& C, int X1, int X2, int Y, std::vector<Canvas::ColourFill>& Out)
{
    Out.clear();
    const Pen& pen = C.pen;
    if (pen.Width > 1 || pen.Mode != PenMode::Copy || pen.Style == PenStyle::Clear || pen.Color > 0xFFFFFFu)
        return false;
    // As LineTo leaves far-off ends to the painter's own clipping.
    constexpr int near = 1 << 20;
    if (std::abs(X1) > near || std::abs(X2) > near) return false;
    const Canvas::PixelFills target = C.LinePixelFills();
    if (!target.Valid()) return false;
    const QRect area = target.Area();
    if (Y < area.top() || Y > area.bottom()) return false;
    QPainter& painter = C.Painter();
    const int width = painter.device()->width();
    const bool clipped = painter.hasClipping();
    thread_local RowPattern pattern;
    if (pattern.Width != width || pattern.X1 != X1 || pattern.X2 != X2 || pattern.Style != pen.Style ||
        pattern.Clipped != clipped ||
        (clipped && (pattern.ClipLeft != area.left() || pattern.ClipRight != area.right()))) {
        // The line drawn by LineTo on one row of a picture as wide, clipped to the same columns.
        QImage row(width, 1, QImage::Format_RGB32);
        row.fill(Qt::black);
        {
            Canvas scratch(&row);
            if (clipped) scratch.Painter().setClipRect(QRect(area.left(), 0, area.width(), 1));
            scratch.pen = pen;
            scratch.pen.Color = clWhite;
            scratch.MoveTo(X1, 0);
            scratch.LineTo(X2, 0);
        }
        pattern.X1 = X1;
        pattern.X2 = X2;
        pattern.Width = width;
        pattern.Style = pen.Style;
        pattern.Clipped = clipped;
        pattern.ClipLeft = area.left();
        pattern.ClipRight = area.right();
        pattern.Columns.clear();
        const auto* pixels = reinterpret_cast<const QRgb*>(row.constScanLine(0));
        for (int x = 0; x < width; ++x)
            if ((pixels[x] & 0xFFFFFFu) != 0) pattern.Columns.push_back(x);
    }
    Out.reserve(pattern.Columns.size());
    for (const int x : pattern.Columns)
        Out.push_back({x, Y, x + 1, Y + 1, pen.Color});
    return true;
}

} // namespace platform
