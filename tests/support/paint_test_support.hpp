#pragma once
// Painting into images in tests: the test binary's application object, a white image with a
// canvas on it, and pixel helpers.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"
#include "support/application.hpp"

#include <QColor>
#include <QImage>
#include <memory>

namespace painttest {

// The test binary's application object (support/application.hpp).
inline void EnsureGuiApp()
{
    testsupport::Application();
}

// A white image and a canvas painting on it; Finish() ends the painting before pixels are read.
struct Picture
{
    QImage image;
    std::unique_ptr<platform::Canvas> canvas;

    Picture(int width, int height) : image(width, height, QImage::Format_RGB32)
    {
        EnsureGuiApp();
        image.fill(Qt::white);
        canvas = std::make_unique<platform::Canvas>(&image);
    }
    platform::Canvas& c() { return *canvas; }
    const QImage& Finish()
    {
        canvas.reset();
        return image;
    }
    platform::TColor At(int x, int y) const { return platform::FromQColor(image.pixelColor(x, y)); }
    bool IsWhite(int x, int y) const { return image.pixel(x, y) == qRgb(255, 255, 255); }
    // Non-white pixels in the rectangle (Right and Bottom excluded).
    int Ink(const qv::TRect& r) const
    {
        int n = 0;
        for (int y = std::max(0, r.Top); y < std::min(image.height(), r.Bottom); ++y)
            for (int x = std::max(0, r.Left); x < std::min(image.width(), r.Right); ++x)
                if (!IsWhite(x, y)) ++n;
        return n;
    }
    int CountColor(const qv::TRect& r, platform::TColor color) const
    {
        int n = 0;
        for (int y = std::max(0, r.Top); y < std::min(image.height(), r.Bottom); ++y)
            for (int x = std::max(0, r.Left); x < std::min(image.width(), r.Right); ++x)
                if (At(x, y) == color) ++n;
        return n;
    }
    // The bounding box of the non-white pixels (Right and Bottom excluded); empty when none.
    qv::TRect InkBox(const qv::TRect& r) const
    {
        qv::TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int y = std::max(0, r.Top); y < std::min(image.height(), r.Bottom); ++y)
            for (int x = std::max(0, r.Left); x < std::min(image.width(), r.Right); ++x)
                if (!IsWhite(x, y)) {
                    box.Left = std::min(box.Left, x);
                    box.Top = std::min(box.Top, y);
                    box.Right = std::max(box.Right, x + 1);
                    box.Bottom = std::max(box.Bottom, y + 1);
                }
        if (box.Left == INT32_MAX) return qv::TRect{};
        return box;
    }
};

// True when the two images agree in every pixel of the rectangle.
inline bool SameRegion(const QImage& a, const QImage& b, const qv::TRect& r)
{
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

} // namespace painttest
