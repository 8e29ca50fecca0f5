#include "platform/canvas/canvas.hpp"

#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QRawFont>
#include <QRegion>
#include <QTextLayout>
#include <QThread>
#include <QTransform>
#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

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
    QFont f(ResolveFontFamily(font.Name));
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

namespace {

// The canvases with a drawing limit that exist now: while there are any, the kept texts stay.
std::atomic<int> limitedCanvases{0};

// The kept texts and the glyphs of their fonts are used by one thread at a time.
std::shared_mutex& TextMutex()
{
    static std::shared_mutex m;
    return m;
}

void RegisterKeptTexts();

} // namespace

Canvas::~Canvas()
{
    if (limited_) {
        if (ownPainter_) ownPainter_->end();
        --limitedCanvases;
    }
}

bool Canvas::MissesLimit(const QRect& Pixels) const
{
    return limited_ && !Pixels.intersects(limit_);
}

QPoint Canvas::PenPos() const
{
    SettlePenPos();
    return penPos_;
}

void Canvas::SettlePenPos() const
{
    if (!penPosPending_) return;
    penPosPending_ = false;
    const QFont f = ToQFont(pendingFont_, ppi_);
    const QFontMetrics metrics(f);
    QString text = pendingText_;
    if (pendingIsRaw_)
        text =
            IsSymbolFontName(pendingFont_.Name) ? SymbolText(pendingRaw_, &metrics) : ToUnicode(pendingRaw_);
    penPos_.rx() += metrics.horizontalAdvance(text);
}

void Canvas::SetDrawingLimit(const QRect& Limit)
{
    if (!limited_) {
        ++limitedCanvases;
        RegisterKeptTexts();
    }
    limited_ = true;
    limit_ = Limit;
    clipSet_ = false;
    painter_->setClipRect(limit_);
}

QRect Canvas::TextReach(int y) const
{
    if (font.Escapement != 0) return {};
    // A level text's background and glyphs lie within the font's line height (not half as much
    // again as its pixel size) below its top: its rows lie well within a pixel size above the top
    // and twice it below.
    const int size = std::max(1, (std::abs(font.Size()) * ppi_ + 36) / 72);
    return QRect(0, y - size - 2, 1, 3 * size + 7);
}

DrawingRecord::Op* Canvas::RecordOp(DrawingRecord::Kind K, const QRect& Reach, std::array<int, 8> A)
{
    DrawingRecord::Op& op = record_->Add(*this, K, Reach);
    op.A = A;
    return &op;
}

void Canvas::StartRecording(DrawingRecord* Record)
{
    if (!Record && record_ && clipSet_) {
        // The clip the recorded calls leave, as SetClipRect gives it to the painter.
        painter_->setClipRect(clip_);
    }
    if (!limited_) clipSet_ = false;
    record_ = Record;
    // The painter stays as it is while the canvas records.
    DirectTarget target;
    recordsFills_ = Record && PlainRaster() && DirectFillTarget(target) && !painter_->hasClipping() &&
                    painter_->compositionMode() == QPainter::CompositionMode_SourceOver;
}

QRect Canvas::RecordingArea() const
{
    QRect area = device_ && device_->devType() == QInternal::Image
                     ? static_cast<const QImage*>(device_)->rect()
                     : QRect();
    if (clipSet_) area &= clip_.normalized();
    return area;
}

bool Canvas::RecordsPixelFills() const
{
    return record_ && recordsFills_;
}

namespace {

bool SameFont(const Font& a, const Font& b)
{
    return a.Name == b.Name && a.Color == b.Color && a.Bold == b.Bold && a.Italic == b.Italic &&
           a.Underline == b.Underline && a.StrikeOut == b.StrikeOut && a.Escapement == b.Escapement &&
           a.Size() == b.Size();
}

} // namespace

bool operator==(const DrawingState& A, const DrawingState& B)
{
    if (!(A.pen == B.pen) || !(A.brush == B.brush) || !SameFont(A.font, B.font) || A.PenPos != B.PenPos ||
        A.PenPosPending != B.PenPosPending || A.ClipSet != B.ClipSet || (A.ClipSet && A.Clip != B.Clip))
        return false;
    if (!A.PenPosPending) return true;
    return A.PendingIsRaw == B.PendingIsRaw && SameFont(A.PendingFont, B.PendingFont) &&
           (A.PendingIsRaw ? A.PendingRaw == B.PendingRaw : A.PendingText == B.PendingText);
}

DrawingState Canvas::State() const
{
    DrawingState s;
    s.pen = pen;
    s.brush = brush;
    s.font = font;
    s.PenPos = penPos_;
    s.PenPosPending = penPosPending_;
    if (penPosPending_) {
        s.PendingIsRaw = pendingIsRaw_;
        s.PendingFont = pendingFont_;
        if (pendingIsRaw_)
            s.PendingRaw = pendingRaw_;
        else
            s.PendingText = pendingText_;
    }
    s.ClipSet = record_ && clipSet_;
    if (s.ClipSet) s.Clip = clip_;
    return s;
}

void Canvas::SetState(const DrawingState& State)
{
    pen = State.pen;
    brush = State.brush;
    font = State.font;
    penPos_ = State.PenPos;
    penPosPending_ = State.PenPosPending;
    if (penPosPending_) {
        pendingIsRaw_ = State.PendingIsRaw;
        pendingFont_ = State.PendingFont;
        if (pendingIsRaw_)
            pendingRaw_ = State.PendingRaw;
        else
            pendingText_ = State.PendingText;
    }
    if (record_) {
        clipSet_ = State.ClipSet;
        if (clipSet_) clip_ = State.Clip;
    } else if (State.ClipSet && !limited_) {
        painter_->setClipRect(State.Clip);
    }
}

int DrawingRecord::StateOf(const Canvas& Source)
{
    if (!states_.empty()) {
        const State& last = states_.back();
        if (last.pen == Source.pen && last.brush == Source.brush && SameFont(last.font, Source.font) &&
            last.ClipSet == Source.clipSet_ && (!last.ClipSet || last.Clip == Source.clip_))
            return static_cast<int>(states_.size()) - 1;
    }
    states_.push_back({Source.pen, Source.brush, Source.font, Source.clipSet_, Source.clip_});
    return static_cast<int>(states_.size()) - 1;
}

DrawingRecord::Op& DrawingRecord::Add(const Canvas& Source, Kind K, const QRect& Reach)
{
    Op& op = ops_.emplace_back();
    op.kind = K;
    op.State = StateOf(Source);
    op.Reach = Reach;
    return op;
}

void Canvas::RecordCustomBytes(const QRect& Reach, void (*Draw)(Canvas&, const void*), const void* Data,
                               std::size_t Bytes)
{
    if (!record_) return;
    DrawingRecord::Op* op = RecordOp(DrawingRecord::Kind::Custom, Reach);
    op->Draw = Draw;
    std::vector<std::uint64_t>& payload = record_->payload_;
    op->Extra = static_cast<int>(payload.size());
    const std::size_t at = payload.size();
    payload.resize(at + (Bytes + 7) / 8);
    if (Bytes) std::memcpy(payload.data() + at, Data, Bytes);
}

void DrawingRecord::Clear()
{
    states_.clear();
    ops_.clear();
    raws_.clear();
    texts_.clear();
    points_.clear();
    many_.clear();
    payload_.clear();
    failed_ = false;
}

void DrawingRecord::AddReplayLoad(std::vector<double>& Steps) const
{
    const int rows = static_cast<int>(Steps.size()) - 1;
    for (const Op& op : ops_) {
        if (op.Reach.isNull()) continue;
        const int top = std::max(op.Reach.top(), 0), bottom = std::min(op.Reach.bottom(), rows - 1);
        if (top > bottom) continue;
        // A replay that reaches a text shapes and draws it whole; a line or a fill costs little more
        // than its pixels, which lie along the longer side of its reach.
        const bool text = op.kind == Kind::Text || op.kind == Kind::UnicodeText || op.kind == Kind::TextRect;
        const double work = text ? 10.0 : 0.35 + 0.002 * std::max(op.Reach.width(), op.Reach.height());
        const double perRow = work / (bottom - top + 1);
        Steps[static_cast<std::size_t>(top)] += perRow;
        Steps[static_cast<std::size_t>(bottom) + 1] -= perRow;
    }
}

