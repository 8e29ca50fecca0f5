// The canvas fills straight one-pixel lines as rectangles and writes narrow solid fills straight into
// 32-bit images. Each must set exactly the pixels of the plain Qt way: lines against Qt's cosmetic
// line as the canvas drew every line before, fills against QPainter::fillRect, on backgrounds of
// varied colours (and alphas) so that every raster operation shows.
#include "platform/canvas/canvas.hpp"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace platform;

constexpr int kW = 60, kH = 40;

QImage Background(QImage::Format format)
{
    QImage image(kW, kH, format);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int a = format == QImage::Format_ARGB32_Premultiplied ? 60 + (x * 7 + y * 3) % 196 : 255;
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y * 11) % 256, a));
        }
    return image;
}

// Where two pictures first differ, or "" when they are equal.
std::string FirstDifference(const QImage& got, const QImage& want)
{
    if (got == want) return "";
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + std::to_string(got.pixel(x, y)) + " instead of " +
                       std::to_string(want.pixel(x, y));
    return "";
}

QPainter::CompositionMode CompositionOf(PenMode mode)
{
    switch (mode) {
    case PenMode::Not:
        return QPainter::RasterOp_NotDestination;
    case PenMode::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case PenMode::NotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::NotCopy:
        return QPainter::RasterOp_NotSource;
    case PenMode::Mask:
        return QPainter::RasterOp_SourceAndDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// A one-pixel LineTo drawn as Qt's cosmetic line with flat caps, one pixel further on towards smaller
// coordinates so that the start pixel is set and the end pixel left out.
void PlainLine(QPainter& p, const Pen& pen, QPoint from, QPoint to)
{
    const TColor color = pen.Mode == PenMode::Black   ? clBlack
                         : pen.Mode == PenMode::White ? clWhite
                                                      : pen.Color;
    QPen q(ToQColor(color));
    q.setWidth(0);
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    p.setPen(q);
    p.setCompositionMode(CompositionOf(pen.Mode));
    p.setRenderHint(QPainter::Antialiasing, false);
    if (from.y() == to.y() && to.x() < from.x()) {
        from.rx() += 1;
        to.rx() += 1;
    } else if (from.x() == to.x() && to.y() < from.y()) {
        from.ry() += 1;
        to.ry() += 1;
    }
    p.drawLine(from, to);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Horizontal and vertical lines of lengths 1..12 both ways from points inside, on and across the
// edges of the clip rectangle (10, 8)-(39, 27) and of the picture, unclipped, clipped to that
// rectangle, to fractional edges, and to two rectangles.
TEST(CanvasFastPathsTest, StraightLinesSetThePixelsOfTheLineDrawing)
{
    const QPoint anchors[] = {{0, 0},   {9, 7},   {10, 8},  {25, 15}, {38, 26},
                              {39, 27}, {40, 28}, {59, 39}, {-3, 15}, {15, -3}};
    const QPoint directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const PenMode modes[] = {PenMode::Copy,   PenMode::NotCopy, PenMode::Not,   PenMode::Xor,
                             PenMode::NotXor, PenMode::Mask,    PenMode::Black, PenMode::White};
    const std::function<void(QPainter&)> clips[] = {
        [](QPainter&) {},
        [](QPainter& p) { p.setClipRect(QRect(10, 8, 30, 20)); },
        [](QPainter& p) { p.setClipRect(QRectF(10, 8.25, 30.5, 20.25)); },
        [](QPainter& p) { p.setClipRegion(QRegion(10, 8, 10, 10) + QRegion(30, 20, 15, 15)); },
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (std::size_t clip = 0; clip < std::size(clips); ++clip)
            for (const PenMode mode : modes) {
                const QImage background = Background(format);
                int failures = 0;
                for (const QPoint a : anchors)
                    for (const QPoint d : directions)
                        for (int len = 1; len <= 12 && failures < 3; ++len) {
                            Pen pen;
                            pen.Color = RGBColor(40 + len * 17, 200 - a.x(), 90 + a.y());
                            pen.Mode = mode;
                            QImage got = background, want = background;
                            {
                                Canvas c(&got);
                                clips[clip](c.Painter());
                                c.pen = pen;
                                c.MoveTo(a.x(), a.y());
                                c.LineTo(a.x() + d.x() * len, a.y() + d.y() * len);
                            }
                            {
                                QPainter p(&want);
                                clips[clip](p);
                                PlainLine(p, pen, a, a + d * len);
                            }
                            const std::string diff = FirstDifference(got, want);
                            if (!diff.empty()) ++failures;
                            EXPECT_EQ(diff, "") << "format " << format << " clip " << clip << " mode "
                                                << int(mode) << " from " << a.x() << "," << a.y() << " by "
                                                << d.x() * len << "," << d.y() * len;
                        }
            }
}

// The canvas against QPainter::fillRect on the same painter state: 32-bit formats and one that is
// not, clips the direct writing must follow or leave to the painter (fractional, two rectangles, a
// path, one set under a translation), and painter states set directly (composition, opacity,
// transform, antialiasing). Fills, Qt's own drawing and a LineTo interleave in one picture.
TEST(CanvasFastPathsTest, NarrowSolidFillsSetThePixelsOfThePainter)
{
    const QRect rects[] = {{12, 5, 1, 30}, {0, 0, 1, 1},    {9, 7, 1, 3},   {39, 27, 1, 1}, {38, 20, 3, 12},
                           {-2, 10, 5, 2}, {58, 38, 4, 4},  {20, -5, 2, 9}, {70, 10, 1, 5}, {5, 12, 50, 1},
                           {30, 30, 7, 5}, {11, 8, 28, 19}, {40, 8, 1, 20}};
    using Setup = std::function<void(QPainter&)>;
    const std::pair<const char*, Setup> states[] = {
        {"no clip", [](QPainter&) {}},
        {"clip rectangle", [](QPainter& p) { p.setClipRect(QRect(10, 8, 30, 20)); }},
        {"two clip rectangles",
         [](QPainter& p) {
             p.setClipRect(QRect(10, 8, 30, 20));
             p.setClipRect(QRect(25, 0, 30, 30), Qt::IntersectClip);
         }},
        {"fractional clip", [](QPainter& p) { p.setClipRect(QRectF(10, 8.25, 30, 20.25)); }},
        {"clip region",
         [](QPainter& p) { p.setClipRegion(QRegion(10, 8, 10, 10) + QRegion(30, 20, 15, 15)); }},
        {"clip path",
         [](QPainter& p) {
             QPainterPath path;
             path.addEllipse(QRectF(5, 3, 40, 30));
             p.setClipPath(path);
         }},
        {"clip set translated",
         [](QPainter& p) {
             p.translate(3, 2);
             p.setClipRect(QRect(10, 8, 30, 20));
             p.resetTransform();
         }},
        {"empty clip", [](QPainter& p) { p.setClipRect(QRect(10, 8, 0, 0)); }},
        {"source", [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }},
        {"xor", [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }},
        {"destination over",
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_DestinationOver); }},
        {"half opacity", [](QPainter& p) { p.setOpacity(0.5); }},
        {"antialiased", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"translated", [](QPainter& p) { p.translate(2, 3); }},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                        QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16})
        for (const auto& [name, setup] : states) {
            QImage got = Background(format), want = got;
            {
                Canvas c(&got);
                setup(c.Painter());
                int k = 0;
                for (const QRect& r : rects) {
                    c.brush.Color = RGBColor(30 + 15 * k, 250 - 9 * k, 7 * k);
                    c.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
                    if (++k == 4) c.Painter().drawLine(0, 10, 59, 14); // the painter's own drawing in between
                    if (k == 8) {
                        c.MoveTo(26, 2);
                        c.LineTo(26, 38);
                    }
                }
            }
            {
                QPainter p(&want);
                setup(p);
                int k = 0;
                for (const QRect& r : rects) {
                    p.fillRect(r, QBrush(ToQColor(RGBColor(30 + 15 * k, 250 - 9 * k, 7 * k))));
                    if (++k == 4) p.drawLine(0, 10, 59, 14);
                    if (k == 8) PlainLine(p, Pen{}, QPoint(26, 2), QPoint(26, 38)); // back to SourceOver
                }
            }
            EXPECT_EQ(FirstDifference(got, want), "") << "format " << format << ", " << name;
        }
}

// Lines one column across and two rows or more down or up (the joins of a merged diagram's columns)
// are written straight into the image: every such line up to 1250 rows long, both ways, rightwards
// and leftwards, unclipped and crossing a clip's edges, sets the pixels of Qt's own line.
TEST(CanvasFastPathsTest, SteepStepsSetThePixelsOfTheLineDrawing)
{
    constexpr int W = 12, H = 1300;
    using Setup = std::function<void(QPainter&)>;
    const std::pair<const char*, Setup> clips[] = {
        {"no clip", [](QPainter&) {}},
        {"clip rectangle", [](QPainter& p) { p.setClipRect(QRect(0, 300, W, 500)); }},
    };
    Pen pen;
    pen.Color = RGBColor(200, 30, 90);
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const auto& [name, setup] : clips)
            for (int dx : {1, -1})
                for (int dy = -1250; dy <= 1250; ++dy) {
                    if (std::abs(dy) < 2) continue;
                    const QPoint from(5, dy > 0 ? 20 : H - 20), to(5 + dx, (dy > 0 ? 20 : H - 20) + dy);
                    QImage got(W, H, format), want(W, H, format);
                    got.fill(Qt::white);
                    want.fill(Qt::white);
                    {
                        Canvas c(&got);
                        setup(c.Painter());
                        c.pen = pen;
                        c.MoveTo(from.x(), from.y());
                        c.LineTo(to.x(), to.y());
                    }
                    {
                        QPainter p(&want);
                        setup(p);
                        PlainLine(p, pen, from, to);
                    }
                    ASSERT_TRUE(got == want)
                        << name << ", format " << format << ", dx " << dx << ", dy " << dy;
                }
}

