/*
 * Applies single edits to a figure's points, level table, zone list and mark text, working on the
 * data passed in and keeping no state of its own. For anchor dates, a local date and time becomes
 * a moment in Julian centuries, is corrected by the time zone and, for a bar figure with a series,
 * turned into a bar position; AnchorDateOfTime undoes these steps in the opposite order. The
 * moving functions write straight into the figure's points, and only PitchforkModify records the
 * old place, for PitchforkUndo to take back.
 */
#include "chart/tool/figure_edits.hpp"

#include "chart/figures/primitive.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/price_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Times that are not bar positions count in Julian centuries, so one day is 1 / 36525 of the unit.
constexpr double DaysPerCentury = 36525;

// An exact comparison is enough, because the mark is stored as it stands and not computed.
bool Empty(const TFibRatio& R)
{
    return R.Value == EmptyFibRatio;
}

} // namespace

int FibRatioCount(const TFigureLevels& Ratios)
{
    // The bound is tested first, so a full table ends the loop without a read past its last entry.
    // Entries behind a gap are not counted, which is why DeleteFibRatio closes gaps.
    int n = 0;
    while (n < FigureLevelCount && !Empty(Ratios[n]))
        ++n;
    return n;
}

bool AddFibRatio(TFigureLevels& Ratios, double Value)
{
    const int n = FibRatioCount(Ratios);
    if (n >= FigureLevelCount) return false;
    // The count is also the index of the first free entry. Value must not be EmptyFibRatio: the
    // entry would still read as empty.
    Ratios[n].Value = Value;
    Ratios[n].Visible = 1;
    return true;
}

void DeleteFibRatio(TFigureLevels& Ratios, int Index)
{
    if (Index < 0 || Index >= FigureLevelCount) return;
    // Whole entries are swapped below, so Visible travels with its value. With 1, 2, 3 and index 0
    // emptied, the first pass already gives 2, 3, empty.
    Ratios[Index].Value = EmptyFibRatio;
    // Every empty entry changes places with a non-empty one after it, so the order stays.
    for (int pass = 0; pass < FigureLevelCount; ++pass)
        for (int i = 0; i + 1 < FigureLevelCount; ++i)
            if (Empty(Ratios[i]) && !Empty(Ratios[i + 1])) std::swap(Ratios[i], Ratios[i + 1]);
}

std::string FibRatiosFullMessage()
{
    return "Nor more than " + std::to_string(FigureLevelCount) + " retracements!";
}

std::string FibZoneText(double First, double Second, int Color)
{
    std::string zone =
        FloatToFixedText(10, 2, First) + "," + FloatToFixedText(10, 2, Second) + "," + std::to_string(Color);
    std::erase(zone, ' ');
    return zone;
}

bool AddFibZone(std::string& Zones, const std::string& Zone)
{
    // A zone cut at the capacity would read as another zone: it goes in whole or not at all.
    if (Zones.size() + Zone.size() + 1 > FibZonesCapacity) return false;
    // The extra 1 in the test is the closing semicolon: "12.50,37.25,255" needs 16 characters, so
    // it fits behind 104 but not behind 105.
    Zones += Zone + ";";
    return true;
}

std::vector<std::string> FibZoneItems(const std::string& Zones)
{
    std::vector<std::string> items;
    // Each word is copied into its own string, so the items do not depend on Zones staying alive.
    for (std::string_view w : TextWords(Zones, MakeCharSet(";")))
        items.emplace_back(w);
    return items;
}

void MoveAnchor(TPrimitive& Figure, int Anchor, double PriceStep, double TimeStep)
{
    double* price = Figure.PointPrice(Anchor);
    double* time = Figure.PointTime(Anchor);
    // Both coordinates must exist before either changes, so a point is never moved halfway.
    if (!price || !time) return;
    *price += PriceStep;
    *time += TimeStep;
}

void SetAnchorPrice(TPrimitive& Figure, int Anchor, double Price)
{
    if (double* price = Figure.PointPrice(Anchor)) *price = Price;
}

