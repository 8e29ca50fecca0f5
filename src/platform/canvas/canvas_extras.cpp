#include "platform/canvas/canvas_extras.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QFont StretchedFont(const Canvas& canvas, int charWidth)
{
    QFont f = ToQFont(canvas.font, canvas.PixelsPerInch());
    if (charWidth > 0) {
        const int natural = QFontMetrics(f).averageCharWidth();
        if (natural > 0) {
            const int stretch = static_cast<int>(std::lround(100.0 * charWidth / natural));
            f.setStretch(std::clamp(stretch, 1, 4000));
        }
    }
    return f;
}

} // namespace

void TextOutWithCharWidth(Canvas& canvas, int x, int y, std::string_view text, int charWidth)
{
    const QString s = canvas.DisplayText(text);
    if (s.isEmpty()) return;
    const QFont f = StretchedFont(canvas, charWidth);
    const QFontMetrics metrics(f);
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(f);
    painter.translate(x, y);
    if (canvas.font.Escapement != 0)
        painter.rotate(-canvas.font.Escapement / 10.0);
    else if (canvas.brush.Style != BrushStyle::Clear)
        painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()),
                         ToQColor(canvas.brush.Color));
    painter.setPen(ToQColor(canvas.font.Color));
    painter.drawText(QPoint(0, metrics.ascent()), s);
    painter.restore();
}

int TextWidthWithCharWidth(const Canvas& canvas, std::string_view text, int charWidth)
{
    return QFontMetrics(StretchedFont(canvas, charWidth)).horizontalAdvance(canvas.DisplayText(text));
}

} // namespace platform