void DrawingRecord::Replay(Canvas& Target, int Top, int Bottom) const
{
    int applied = -1;
    for (const Op& op : ops_) {
        if (!op.Reach.isNull() && (op.Reach.bottom() < Top || op.Reach.top() > Bottom)) continue;
        if (op.State != applied) {
            const State& s = states_[static_cast<std::size_t>(op.State)];
            Target.pen = s.pen;
            Target.brush = s.brush;
            Target.font = s.font;
            if (s.ClipSet) {
                if (!Target.clipSet_ || Target.clip_ != s.Clip)
                    Target.SetClipRect(
                        {s.Clip.left(), s.Clip.top(), s.Clip.right() + 1, s.Clip.bottom() + 1});
            } else if (Target.clipSet_) {
                Target.ClearClipRect();
            }
            applied = op.State;
        }
        const std::array<int, 8>& a = op.A;
        switch (op.kind) {
        case Kind::Line:
            Target.MoveTo(op.PenPos.x(), op.PenPos.y());
            Target.LineTo(a[0], a[1]);
            break;
        case Kind::Polygon:
            Target.Polygon(points_[static_cast<std::size_t>(op.Extra)]);
            break;
        case Kind::Rectangle:
            Target.Rectangle(a[0], a[1], a[2], a[3]);
            break;
        case Kind::FillRect:
            Target.FillRect(a[0], a[1], a[2], a[3]);
            break;
        case Kind::FrameRect:
            Target.FrameRect(a[0], a[1], a[2], a[3]);
            break;
        case Kind::FocusRect:
            Target.DrawFocusRect(a[0], a[1], a[2], a[3]);
            break;
        case Kind::Ellipse:
            Target.Ellipse(a[0], a[1], a[2], a[3]);
            break;
        case Kind::Pie:
            Target.Pie(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
            break;
        case Kind::RoundRect:
            Target.RoundRect(a[0], a[1], a[2], a[3], a[4], a[5]);
            break;
        case Kind::Arc:
            Target.Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
            break;
        case Kind::Text:
            Target.TextOut(a[0], a[1], raws_[static_cast<std::size_t>(op.Extra)]);
            break;
        case Kind::UnicodeText:
            Target.TextOutUnicode(a[0], a[1], texts_[static_cast<std::size_t>(op.Extra)]);
            break;
        case Kind::TextRect:
            Target.TextRect({a[0], a[1], a[2], a[3]}, a[4], a[5], raws_[static_cast<std::size_t>(op.Extra)]);
            break;
        case Kind::ManyTexts:
            Target.TextOutMany(many_[static_cast<std::size_t>(op.Extra)]);
            break;
        case Kind::Pixel:
            Target.SetPixel(a[0], a[1], static_cast<TColor>(a[2]));
            break;
        case Kind::Custom:
            op.Draw(Target, payload_.data() + op.Extra);
            break;
        }
    }
}

void Canvas::TakeStateOf(Canvas& Other)
{
    Other.SettlePenPos();
    pen = Other.pen;
    brush = Other.brush;
    font = Other.font;
    MoveTo(Other.penPos_.x(), Other.penPos_.y());
    QPainter& o = *Other.painter_;
    painter_->setRenderHints(painter_->renderHints(), false);
    painter_->setRenderHints(o.renderHints(), true);
    painter_->setBrushOrigin(o.brushOrigin());
    painter_->setBackground(o.background());
    painter_->setBackgroundMode(o.backgroundMode());
    painter_->setCompositionMode(o.compositionMode());
    painter_->setLayoutDirection(o.layoutDirection());
}

QRect Canvas::UnlimitedArea() const
{
    QRect area = static_cast<const QImage*>(device_)->rect();
    if (clipSet_) area &= clip_.normalized();
    return area;
}

template <class Painting> bool Canvas::DrawnThroughScratch(QRect Bounds, const Painting& Paint, QRect Touched)
{
    if (!limited_) return true;
    const QRect area = UnlimitedArea();
    const QRect write = area & limit_;
    if (write.contains(Bounds)) return true; // the limit's clip does not reach the drawing
    if (!Bounds.intersects(write)) return false;
    // The scratch holds the drawing within the image, with the image's edges where the drawing
    // leaves it, and the painter's clip without the limit, so that its painter cuts the drawing
    // where the painter without the limit cuts it.
    const QRect box = Bounds & static_cast<const QImage*>(device_)->rect();
    const QRect rows = box & write & (Touched.isNull() ? Bounds : Touched);
    if (rows.isEmpty()) return false;
    auto* image = static_cast<QImage*>(device_);
    // One buffer a thread for the scratch images, kept from frame to frame (only the rows within
    // the limit are ever read).
    thread_local std::unique_ptr<uchar[]> buffer;
    thread_local std::size_t capacity = 0;
    const qsizetype rowBytes = qsizetype(box.width()) * 4;
    const auto bytes = static_cast<std::size_t>(rowBytes * box.height());
    if (capacity < bytes) {
        buffer.reset(new uchar[bytes]);
        capacity = bytes;
    }
    QImage scratch(buffer.get(), box.width(), box.height(), rowBytes, image->format());
    scratch.setDotsPerMeterX(image->dotsPerMeterX());
    scratch.setDotsPerMeterY(image->dotsPerMeterY());
    const auto copyRows = [&](const QImage& from, QPoint fromAt, QImage& to, QPoint toAt) {
        for (int y = 0; y < rows.height(); ++y)
            std::memcpy(to.scanLine(toAt.y() + y) + qsizetype(toAt.x()) * 4,
                        from.constScanLine(fromAt.y() + y) + qsizetype(fromAt.x()) * 4,
                        static_cast<std::size_t>(rows.width()) * 4);
    };
    const QPoint inScratch = rows.topLeft() - box.topLeft();
    copyRows(*image, rows.topLeft(), scratch, inScratch);
    {
        QPainter p(&scratch);
        p.setRenderHints(p.renderHints(), false);
        p.setRenderHints(painter_->renderHints(), true);
        p.setPen(painter_->pen());
        p.setBrush(painter_->brush());
        p.setBrushOrigin(painter_->brushOrigin() - box.topLeft());
        p.setBackground(painter_->background());
        p.setBackgroundMode(painter_->backgroundMode());
        p.setCompositionMode(painter_->compositionMode());
        p.setClipRect(area.translated(-box.topLeft()));
        Paint(p, box.topLeft());
    }
    // The image's own buffer, as the painter writes it (bits() would detach).
    uchar* bits = const_cast<uchar*>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    for (int y = 0; y < rows.height(); ++y)
        std::memcpy(bits + qsizetype(rows.top() + y) * stride + qsizetype(rows.left()) * 4,
                    scratch.constScanLine(inScratch.y() + y) + qsizetype(inScratch.x()) * 4,
                    static_cast<std::size_t>(rows.width()) * 4);
    return false;
}

namespace {

// The pixels of a one-pixel line (Kind 0, from the origin to (Dx, Dy)) or rectangle outline (Kind 1,
// corners the origin and (Dx, Dy)) as the painter draws them unclipped in a pen of the style,
// relative to the origin: kept for canvases with a drawing limit, which draw each such shape of a
// picture in every band it crosses.
struct ShapeKey
{
    int Kind = 0, Style = 0, Dx = 0, Dy = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct ShapeKeyHash
{
    std::size_t operator()(const ShapeKey& k) const { return qHashMulti(0, k.Kind, k.Style, k.Dx, k.Dy); }
};

using ShapePixels = std::vector<QPoint>;

std::shared_ptr<const ShapePixels> KeptShape(const ShapeKey& Key, const QPen& Pen)
{
    static std::shared_mutex guard;
    static std::unordered_map<ShapeKey, std::shared_ptr<const ShapePixels>, ShapeKeyHash> kept;
    {
        const std::shared_lock<std::shared_mutex> lock(guard);
        if (const auto at = kept.find(Key); at != kept.end()) return at->second;
    }
    const std::lock_guard<std::shared_mutex> lock(guard);
    if (const auto at = kept.find(Key); at != kept.end()) return at->second;
    if (kept.size() >= 8192) kept.clear(); // the shapes of long-gone pictures
    constexpr int M = 8;
    const QPoint origin(M + std::max(0, -Key.Dx), M + std::max(0, -Key.Dy));
    QImage image(std::abs(Key.Dx) + 2 * M + 1, std::abs(Key.Dy) + 2 * M + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        QPen pen = Pen;
        pen.setColor(Qt::black);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QPoint end = origin + QPoint(Key.Dx, Key.Dy);
        if (Key.Kind == 0)
            p.drawLine(origin, end);
        else
            p.drawRect(QRect(origin, end));
    }
    auto pixels = std::make_shared<ShapePixels>();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != qRgb(255, 255, 255)) pixels->push_back(QPoint(x, y) - origin);
    }
    return kept.emplace(Key, std::move(pixels)).first->second;
}

// A kept shape as this thread found it lately: the canvases of a picture's bands draw the same
// shapes one after the other, and find them again without the shared lock or a count.
const ShapePixels& UsedShape(const ShapeKey& Key, const QPen& Pen)
{
    struct Slot
    {
        ShapeKey Key;
        std::shared_ptr<const ShapePixels> Shape;
    };
    thread_local std::array<Slot, 256> used;
    Slot& slot = used[ShapeKeyHash()(Key) % used.size()];
    if (!slot.Shape || !(slot.Key == Key)) {
        slot.Shape = KeptShape(Key, Pen);
        slot.Key = Key;
    }
    return *slot.Shape;
}

// The pixels a drawing of the pen's width may reach around the rectangle of its coordinates.
QRect Reach(QRect r, int penWidth)
{
    const int m = std::max(1, penWidth) + 4;
    return r.normalized().adjusted(-m, -m, m, m);
}

} // namespace

