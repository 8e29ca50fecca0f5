#include "platform/canvas/canvas.hpp"

#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <cctype>
#include <cmath>

namespace platform {

QColor ToQColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

TColor FromQColor(const QColor& color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

int Font::Height() const
{
    const int s = std::abs(size_);
    return -((s * 96 + 36) / 72);
}

void Font::SetHeight(int pixels)
{
    const int p = std::abs(pixels);
    size_ = (p * 72 + 48) / 96;
}

bool IsSymbolFontName(std::string_view name)
{
    constexpr std::string_view symbol = kSymbolFontName;
    if (name.size() != symbol.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) !=
            std::tolower(static_cast<unsigned char>(symbol[i])))
            return false;
    return true;
}

QFont ToQFont(const Font& font, int pixelsPerInch)
{
    QFont f(IsSymbolFontName(font.Name) ? QString(kSymbolDrawingFamily) : ToUnicode(font.Name));
    const int points = std::abs(font.Size());
    f.setPixelSize(std::max(1, (points * pixelsPerInch + 36) / 72));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

namespace {

Qt::PenStyle ToQtPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid:
        return Qt::SolidLine;
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case PenStyle::Clear:
        return Qt::NoPen;
    case PenStyle::InsideFrame:
        return Qt::SolidLine;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle ToQtBrushStyle(BrushStyle style)
{
    switch (style) {
    case BrushStyle::Solid:
        return Qt::SolidPattern;
    case BrushStyle::Clear:
        return Qt::NoBrush;
    case BrushStyle::Horizontal:
        return Qt::HorPattern;
    case BrushStyle::Vertical:
        return Qt::VerPattern;
    case BrushStyle::FDiagonal:
        return Qt::FDiagPattern;
    case BrushStyle::BDiagonal:
        return Qt::BDiagPattern;
    case BrushStyle::Cross:
        return Qt::CrossPattern;
    case BrushStyle::DiagCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

} // namespace

Canvas::Canvas(QPaintDevice* device)
    : ownPainter_(std::make_unique<QPainter>(device)), painter_(ownPainter_.get()), device_(device)
{
    if (device_ && device_->logicalDpiX() > 0 && device_->devType() == QInternal::Printer)
        ppi_ = device_->logicalDpiX();
}

Canvas::Canvas(QPainter* painter) : painter_(painter), device_(painter ? painter->device() : nullptr)
{
    if (device_ && device_->logicalDpiX() > 0 && device_->devType() == QInternal::Printer)
        ppi_ = device_->logicalDpiX();
}

Canvas::~Canvas() = default;

void Canvas::ApplyMode()
{
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    const bool raster =
        painter_->paintEngine() && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (raster) {
        switch (pen.Mode) {
        case PenMode::Not:
            mode = QPainter::RasterOp_NotDestination;
            break;
        case PenMode::Xor:
            mode = QPainter::RasterOp_SourceXorDestination;
            break;
        case PenMode::NotXor:
            mode = QPainter::RasterOp_NotSourceXorDestination;
            break;
        case PenMode::NotCopy:
            mode = QPainter::RasterOp_NotSource;
            break;
        case PenMode::Mask:
            mode = QPainter::RasterOp_SourceAndDestination;
            break;
        default:
            break;
        }
    }
    painter_->setCompositionMode(mode);
}

void Canvas::ApplyPen()
{
    TColor color = pen.Color;
    if (pen.Mode == PenMode::Black) color = clBlack;
    if (pen.Mode == PenMode::White) color = clWhite;
    QPen p(ToQColor(color));
    p.setStyle(ToQtPenStyle(pen.Style));
    p.setWidth(pen.Width <= 1 ? 0 : pen.Width); // 0: the cosmetic one-pixel line
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(p);
    ApplyMode();
}

void Canvas::ApplyBrush()
{
    QBrush b(ToQColor(brush.Color), ToQtBrushStyle(brush.Style));
    painter_->setBrush(b);
}

void Canvas::ApplyFont() const
{
    painter_->setFont(ToQFont(font, ppi_));
}

void Canvas::MoveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y)
{
    ApplyPen();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // The component library leaves the end point out. Qt's one-pixel line with flat caps leaves out
    // the pixel at the larger coordinate instead, whichever way the line runs; a horizontal or vertical
    // line towards smaller coordinates is therefore drawn one pixel further on, which sets its start
    // pixel and leaves its end pixel out. (Sloped lines keep Qt's own rasterisation.)
    const QPoint end(x, y);
    if (end != penPos_) {
        QPoint from = penPos_, to = end;
        if (pen.Width <= 1) {
            if (from.y() == to.y() && to.x() < from.x()) {
                from.rx() += 1;
                to.rx() += 1;
            } else if (from.x() == to.x() && to.y() < from.y()) {
                from.ry() += 1;
                to.ry() += 1;
            }
        }
        painter_->drawLine(from, to);
    }
    penPos_ = end;
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Canvas::Polyline(const std::vector<QPoint>& points)
{
    if (points.empty()) return;
    MoveTo(points.front().x(), points.front().y());
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].x(), points[i].y());
}

void Canvas::Polygon(const std::vector<QPoint>& points)
{
    if (points.empty()) return;
    ApplyPen();
    ApplyBrush();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->drawPolygon(QPolygon(QList<QPoint>(points.begin(), points.end())));
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Canvas::Rectangle(int left, int top, int right, int bottom)
{
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (brush.Style != BrushStyle::Clear) {
        ApplyBrush();
        ApplyMode();
        painter_->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), painter_->brush());
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (pen.Style != PenStyle::Clear && right - left >= 1 && bottom - top >= 1) {
        ApplyPen();
        painter_->setBrush(Qt::NoBrush);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->drawRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void Canvas::FillRect(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) return;
    if (brush.Style == BrushStyle::Clear) return;
    ApplyBrush();
    painter_->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), painter_->brush());
}

void Canvas::FrameRect(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) return;
    painter_->setPen(QPen(ToQColor(brush.Color), 0));
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
}

