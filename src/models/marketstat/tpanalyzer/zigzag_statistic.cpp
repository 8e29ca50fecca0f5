/*
 * Measures the swings between neighbouring turning points of a zigzag, by duration or by
 * percentage price move. CalcStatistic rebuilds the sample, its trimmed range Lo to Hi, the
 * average text and the two text lists from TPList and History. It also keeps the choice it was
 * given, which Cell and ScaleUnit read later, so it has to run before them and again after a
 * change of choice. The table is not stored: Cell works out each entry from TPList when asked.
 */
#include "models/marketstat/tpanalyzer/zigzag_statistic.hpp"

#include "core/lists/pair_lists.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "models/marketstat/zigzag/turn_points.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

// Times count in Julian centuries of 36525 days, so dividing a time difference by Day gives days.
constexpr double Day = 1.0 / 36525;

// Two decimals; 0 gives "0.0".
std::string Fixed2(double V)
{
    if (V == 0) return "0.0";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", V);
    return text;
}

} // namespace

// The position is the value of Choice.Quantity: 0 to 2 are sampled in days, 3 to 5 in percent.
const std::vector<std::string> ZigzagStatisticQuantities = {
    "Distance between two turning point", "Distance between Bottom-Top",
    "Distance between Top-Bottom",        "Price difference",
    "Price difference Top-Bottom",        "Price difference Bottom-Top"};

// A missing list counts as empty, which keeps the loops below from touching TPList.
int TZigzagStatistic::Count() const
{
    return TPList ? TPList->Count() : 0;
}

// K must be a valid index of TPList. The result is 0 when there is no history or no such bar, and
// callers test for that before dividing.
double TZigzagStatistic::High(int K) const
{
    const TSingle_Time_Set* bar = History ? History->Bar(TPList->GetItem(K).BarIndex) : nullptr;
    return bar ? bar->GetValue(1) : 0;
}

double TZigzagStatistic::Low(int K) const
{
    const TSingle_Time_Set* bar = History ? History->Bar(TPList->GetItem(K).BarIndex) : nullptr;
    return bar ? bar->GetValue(2) : 0;
}