bool Canvas::PlotKeptShape(int Kind, QPoint From, QPoint To)
{
    if (!limited_) return false;
    const QPen& qpen = painter_->pen();
    if (!qpen.isCosmetic() || qpen.widthF() > 1 || qpen.brush().style() != Qt::SolidPattern ||
        qpen.color().alpha() != 255 || painter_->compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter_->testRenderHint(QPainter::Antialiasing))
        return false;
    DirectTarget target;
    if (!DirectFillTarget(target)) return false;
    const QRect reach = Reach(QRect(From, To), 1);
    // Only a shape the painter without the limit draws whole is the kept shape.
    if (!target.Area.contains(reach)) return false;
    if (!reach.intersects(target.Write)) return true;
    const ShapePixels* shape =
        &UsedShape({Kind, static_cast<int>(qpen.style()), To.x() - From.x(), To.y() - From.y()}, qpen);
    const quint32 pixel = 0xFF000000u | qpen.color().rgb();
    const QRect& w = target.Write;
    // The pixels come row by row: only the rows within the limit.
    const auto first = std::lower_bound(shape->begin(), shape->end(), w.top() - From.y(),
                                        [](const QPoint& p, int y) { return p.y() < y; });
    for (auto at = first; at != shape->end() && at->y() <= w.bottom() - From.y(); ++at) {
        const QPoint& d = *at;
        const int x = From.x() + d.x(), y = From.y() + d.y();
        if (x >= w.left() && x <= w.right() && y >= w.top() && y <= w.bottom())
            reinterpret_cast<quint32*>(target.Bits + qsizetype(y) * target.Stride)[x] = pixel;
    }
    return true;
}

// The pixels the line may set within the limit's rows and a few beyond: its columns over them.
QRect Canvas::LineReach(QPoint from, QPoint to) const
{
    const int m = std::max(1, pen.Width) + 4;
    if (!limited_ || from.y() == to.y()) return {};
    const double top = limit_.top() - m, bottom = limit_.bottom() + m;
    const auto xAt = [&](double y) {
        return from.x() + (to.x() - from.x()) * (y - from.y()) / double(to.y() - from.y());
    };
    const double xa = xAt(std::max<double>(top, std::min(from.y(), to.y()))),
                 xb = xAt(std::min<double>(bottom, std::max(from.y(), to.y())));
    const double l = std::floor(std::min(xa, xb)) - m, r = std::ceil(std::max(xa, xb)) + m;
    if (!(l > -1e9 && r < 1e9)) return {};
    return QRect(QPoint(static_cast<int>(l), limit_.top() - m),
                 QPoint(static_cast<int>(r), limit_.bottom() + m));
}

void Canvas::SetComposition(int mode)
{
    const auto m = static_cast<QPainter::CompositionMode>(mode);
    if (painter_->compositionMode() != m) painter_->setCompositionMode(m);
}

void Canvas::AliasedDrawing()
{
    if (painter_->testRenderHint(QPainter::Antialiasing))
        painter_->setRenderHint(QPainter::Antialiasing, false);
}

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
    SetComposition(mode);
}

namespace {

// The slot among 2^Bits for a colour and a style (the top bits of a multiplicative hash).
template <int Bits> std::size_t SlotOf(TColor color, int style)
{
    const std::uint32_t h = (color ^ (static_cast<std::uint32_t>(style) << 24)) * 0x9E3779B1u;
    return h >> (32 - Bits);
}

TColor PenColorOf(const Pen& pen)
{
    if (pen.Mode == PenMode::Black) return clBlack;
    if (pen.Mode == PenMode::White) return clWhite;
    return pen.Color;
}

} // namespace

const QPen& Canvas::QtPen()
{
    static_assert(std::tuple_size_v<decltype(qtPens_)> == 16);
    QtPenSlot& slot =
        qtPens_[SlotOf<4>(pen.Color, static_cast<int>(pen.Style) * 8 + static_cast<int>(pen.Mode))];
    if (!slot.built || !(slot.of == pen)) {
        QPen p(ToQColor(PenColorOf(pen)));
        p.setStyle(ToQtPenStyle(pen.Style));
        p.setWidth(pen.Width <= 1 ? 0 : pen.Width); // 0: the cosmetic one-pixel line
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
        slot.qt = p;
        slot.of = pen;
        slot.built = true;
    }
    return slot.qt;
}

const QBrush& Canvas::QtBrush()
{
    static_assert(std::tuple_size_v<decltype(qtBrushes_)> == 64);
    QtBrushSlot& slot = qtBrushes_[SlotOf<6>(brush.Color, static_cast<int>(brush.Style))];
    if (!slot.built || !(slot.of == brush)) {
        slot.qt = QBrush(ToQColor(brush.Color), ToQtBrushStyle(brush.Style));
        slot.of = brush;
        slot.built = true;
    }
    return slot.qt;
}

void Canvas::ApplyPen()
{
    const QPen& p = QtPen();
    if (painter_->pen() != p) painter_->setPen(p);
    ApplyMode();
}

void Canvas::ApplyBrush()
{
    const QBrush& b = QtBrush();
    if (painter_->brush() != b) painter_->setBrush(b);
}

void Canvas::ApplyFont() const
{
    painter_->setFont(ToQFont(font, ppi_));
}

bool Canvas::PlainRaster() const
{
    const QPaintEngine* engine = painter_->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && painter_->opacity() == 1.0 &&
           painter_->deviceTransform().type() == QTransform::TxNone;
}

