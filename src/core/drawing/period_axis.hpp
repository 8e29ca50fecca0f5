#pragma once
// The period axes: a logarithmic axis of cycle lengths labelled with standard periods from one
// minute to one hundred years (or with plain numbers), horizontal or vertical. Both collect their
// ticks in a list of values and texts and draw them with DrawTickLabels or DrawTickLabelsVertical.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <array>
#include <string_view>

namespace qv {

class TOrvuDoubleAndStringList;

struct PeriodLabel
{
    const char* Label;
    double Days;
};

// The 38 standard periods in their order; "*" marks a period drawn as a small triangle.
extern const std::array<PeriodLabel, 38> PeriodLabelTable;

// The ticks an axis collects over Rect's width, in order: Value the position, Text the label, a
// single blank for a tick without label, "*" for a marked period. Vertical takes the longer
// numeric list.
void CollectPeriodTicks(TOrvuDoubleAndStringList& Items, const TRect& Rect, int Mode, double From, double To,
                        std::string_view Suffix, bool Vertical);

// Mode 0 standard periods, 1 plain numbers (each label followed by Suffix); From at the left, To at
// the right, logarithmic in between (0 < From < To).
void DrawPeriodAxis(platform::Canvas& Canvas, const TRect& Rect, int Mode, double From, double To,
                    std::string_view Suffix);
// The same with From at the bottom and To at the top; marked periods are left out.
void DrawPeriodAxisVertical(platform::Canvas& Canvas, const TRect& Rect, int Mode, double From, double To,
                            std::string_view Suffix);

// Axis line along the top edge; ticks and labels slanted by AxisLabelAngle for the items whose Value
// lies in [V1, V2). A text that is empty, one blank or "-" gets a short tick only, "*" a triangle.
void DrawTickLabels(platform::Canvas& Canvas, const TRect& Rect, const TOrvuDoubleAndStringList& Items,
                    double V1, double V2);
// Ticks at the right edge with horizontal labels, V1 at the bottom.
void DrawTickLabelsVertical(platform::Canvas& Canvas, const TRect& Rect,
                            const TOrvuDoubleAndStringList& Items, double V1, double V2);

} // namespace qv