// Straight pixel fills are offered only where the painter would write exactly them, and there set
// the pixels of FillRect.
TEST(CanvasFastPathsTest, PixelFillsAreOfferedOnlyWhereThePainterWouldWriteThem)
{
    using Setup = std::function<void(QPainter&)>;
    const std::tuple<const char*, Setup, bool> states[] = {
        {"plain", [](QPainter&) {}, true},
        {"clip rectangle", [](QPainter& p) { p.setClipRect(QRect(10, 8, 30, 20)); }, true},
        {"fractional clip", [](QPainter& p) { p.setClipRect(QRectF(10, 8.25, 30, 20.25)); }, false},
        {"xor", [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }, false},
        {"translated", [](QPainter& p) { p.translate(2, 3); }, false},
    };
    const Canvas::ColourFill fills[] = {
        {5, 5, 6, 30, clRed}, {20, 2, 45, 38, clGreen}, {-3, 30, 70, 33, clBlue}};
    for (const auto& [name, setup, offered] : states) {
        QImage got = Background(QImage::Format_RGB32), want = got;
        {
            Canvas c(&got);
            setup(c.Painter());
            const Canvas::PixelFills direct = c.DirectPixelFills();
            EXPECT_EQ(direct.Valid(), offered) << name;
            for (const Canvas::ColourFill& f : fills)
                direct.Fill(f); // nothing when not offered
        }
        if (offered) {
            Canvas c(&want);
            setup(c.Painter());
            for (const Canvas::ColourFill& f : fills) {
                c.brush.Color = f.Colour;
                c.FillRect(f.Left, f.Top, f.Right, f.Bottom);
            }
        }
        EXPECT_EQ(FirstDifference(got, want), "") << name;
    }
}

