// The component library's canvas over QPainter, so that painting code reads the same on a window,
// an image or a printer.
//
// Colours are 32-bit values 0x00BBGGRR (blue in the high byte: 0x0000FF is red). Rectangles are
// (Left, Top, Right, Bottom) with Right and Bottom excluded, as the component library draws them.
// Texts are the engine's single-byte strings (Windows-1252); a font named "OrvuFont" (any case) is
// the program's symbol font: its byte codes are drawn as astrological characters through the one
// glyph table (symbol_glyphs.hpp) with DejaVu Sans. A font's escapement (tenths of a degree,
// counter-clockwise) rotates TextOut about its start point, on a transparent background.
//
// The pen modes NotCopy, Not, Xor, NotXor and Mask use the raster operations of image and window
// back buffers, for lines and outlines and, as the component library's Rectangle does, for the
// rectangle's interior; devices without them (printers, PDF) draw in copy mode. Windows draw their
// cross-hairs and rubber bands with platform::TrackingOverlay instead.
#pragma once

#include <QBrush>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QColor;
class QFont;
class QImage;
class QPaintDevice;
class QPainter;

namespace platform {

using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(TColor c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(TColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class PenMode { Copy, NotCopy, Not, Xor, NotXor, Mask, Black, White }; // Mask: pen AND screen
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct Pen
{
    TColor Color = clBlack;
    int Width = 1;
    PenStyle Style = PenStyle::Solid;
    PenMode Mode = PenMode::Copy;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush
{
    TColor Color = clWhite;
    BrushStyle Style = BrushStyle::Solid;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// The font's size in points; Height is the same in pixels at 96 pixels per inch, negative as the
// component library writes it. A canvas on another device scales the points to its resolution.
struct Font
{
    std::string Name = "DejaVu Sans";
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Escapement = 0; // tenths of a degree, counter-clockwise

    int Size() const { return size_; }
    int Height() const; // -(Size x 96 / 72), rounded
    void SetSize(int points) { size_ = points; }
    void SetHeight(int pixels); // Size = |pixels| x 72 / 96, rounded

private:
    int size_ = 8;
};

// True when `name` names the program's symbol font ("OrvuFont", compared without regard to case).
bool IsSymbolFontName(std::string_view name);

// The Qt font for a canvas font at `pixelsPerInch`, its family from the one family table
// (font_families.hpp: "Arial" becomes DejaVu Sans, the symbol font the symbol glyphs' family).
QFont ToQFont(const Font& font, int pixelsPerInch = 96);

struct CanvasRect
{
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class Canvas;

// A text of Canvas::TextOutMany at its top-left corner.
struct PlacedText
{
    int X = 0, Y = 0;
    std::string Text;
};

// The drawing calls of a canvas that records (Canvas::StartRecording) in their order, each with the
// pen, brush, font, pen position and clip it was made with and the rows its pixels may reach, to be
// replayed on canvases over the pixels (each with a drawing limit of its own rows): the calls that
// reach the rows are made again there, as the recording canvas would have made them.
class DrawingRecord
{
public:
    // False once a call was made that cannot be recorded (reading pixels, writing them straight
    // through the painter or the pixel fills): the record must not be replayed.
    bool Complete() const { return !failed_; }
    void Fail() { failed_ = true; }
    // The calls whose pixels may lie within rows Top..Bottom, made in order on Target.
    void Replay(Canvas& Target, int Top, int Bottom) const;
    std::size_t Size() const { return ops_.size(); }
    // Adds an estimate of the work of replaying the calls to the rows of a picture Steps.size() - 1
    // rows high, as steps: the running sum of Steps from row 0 to row r is row r's share (a call
    // that may reach any rows adds to none).
    void AddReplayLoad(std::vector<double>& Steps) const;
    // Empty and complete again, its storage kept for the next drawing.
    void Clear();

private:
    friend class Canvas;
    struct State
    {
        Pen pen;
        Brush brush;
        Font font;
        bool ClipSet = false;
        QRect Clip; // as SetClipRect's rectangle gives it (Right and Bottom included)
    };
    enum class Kind : std::uint8_t {
        Line,
        Polygon,
        Rectangle,
        FillRect,
        FrameRect,
        FocusRect,
        Ellipse,
        Pie,
        RoundRect,
        Arc,
        Text,
        UnicodeText,
        TextRect,
        ManyTexts,
        Pixel,
        Custom
    };
    struct Op
    {
        Kind kind = Kind::Line;
        int State = 0;
        QRect Reach;
        QPoint PenPos;
        std::array<int, 8> A{};
        int Extra = 0; // the text, points or payload of the call
        void (*Draw)(Canvas&, const void*) = nullptr;
    };
    // The state of Source now, added when it differs from the last one.
    int StateOf(const Canvas& Source);
    Op& Add(const Canvas& Source, Kind K, const QRect& Reach);
    std::vector<State> states_;
    std::vector<Op> ops_;
    std::vector<std::string> raws_;
    std::vector<QString> texts_;
    std::vector<std::vector<QPoint>> points_;
    std::vector<std::vector<PlacedText>> many_;
    std::vector<std::uint64_t> payload_;
    bool failed_ = false;
};

// What a canvas hands on from one drawing call to the next: the pen, brush, font, pen position
// (with the advance of a text still to be measured) and, while it records, the clip rectangle.
class DrawingState
{
public:
    friend bool operator==(const DrawingState& A, const DrawingState& B);

private:
    friend class Canvas;
    Pen pen;
    Brush brush;
    Font font;
    QPoint PenPos;
    bool PenPosPending = false;
    bool PendingIsRaw = false;
    std::string PendingRaw;
    QString PendingText;
    Font PendingFont;
    bool ClipSet = false;
    QRect Clip;
};

class Canvas
{
public:
    // Paints on `device` with a painter of its own, from now until the canvas is destroyed.
    explicit Canvas(QPaintDevice* device);
    // Paints through a painter that the caller owns (a widget's paint event, a printer page).
    explicit Canvas(QPainter* painter);
    ~Canvas();

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Change them freely, as Canvas.Pen.Color := ... ; every drawing call uses their current state.
    Pen pen;
    Brush brush;
    Font font;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const;
    void Polyline(const std::vector<QPoint>& points);
    void Polygon(const std::vector<QPoint>& points); // outlined with the pen, filled with the brush
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const CanvasRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(int left, int top, int right, int bottom); // the brush only, no outline
    void FillRect(const CanvasRect& r) { FillRect(r.Left, r.Top, r.Right, r.Bottom); }
    // Solid fills, each of its own colour over left..right - 1 and top..bottom - 1, one after the
    // other: the pixels of FillRect with a solid brush of each colour, at far less cost per fill (the
    // painter's state is looked at once). The brush stays as it is.
    struct ColourFill
    {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        TColor Colour = 0;
    };
    void FillRects(const std::vector<ColourFill>& fills);
    // Where solid fills may be written straight into the pixels, as FillRects writes them, from any
    // thread: valid while nothing else paints and the painter's state stays as it was when asked
    // (fills from different threads must not overlap). Not valid when the painter must fill.
    class PixelFills
    {
    public:
        bool Valid() const { return valid_; }
        // The pixels the painter may paint (the image, or its clip rectangle): what decides whether
        // a drawing may go straight into the pixels.
        const QRect& Area() const { return area_; }
        // The pixels actually written: Area(), or its part within the canvas's drawing limit.
        const QRect& Writable() const { return write_; }
        void Fill(const ColourFill& f) const;
        // One pixel of an opaque colour (OpaquePixel), where the painter may paint.
        static quint32 OpaquePixel(TColor color)
        {
            return 0xFF000000u | (static_cast<quint32>(RedOf(color)) << 16) |
                   (static_cast<quint32>(GreenOf(color)) << 8) | static_cast<quint32>(BlueOf(color));
        }
        void Plot(int x, int y, quint32 pixel) const
        {
            if (valid_ && x >= write_.left() && x <= write_.right() && y >= write_.top() &&
                y <= write_.bottom())
                reinterpret_cast<quint32*>(bits_ + qsizetype(y) * stride_)[x] = pixel;
        }
        // The first pixel of row y and the pixels from one row to the next, for pixels the caller
        // knows to lie within Writable() of a valid target.
        quint32* Row(int y) const { return reinterpret_cast<quint32*>(bits_ + qsizetype(y) * stride_); }
        qsizetype RowPixels() const { return stride_ / qsizetype(sizeof(quint32)); }

    private:
        friend class Canvas;
        bool valid_ = false;
        uchar* bits_ = nullptr;
        qsizetype stride_ = 0;
        QRect area_, write_;
    };
    PixelFills DirectPixelFills();
    // The same for the pixels of LinePixels, with the painter set as LinePixels leaves it (not valid
    // where LinePixels leaves the lines to the painter).
    PixelFills LinePixelFills();
    // One-pixel solid lines, each given by the pixels it sets (a rectangle one pixel wide or high)
    // and its colour: the pixels of drawing each with LineTo and a solid one-pixel pen of its colour
    // in the normal mode, one after the other. The pen stays as it is.
    void LinePixels(const std::vector<ColourFill>& lines);
    void FrameRect(int left, int top, int right, int bottom); // a one-pixel frame in the brush colour
    // A dotted one-pixel outline of the rectangle (Right and Bottom excluded) in the pen colour: the
    // focus mark around a selected item, drawn without an inverting pen.
    void DrawFocusRect(int left, int top, int right, int bottom);
    // A pie sector of the ellipse bounded by the rectangle (corners in any order), outlined with the pen
    // and filled with the brush: counter-clockwise on the screen from where the ray from the centre
    // through (x3, y3) meets the ellipse to where the ray through (x4, y4) meets it; the whole ellipse
    // when both rays point the same way.
    // Pie, Ellipse and Arc take the box's pixels left..right - 1 and top..bottom - 1 (corners in any
    // order); a box less than two pixels wide or high draws the pen's line along it instead.
    void Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    void Ellipse(int left, int top, int right, int bottom);
    // A rectangle with corners rounded by an ellipse of width x height (outlined and filled).
    void RoundRect(int left, int top, int right, int bottom, int width, int height);
    // The outline of part of the ellipse bounded by the rectangle (corners in any order), with the pen
    // only: counter-clockwise on the screen from where the ray from the centre through (x3, y3)
    // meets it to where the ray through (x4, y4) meets it; the whole ellipse when both rays point
    // the same way.
    void Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);

    // From SetClipRect on, drawing reaches only the rectangle's pixels (Right and Bottom excluded);
    // ClearClipRect lets it reach the whole device again.
    void SetClipRect(const CanvasRect& r);
    void ClearClipRect();

    // A canvas that paints one part (Limit, in the device's pixels) of a picture whose other parts
    // other canvases over the same pixels paint at the same time, each on its own thread: from now
    // on every drawing call sets, within Limit, exactly the pixels it sets on a canvas without a
    // limit and writes nothing outside it (the clip rectangles of SetClipRect work within it). The
    // device must be a 32-bit image painted by this canvas's own painter, without a clip. Texts
    // drawn by canvases with a limit share the shaped texts of the application's thread.
    void SetDrawingLimit(const QRect& Limit);
    // True when the canvas has a drawing limit that the pixels lie wholly outside: a drawing within
    // them changes nothing the canvas may write (the pen position, pen and brush aside).
    bool MissesLimit(const QRect& Pixels) const;
    // The pen, brush, font and pen position of another canvas, and its painter's hints, brush
    // origin and background.
    void TakeStateOf(Canvas& Other);
    // From StartRecording(Record) on, the drawing calls are kept in Record, in order, instead of
    // being drawn: nothing is painted, but the pen, brush, font, pen position and clip change as the
    // calls change them. StartRecording(nullptr) ends it (a clip then set is given to the painter).
    void StartRecording(DrawingRecord* Record);
    DrawingRecord* Recording() const { return record_; }
    // The state the next drawing call starts from; SetState makes it the canvas's, as the calls that
    // left it would have: while recording, as recording keeps it (so that another canvas records
    // on from where this one stopped); otherwise, on a canvas without a drawing limit, with its clip
    // given to the painter as StartRecording(nullptr) gives it (a state without a clip leaves the
    // painter's clip as it is).
    DrawingState State() const;
    void SetState(const DrawingState& State);
    // While recording: the pixels the painter could paint at this point of the drawing (the image,
    // or its clip rectangle), as DirectPixelFills().Area() gives them.
    QRect RecordingArea() const;
    // While recording: whether DirectPixelFills will be valid for the recorded calls when replayed
    // (a 32-bit image painted in the normal composition without antialiasing).
    bool RecordsPixelFills() const;
    // While recording: a drawing of the caller's own (pixels written straight into the image), its
    // pixels within the rows of Reach (null: any rows), made in each replay that reaches them on
    // the replaying canvas, with the pen, brush, font and clip of now.
    // Data is copied bytewise and handed to Draw in each replay.
    template <class T, void (*Draw)(Canvas&, const T&)> void RecordCustom(const QRect& Reach, const T& Data)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        RecordCustomBytes(
            Reach,
            [](Canvas& C, const void* Bytes) {
                T data;
                std::memcpy(static_cast<void*>(&data), Bytes, sizeof(T));
                Draw(C, data);
            },
            &Data, sizeof(T));
    }

    // Text with its top-left corner at (x, y) (rotated about that point by the font's escapement).
    // The background is filled with the brush unless the brush is clear or the text is rotated.
    void TextOut(int x, int y, std::string_view text);
    void TextOutUnicode(int x, int y, const QString& text);
    // Many short texts in the current font and colour, transparent, each from its own top-left
    // corner: the font is set up once for all of them (no escapement; the pen position is left).
    using PlacedText = platform::PlacedText;
    void TextOutMany(const std::vector<PlacedText>& Texts);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    // Text clipped to the rectangle, drawn at (x, y).
    void TextRect(const CanvasRect& r, int x, int y, std::string_view text);

    // Pixels: reading works on images only (other devices give clWhite).
    void SetPixel(int x, int y, TColor color);
    TColor Pixel(int x, int y) const;

    void Draw(int x, int y, const QImage& image);

    int PixelsPerInch() const { return ppi_; }
    QPainter& Painter()
    {
        if (record_) record_->Fail();
        return *painter_;
    }

    // The text of the engine as it is drawn: the Windows-1252 characters, or for the symbol font the
    // glyphs of the symbol table.
    QString DisplayText(std::string_view text) const;

private:
    // Each sets the painter's state only where it differs from what the painter holds now (callers
    // also change the painter directly, so its state is read every time, never remembered).
    void ApplyPen();
    void ApplyBrush();
    // A box too narrow or too low for an ellipse: its line drawn with the pen (true), or false.
    bool FlatBox(int left, int top, int right, int bottom);
    void ApplyFont() const;
    void ApplyMode();
    void SetComposition(int mode);
    void AliasedDrawing();
    // The Qt pen and brush of the current pen and brush values, kept for the last few values used
    // (gradients come back to the same colours column after column), so that each is built once.
    const QPen& QtPen();
    const QBrush& QtBrush();
    // The painter draws on a raster engine without transform and at full opacity.
    bool PlainRaster() const;
    // A one-pixel horizontal or vertical solid line of these pixels filled as a rectangle, when that
    // sets exactly the pixels the line drawing sets; false when the line must be drawn.
    bool FillStraightLine(const QRect& pixels, TColor color);
    // A one-pixel solid line one column across and at least two rows down or up written straight into
    // an image, when it lies wholly inside what the painter may paint; false when it must be drawn.
    bool FillSteepStep(QPoint from, QPoint to, TColor color);
    // `color` written straight into the image's pixels when the painter (PlainRaster) would write
    // exactly these: a 32-bit image, normal composition, no clip or one rectangle; false when the
    // painter must fill.
    bool FillPixelsDirectly(const QRect& r, TColor color);
    // Where FillPixelsDirectly may write: the image's pixels, its row length and the part of the
    // image the painter may paint (its clip); false when the painter must fill.
    struct DirectTarget
    {
        uchar* Bits = nullptr;
        qsizetype Stride = 0;
        QRect Area;  // what the painter may paint
        QRect Write; // Area within the drawing limit
    };
    bool DirectFillTarget(DirectTarget& target) const;
    static void FillDirectly(const DirectTarget& target, const QRect& r, TColor color);
    // Fills each non-empty rectangle, straight into the pixels when a target is given, else through
    // the painter.
    void FillColourRects(const std::vector<ColourFill>& fills, const DirectTarget* target);

    // With a drawing limit: whether a drawing of the painter's within Bounds (its pixels, with the
    // pen's reach) is left to draw straight away (true), or has been handled (false): nothing to
    // draw within the limit, or drawn in a scratch image without the limit's clip and its pixels
    // within the limit copied over. Paint(painter, offset) draws with every coordinate less offset.
    // Touched (when not null) holds every pixel within the limit the drawing may set.
    template <class Painting>
    bool DrawnThroughScratch(QRect Bounds, const Painting& Paint, QRect Touched = QRect());
    // With a drawing limit: a one-pixel line (Kind 0) or rectangle outline (1) of the painter's pen
    // from From to To plotted from the kept pixels of its shape (true), or false when the painter
    // must draw it (another pen or mode, or a shape the painter clips).
    bool PlotKeptShape(int Kind, QPoint From, QPoint To);
    // For a line: its columns over the limit's rows (null: all of Bounds).
    QRect LineReach(QPoint from, QPoint to) const;
    // The painter's clip without the limit: the image, or the clip rectangle of SetClipRect within it.
    QRect UnlimitedArea() const;

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    QPaintDevice* device_ = nullptr;
    // A text left out by the drawing limit moves the pen position by its advance, measured when the
    // position is next asked for.
    void SettlePenPos() const;
    mutable QPoint penPos_;
    mutable bool penPosPending_ = false;
    // The pen at (x, y), its move by the text's advance in the canvas's font left until asked for.
    void PendText(int x, int y, const QString& text);
    void PendText(int x, int y, std::string_view text);
    // A kept text's stamp blended straight into the image at (x, y), the pen then after it; false
    // (nothing drawn) where the canvas cannot write the image's pixels itself.
    template <class Kept> bool StampKeptText(int x, int y, const Kept& Text);
    bool pendingIsRaw_ = false; // the engine's text pendingRaw_ rather than pendingText_
    std::string pendingRaw_;
    // A level text wholly beyond the drawing limit.
    bool TextMissesLimit(int y) const;
    Font pendingFont_;
    QString pendingText_;
    int ppi_ = 96;
    friend class DrawingRecord;
    void RecordCustomBytes(const QRect& Reach, void (*Draw)(Canvas&, const void*), const void* Data,
                           std::size_t Bytes);
    bool limited_ = false;
    DrawingRecord* record_ = nullptr;
    bool recordsFills_ = false; // RecordsPixelFills, as the painter was when recording began
    // Recording: the call kept with the canvas's state and the rows its pixels may reach.
    DrawingRecord::Op* RecordOp(DrawingRecord::Kind K, const QRect& Reach, std::array<int, 8> A = {});
    // The rows a level text at y may reach (null for a rotated text: any).
    QRect TextReach(int y) const;
    QRect limit_;
    bool clipSet_ = false;
    QRect clip_; // the rectangle of SetClipRect while limited
    struct QtPenSlot
    {
        Pen of;
        QPen qt;
        bool built = false;
    };
    struct QtBrushSlot
    {
        Brush of;
        QBrush qt;
        bool built = false;
    };
    std::array<QtPenSlot, 16> qtPens_;
    std::array<QtBrushSlot, 64> qtBrushes_;
};

} // namespace platform
