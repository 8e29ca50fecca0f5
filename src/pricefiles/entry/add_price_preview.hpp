#pragma once
// The pictures of the "Add Price Record" window: the colours of its last-bars list and its preview
// chart of the newest bars.
#include "pricefiles/entry/add_price_record.hpp"

#include <cstdint>

namespace platform {
class Canvas;
}

namespace qv {

// The ground of a cell of the last-bars list (0x00BBGGRR): grey on the heading row, a pastel per
// column on the other rows, a stronger colour per column on the selected row (SelectedRow >= 1).
std::uint32_t LastBarsCellColor(int Row, int Column, int SelectedRow);

// The moments the preview spans: from the first listed bar less one bar period (not before TMin) to
// the last bar plus five periods (not after TMax).
struct TAddPreviewSpan
{
    double T1 = 0, T2 = 0;
};
TAddPreviewSpan AddPreviewSpan(const TAddPriceHistory& History, int ShowLast);

// White, then, for a loaded series with bars: the value ranges over the span, the bars (when
// PriceChartViewOption is on) and the other shown slots in the price area (the top half when the
// volume slot is shown, with the volume line from half to three quarters; else the top three
// quarters), a black line under the price area, the time axis in the bottom quarter and a red line
// down the middle.
void PaintAddPreview(platform::Canvas& Canvas, int Width, int Height, const TAddPriceHistory& History,
                     int ShowLast);

} // namespace qv