bool Canvas::DirectFillTarget(DirectTarget& target) const
{
    if (!device_ || device_->devType() != QInternal::Image || painter_->device() != device_) return false;
    auto* image = static_cast<QImage*>(device_);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QPainter::CompositionMode mode = painter_->compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return false;
    // Antialiased fills take the rasteriser; a system clip (a redirected painter) is no clip of the painter.
    if (painter_->testRenderHint(QPainter::Antialiasing) || !painter_->paintEngine()->systemClip().isEmpty())
        return false;
    QRect area = image->rect();
    if (limited_) {
        area = UnlimitedArea();
        target.Bits = const_cast<uchar*>(image->constBits());
        target.Stride = image->bytesPerLine();
        target.Area = area;
        target.Write = area & limit_;
        return true;
    }
    if (painter_->hasClipping()) {
        // One rectangle with whole-pixel edges, as the painter holds it (a clip set from fractional
        // coordinates is rounded by the painter in its own way: leave it to the painter).
        const QRegion clip = painter_->clipRegion();
        if (clip.rectCount() != 1) return false;
        const QRect c = clip.boundingRect();
        const QRectF bounds = painter_->clipBoundingRect(); // compared exactly, not as QRectF's == does
        if (bounds.left() != c.left() || bounds.top() != c.top() || bounds.width() != c.width() ||
            bounds.height() != c.height())
            return false;
        area &= c;
    }
    // The painter writes into the buffer it was given when it began (bits() would detach and renumber
    // the image on every call).
    target.Bits = const_cast<uchar*>(image->constBits());
    target.Stride = image->bytesPerLine();
    target.Area = area;
    target.Write = area;
    return true;
}

void Canvas::FillDirectly(const DirectTarget& target, const QRect& r, TColor color)
{
    const QRect fill = r & target.Write;
    if (fill.isEmpty()) return;
    // Opaque in every one of the three formats.
    const quint32 argb = 0xFF000000u | (static_cast<quint32>(RedOf(color)) << 16) |
                         (static_cast<quint32>(GreenOf(color)) << 8) | static_cast<quint32>(BlueOf(color));
    const qsizetype stride = target.Stride;
    uchar* row = target.Bits + qsizetype(fill.top()) * stride + qsizetype(fill.left()) * 4;
    const int width = fill.width();
    // A row of more than a few pixels goes through the C library's fill of 32-bit units, several
    // times faster than a loop of single stores.
    static_assert(sizeof(wchar_t) == sizeof(quint32));
    // A column of one pixel (the steep lines' runs) stores a pixel a row.
    constexpr int ShortRow = 8;
    const int rows = fill.height();
    if (width == 1) {
        for (int y = 0; y < rows; ++y, row += stride)
            *reinterpret_cast<quint32*>(row) = argb;
    } else if (width < ShortRow) {
        for (int y = 0; y < rows; ++y, row += stride)
            std::fill_n(reinterpret_cast<quint32*>(row), width, argb);
    } else {
        for (int y = 0; y < rows; ++y, row += stride)
            std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(argb),
                         static_cast<std::size_t>(width));
    }
}

bool Canvas::FillPixelsDirectly(const QRect& r, TColor color)
{
    DirectTarget target;
    if (!DirectFillTarget(target)) return false;
    FillDirectly(target, r, color);
    return true;
}

void Canvas::FillRects(const std::vector<ColourFill>& fills)
{
    if (record_) {
        record_->Fail();
        return;
    }
    DirectTarget target;
    const bool direct = PlainRaster() && DirectFillTarget(target);
    FillColourRects(fills, direct ? &target : nullptr);
}

void Canvas::FillColourRects(const std::vector<ColourFill>& fills, const DirectTarget* target)
{
    for (const ColourFill& f : fills) {
        if (f.Right <= f.Left || f.Bottom <= f.Top) continue;
        const QRect r(QPoint(f.Left, f.Top), QPoint(f.Right - 1, f.Bottom - 1));
        if (target)
            FillDirectly(*target, r, f.Colour);
        else
            painter_->fillRect(r, ToQColor(f.Colour));
    }
}

Canvas::PixelFills Canvas::DirectPixelFills()
{
    if (record_) {
        record_->Fail();
        return {};
    }
    PixelFills fills;
    DirectTarget target;
    if (PlainRaster() && DirectFillTarget(target)) {
        fills.valid_ = true;
        fills.bits_ = target.Bits;
        fills.stride_ = target.Stride;
        fills.area_ = target.Area;
        fills.write_ = target.Write;
    }
    return fills;
}

Canvas::PixelFills Canvas::LinePixelFills()
{
    if (record_) {
        record_->Fail();
        return {};
    }
    if (!PlainRaster()) return {};
    // As LineTo with a solid pen in the normal mode leaves the painter.
    AliasedDrawing();
    SetComposition(QPainter::CompositionMode_SourceOver);
    return DirectPixelFills();
}

void Canvas::PixelFills::Fill(const ColourFill& f) const
{
    if (!valid_ || f.Right <= f.Left || f.Bottom <= f.Top) return;
    FillDirectly({bits_, stride_, area_, write_},
                 QRect(QPoint(f.Left, f.Top), QPoint(f.Right - 1, f.Bottom - 1)), f.Colour);
}

void Canvas::LinePixels(const std::vector<ColourFill>& lines)
{
    if (record_) {
        record_->Fail();
        return;
    }
    if (lines.empty()) return;
    if (!PlainRaster()) {
        // Other painters draw the lines themselves.
        const Pen saved = pen;
        pen = Pen{};
        for (const ColourFill& l : lines) {
            pen.Color = l.Colour;
            MoveTo(l.Left, l.Top);
            if (l.Right - l.Left == 1)
                LineTo(l.Left, l.Bottom);
            else
                LineTo(l.Right, l.Top);
        }
        pen = saved;
        return;
    }
    // As LineTo with a solid pen in the normal mode leaves the painter.
    AliasedDrawing();
    SetComposition(QPainter::CompositionMode_SourceOver);
    DirectTarget target;
    const bool direct = DirectFillTarget(target);
    FillColourRects(lines, direct ? &target : nullptr);
}

bool Canvas::FillStraightLine(const QRect& pixels, TColor color)
{
    if (pen.Style != PenStyle::Solid && pen.Style != PenStyle::InsideFrame) return false;
    if (!PlainRaster()) return false;
    if (!FillPixelsDirectly(pixels, color)) painter_->fillRect(pixels, ToQColor(color));
    return true;
}

bool Canvas::FillSteepStep(QPoint from, QPoint to, TColor color)
{
    if (pen.Style != PenStyle::Solid && pen.Style != PenStyle::InsideFrame) return false;
    if (!PlainRaster()) return false;
    DirectTarget target;
    if (!DirectFillTarget(target)) return false;
    // Qt's one-pixel line between neighbouring columns sets, from its upper end T down to its lower
    // end B, the rows T.y .. B.y - 1: in T's column when B lies right of T, else the first row in T's
    // column and the others in B's.
    const QPoint top = from.y() < to.y() ? from : to, bottom = from.y() < to.y() ? to : from;
    const QRect box(QPoint(std::min(top.x(), bottom.x()), top.y()),
                    QPoint(std::max(top.x(), bottom.x()), bottom.y() - 1));
    if (!target.Area.contains(box)) return false; // a clipped line is left to the painter's own clipping
    if (bottom.x() > top.x()) {
        FillDirectly(target, QRect(top.x(), top.y(), 1, bottom.y() - top.y()), color);
    } else {
        FillDirectly(target, QRect(top.x(), top.y(), 1, 1), color);
        FillDirectly(target, QRect(bottom.x(), top.y() + 1, 1, bottom.y() - top.y() - 1), color);
    }
    return true;
}