// Lines given by their pixels set what LineTo with a solid pen of each colour sets, whatever the
// painter's state (a transform or a raster operation left on it), and leave the pen alone.
TEST(CanvasFastPathsTest, LinesGivenByTheirPixelsDrawAsLineTo)
{
    std::vector<Canvas::ColourFill> lines;
    for (int k = 0; k < 30; ++k) {
        const int x = (k * 11) % 58, y = (k * 7) % 36, n = 1 + k % 6;
        if (k % 3 == 0)
            lines.push_back({x, y, x + n, y + 1, RGBColor(10 * k, 255 - 8 * k, 90)}); // across
        else
            lines.push_back({x, y, x + 1, y + n, RGBColor(255 - 8 * k, 10 * k, 40)}); // down
    }
    using Setup = std::function<void(QPainter&)>;
    const std::pair<const char*, Setup> states[] = {
        {"plain", [](QPainter&) {}},
        {"clip rectangle", [](QPainter& p) { p.setClipRect(QRect(10, 8, 30, 20)); }},
        {"xor left on", [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }},
        {"scaled", [](QPainter& p) { p.scale(1.5, 1.25); }},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const auto& [name, setup] : states) {
            QImage got = Background(format), want = got;
            {
                Canvas c(&got);
                setup(c.Painter());
                c.pen.Color = clBlue;
                c.pen.Width = 3;
                c.LinePixels(lines);
                EXPECT_EQ(c.pen.Color, clBlue);
                EXPECT_EQ(c.pen.Width, 3);
            }
            {
                Canvas c(&want);
                setup(c.Painter());
                for (const Canvas::ColourFill& l : lines) {
                    c.pen = Pen{};
                    c.pen.Color = l.Colour;
                    c.MoveTo(l.Left, l.Top);
                    c.LineTo(l.Right - l.Left == 1 ? l.Left : l.Right,
                             l.Right - l.Left == 1 ? l.Bottom : l.Top);
                }
            }
            EXPECT_EQ(FirstDifference(got, want), "") << "format " << format << ", " << name;
        }
}

