#pragma once
// The rules of the main window's events model that need no window: whether the diagram styles apply,
// which curve the main chart shows, the formulas built when a model is adopted from the events
// clipboard or made by the key-chart command, the 0..1 scaling of a curve handed to the strategy, and
// the layout of the events page view (its time strip, events area and scale column, and the rows of
// its summary and item strips).
//
// Curves follow the astro series numbering: event Li is curve i - 1, the formula curve 301.
#include "core/geometry/rect.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TEventsList;
class TEventsWeightArray;

// True when an event of the model has a graded or a numeric value; false for a model whose formula is
// exactly "L1" when its event L1 has neither (the diagram would show only that on/off event).
bool EventsModelHasGradedValues(const TEventsList& List, const std::string& Formula);

// The curve the main chart shows: the curve of the item box (CurveOfEventsItem), except that a model
// of exactly one event whose editor formula is exactly "L1" shows that event's curve 0.
int MainChartEventsCurve(int ItemIndex, int EventCount, const std::string& EditorFormula);

// The formula of a model adopted from the events clipboard, by each item's first integer value in
// order: 1 adds "+L" + number ("L" + number while the formula is empty), 2 adds "-L" + number; other
// values add nothing. "L1" when nothing was added.
std::string ClipboardAdoptionFormula(const std::vector<std::int32_t>& FirstValues);

// Items the key-chart formula takes at most (L1..L299).
inline constexpr int KeyChartMaxItems = 299;
// The key-chart formula over items with the grouping bytes given (in item order): consecutive items
// with one byte form a chart "CHARTg=+Lk+..."; then the charts filtered and joined by "*" in
// combination mode 1 ("all conditions must hold"), "+" otherwise. Items past the 299th are ignored;
// Taken receives the number of items the formula names.
std::string KeyChartFormula(const std::vector<std::uint8_t>& GroupBytes, std::int32_t CombinationMode,
                            int& Taken);

// Bars 1..N of the curve scaled from its lowest..highest value (empty values skipped) onto 0..1; Out
// gets N + 1 values, index 0 unused (empty). An empty bar stays 1e10; a constant curve gives 0.
void CurveToUnitScale(const TEventsWeightArray& Curve, int N, std::vector<float>& Out);

// The rectangles of the events page view of Rect: the time strip at the bottom (TimeAxisPercent of
// the height, at most 150 pixels), the events area above it and the scale column beside it (LeftDigits
// thousandths of the width, on the left for DigitsPosition 0, else on the right).
struct EventsPageLayout
{
    TRect TimeStrip{};
    TRect EventsArea{};
    TRect ScaleColumn{};
};
inline constexpr int EventsPageTimeStripMaxHeight = 150;
EventsPageLayout LayoutEventsPage(const TRect& Rect, int TimeAxisPercent, int LeftDigits, int DigitsPosition);

// The rows of the item strips: the summary takes 2 rows, or round(0.6 n) for more than 4 events; the
// rows are the n strips (with AllItems) plus the summary rows (with Summary or PriceChart).
struct EventStripRows
{
    int SummaryRows = 2;
    int Rows = 0;
};
EventStripRows CountEventStripRows(int Events, bool AllItems, bool Summary, bool PriceChart);

} // namespace qv