void Canvas::MoveTo(int x, int y)
{
    penPosPending_ = false;
    penPos_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y)
{
    if (record_) {
        SettlePenPos();
        const QPoint end(x, y);
        if (DrawingRecord::Op* op =
                RecordOp(DrawingRecord::Kind::Line, Reach(QRect(penPos_, end), pen.Width), {x, y}))
            op->PenPos = penPos_;
        penPos_ = end;
        return;
    }
    SettlePenPos();
    if (MissesLimit(Reach(QRect(penPos_, QPoint(x, y)), pen.Width))) {
        penPos_ = QPoint(x, y);
        return;
    }
    ApplyPen();
    AliasedDrawing();
    // The component library leaves the end point out. Qt's one-pixel line with flat caps leaves out
    // the pixel at the larger coordinate instead, whichever way the line runs; a horizontal or vertical
    // line towards smaller coordinates is therefore drawn one pixel further on, which sets its start
    // pixel and leaves its end pixel out. (Sloped lines keep Qt's own rasterisation.)
    // Such a line sets the pixels [min, max) along its axis, which a rectangle fill sets alike and at
    // a fraction of the cost (far-off coordinates are left to the line drawing's own clipping).
    const QPoint end(x, y);
    if (end != penPos_) {
        QPoint from = penPos_, to = end;
        bool filled = false;
        if (pen.Width <= 1) {
            constexpr int kNear = 1 << 20;
            const bool near = std::abs(from.x()) <= kNear && std::abs(from.y()) <= kNear &&
                              std::abs(to.x()) <= kNear && std::abs(to.y()) <= kNear;
            if (from.y() == to.y()) {
                if (to.x() < from.x()) {
                    from.rx() += 1;
                    to.rx() += 1;
                }
                if (near)
                    filled = FillStraightLine(
                        QRect(std::min(from.x(), to.x()), from.y(), std::abs(to.x() - from.x()), 1),
                        PenColorOf(pen));
            } else if (from.x() == to.x()) {
                if (to.y() < from.y()) {
                    from.ry() += 1;
                    to.ry() += 1;
                }
                if (near)
                    filled = FillStraightLine(
                        QRect(from.x(), std::min(from.y(), to.y()), 1, std::abs(to.y() - from.y())),
                        PenColorOf(pen));
            } else if (near && std::abs(to.x() - from.x()) == 1 && std::abs(to.y() - from.y()) >= 2) {
                filled = FillSteepStep(from, to, PenColorOf(pen));
            }
        }
        if (!filled && !PlotKeptShape(0, from, to) &&
            DrawnThroughScratch(
                Reach(QRect(from, to), pen.Width),
                [&](QPainter& p, QPoint o) { p.drawLine(from - o, to - o); }, LineReach(from, to)))
            painter_->drawLine(from, to);
    }
    penPos_ = end;
    SetComposition(QPainter::CompositionMode_SourceOver);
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
    if (record_) {
        if (DrawingRecord::Op* op = RecordOp(DrawingRecord::Kind::Polygon, {})) {
            op->Extra = static_cast<int>(record_->points_.size());
            record_->points_.push_back(points);
        }
        return;
    }
    if (points.empty()) return;
    ApplyPen();
    ApplyBrush();
    AliasedDrawing();
    const QPolygon polygon(QList<QPoint>(points.begin(), points.end()));
    if (DrawnThroughScratch(Reach(polygon.boundingRect(), pen.Width),
                            [&](QPainter& p, QPoint o) { p.drawPolygon(polygon.translated(-o)); }))
        painter_->drawPolygon(polygon);
    SetComposition(QPainter::CompositionMode_SourceOver);
}

void Canvas::Rectangle(int left, int top, int right, int bottom)
{
    if (record_) {
        RecordOp(DrawingRecord::Kind::Rectangle,
                 Reach(QRect(QPoint(left, top), QPoint(right, bottom)), pen.Width),
                 {left, top, right, bottom});
        return;
    }
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (MissesLimit(Reach(QRect(QPoint(left, top), QPoint(right, bottom)), pen.Width))) return;
    if (brush.Style != BrushStyle::Clear) {
        ApplyBrush();
        ApplyMode();
        const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
        if (!limited_ || r.intersects(limit_)) painter_->fillRect(r, painter_->brush());
        SetComposition(QPainter::CompositionMode_SourceOver);
    }
    if (pen.Style != PenStyle::Clear && right - left >= 1 && bottom - top >= 1) {
        ApplyPen();
        painter_->setBrush(Qt::NoBrush);
        AliasedDrawing();
        const QRect r(QPoint(left, top), QPoint(right - 2, bottom - 2));
        if (!PlotKeptShape(1, r.topLeft(), r.bottomRight()) &&
            DrawnThroughScratch(Reach(r, pen.Width),
                                [&](QPainter& p, QPoint o) { p.drawRect(r.translated(-o)); }))
            painter_->drawRect(r);
        SetComposition(QPainter::CompositionMode_SourceOver);
    }
}

void Canvas::FillRect(int left, int top, int right, int bottom)
{
    if (record_) {
        RecordOp(DrawingRecord::Kind::FillRect,
                 Reach(QRect(QPoint(left, top), QPoint(right, bottom)), pen.Width),
                 {left, top, right, bottom});
        return;
    }
    if (right <= left || bottom <= top) return;
    if (brush.Style == BrushStyle::Clear) return;
    if (limited_ && !QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersects(limit_)) return;
    ApplyBrush();
    const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (brush.Style == BrushStyle::Solid && PlainRaster() && FillPixelsDirectly(r, brush.Color)) return;
    painter_->fillRect(r, painter_->brush());
}

void Canvas::FrameRect(int left, int top, int right, int bottom)
{
    if (record_) {
        RecordOp(DrawingRecord::Kind::FrameRect,
                 Reach(QRect(QPoint(left, top), QPoint(right, bottom)), pen.Width),
                 {left, top, right, bottom});
        return;
    }
    if (right <= left || bottom <= top) return;
    painter_->setPen(QPen(ToQColor(brush.Color), 0));
    painter_->setBrush(Qt::NoBrush);
    const QRect r(QPoint(left, top), QPoint(right - 2, bottom - 2));
    if (DrawnThroughScratch(Reach(r, 1), [&](QPainter& p, QPoint o) { p.drawRect(r.translated(-o)); }))
        painter_->drawRect(r);
}

bool Canvas::FlatBox(int left, int top, int right, int bottom)
{
    if (right - left >= 2 && bottom - top >= 2) return false;
    if (pen.Style == PenStyle::Clear) return true;
    SettlePenPos();
    const QPoint keep = penPos_;
    MoveTo(left, top);
    if (right - left < 2)
        LineTo(left, std::max(bottom, top + 1));
    else
        LineTo(right, top);
    penPos_ = keep;
    return true;
}

void Canvas::Ellipse(int left, int top, int right, int bottom)
{
    if (record_) {
        RecordOp(DrawingRecord::Kind::Ellipse, {}, {left, top, right, bottom});
        return;
    }
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (FlatBox(left, top, right, bottom)) return;
    ApplyPen();
    ApplyBrush();
    AliasedDrawing();
    const QRect r(QPoint(left, top), QPoint(right - 2, bottom - 2));
    if (DrawnThroughScratch(Reach(r, pen.Width),
                            [&](QPainter& p, QPoint o) { p.drawEllipse(r.translated(-o)); }))
        painter_->drawEllipse(r);
    SetComposition(QPainter::CompositionMode_SourceOver);
}

void Canvas::DrawFocusRect(int left, int top, int right, int bottom)
{
    if (record_) {
        RecordOp(DrawingRecord::Kind::FocusRect,
                 Reach(QRect(QPoint(left, top), QPoint(right, bottom)), pen.Width),
                 {left, top, right, bottom});
        return;
    }
    if (right <= left || bottom <= top) return;
    QPen dotted(ToQColor(pen.Color), 0, Qt::DotLine);
    painter_->setPen(dotted);
    painter_->setBrush(Qt::NoBrush);
    const QRect r(QPoint(left, top), QPoint(right - 2, bottom - 2));
    if (DrawnThroughScratch(Reach(r, 1), [&](QPainter& p, QPoint o) { p.drawRect(r.translated(-o)); }))
        painter_->drawRect(r);
}

namespace {

// The start and the counter-clockwise span, in degrees, of the arc of the ellipse whose bounding
// rectangle is given, between the rays from its centre through (x3, y3) and (x4, y4).
void ArcAngles(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4, double& start,
               double& span)
{
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const auto angle = [&](int x, int y) {
        double a = std::atan2(cy - y, x - cx) * 180.0 / 3.14159265358979323846;
        if (a < 0) a += 360.0;
        return a;
    };
    start = angle(x3, y3);
    span = angle(x4, y4) - start;
    if (span <= 0) span += 360.0;
}

} // namespace

