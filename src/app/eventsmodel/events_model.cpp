/*
 * Works out formulas, curve choices, scaled values and page rectangles for the events model purely
 * from the arguments, with no state kept between calls. The formula builders number events from L1
 * by their place in the input, so the order of the items decides which event a term names. Results
 * go back as return values or through reference parameters that are overwritten.
 */
#include "app/eventsmodel/events_model.hpp"

#include "app/view/viewed_interval.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "eventcalc/series/events_weight_array.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/lists/events_list.hpp"

#include <algorithm>

namespace qv {

namespace {

bool Graded(const TEventDef& d)
{
    return EventHasContinuousValue(d) || EventIsNumericSeries(d);
}

} // namespace

bool EventsModelHasGradedValues(const TEventsList& List, const std::string& Formula)
{
    // With the formula "L1" the first event alone decides against the model, even when later
    // events are graded.
    if (List.Count() > 0 && Formula == "L1" && !Graded(List.Event(0))) return false;
    for (int i = 0; i < List.Count(); ++i)
        if (Graded(List.Event(i))) return true;
    return false;
}

int MainChartEventsCurve(int ItemIndex, int EventCount, const std::string& EditorFormula)
{
    if (EventCount == 1 && EditorFormula == "L1") return 0;
    return CurveOfEventsItem(ItemIndex);
}

std::string ClipboardAdoptionFormula(const std::vector<std::int32_t>& FirstValues)
{
    // Values 1, 0, 2, 1 give "L1-L3+L4": a skipped item still uses up its number. A leading 2
    // gives "-L1", since the minus is kept at the start.
    std::string formula;
    for (std::size_t i = 0; i < FirstValues.size(); ++i) {
        const std::string name = "L" + std::to_string(i + 1);
        if (FirstValues[i] == 1)
            formula += (formula.empty() ? "" : "+") + name;
        else if (FirstValues[i] == 2)
            formula += "-" + name;
    }
    return formula.empty() ? "L1" : formula;
}

std::string KeyChartFormula(const std::vector<std::uint8_t>& GroupBytes, std::int32_t CombinationMode,
                            int& Taken)
{
    std::string formula = "CHART1=";
    int g = 1;
    Taken = 0;
    for (std::size_t j = 0; j < GroupBytes.size() && j < static_cast<std::size_t>(KeyChartMaxItems); ++j) {
        // Only neighbours are compared, so a byte that returns later opens a new chart: 5, 7, 5
        // makes three charts, not two. The count g must match the charts opened, as the loop below
        // writes one filter for each.
        if (j > 0 && GroupBytes[j] != GroupBytes[j - 1]) {
            ++g;
            formula += ";  CHART" + std::to_string(g) + "=";
        }
        formula += "+L" + std::to_string(j + 1);
        ++Taken;
    }
    // Bytes 5, 5, 7 in mode 1 end as "CHART1=+L1+L2;  CHART2=+L3;
    // FILTER(CHART1,1,1000)*FILTER(CHART2,1,1000)".
    formula += ";    FILTER(CHART1,1,1000)";
    const char* op = CombinationMode == 1 ? "*" : "+";
    for (int h = 2; h <= g; ++h)
        formula += op + std::string("FILTER(CHART") + std::to_string(h) + ",1,1000)";
    return formula;
}

void CurveToUnitScale(const TEventsWeightArray& Curve, int N, std::vector<float>& Out)
{
    // Index 0 of Values is not a bar, so the curve holds one bar fewer than its size; N is cut to
    // that, and a negative N gives no bars.
    const int bars = std::max(0, std::min(N, static_cast<int>(Curve.Values.size()) - 1));
    double lo = 1e19, hi = -1e19;
    for (int i = 1; i <= bars; ++i) {
        const double v = Curve.Values[static_cast<std::size_t>(i)];
        if (IsEmptyValue(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Out is filled with empty values for all of N first, so bars past the end of a shorter curve
    // stay empty.
    Out.assign(static_cast<std::size_t>(std::max(N, 0)) + 1, static_cast<float>(EmptyValue));
    for (int i = 1; i <= bars; ++i) {
        const double v = Curve.Values[static_cast<std::size_t>(i)];
        // With a lowest value of 2 and a highest of 6, a value of 3 becomes 0.25. If every bar is
        // empty, the starting values of lo and hi are never used here.
        if (!IsEmptyValue(v))
            Out[static_cast<std::size_t>(i)] = static_cast<float>(LinearInterp(0.0, 1.0, lo, hi, v));
    }
}

EventsPageLayout LayoutEventsPage(const TRect& Rect, int TimeAxisPercent, int LeftDigits, int DigitsPosition)
{
    const TRect thousandths{1, 1, 1000, 1000};
    const TRect percent{0, 0, 100, 100};
    const int p = 100 - TimeAxisPercent;
    const bool left = DigitsPosition == 0;
    TRect across, scale, upper, lower;
    MapRect(thousandths, left ? TRect{LeftDigits, 1, 1000, 1000} : TRect{1, 1, 1000 - LeftDigits, 1000}, Rect,
            across);
    MapRect(thousandths, left ? TRect{1, 1, LeftDigits, 1000} : TRect{1000 - LeftDigits, 1, 1000, 1000}, Rect,
            scale);
    MapRect(percent, TRect{0, 0, 100, p}, Rect, upper);
    MapRect(percent, TRect{0, p, 100, 100}, Rect, lower);

    EventsPageLayout out;
    out.TimeStrip = TRect{across.Left, lower.Top, across.Right, lower.Bottom};
    // The bottom stays and the top moves down, so a strip of 200 pixels becomes 150. This must
    // come before the two rectangles below, which end at the strip's top and so gain the freed
    // height.
    if (out.TimeStrip.Bottom - out.TimeStrip.Top > EventsPageTimeStripMaxHeight)
        out.TimeStrip.Top = out.TimeStrip.Bottom - EventsPageTimeStripMaxHeight;
    out.EventsArea = TRect{across.Left, upper.Top, across.Right, out.TimeStrip.Top - 1};
    out.ScaleColumn = TRect{scale.Left, upper.Top, scale.Right, out.TimeStrip.Top};
    return out;
}

EventStripRows CountEventStripRows(int Events, bool AllItems, bool Summary, bool PriceChart)
{
    EventStripRows r;
    // Five events give 3 summary rows and ten give 6; up to four keep the default of the struct.
    if (Events > 4) r.SummaryRows = static_cast<int>(Round(0.6 * Events));
    // Summary and PriceChart share the same rows, so both together add them once: ten events with
    // AllItems give 16 rows.
    r.Rows = (AllItems ? Events : 0) + ((Summary || PriceChart) ? r.SummaryRows : 0);
    return r;
}

} // namespace qv