// Fills made all at once set the pixels of the same fills made one by one, in every painter state
// (the painter's state is looked at once for all of them), and leave the brush alone.
TEST(CanvasFastPathsTest, FillsMadeAllAtOnceSetThePixelsOfFillsOneByOne)
{
    std::vector<Canvas::ColourFill> fills;
    for (int k = 0; k < 40; ++k)
        fills.push_back({(k * 7) % 62 - 2, (k * 5) % 38 - 1, (k * 7) % 62 - 2 + 1 + k % 3,
                         (k * 5) % 38 + 1 + k % 9, RGBColor(20 + 5 * k, 240 - 6 * k, 3 * k)});
    fills.push_back({10, 10, 10, 20, clRed}); // empty ones fill nothing
    fills.push_back({10, 10, 20, 9, clRed});
    using Setup = std::function<void(QPainter&)>;
    const std::pair<const char*, Setup> states[] = {
        {"no clip", [](QPainter&) {}},
        {"clip rectangle", [](QPainter& p) { p.setClipRect(QRect(10, 8, 30, 20)); }},
        {"fractional clip", [](QPainter& p) { p.setClipRect(QRectF(10, 8.25, 30, 20.25)); }},
        {"xor", [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }},
        {"translated", [](QPainter& p) { p.translate(2, 3); }},
    };
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16})
        for (const auto& [name, setup] : states) {
            QImage got = Background(format), want = got;
            {
                Canvas c(&got);
                setup(c.Painter());
                c.brush.Color = clBlue;
                c.FillRects(fills);
                EXPECT_EQ(c.brush.Color, clBlue);
            }
            {
                Canvas c(&want);
                setup(c.Painter());
                for (const Canvas::ColourFill& f : fills) {
                    c.brush.Color = f.Colour;
                    c.FillRect(f.Left, f.Top, f.Right, f.Bottom);
                }
            }
            EXPECT_EQ(FirstDifference(got, want), "") << "format " << format << ", " << name;
        }
}

// The canvas reads the painter's state on every call: brushes, pens, modes and clips changed directly
// on the painter (or put back by restore) between canvas calls take effect, and the canvas leaves the
// painter's pen and brush as its own.
TEST(CanvasFastPathsTest, StateChangedOnThePainterBetweenCallsIsHonoured)
{
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas c(&image);
    QPainter& p = c.Painter();
    c.brush.Color = clRed;
    c.FillRect(0, 0, 1, 5);
    EXPECT_EQ(p.brush().color(), QColor(255, 0, 0));
    p.setBrush(Qt::blue); // changed behind the canvas: the same canvas brush must be set again
    c.FillRect(1, 0, 2, 5);
    EXPECT_EQ(FromQColor(image.pixelColor(1, 2)), clRed);
    EXPECT_EQ(p.brush().color(), QColor(255, 0, 0));

    p.save();
    p.setClipRect(QRect(0, 10, 60, 5));
    c.FillRect(2, 0, 3, 40);
    c.MoveTo(3, 0);
    c.LineTo(3, 40);
    p.restore(); // the clip is gone again
    c.FillRect(4, 0, 5, 40);
    EXPECT_EQ(FromQColor(image.pixelColor(2, 9)), clWhite);
    EXPECT_EQ(FromQColor(image.pixelColor(2, 10)), clRed);
    EXPECT_EQ(FromQColor(image.pixelColor(2, 15)), clWhite);
    EXPECT_EQ(FromQColor(image.pixelColor(3, 9)), clWhite);
    EXPECT_EQ(FromQColor(image.pixelColor(3, 14)), clBlack);
    EXPECT_EQ(FromQColor(image.pixelColor(4, 39)), clRed);

    c.pen.Color = clLime;
    c.MoveTo(10, 0);
    c.LineTo(10, 10);
    EXPECT_EQ(p.pen().color(), QColor(0, 255, 0));
    EXPECT_EQ(p.pen().widthF(), 0.0);
    p.setPen(QPen(Qt::red, 3)); // a pen set directly, then the canvas pen again
    c.MoveTo(12, 0);
    c.LineTo(12, 10);
    EXPECT_EQ(FromQColor(image.pixelColor(12, 5)), clLime);
    EXPECT_EQ(FromQColor(image.pixelColor(13, 5)), clWhite);
    EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);

    p.setCompositionMode(QPainter::RasterOp_NotDestination); // FillRect keeps the painter's mode
    c.FillRect(20, 0, 21, 3);
    EXPECT_EQ(FromQColor(image.pixelColor(20, 1)), clBlack);
}

} // namespace