void Canvas::Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    if (record_) {
        RecordOp(DrawingRecord::Kind::Pie, {}, {left, top, right, bottom, x3, y3, x4, y4});
        return;
    }
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (FlatBox(left, top, right, bottom)) return;
    double start = 0, span = 0;
    ArcAngles(left, top, right, bottom, x3, y3, x4, y4, start, span);
    ApplyPen();
    ApplyBrush();
    AliasedDrawing();
    const QRect r(QPoint(left, top), QPoint(right - 2, bottom - 2));
    const int a = static_cast<int>(std::lround(start * 16)), alen = static_cast<int>(std::lround(span * 16));
    if (DrawnThroughScratch(Reach(r, pen.Width),
                            [&](QPainter& p, QPoint o) { p.drawPie(r.translated(-o), a, alen); }))
        painter_->drawPie(r, a, alen);
    SetComposition(QPainter::CompositionMode_SourceOver);
}

void Canvas::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    if (record_) {
        RecordOp(DrawingRecord::Kind::RoundRect, {}, {left, top, right, bottom, width, height});
        return;
    }
    ApplyPen();
    ApplyBrush();
    AliasedDrawing();
    const QRect r(QPoint(left, top), QPoint(right - 2, bottom - 2));
    if (DrawnThroughScratch(Reach(r, pen.Width), [&](QPainter& p, QPoint o) {
            p.drawRoundedRect(r.translated(-o), width / 2.0, height / 2.0);
        }))
        painter_->drawRoundedRect(r, width / 2.0, height / 2.0);
    SetComposition(QPainter::CompositionMode_SourceOver);
}

void Canvas::Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    if (record_) {
        RecordOp(DrawingRecord::Kind::Arc, {}, {left, top, right, bottom, x3, y3, x4, y4});
        return;
    }
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (FlatBox(left, top, right, bottom)) return;
    double start = 0, span = 0;
    ArcAngles(left, top, right, bottom, x3, y3, x4, y4, start, span);
    ApplyPen();
    AliasedDrawing();
    const QBrush keep = painter_->brush();
    painter_->setBrush(Qt::NoBrush);
    const QRect r(QPoint(left, top), QPoint(right - 2, bottom - 2));
    const int a = static_cast<int>(std::lround(start * 16)), alen = static_cast<int>(std::lround(span * 16));
    if (DrawnThroughScratch(Reach(r, pen.Width),
                            [&](QPainter& p, QPoint o) { p.drawArc(r.translated(-o), a, alen); }))
        painter_->drawArc(r, a, alen);
    painter_->setBrush(keep);
    SetComposition(QPainter::CompositionMode_SourceOver);
}

void Canvas::SetClipRect(const CanvasRect& r)
{
    if (record_) {
        clipSet_ = true;
        clip_ = QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
        return;
    }
    const QRect rect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    if (limited_) {
        clipSet_ = true;
        clip_ = rect;
        painter_->setClipRect(rect.normalized() & limit_);
        return;
    }
    painter_->setClipRect(rect);
}

void Canvas::ClearClipRect()
{
    if (record_) {
        clipSet_ = false;
        return;
    }
    if (limited_) {
        clipSet_ = false;
        painter_->setClipRect(limit_);
        return;
    }
    painter_->setClipping(false);
}

QString Canvas::DisplayText(std::string_view text) const
{
    if (IsSymbolFontName(font.Name)) {
        const QFontMetrics metrics(ToQFont(font, ppi_));
        return SymbolText(text, &metrics);
    }
    return ToUnicode(text);
}

bool Canvas::TextMissesLimit(int y) const
{
    if (!limited_) return false;
    const QRect reach = TextReach(y); // none for a turned text
    return !reach.isNull() && (reach.top() > limit_.bottom() || reach.bottom() < limit_.top());
}

namespace {

// A text as the painter's drawText lays it out in one font on one kind of device: its glyph runs
// (positions from the layout's origin, the baseline at LineAscent), its advance and the font's
// ascent and height in whole pixels.
struct ShapedText
{
    QList<QGlyphRun> Runs;
    double LineAscent = 0;
    int Advance = 0, Ascent = 0, Height = 0;
    // From its second use on, a text whose glyphs cover no pixel twice keeps the coverage the
    // raster engine gives each of its pixels (from the text's top-left corner), and is blended
    // straight into an image as the engine blends its glyphs; a text whose stamp does not give
    // the engine's pixels keeps to the engine.
    struct StampPixel
    {
        qint16 Dx = 0, Dy = 0;
        quint8 Coverage = 0;
    };
    int Uses = 0;
    bool StampTried = false;
    std::vector<StampPixel> Stamp;
};

struct ShapedTextKey
{
    QFont Font;
    QString Text;
    int DpiX = 0, DpiY = 0;
    bool operator==(const ShapedTextKey& o) const
    {
        return DpiX == o.DpiX && DpiY == o.DpiY && Text == o.Text && Font == o.Font;
    }
};

struct ShapedTextHash
{
    std::size_t operator()(const ShapedTextKey& k) const
    {
        return qHashMulti(0, k.Font, k.Text, k.DpiX, k.DpiY);
    }
};

using ShapedTexts = std::unordered_map<ShapedTextKey, ShapedText, ShapedTextHash>;

// A kept text whose stamp a thread has used, with the engine's text, the font values and the
// device's resolution that find it.
struct KeptStampSlot
{
    std::string Text, Name;
    int Size = 0;
    bool Bold = false, Italic = false;
    int Ppi = 0, DpiX = 0, DpiY = 0;
    unsigned Generation = 0;
    const ShapedText* Shaped = nullptr;
};

ShapedTexts& KeptTexts()
{
    static ShapedTexts kept;
    return kept;
}

bool keptTextsRegistered = false;

// Counts the clearings of the kept texts: what a thread remembers of them holds while it is the same.
std::atomic<unsigned> keptTextsGeneration{0};

void ClearKeptTexts()
{
    KeptTexts().clear();
    keptTextsGeneration.fetch_add(1, std::memory_order_acq_rel);
}

// The fonts' glyphs go with the application: the kept texts are let go before it ends.
void ForgetKeptTexts()
{
    ClearKeptTexts();
    keptTextsRegistered = false;
}

// The texts the application's own thread has drawn, shaped once (charts write the same labels
// frame after frame); nullptr on other threads and without an application.
void RegisterKeptTexts()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || keptTextsRegistered) return;
    const std::lock_guard<std::shared_mutex> lock(TextMutex());
    ClearKeptTexts();
    qAddPostRoutine(ForgetKeptTexts);
    keptTextsRegistered = true;
}

// With TextMutex held. Canvases with a drawing limit use them on any thread once the application's
// thread has kept texts.
ShapedText* Shaped(const QFont& font, const QString& text, QPaintDevice* device, bool limited)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    if (QThread::currentThread() != app->thread() && !(limited && keptTextsRegistered)) return nullptr;
    if (!keptTextsRegistered) {
        ClearKeptTexts();
        qAddPostRoutine(ForgetKeptTexts);
        keptTextsRegistered = true;
    }
    ShapedTexts& kept = KeptTexts();
    ShapedTextKey key{font, text, device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0};
    if (const auto at = kept.find(key); at != kept.end()) return &at->second;
    // The texts of long-gone charts (never while canvases with a limit may hold texts).
    if (kept.size() >= 2048 && limitedCanvases == 0) ClearKeptTexts();
    ShapedText shaped;
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    shaped.Runs = layout.glyphRuns();
    shaped.LineAscent = line.isValid() ? line.ascent() : 0;
    const QFontMetrics metrics(font);
    shaped.Advance = metrics.horizontalAdvance(text);
    shaped.Ascent = metrics.ascent();
    shaped.Height = metrics.height();
    return &kept.emplace(std::move(key), std::move(shaped)).first->second;
}

// x * a / 255 in each of the four bytes, rounded as the raster engine rounds (BYTE_MUL).
quint32 ByteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

