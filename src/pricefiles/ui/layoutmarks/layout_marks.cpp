/*
 * Draws the items of the date and time layout lists from a shared table of detection results. The
 * delegate finds the cell for its row and the other list's chosen row, wraps the Qt painter in a
 * platform canvas and leaves the marks to DrawLayoutItem. The table is read afresh at each paint,
 * so a list has to be repainted when the table or the other list's choice changes.
 */
#include "pricefiles/ui/layoutmarks/layout_marks.hpp"

#include "platform/code_page.hpp"

#include <QComboBox>
#include <QPainter>

namespace qv {

const TLayoutCandidate& LayoutItemCell(const TLayoutCandidateTable& Table, TLayoutListKind Kind, int Item,
                                       int OtherChosen)
{
    static const TLayoutCandidate none;
    // The table is indexed date first, so the two numbers swap roles with Kind: item 3 of the time
    // list with date 5 chosen reads Table[5][3]. A list with nothing chosen gives -1 and ends at
    // the static empty cell, which outlives the call and so can be returned by reference.
    const int d = Kind == TLayoutListKind::DateList ? Item : OtherChosen;
    const int t = Kind == TLayoutListKind::DateList ? OtherChosen : Item;
    if (d < 0 || d >= DateLayoutCount || t < 0 || t >= TimeLayoutCount) return none;
    return Table[static_cast<std::size_t>(d)][static_cast<std::size_t>(t)];
}

void DrawLayoutItem(platform::Canvas& Canvas, const TRect& R, std::string_view Text,
                    const TLayoutCandidate& Cell, TLayoutListKind Kind, platform::TColor TextColor)
{
    // The item height is the unit of the layout: at 16 pixels the ellipse is 16 wide, the "B"
    // starts at 17 and the text at 32.
    const int h = R.Bottom - R.Top;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    // Kept because the steps below change the brush style and colour; both exits put it back.
    const platform::Brush background = Canvas.brush;

    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font.Color = Cell.Passed ? TextColor : LayoutFailedTextColor;
    Canvas.TextOut(R.Left + 2 * h, R.Top + (h - Canvas.TextHeight(Text)) / 2, Text);
    if (!Cell.Passed) {
        Canvas.brush = background;
        return;
    }

    Canvas.pen.Color = platform::clBlue;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Width = 1;
    Canvas.brush.Color = platform::clLime;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.Ellipse(R.Left, R.Top, R.Left + h, R.Bottom);

    Canvas.brush.Style = platform::BrushStyle::Clear;
    // Saved with the text colour already in it, before the marks make it bold and coloured.
    const platform::Font font = Canvas.font;
    Canvas.font.Bold = true;
    if (Kind == TLayoutListKind::DateList && Cell.Ambiguous) {
        Canvas.font.Color = platform::clRed;
        Canvas.TextOut(R.Left + (h - Canvas.TextWidth("!")) / 2, R.Top + (h - Canvas.TextHeight("!")) / 2,
                       "!");
    }
    if (Cell.Descending) {
        Canvas.font.Color = LayoutDescendingColor;
        Canvas.TextOut(R.Left + h + 1, R.Top + (h - Canvas.TextHeight("B")) / 2, "B");
    }
    Canvas.font = font;
    Canvas.brush = background;
}

LayoutMarksDelegate::LayoutMarksDelegate(QComboBox* List, QComboBox* OtherList, TLayoutListKind Kind,
                                         const TLayoutCandidateTable* Table)
    : QStyledItemDelegate(List), list_(List), other_(OtherList), kind_(Kind), table_(Table)
{
}

void LayoutMarksDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const TLayoutCandidate none;
    const TLayoutCandidate& cell =
        table_ ? LayoutItemCell(*table_, kind_, index.row(), other_ ? other_->currentIndex() : -1) : none;
    painter->save();
    {
        // The inner block ends the canvas before the painter's state is restored.
        platform::Canvas canvas(painter);
        canvas.brush.Color =
            platform::FromQColor(option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        canvas.font.Name = list_->font().family().toStdString();
        if (list_->font().pointSize() > 0) canvas.font.SetSize(list_->font().pointSize());
        const platform::TColor text =
            platform::FromQColor(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect r = option.rect;
        // QRect's right and bottom are the last pixels inside while TRect's lie one past them,
        // hence the + 1.
        DrawLayoutItem(canvas, TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                       platform::FromUnicode(index.data(Qt::DisplayRole).toString()), cell, kind_, text);
    }
    painter->restore();
}

} // namespace qv