void Canvas::Ellipse(int left, int top, int right, int bottom)
{
    ApplyPen();
    ApplyBrush();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->drawEllipse(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Canvas::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    ApplyPen();
    ApplyBrush();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->drawRoundedRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)), width / 2.0,
                              height / 2.0);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QString Canvas::DisplayText(std::string_view text) const
{
    if (IsSymbolFontName(font.Name)) {
        const QFontMetrics metrics(ToQFont(font, ppi_));
        return SymbolText(text, &metrics);
    }
    return ToUnicode(text);
}

void Canvas::TextOut(int x, int y, std::string_view text)
{
    TextOutUnicode(x, y, DisplayText(text));
}

void Canvas::TextOutUnicode(int x, int y, const QString& text)
{
    if (text.isEmpty()) return;
    const QFont f = ToQFont(font, ppi_);
    const QFontMetrics metrics(f);
    painter_->save();
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->setFont(f);
    painter_->translate(x, y);
    if (font.Escapement != 0)
        painter_->rotate(-font.Escapement / 10.0);
    else if (brush.Style != BrushStyle::Clear)
        painter_->fillRect(QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()),
                           ToQColor(brush.Color));
    painter_->setPen(ToQColor(font.Color));
    painter_->drawText(QPoint(0, metrics.ascent()), text);
    painter_->restore();
    penPos_ = QPoint(x + metrics.horizontalAdvance(text), y);
}

int Canvas::TextWidth(std::string_view text) const
{
    const QFontMetrics metrics(ToQFont(font, ppi_));
    return metrics.horizontalAdvance(DisplayText(text));
}

int Canvas::TextHeight(std::string_view) const
{
    const QFontMetrics metrics(ToQFont(font, ppi_));
    return metrics.height();
}

void Canvas::TextRect(const CanvasRect& r, int x, int y, std::string_view text)
{
    painter_->save();
    painter_->setClipRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)));
    if (brush.Style != BrushStyle::Clear) FillRect(r);
    const BrushStyle keep = brush.Style;
    brush.Style = BrushStyle::Clear;
    TextOut(x, y, text);
    brush.Style = keep;
    painter_->restore();
}

void Canvas::SetPixel(int x, int y, TColor color)
{
    painter_->save();
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->setPen(QPen(ToQColor(color), 0));
    painter_->drawPoint(x, y);
    painter_->restore();
}

TColor Canvas::Pixel(int x, int y) const
{
    if (!device_ || device_->devType() != QInternal::Image) return clWhite;
    const auto* image = static_cast<const QImage*>(device_);
    const QPoint p = painter_->transform().map(QPoint(x, y));
    if (!image->rect().contains(p)) return clWhite;
    return FromQColor(image->pixelColor(p));
}

void Canvas::Draw(int x, int y, const QImage& image)
{
    painter_->drawImage(QPoint(x, y), image);
}

} // namespace platform