void PlotStamp(const std::vector<ShapedText::StampPixel>& Stamp, uchar* Bits, qsizetype Stride,
               const QRect& Area, int X, int Y, quint32 Source)
{
    // The stamp runs row by row: only its rows within the area.
    const auto first = std::lower_bound(Stamp.begin(), Stamp.end(), Area.top() - Y,
                                        [](const ShapedText::StampPixel& p, int dy) { return p.Dy < dy; });
    if (first == Stamp.end() || Y + first->Dy > Area.bottom()) return;
    // An opaque source over a pixel at a coverage, as the raster engine blends a glyph's pixel: the
    // source at that coverage plus the pixel at the rest. The source's share and the rest at each
    // coverage are kept per thread for the last few colours.
    struct TScaledSource
    {
        quint32 Source = 0;
        bool Made = false;
        std::array<quint32, 256> Scaled;
        std::array<quint32, 256> Rest;
    };
    thread_local std::array<TScaledSource, 8> sources;
    TScaledSource& t = sources[(Source * 2654435761u) >> 29];
    if (!t.Made || t.Source != Source) {
        for (quint32 c = 0; c < 256; ++c) {
            t.Scaled[c] = ByteMul(Source, c);
            t.Rest[c] = qAlpha(~t.Scaled[c]);
        }
        t.Source = Source;
        t.Made = true;
    }
    int rowY = Y + first->Dy;
    quint32* row = reinterpret_cast<quint32*>(Bits + qsizetype(rowY) * Stride);
    for (auto at = first; at != Stamp.end() && Y + at->Dy <= Area.bottom(); ++at) {
        const ShapedText::StampPixel& p = *at;
        const int px = X + p.Dx, py = Y + p.Dy;
        if (px < Area.left() || px > Area.right()) continue;
        if (py != rowY) {
            rowY = py;
            row = reinterpret_cast<quint32*>(Bits + qsizetype(py) * Stride);
        }
        quint32& d = row[px];
        d = p.Coverage == 255 ? Source : t.Scaled[p.Coverage] + ByteMul(d, t.Rest[p.Coverage]);
    }
}

// The stamp of a shaped text: each glyph drawn alone in white on black gives its coverage; none
// (empty) when two glyphs share a pixel, the coverage is not grey, or the stamp blended over a
// patterned ground differs from the engine's own glyphs.
std::vector<ShapedText::StampPixel> MakeStamp(const ShapedText& Shaped)
{
    const int m = Shaped.Height + 4;
    const int w = Shaped.Advance + 2 * m, h = Shaped.Height + 2 * m;
    const QPointF origin(m, m + Shaped.Ascent - Shaped.LineAscent);
    std::vector<quint8> coverage(static_cast<std::size_t>(w) * h, 0);
    QImage scratch(w, h, QImage::Format_RGB32);
    for (const QGlyphRun& run : Shaped.Runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            QGlyphRun one = run;
            one.setGlyphIndexes({glyphs[g]});
            one.setPositions({positions[g]});
            scratch.fill(Qt::black);
            {
                QPainter p(&scratch);
                p.setPen(Qt::white);
                p.drawGlyphRun(origin, one);
            }
            for (int y = 0; y < h; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
                for (int x = 0; x < w; ++x) {
                    const QRgb c = line[x];
                    const int r = qRed(c);
                    if (r != qGreen(c) || r != qBlue(c)) return {};
                    if (r == 0) continue;
                    quint8& kept = coverage[static_cast<std::size_t>(y) * w + x];
                    if (kept != 0) return {};
                    kept = static_cast<quint8>(r);
                }
            }
        }
    }
    std::vector<ShapedText::StampPixel> stamp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const quint8 c = coverage[static_cast<std::size_t>(y) * w + x])
                stamp.push_back({static_cast<qint16>(x - m), static_cast<qint16>(y - m), c});
    // The stamp and the engine over one patterned ground.
    QImage engine(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            engine.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * 5 + y * 53) & 255, (x * y + 91) & 255));
    QImage stamped = engine.copy();
    const QColor probe(23, 151, 229);
    {
        QPainter p(&engine);
        p.setPen(probe);
        for (const QGlyphRun& run : Shaped.Runs)
            p.drawGlyphRun(origin, run);
    }
    PlotStamp(stamp, stamped.bits(), stamped.bytesPerLine(), stamped.rect(), m, m, probe.rgb());
    if (stamped != engine) return {};
    return stamp;
}

} // namespace

template <class Kept> bool Canvas::StampKeptText(int x, int y, const Kept& Text)
{
    DirectTarget target;
    if (!PlainRaster() || !DirectFillTarget(target) ||
        static_cast<QImage*>(device_)->format() != QImage::Format_RGB32)
        return false;
    penPosPending_ = false;
    if (brush.Style != BrushStyle::Clear)
        FillDirectly(target, QRect(x, y, Text.Advance, Text.Height), brush.Color);
    PlotStamp(Text.Stamp, target.Bits, target.Stride, target.Write, x, y,
              0xFF000000u | ToQColor(font.Color).rgb());
    penPos_ = QPoint(x + Text.Advance, y);
    return true;
}

void Canvas::PendText(int x, int y, const QString& text)
{
    penPos_ = QPoint(x, y);
    penPosPending_ = true;
    pendingFont_ = font;
    pendingText_ = text;
    pendingIsRaw_ = false;
}

void Canvas::PendText(int x, int y, std::string_view text)
{
    penPos_ = QPoint(x, y);
    penPosPending_ = true;
    pendingFont_ = font;
    pendingRaw_.assign(text);
    pendingIsRaw_ = true;
}

void Canvas::TextOutUnicode(int x, int y, const QString& text)
{
    if (record_) {
        if (text.isEmpty()) return;
        if (DrawingRecord::Op* op = RecordOp(DrawingRecord::Kind::UnicodeText, TextReach(y), {x, y})) {
            op->Extra = static_cast<int>(record_->texts_.size());
            record_->texts_.push_back(text);
        }
        PendText(x, y, text);
        return;
    }
    if (text.isEmpty()) return;
    // With a limit, a level text wholly above or below it sets none of its pixels.
    if (TextMissesLimit(y)) {
        PendText(x, y, text);
        return;
    }
    penPosPending_ = false;
    const QFont f = ToQFont(font, ppi_);
    // A canvas with a limit stamps a text already kept with its stamp without waiting for the others.
    if (limited_ && font.Escapement == 0 && !font.Underline && !font.StrikeOut && keptTextsRegistered) {
        const ShapedText* ready = nullptr;
        {
            const std::shared_lock<std::shared_mutex> shared(TextMutex());
            const ShapedTexts& kept = KeptTexts();
            const auto at = kept.find(ShapedTextKey{f, text, device_->logicalDpiX(), device_->logicalDpiY()});
            if (at != kept.end() && at->second.StampTried && !at->second.Stamp.empty()) ready = &at->second;
        }
        if (ready && StampKeptText(x, y, *ready)) return;
    }
    // The glyphs of the fonts go to one painter at a time while canvases with a limit draw.
    std::unique_lock<std::shared_mutex> lock(TextMutex());
    // Rotated or decorated texts, texts for other engines (a printer's keeps the characters with
    // their glyphs) and texts drawn on other threads are the painter's to lay out.
    const QPaintEngine* engine = painter_->paintEngine();
    ShapedText* kept = font.Escapement != 0 || font.Underline || font.StrikeOut || !engine ||
                               engine->type() != QPaintEngine::Raster
                           ? nullptr
                           : Shaped(f, text, painter_->device(), limited_);
    if (!limited_) lock.unlock();
    if (!kept) {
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
        return;
    }
    // The runs drawText would lay out, shaped once and drawn without saving the whole painter: only
    // its pen and composition change, and they are put back.
    ShapedText& shaped = *kept;
    if (!lock.owns_lock()) lock.lock();
    if (++shaped.Uses >= 2 && !shaped.StampTried) {
        shaped.StampTried = true;
        shaped.Stamp = MakeStamp(shaped);
    }
    // From here on the stamp stays as it is; only the glyphs need the lock.
    if (!limited_) lock.unlock();
    DirectTarget target;
    if (!shaped.Stamp.empty() && PlainRaster() && DirectFillTarget(target) &&
        static_cast<QImage*>(device_)->format() == QImage::Format_RGB32) {
        if (lock.owns_lock()) lock.unlock();
        if (brush.Style != BrushStyle::Clear)
            FillDirectly(target, QRect(x, y, shaped.Advance, shaped.Height), brush.Color);
        PlotStamp(shaped.Stamp, target.Bits, target.Stride, target.Write, x, y,
                  0xFF000000u | ToQColor(font.Color).rgb());
        penPos_ = QPoint(x + shaped.Advance, y);
        return;
    }
    const QPainter::CompositionMode mode = painter_->compositionMode();
    const QPen painterPen = painter_->pen();
    SetComposition(QPainter::CompositionMode_SourceOver);
    if (brush.Style != BrushStyle::Clear)
        painter_->fillRect(QRect(x, y, shaped.Advance, shaped.Height), ToQColor(brush.Color));
    const QPen textPen(ToQColor(font.Color));
    if (painterPen != textPen) painter_->setPen(textPen);
    const QPointF origin(x, y + shaped.Ascent - shaped.LineAscent);
    for (const QGlyphRun& run : shaped.Runs)
        painter_->drawGlyphRun(origin, run);
    if (painterPen != textPen) painter_->setPen(painterPen);
    SetComposition(mode);
    penPos_ = QPoint(x + shaped.Advance, y);
}

