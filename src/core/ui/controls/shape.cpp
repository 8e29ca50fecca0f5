/*
 * Paints a black-edged rectangle in one stored colour, and repaints only when that colour changes.
 */
#include "core/ui/controls/shape.hpp"

#include <QPainter>

namespace qv {

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    resize(65, 65);
}

void TShape::SetBrushColor(std::uint32_t Color)
{
    if (Color == brushColor_) return;
    brushColor_ = Color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::black);
    // Red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    p.setBrush(QColor(brushColor_ & 0xFF, (brushColor_ >> 8) & 0xFF, (brushColor_ >> 16) & 0xFF));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace qv