void SetAnchorTime(TPrimitive& Figure, int Anchor, double Time)
{
    if (double* time = Figure.PointTime(Anchor)) *time = Time;
}

double AnchorTimeOfDate(const TPrimitive& Figure, int Year, int Month, int Day, int Hour, int Minute,
                        int Second)
{
    // Time of day as decimal hours: 14:30:36 becomes 14.51.
    const double hour = Hour + Minute / 60.0 + Second / 3600.0;
    double zone = DefaultExchangeOffset;
    if (Figure.Series)
        zone = Figure.Series->TimeZone().OffsetAtDate(Year, Month, Day, hour, DefaultExchangeOffset);
    // The offset is in hours and is subtracted from local time: 9.5 hours at offset -5 becomes
    // 14.5.
    const double t = JulianCenturies1900(Year, Month, Day, hour) - zone / 24.0 / DaysPerCentury;
    // Without a series nothing can turn the moment into a bar position, so even a bar figure then
    // gets the time itself.
    if (Figure.TimeBar == 1 && Figure.Series) return Figure.Series->TimeToPosition(t);
    return t;
}

bool AnchorDateOfTime(const TPrimitive& Figure, int Anchor, TAnchorDate& Date)
{
    double t = Figure.PointTimeValue(Anchor);
    // The empty mark is kept out of the conversion; the test that follows also catches a
    // conversion without a usable result.
    if (Figure.TimeBar == 1 && Figure.Series && !IsEmptyValue(t)) t = Figure.Series->PositionToTime(true, t);
    if (IsEmptyValue(t) || !std::isfinite(t)) return false;
    const double zone =
        Figure.Series ? Figure.Series->TimeZone().OffsetAtT(t, DefaultExchangeOffset) : DefaultExchangeOffset;
    // The local moment taken to the nearest second before it is split into date and time.
    constexpr double SecondsPerCentury = DaysPerCentury * 86400.0;
    // Rounding before the split matters at midnight: a moment a fraction of a second short of it
    // would otherwise give the previous day.
    const double local =
        std::nearbyint((t + zone / 24.0 / DaysPerCentury) * SecondsPerCentury) / SecondsPerCentury;
    const CalendarMoment c = CalendarMomentOf(local);
    // The clamp keeps rounding from giving 24:00:00. A value of 52236 seconds splits into 14, 30
    // and 36.
    const int seconds = std::clamp(static_cast<int>(std::lround(c.Hour * 3600.0)), 0, 86399);
    Date = {c.Year, c.Month, c.Day, seconds / 3600, seconds / 60 % 60, seconds % 60};
    return true;
}

std::string InclineCaption(const TPrimitive& Figure)
{
    return Figure.TimeBar == 1 ? "Incline $/bar" : "Incline $/day";
}

bool InclineValue(const TPrimitive& Figure, double& Value)
{
    const double dt = Figure.t_max - Figure.t_min;
    if (dt == 0) return false;
    // A rise of 10 over 5 days has dt = 5 / 36525; the multiplication brings back the 5, and the
    // slope is 2.
    const double v = (Figure.price_max - Figure.price_min) / (Figure.TimeBar == 1 ? dt : dt * DaysPerCentury);
    if (!std::isfinite(v)) return false;
    Value = v;
    return true;
}

void ApplyIncline(TPrimitive& Figure, double Value)
{
    const double dt = Figure.t_max - Figure.t_min;
    // The inverse of InclineValue, with point 1 held still. With equal times the product is 0 and
    // price_max becomes price_min.
    Figure.price_max = Figure.price_min + (Figure.TimeBar == 1 ? dt : dt * DaysPerCentury) * Value;
}

std::string Figure128Shape(const TPrimitive& Figure)
{
    return (Figure.price_min + Figure.price_max) / 2 <= Figure.price_grid ? "Low-High-Low" : "High-Low-High";
}

