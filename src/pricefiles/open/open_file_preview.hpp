#pragma once
// The Open File manager's preview chart: the loaded series from the first bar to the end of the
// forecast horizon, bars in the upper 60 % of the area, the time axis in the lower 40 %, the Close
// as a red curve for fewer than 50,000 bars and the data kind in the upper left corner, on a light
// yellow ground; and the interval cut that a drag across it asks for.
//
// The axis, the bars and the Close curve are the series' own painters (prices/chart): the axis in
// the series' zone and trade time, the bars in the series' bar style and the Close as a polyline,
// both on the whole-history range, with the program's chart look.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"
#include "pricefiles/open/open_file_engine.hpp"

#include <string>

namespace qv {

class TTime_Set;

// The preview's ground, $B6FFFF.
inline constexpr platform::TColor PreviewBackground = 0xB6FFFF;
// The Close curve's colour.
inline constexpr platform::TColor PreviewCloseColor = platform::clRed;

struct TPreviewRects
{
    TRect Client, ChartRect, AxisRect;
};
// The value frames (0, 0)-(100, 60) and (0, 60)-(100, 100) mapped onto the client area; the chart
// loses one pixel at its bottom.
TPreviewRects PreviewRects(int Width, int Height);

// Paints the preview of the series (none: the ground alone) over Range into a Width x Height area.
void PaintOpenFilePreview(platform::Canvas& Canvas, int Width, int Height, const TTime_Set* Series,
                          const TCalcRange& Range, const std::string& DataKind);

// The moment under pixel column X of an area Width wide showing Range.
double PreviewMomentAt(int X, int Width, const TCalcRange& Range);

// The cut a drag from column AnchorX to column X asks for, on a series that holds data: the two
// moments in order, limited to the first and last bar, kept by the series' cut (which refuses to
// leave fewer bars than it allows). Range := the two moments. False, with nothing changed, for a
// series without bars.
bool CutPreviewInterval(TTime_Set& Series, TCalcRange& Range, int AnchorX, int X, int Width);

} // namespace qv
