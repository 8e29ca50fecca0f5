#pragma once
// The drawings of the hypothesis test window: the statistic box of a hypothesis (a bar as long as
// half its ratio, coloured by the ratio's class, with the chance band's two green lines and the
// deviation text), a whole row of the hypothesis list, and the info chart of one hypothesis (the
// runs where an interval event holds, or the occurrences of an instant event, over the astro
// series' time range). Colours are 0x00BBGGRR.
#include "core/geometry/rect.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr unsigned char MarkedGlyph = 63;   // symbol-font code of a marked hypothesis
inline constexpr unsigned char UnmarkedGlyph = 64; // and of an unmarked one
inline constexpr platform::TColor InfoRunColour = 0xA571FF;
// The font of the statistic box's text.
inline std::string HypothesisPlainFontName = "Arial";

struct RatioClassColours
{
    platform::TColor Normal, Selected, Text;
};
// The class of a ratio, tested in this order: = 0, < 0.5, = 1, < 1, < 2, >= 2.
RatioClassColours RatioClassOf(double Ratio);

// The statistic box of the item in Rect; State 0 normal, 1 selected or focused.
void PaintHypothesisStatistic(const THypothesisItem& Item, platform::Canvas& Canvas, const TRect& Rect,
                              int State);

// Where a row's parts go: the statistic box, the "Stat" box and the special square (as high as the
// row) with its "Inside/Total" text after it.
struct HypothesisRowLayout
{
    TRect Statistic, Stat, Special;
};
HypothesisRowLayout HypothesisRowLayoutOf(const TRect& Row);

// One row: background silver when Selected, else white; the mark glyph (red marked, blue not) and
// the event's text; with Tested, the statistic box, the "Stat" box (bit 0: red above the band, else
// blue) and the special square (bit 1).
void DrawHypothesisRow(platform::Canvas& Canvas, const TRect& Row, const THypothesisItem& Item,
                       const std::string& EventText, bool Selected, bool Tested);

// The info chart. Interval event: Runs of bars (first, first bar after the run or N) over bars 1..N
// filled InfoRunColour. Instant event: every occurrence moment (empty ones skipped) a vertical line,
// red inside and blue outside, over TMin..TMax when it falls within the chart; the occurrence
// Selected again in black, 2 pixels wide.
struct InfoChartData
{
    bool Interval = true;
    int N = 0;
    std::vector<std::pair<int, int>> Runs;
    double TMin = 0, TMax = 0;
    std::vector<double> Moments;
    std::vector<std::uint8_t> Inside;
    int Selected = -1;
};
void DrawInfoChart(platform::Canvas& Canvas, const TRect& Rect, const InfoChartData& Data);

} // namespace qv
