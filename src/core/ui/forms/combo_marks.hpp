#pragma once
// Item painters of owner-drawn combo boxes: small coloured marks before the item texts. Each acts
// only when Control is a combo box; it paints item Index into Rect on Canvas (the combo's list).
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <QStyledItemDelegate>

class QComboBox;
class QWidget;

namespace qv {

// The item states the painters look at.
enum TOwnerDrawStateFlag : unsigned { odSelected = 1, odFocused = 2 };
using TOwnerDrawState = unsigned;

using ComboItemPainter = void (*)(QWidget* Control, platform::Canvas& Canvas, int Index, const TRect& Rect,
                                  TOwnerDrawState State);

// The opening every painter shares: nothing (nullptr) unless Control is a combo box; else the
// selection brush ($FFA128) for a selected or focused item, black text, the rectangle filled, Arial
// bold; the combo box.
QComboBox* BeginComboItem(QWidget* Control, platform::Canvas& Canvas, const TRect& Rect,
                          TOwnerDrawState State);

// A yellow box for the first item, a red arrow for the others; the item's text at Left + 17.
void DrawComboItemArrowMark(QWidget* Control, platform::Canvas& Canvas, int Index, const TRect& Rect,
                            TOwnerDrawState State);
// A yellow box with a red ring for the first item, a blue-to-red gradient with a white arrow for
// the others.
void DrawComboItemGradientMark(QWidget* Control, platform::Canvas& Canvas, int Index, const TRect& Rect,
                               TOwnerDrawState State);
// "All Points", "Last Cycles (Multi Frame)" ("Last Cycles" when narrow) and "Last Bars" with their
// icons; other indices the gradient icon alone.
void DrawPointsRangeComboItem(QWidget* Control, platform::Canvas& Canvas, int Index, const TRect& Rect,
                              TOwnerDrawState State);

// Draws the items of a combo box's list through one of the painters.
class ComboItemPainterDelegate : public QStyledItemDelegate
{
public:
    ComboItemPainterDelegate(QComboBox* Combo, ComboItemPainter Painter);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QComboBox* combo_;
    ComboItemPainter painter_;
};

} // namespace qv