void TZigzagStatistic::CalcStatistic(const TZigzagStatisticChoice& C)
{
    Choice = C;
    const int n = Count();
    Caption = "Zigzag Statistic: " + std::to_string(n) + " turning points";
    // Cleared before the early return further down, so a list that has become too short leaves no
    // old lines behind.
    Sample.Clear();
    AverageText.clear();
    DistanceLines.clear();
    DatesLines.clear();
    const auto T = [&](int K) { return TPList->GetItem(K).Time; };
    // A swing is named by its end: it rises when point K + 1 is a top. K + 1 must exist, hence the
    // loops stop at n - 2.
    const auto rising = [&](int K) { return TPList->GetItem(K + 1).TopBottom == 1; };

    // The sample.
    for (int k = 0; k + 1 < n; ++k) {
        const bool up = rising(k);
        if ((C.Quantity == 1 || C.Quantity == 4) && !up) continue;
        if ((C.Quantity == 2 || C.Quantity == 5) && up) continue;
        if (C.Quantity <= 2) {
            Sample.Add(std::fabs(T(k + 1) - T(k)) / Day);
            continue;
        }
        // The move is a percentage of the starting price: from a low of 50 to a high of 60 gives
        // 20, from a high of 60 to a low of 45 gives -25, which quantity 5 stores as 25. A start
        // of 0 is left out, as it would divide by zero.
        const double from = up ? Low(k) : High(k);
        if (from == 0) continue;
        const double v = ((up ? High(k + 1) : Low(k + 1)) - from) / from * 100;
        Sample.Add(C.Quantity == 5 ? std::fabs(v) : v);
    }
    if (C.Quantity != 3) {
        const double mean = Sample.Mean();
        double min = 0, max = 0;
        Sample.MinMax(min, max);
        const double h = SwingHeight;
        AverageText = ("Average=" + FloatToCompactText(false, std::fabs(mean)) + "%   V(Av)=" +
                       Fixed2((mean - h) / (h / 2)) + "   V(Max)=" + Fixed2((max - h) / (h / 2)) +
                       "   Max=" + Fixed2(max) + "  Zigzag=" + Fixed2(h) + "%")
                          .substr(0, 255);
    }
    // The clamp comes before the cast, so the percentage fits the byte. ScaleUnit reads the
    // resulting Lo and Hi.
    Sample.MinMaxTrimmed(static_cast<std::uint8_t>(std::clamp(FilterPercent, 50, 100)), 100, Lo, Hi);

    if (n < 2 || !History) return;
    // "Distance": the swings, longest first.
    TOrvuDoubleAndStringList swings;
    for (int k = 0; k + 1 < n; ++k) {
        const bool up = rising(k);
        if (C.Direction == 1 && !up) continue;
        if (C.Direction == 2 && up) continue;
        const double end = High(k + 1);
        const double move = end != 0 ? 100 * (up ? High(k + 1) - Low(k) : Low(k + 1) - High(k)) / end : 0;
        const std::string text = "  " + FloatToCompactText(false, move) + "   " +
                                 (up ? " bottom->top " : " top->bottom ") +
                                 History->DateTimeTextFull(0, false, false, false, false, T(k)) + "  " +
                                 History->DateTimeTextFull(0, false, false, false, false, T(k + 1));
        // Bars are counted with both ends: from bar 10 to bar 14 makes 5.
        const double key = C.Bars
                               ? std::fabs(TPList->GetItem(k + 1).BarIndex - TPList->GetItem(k).BarIndex + 1)
                               : std::fabs(T(k + 1) - T(k)) / Day;
        swings.Add(text, 0, key, 0, 0, 0);
    }
    // Sorted by the numeric key before the length becomes text, since texts of durations would not
    // sort by length.
    swings.Sort(-1);
    for (int k = 0; k < swings.Count(); ++k) {
        const auto& s = swings.GetItem(k);
        DistanceLines.push_back(C.Bars ? std::to_string(std::lround(s.Value)) + " bar     " + s.Text
                                       : DurationToText(0, s.Value) + "     " + s.Text);
    }

    // "Dates/Statistic".
    std::array<int, 7> weekdays{};
    std::array<int, 24> hours{};
    const bool intraday = History->IsIntraday();
    std::vector<std::string> list;
    for (int k = 0; k < n; ++k) {
        const TTurnPoint_Info& p = TPList->GetItem(k);
        if ((C.TopsBottoms == 1 && p.TopBottom != 1) || (C.TopsBottoms == 2 && p.TopBottom == 1)) continue;
        // The offset is in hours and is turned into centuries. Weekday and hour are counted in
        // local time: 23:30 with an offset of +2 falls into 1h - 2h of the next day.
        const double local =
            p.Time + History->TimeZone().OffsetAtT(p.Time, History->DefaultOffset) / 24 * Day;
        int y = 0, m = 0, d = 0;
        double hour = 0, time = 0;
        CalendarFromJulian(y, m, d, local, hour, time);
        const int weekday = WeekdayOfDate(y, m, d);
        // Weekdays run from 1, which lands on "Su" in names; a result below 1 is not counted.
        if (weekday >= 1) ++weekdays[static_cast<std::size_t>(weekday - 1)];
        if (intraday) ++hours[static_cast<std::size_t>(std::clamp(static_cast<int>(hour), 0, 23))];
        list.push_back(History->DateTimeTextFull(0, false, false, false, false, p.Time) + "  " +
                       (p.TopBottom == 1 ? FloatToShortText(High(k)) + "   TOP"
                                         : FloatToShortText(Low(k)) + "  BOTTOM"));
    }
    static const char* names[7] = {"Su", "Mo", "Tu", "Wd", "Th", "Fr", "Sa"};
    DatesLines.push_back("Weekly statistic");
    for (int k = 0; k < 7; ++k)
        DatesLines.push_back(std::string(names[k]) + "  " +
                             std::to_string(weekdays[static_cast<std::size_t>(k)]));
    if (intraday) {
        DatesLines.push_back("Hourly statistic (military time)");
        for (int h = 0; h < 24; ++h)
            DatesLines.push_back(std::to_string(h) + "h - " + std::to_string(h + 1) + "h  " +
                                 std::to_string(hours[static_cast<std::size_t>(h)]));
    }
    DatesLines.push_back("List of turning points");
    DatesLines.insert(DatesLines.end(), list.begin(), list.end());
}

// One header row plus n - 2 starting points; at least 1, so a short list still has a cell to show
// "***".
int TZigzagStatistic::TableRows() const
{
    return std::max(1, Count() - 1);
}

int TZigzagStatistic::TableColumns() const
{
    return std::max(1, Count() - 1);
}

// Row r starts at point r - 1 and column d reaches d points further, so the filled cells form a
// triangle. With n = 5, row 1 has columns 1 to 3 and row 3 only column 1; the last turning point
// does not take part.
std::string TZigzagStatistic::Cell(int Column, int Row) const
{
    const int n = Count();
    if (!History || n < 2) return "***";
    if (Column == 0 && Row >= 1 && Row - 1 <= n - 3)
        return History->DateTimeTextFull(0, false, false, false, false, TPList->GetItem(Row - 1).Time);
    if (Row == 0 && Column >= 1 && Column <= n - 2) return std::to_string(Column);
    const int k = Row - 1, d = Column;
    if (Row < 1 || Column < 1 || k > n - 3 || d > n - 2 - k) return "***";
    const TTurnPoint_Info &a = TPList->GetItem(k), &b = TPList->GetItem(k + d);
    return Choice.Bars ? std::to_string(b.BarIndex - a.BarIndex + 1)
                       : DurationToText(0, (b.Time - a.Time) / Day);
}

// Scales copies of Lo and Hi and leaves the members in days. Below a quarter of a day the unit is
// minutes, below 3 days hours: Hi = 0.2 gives 288 m, Hi = 2 gives 48 h. Percentages pass
// unchanged.
std::string TZigzagStatistic::ScaleUnit(double& L, double& H) const
{
    L = Lo, H = Hi;
    if (Choice.Quantity >= 3) return "%";
    if (Hi < 0.25) {
        L *= 24 * 60, H *= 24 * 60;
        return "m";
    }
    if (Hi < 3) {
        L *= 24, H *= 24;
        return "h";
    }
    return "d";
}

} // namespace qv
