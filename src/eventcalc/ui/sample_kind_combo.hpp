#pragma once
// The owner-drawn items of the combo boxes that list the sample kinds ("A", "B", "A+B", "C", "B+C",
// "S", "$"): for the kinds 0..4 a three-segment icon of the training, verifying and testing parts
// with the kind's segments framed in red, then the label. Connect it to a combo box with
// ComboItemPainterDelegate(Combo, &DrawOwnerComboItem).
#include "core/ui/forms/combo_marks.hpp"

namespace qv {

// Does nothing unless Control is a combo box. The item filled (the selection colour $FFA128 when
// selected or focused), the label in Arial bold 8 at Left + 26 centred in 17 pixels, and for Index
// 0..4 the icon at the left edge.
void DrawOwnerComboItem(QWidget* Control, platform::Canvas& Canvas, int Index, const TRect& Rect,
                        TOwnerDrawState State);

} // namespace qv
