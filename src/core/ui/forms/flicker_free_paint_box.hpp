// A control that paints through an off-screen picture, so that charts repainted often do not
// flicker: each paint makes a picture the size of the control filled with Color, hands its canvas
// (brush Color, the control's font) to OnPaint and then puts the picture on the control. Without a
// handler nothing is drawn. It takes no keyboard focus and starts at 100 x 100 pixels.
#pragma once

#include "platform/canvas/canvas.hpp"

#include <QWidget>
#include <functional>

namespace qv {

class TFlickerFreePaintBox : public QWidget
{
public:
    explicit TFlickerFreePaintBox(QWidget* parent = nullptr);

    // TFFPaintEvent: (Sender, Canvas).
    using TFFPaintEvent = std::function<void(QWidget* sender, platform::Canvas& canvas)>;
    TFFPaintEvent OnPaint;
    platform::TColor Color = platform::clWhite;
    platform::Font CanvasFont;

    // Paints the control's picture into an image of its size (what a paint puts on the screen).
    QImage RenderPicture();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
