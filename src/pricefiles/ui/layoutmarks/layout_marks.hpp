#pragma once
// The marks of the layout detection in the owner-drawn date and time lists of the Open File manager
// and the Add Price Record window. Each item is drawn on its background with its text after a marker
// area two item heights wide. The text is grey unless the pair of this item and the other list's
// chosen item passed; a passing item gets a lime ellipse with a blue outline the size of the item
// height, in the date list a red "!" over it when the pair is ambiguous, and a purple "B" after it
// when the source runs newest first.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"
#include "pricefiles/layout/text_layout_detection.hpp"

#include <QStyledItemDelegate>
#include <string_view>

class QComboBox;

namespace qv {

enum class TLayoutListKind { DateList, TimeList };

// The cell an item of a list stands for: the date list's item Item with the chosen time code
// OtherChosen, the time list's item with the chosen date code. Codes outside the table give a cell
// that did not pass.
const TLayoutCandidate& LayoutItemCell(const TLayoutCandidateTable& Table, TLayoutListKind Kind, int Item,
                                       int OtherChosen);

// Paints one item into Rect: the background in the canvas brush, the marks of Cell and Text in
// TextColor (or grey when Cell did not pass), in the canvas font.
void DrawLayoutItem(platform::Canvas& Canvas, const TRect& Rect, std::string_view Text,
                    const TLayoutCandidate& Cell, TLayoutListKind Kind,
                    platform::TColor TextColor = platform::clBlack);

inline constexpr platform::TColor LayoutFailedTextColor = platform::clGray;
inline constexpr platform::TColor LayoutDescendingColor = platform::clPurple;

// Draws the items of a layout list with their marks. Table belongs to the window (it is read at
// every paint); OtherList is the other layout list, whose chosen item selects the cells.
class LayoutMarksDelegate : public QStyledItemDelegate
{
public:
    LayoutMarksDelegate(QComboBox* List, QComboBox* OtherList, TLayoutListKind Kind,
                        const TLayoutCandidateTable* Table);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QComboBox* list_;
    QComboBox* other_;
    TLayoutListKind kind_;
    const TLayoutCandidateTable* table_;
};

} // namespace qv
