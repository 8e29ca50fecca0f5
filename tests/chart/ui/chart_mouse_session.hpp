#pragma once
// What the chart figures' program runs do on the main chart: paint it into an image, read its pixels,
// and press, move and release the mouse on it.
#include "app/ui/mainwindow/main_window.hpp"
#include "core/geometry/rect.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "platform/canvas/canvas.hpp"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPoint>

namespace chartsession {

// The pixel's colour; white outside the image.
inline platform::TColor Pixel(const QImage& Image, int X, int Y)
{
    if (X < 0 || Y < 0 || X >= Image.width() || Y >= Image.height()) return platform::clWhite;
    const QRgb c = Image.pixel(X, Y);
    return platform::RGBColor(qRed(c), qGreen(c), qBlue(c));
}

// Whether the colour lies within a pixel of (X, Y).
inline bool Near(const QImage& Image, int X, int Y, platform::TColor Color)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Pixel(Image, X + dx, Y + dy) == Color) return true;
    return false;
}

inline QImage PaintChart(qv::TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::Canvas canvas(&image);
        Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    }
    return image;
}

inline void Mouse(qv::TForm1& Form, QEvent::Type Type, QPoint P, Qt::MouseButtons Buttons)
{
    QMouseEvent event(Type, QPointF(P), Form.PaintBoxM->mapToGlobal(QPointF(P)),
                      Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(Form.PaintBoxM, &event);
}

// A press at A, moves towards B and the release at B.
inline void Drag(qv::TForm1& Form, QPoint A, QPoint B)
{
    Mouse(Form, QEvent::MouseMove, A, Qt::NoButton);
    Mouse(Form, QEvent::MouseButtonPress, A, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        Mouse(Form, QEvent::MouseMove, A + (B - A) * i / 4, Qt::LeftButton);
    Mouse(Form, QEvent::MouseButtonRelease, B, Qt::NoButton);
}

// The pixels that differ between two paintings of the chart's price area.
inline int Changed(const QImage& A, const QImage& B, const qv::TRect& R)
{
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
            if (A.pixel(x, y) != B.pixel(x, y)) ++n;
    return n;
}

// The point at the fractions Fx, Fy of the rectangle.
inline QPoint At(const qv::TRect& R, double Fx, double Fy)
{
    return {R.Left + static_cast<int>(Fx * (R.Right - R.Left)),
            R.Top + static_cast<int>(Fy * (R.Bottom - R.Top))};
}

} // namespace chartsession