void Canvas::TextOut(int x, int y, std::string_view text)
{
    if (record_) {
        if (text.empty()) return;
        if (DrawingRecord::Op* op = RecordOp(DrawingRecord::Kind::Text, TextReach(y), {x, y})) {
            op->Extra = static_cast<int>(record_->raws_.size());
            record_->raws_.emplace_back(text);
        }
        PendText(x, y, text);
        return;
    }
    if (!text.empty() && TextMissesLimit(y)) {
        // None of its pixels lie within the limit: only the pen moves on.
        PendText(x, y, text);
        return;
    }
    // Canvases with a limit draw the same texts one after the other over their own rows: each
    // thread finds the stamp of a text it has stamped before without building its font and
    // characters again.
    if (limited_ && !text.empty() && font.Escapement == 0 && !font.Underline && !font.StrikeOut &&
        keptTextsRegistered) {
        const int dpiX = device_->logicalDpiX(), dpiY = device_->logicalDpiY();
        thread_local std::array<KeptStampSlot, 64> usedStamps;
        const std::size_t h = std::hash<std::string_view>()(text) ^
                              std::hash<std::string_view>()(font.Name) * 31 ^
                              static_cast<std::size_t>(font.Size() * 7 + font.Bold * 2 + font.Italic);
        KeptStampSlot& slot = usedStamps[h % usedStamps.size()];
        const unsigned generation = keptTextsGeneration.load(std::memory_order_acquire);
        const bool same = slot.Shaped && slot.Generation == generation && slot.Text == text &&
                          slot.Name == font.Name && slot.Size == font.Size() && slot.Bold == font.Bold &&
                          slot.Italic == font.Italic && slot.Ppi == ppi_ && slot.DpiX == dpiX &&
                          slot.DpiY == dpiY;
        const ShapedText* ready = same ? slot.Shaped : nullptr;
        QString shown;
        if (!ready) {
            shown = DisplayText(text);
            const std::shared_lock<std::shared_mutex> shared(TextMutex());
            const ShapedTexts& kept = KeptTexts();
            const auto at = kept.find(ShapedTextKey{ToQFont(font, ppi_), shown, dpiX, dpiY});
            if (at != kept.end() && at->second.StampTried && !at->second.Stamp.empty()) {
                ready = &at->second;
                slot = {std::string(text), font.Name, font.Size(), font.Bold, font.Italic, ppi_, dpiX, dpiY,
                        generation,        ready};
            }
        }
        if (ready && StampKeptText(x, y, *ready)) return;
        TextOutUnicode(x, y, ready ? DisplayText(text) : shown);
        return;
    }
    TextOutUnicode(x, y, DisplayText(text));
}

void Canvas::TextOutMany(const std::vector<PlacedText>& Texts)
{
    if (record_) {
        if (!Texts.empty()) {
            RecordOp(DrawingRecord::Kind::ManyTexts, {})->Extra = static_cast<int>(record_->many_.size());
            record_->many_.push_back(Texts);
        }
        return;
    }
    if (Texts.empty()) return;
    std::unique_lock<std::shared_mutex> lock(TextMutex(), std::defer_lock);
    if (limited_) lock.lock();
    const QFont f = ToQFont(font, ppi_);
    const int ascent = QFontMetrics(f).ascent();
    painter_->save();
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->setFont(f);
    painter_->setPen(ToQColor(font.Color));
    // The texts' glyphs laid out side by side from the font's own advances, drawn as one run; a text
    // with a character the font lacks is written on its own.
    const QRawFont raw = QRawFont::fromFont(f);
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    // Each character's glyph and advance, looked up once (index 0: not yet; a glyph of 0: the font lacks it).
    struct CharGlyph
    {
        bool Known = false;
        quint32 Glyph = 0;
        double Advance = 0;
    };
    std::array<CharGlyph, 256> table{};
    const auto glyphOf = [&](unsigned char c) -> const CharGlyph& {
        CharGlyph& g = table[c];
        if (!g.Known) {
            g.Known = true;
            const QString one = DisplayText(std::string_view(reinterpret_cast<const char*>(&c), 1));
            const QVector<quint32> index =
                raw.isValid() ? raw.glyphIndexesForString(one) : QVector<quint32>{};
            if (index.size() == 1) {
                g.Glyph = index[0];
                g.Advance = raw.advancesForGlyphIndexes(index)[0].x();
            }
        }
        return g;
    };
    for (const PlacedText& t : Texts) {
        if (t.Text.empty()) continue;
        const bool plain = std::all_of(t.Text.begin(), t.Text.end(), [&](char c) {
            return glyphOf(static_cast<unsigned char>(c)).Glyph != 0;
        });
        if (!plain) {
            painter_->drawText(QPoint(t.X, t.Y + ascent), DisplayText(t.Text));
            continue;
        }
        double x = t.X;
        for (char c : t.Text) {
            const CharGlyph& g = glyphOf(static_cast<unsigned char>(c));
            glyphs.push_back(g.Glyph);
            positions.push_back(QPointF(x, t.Y + ascent));
            x += g.Advance;
        }
    }
    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter_->drawGlyphRun(QPointF(0, 0), run);
    }
    painter_->restore();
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
    if (record_) {
        if (DrawingRecord::Op* op =
                RecordOp(DrawingRecord::Kind::TextRect, {}, {r.Left, r.Top, r.Right, r.Bottom, x, y})) {
            op->Extra = static_cast<int>(record_->raws_.size());
            record_->raws_.emplace_back(text);
        }
        if (text.empty()) return;
        PendText(x, y, text);
        return;
    }
    painter_->save();
    const bool wasSet = clipSet_;
    const QRect wasClip = clip_;
    const QRect rect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    if (limited_) {
        clipSet_ = true;
        clip_ = rect;
        painter_->setClipRect(clip_.normalized() & limit_);
    } else {
        painter_->setClipRect(rect);
    }
    if (brush.Style != BrushStyle::Clear) FillRect(r);
    const BrushStyle keep = brush.Style;
    brush.Style = BrushStyle::Clear;
    TextOut(x, y, text);
    brush.Style = keep;
    painter_->restore();
    clipSet_ = wasSet;
    clip_ = wasClip;
}

void Canvas::SetPixel(int x, int y, TColor color)
{
    if (record_) {
        RecordOp(DrawingRecord::Kind::Pixel, QRect(x, y, 1, 1), {x, y, static_cast<int>(color)});
        return;
    }
    painter_->save();
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->setPen(QPen(ToQColor(color), 0));
    painter_->drawPoint(x, y);
    painter_->restore();
}

TColor Canvas::Pixel(int x, int y) const
{
    if (record_) {
        record_->Fail();
        return clWhite;
    }
    if (!device_ || device_->devType() != QInternal::Image) return clWhite;
    const auto* image = static_cast<const QImage*>(device_);
    const QPoint p = painter_->transform().map(QPoint(x, y));
    if (!image->rect().contains(p)) return clWhite;
    return FromQColor(image->pixelColor(p));
}

void Canvas::Draw(int x, int y, const QImage& image)
{
    if (record_) {
        record_->Fail();
        return;
    }
    painter_->drawImage(QPoint(x, y), image);
}

} // namespace platform
