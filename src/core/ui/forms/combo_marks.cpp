/*
 * Paints the items of a combo box list: background first, then the text, then a small mark in the
 * strip left of it. Each painter starts with BeginComboItem, which fills the row and sets the
 * font, and gives up when that returns null. ComboItemPainterDelegate is the link to Qt: its paint
 * wraps the QPainter in a Canvas, translates the item state into the flags used here and calls the
 * painter it was given. The brush colour must be set before a painter runs, because BeginComboItem
 * replaces it for selected or focused items alone.
 */
#include "core/ui/forms/combo_marks.hpp"

#include "core/drawing/gradient_fill.hpp"
#include "platform/code_page.hpp"

#include <QComboBox>
#include <QPainter>

namespace qv {

namespace {

using platform::Canvas;
using platform::TColor;

constexpr TColor kLightBlue = platform::RGBColor(40, 161, 255);

// Sets colour, width and style each time, so a caller need not care which pen the previous step
// left. The pen is not restored.
void Line(Canvas& canvas, TColor color, int x1, int y1, int x2, int y2)
{
    canvas.pen.Color = color;
    canvas.pen.Width = 1;
    canvas.pen.Style = platform::PenStyle::Solid;
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The brush colour is put back afterwards, but the style stays Solid.
void Box(Canvas& canvas, TColor color, int left, int top, int right, int bottom)
{
    const TColor saved = canvas.brush.Color;
    canvas.brush.Color = color;
    canvas.brush.Style = platform::BrushStyle::Solid;
    canvas.FillRect(left, top, right, bottom);
    canvas.brush.Color = saved;
}

// The font height follows the row: a row 17 pixels high gives 16. Starting at Left + 17 keeps the
// text clear of the marks, which end by Left + 16.
void ItemText(QComboBox* combo, Canvas& canvas, int Index, const TRect& Rect)
{
    canvas.font.SetHeight(Rect.Bottom - Rect.Top - 1);
    canvas.TextOut(Rect.Left + 17, Rect.Top, platform::FromUnicode(combo->itemText(Index)));
}

void GradientBox(Canvas& canvas, int left, int top, int right, int bottom)
{
    FillRectGradient(canvas, TRect{left, top, right, bottom}, platform::clBlue, platform::clRed, 100, 0, 1, 1,
                     0);
}

} // namespace

QComboBox* BeginComboItem(QWidget* Control, Canvas& canvas, const TRect& Rect, TOwnerDrawState State)
{
    // The cast also yields null for a null Control, so the painters need no test of their own.
    auto* combo = dynamic_cast<QComboBox*>(Control);
    if (!combo) return nullptr;
    // Other items are filled with the colour the caller left in the brush; the delegate puts the
    // palette's base colour there.
    if (State & (odSelected | odFocused)) canvas.brush.Color = kLightBlue;
    canvas.brush.Style = platform::BrushStyle::Solid;
    canvas.font.Color = platform::clBlack;
    canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    canvas.font.Name = "Arial";
    canvas.font.Bold = true;
    return combo;
}

void DrawComboItemArrowMark(QWidget* Control, Canvas& canvas, int Index, const TRect& R,
                            TOwnerDrawState State)
{
    QComboBox* combo = BeginComboItem(Control, canvas, R, State);
    if (!combo) return;
    ItemText(combo, canvas, Index, R);
    Line(canvas, platform::clBlack, R.Left, R.Bottom - 2, R.Left + 15, R.Bottom - 2);
    if (Index == 0) {
        Box(canvas, platform::clYellow, R.Left + 3, R.Top + 3, R.Left + 12, R.Bottom - 3);
        return;
    }
    Line(canvas, platform::clRed, R.Left + 10, R.Bottom - 3, R.Left + 10, R.Top + 1);
    // The offsets count from Bottom. In a row from 0 to 17 the shaft lies at y = 8 from x = 1 to
    // 10, and the head runs back from (10, 8) to (5, 4) and (5, 12).
    Line(canvas, platform::clRed, R.Left + 1, R.Bottom - 9, R.Left + 10, R.Bottom - 9);
    Line(canvas, platform::clRed, R.Left + 10, R.Bottom - 9, R.Left + 5, R.Bottom - 13);
    Line(canvas, platform::clRed, R.Left + 10, R.Bottom - 9, R.Left + 5, R.Bottom - 5);
}

void DrawComboItemGradientMark(QWidget* Control, Canvas& canvas, int Index, const TRect& R,
                               TOwnerDrawState State)
{
    QComboBox* combo = BeginComboItem(Control, canvas, R, State);
    if (!combo) return;
    ItemText(combo, canvas, Index, R);
    if (Index == 0) {
        Box(canvas, platform::clYellow, R.Left, R.Top, R.Left + 15, R.Bottom);
        // The ring is drawn with a clear brush so that the yellow box stays visible inside it; the
        // whole brush is saved because the style changes too.
        const platform::Brush saved = canvas.brush;
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.pen.Color = platform::clRed;
        canvas.Ellipse(R.Left + 1, R.Top + 2, R.Left + 14, R.Bottom - 2);
        canvas.brush = saved;
        return;
    }
    GradientBox(canvas, R.Left, R.Top, R.Left + 15, R.Bottom);
    // This arrow is placed from Top, so in a taller row it keeps its distance from the upper edge,
    // while the gradient grows with the row.
    Line(canvas, platform::clWhite, R.Left + 1, R.Top + 8, R.Left + 14, R.Top + 8);
    Line(canvas, platform::clWhite, R.Left + 14, R.Top + 8, R.Left + 5, R.Top + 4);
    Line(canvas, platform::clWhite, R.Left + 14, R.Top + 8, R.Left + 5, R.Top + 12);
}

void DrawPointsRangeComboItem(QWidget* Control, Canvas& canvas, int Index, const TRect& R,
                              TOwnerDrawState State)
{
    QComboBox* combo = BeginComboItem(Control, canvas, R, State);
    if (!combo) return;
    canvas.font.SetSize(8);
    std::string text;
    if (Index == 0)
        text = "All Points";
    else if (Index == 1)
        text = "Last Cycles (Multi Frame)";
    else if (Index == 2)
        text = "Last Bars";
    // The 20 covers the text's offset of 17 plus 3 pixels of margin: a text 140 wide needs a row
    // of 160, and in a row of 150 the short form is used.
    if (Index == 1 && canvas.TextWidth(text) + 20 > R.Right - R.Left) text = "Last Cycles";
    const int h = canvas.TextHeight("Y");
    // Centres the text in the top 17 pixels, whatever the row height: a text height of 13 gives
    // Top + 2.
    if (!text.empty()) canvas.TextOut(R.Left + 17, R.Top + (17 - h) / 2, text);

    if (Index == 1 || Index > 2) {
        GradientBox(canvas, R.Left + 2, R.Top, R.Left + 14, R.Bottom - 4);
    } else {
        Box(canvas, platform::clRed, R.Left + 2, R.Top + 1, R.Left + 14, R.Bottom - 4);
        if (Index == 2) {
            // Covers the left 5 of the 12 red pixels, and the black line then divides the two
            // colours.
            Box(canvas, platform::clYellow, R.Left + 2, R.Top + 1, R.Left + 7, R.Bottom - 4);
            Line(canvas, platform::clBlack, R.Left + 7, R.Bottom - 4, R.Left + 7, R.Top);
        }
    }
    // The frame comes last, as the fills above would otherwise paint over its left edge.
    Line(canvas, platform::clBlack, R.Left + 2, R.Bottom - 4, R.Left + 2, R.Top);
    Line(canvas, platform::clBlack, R.Left + 14, R.Bottom - 4, R.Left + 14, R.Top);
    Line(canvas, platform::clBlack, R.Left, R.Bottom - 4, R.Left + 16, R.Bottom - 4);
}

// Combo is also the QObject parent, so it deletes the delegate along with itself. Painter must not
// be null: paint calls it without a test.
ComboItemPainterDelegate::ComboItemPainterDelegate(QComboBox* Combo, ComboItemPainter Painter)
    : QStyledItemDelegate(Combo), combo_(Combo), painter_(Painter)
{
}

void ComboItemPainterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    painter->save();
    {
        Canvas canvas(painter);
        canvas.brush.Color = platform::FromQColor(option.palette.color(QPalette::Base));
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected) state |= odSelected;
        if (option.state & QStyle::State_HasFocus) state |= odFocused;
        const QRect r = option.rect;
        // QRect::right() and bottom() name the last pixel inside, while TRect ends one past it: a
        // row at 0 that is 100 wide has right() 99 and is passed as 100.
        painter_(combo_, canvas, index.row(), TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, state);
    }
    painter->restore();
}

} // namespace qv