void Snap128(TPrimitive& Figure, int Bars)
{
    if (!Figure.Series) return;
    // Settled before the loop, because moving points 1 and 2 shifts the middle that the shape is
    // judged by, and point 3 could then be sent to the wrong extreme.
    const bool highLowHigh = Figure128Shape(Figure) == "High-Low-High";
    for (int n = 1; n <= 3; ++n) {
        double* price = Figure.PointPrice(n);
        double* time = Figure.PointTime(n);
        // For "High-Low-High", points 1 and 2 compare true == true and give 1, point 3 false ==
        // true and gives 0; the other shape reverses both.
        const int kind = (n < 3) == highLowHigh ? 1 : 0; // 1 the highest High, 0 the lowest Low
        double value = 0, moment = Figure.TimeToDate(*time);
        Figure.Series->ExtremeBarNear(kind, Bars, value, moment, moment);
        if (value == EmptyValue) continue;
        *price = value;
        *time = Figure.TimeBar == 1 ? Figure.Series->IndexOfTime(0, moment) : moment;
    }
}

void NearestExtremeMark(TPrimitive& Figure, bool High, int Bars, int Content)
{
    Figure.Text_VerticalAlignment = High ? 0 : 1;
    // Red is the low byte of the colour, so 0x0000FF is red and 0xFF0000 blue.
    Figure.Text_Color = High ? 0x0000FF : 0xFF0000;
    if (!Figure.Series) return;
    const double m = Figure.TimeToDate(Figure.t_max);
    // Both start empty, so a search that leaves either unset is recognised below.
    double price = EmptyValue, moment = EmptyValue;
    Figure.Series->ExtremeBarNear(High ? 1 : 0, Bars, price, moment, m);
    if (price == EmptyValue || moment == EmptyValue) return;
    const std::string letter = High ? "H" : "L";
    const std::string priceText = FloatToShortText(price);
    const std::string date = Figure.Series->DateTimeText(0, false, moment, false, false, 0);
    std::string text = Content == 0   ? letter + ": " + priceText
                       : Content == 1 ? date
                                      : letter + ": " + priceText + "  " + date;
    if (text.size() > 255) text.resize(255);
    Figure.Text_Text = text;
    Figure.t_max = Figure.TimeBar == 1 ? Figure.Series->TimeToPosition(moment) : moment;
    Figure.price_max = price;
}

void PitchforkSpin(TPrimitive& Figure, bool Up)
{
    // Both hundredths are taken before a point moves. Prices 100 and 200 become 99 and 201; a down
    // step from there takes 1.02 off each side, giving 100.02 and 199.98, so up and down do not
    // cancel exactly.
    const double dt = (Figure.t_grid - Figure.t_max) / 100;
    const double dp = (Figure.price_grid - Figure.price_max) / 100;
    const double s = Up ? 1 : -1;
    Figure.t_grid += s * dt;
    Figure.t_max -= s * dt;
    Figure.price_grid += s * dp;
    Figure.price_max -= s * dp;
}

void PitchforkModify(TPrimitive& Figure, int Mode, double Percent, TPointUndoList& Undo)
{
    Undo.emplace_back(Figure.t_min, Figure.price_min);
    if (Mode == 0) {
        const double d = std::fabs(Figure.price_max - Figure.price_min) * Percent / 100;
        // The time of point 1 stays. At 25 %, prices 100 and 200 bring point 1 to 125, and 200 and
        // 100 bring it to 175.
        Figure.price_min += Figure.price_max > Figure.price_min ? d : -d;
    } else {
        // Price and time move by the same share, so point 1 stays on its line to point 2 and
        // reaches it at 100 %.
        Figure.price_min += (Figure.price_max - Figure.price_min) * Percent / 100;
        Figure.t_min += (Figure.t_max - Figure.t_min) * Percent / 100;
    }
}

bool PitchforkUndo(TPrimitive& Figure, TPointUndoList& Undo)
{
    if (Undo.empty()) return false;
    // Newest first, and point 1 alone: what PitchforkSpin did to the other two points remains.
    Figure.t_min = Undo.back().first;
    Figure.price_min = Undo.back().second;
    Undo.pop_back();
    return true;
}

} // namespace qv
