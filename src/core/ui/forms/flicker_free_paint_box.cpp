/*
 * Paints into an image first and copies it to the control in one step, so half-drawn stages never
 * show. RenderPicture can also be called by itself; without a handler it still returns the filled
 * image.
 */
#include "core/ui/forms/flicker_free_paint_box.hpp"

#include <QImage>
#include <QPainter>

namespace qv {

TFlickerFreePaintBox::TFlickerFreePaintBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The picture covers the whole control: nothing is erased before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(100, 100);
}

QImage TFlickerFreePaintBox::RenderPicture()
{
    // At least 1 x 1, since a QImage with a zero side is null and cannot be painted on.
    QImage picture(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(platform::ToQColor(Color));
    if (OnPaint) {
        platform::Canvas canvas(&picture);
        canvas.brush.Color = Color;
        canvas.font = CanvasFont;
        OnPaint(this, canvas);
    }
    return picture;
}

void TFlickerFreePaintBox::paintEvent(QPaintEvent*)
{
    if (!OnPaint) return;
    const QImage picture = RenderPicture();
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

} // namespace qv
