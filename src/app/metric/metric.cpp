/*
 * Turns a metric record into text and captions, and computes the metric's running value over the
 * grid of an astro series object. Calculate must run first: it stores the series pointer and the
 * record, empties the results and hands over to the planetary or the activity calculation, each of
 * which fills in what it can. CycleAmplitude then reads those values as the phase of a cycle, so
 * the series object must still exist when it is called. The event definition methods need only the
 * record, not the values.
 */
#include "app/metric/metric.hpp"

#include "core/bodies/body_cycles.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/text/char_set.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_def.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <vector>

namespace qv {

namespace {

constexpr std::array<const char*, 4> ActivityCaptions = {
    "Abs. Commulative True Range", "Commulative Valatility", "Commulative ADX", "Commulative Norm Volume"};
constexpr std::array<const char*, 4> ActivityGlyphCaptions = {"ABS. COMMUL. TR", "COMMUL. VX", "COMMUL. ADX",
                                                              "COMMUL. NORM VOLUME"};

bool ValidActivity(std::int32_t Activity)
{
    return Activity >= 0 && Activity < static_cast<std::int32_t>(ActivityCaptions.size());
}

std::string BodyName(std::int32_t Body)
{
    return Body >= 0 && Body < ChartSlotCount ? ChartSlotNames[static_cast<std::size_t>(Body)] : "";
}

std::string BodyGlyph(std::int32_t Body)
{
    return Body >= 0 && Body < BodyGlyphCount ? BodyGlyphs[static_cast<std::size_t>(Body)] : "";
}

// The activity of a bar (1e10 when it has none): 0 the unsigned true range in per cent of the Close,
// 1 the stored volatility, 2 the stored ADX, 3 the volume over its smoothed volume.
double BarActivity(const TSingle_Time_Set& Bar, std::int32_t Activity, double SmoothedVolume)
{
    double x = EmptyValue;
    switch (Activity) {
    case 0:
        x = Bar.TrueRange(false, true);
        break;
    case 1:
        x = WidenSingle(Bar.Volatility);
        break;
    case 2:
        x = WidenSingle(Bar.Adx);
        break;
    case 3: {
        const double v = Bar.Values[4];
        // A zero or empty volume on either side gives no ratio, which also keeps the division away
        // from zero.
        const bool known = v != 0 && !IsEmptyValue(v) && SmoothedVolume != 0 && !IsEmptyValue(SmoothedVolume);
        x = known ? v / SmoothedVolume : EmptyValue;
        break;
    }
    default:
        break;
    }
    return IsUsableValue(x) ? x : EmptyValue;
}

} // namespace

std::string MetricToText(const MetricRec& Metric)
{
    const std::string s(1, MetricFieldSeparator);
    return std::to_string(Metric.Kind) + s + std::to_string(Metric.Body1) + s + std::to_string(Metric.Body2) +
           s + std::to_string(Metric.Coordinate) + s + std::to_string(Metric.Activity);
}

MetricRec MetricFromText(const std::string& Text)
{
    MetricRec m;
    const CharSet separators = MakeCharSet(std::string(1, MetricFieldSeparator));
    // Each word is parsed as a 32-bit integer and then checked against the type of its own field.
    // A Kind of 300 does not fit into 8 bits, so the field keeps its default instead of wrapping
    // to 44.
    auto read = [&](int n, auto& field) {
        std::int32_t v = 0;
        if (!TextToIntOk(ExtractWordLong(n, Text, separators), v)) return;
        using Field = std::remove_reference_t<decltype(field)>;
        if (v < std::numeric_limits<Field>::min() || v > std::numeric_limits<Field>::max()) return;
        field = static_cast<Field>(v);
    };
    read(1, m.Kind);
    read(2, m.Body1);
    read(3, m.Body2);
    read(4, m.Coordinate);
    read(5, m.Activity);
    return m;
}

std::string MetricCaption(const MetricRec& Metric)
{
    if (Metric.Kind == 1) return ValidActivity(Metric.Activity) ? ActivityCaptions[Metric.Activity] : "";
    if (Metric.Kind != 0) return {};
    std::string text = BodyName(Metric.Body1);
    if (Metric.Body2 != Metric.Body1) text += "-" + BodyName(Metric.Body2);
    if (Metric.Coordinate == 1) text += " Helio";
    if (Metric.Coordinate == 2) text += " Phase";
    return text + " Time";
}

// Unlike the plain caption, this one carries no mark for the coordinate, so the geocentric and
// heliocentric forms of a pair look the same.
std::string MetricGlyphCaption(const MetricRec& Metric)
{
    if (Metric.Kind == 1) return ValidActivity(Metric.Activity) ? ActivityGlyphCaptions[Metric.Activity] : "";
    if (Metric.Kind != 0) return {};
    std::string text = BodyGlyph(Metric.Body1);
    if (Metric.Body2 != Metric.Body1) text += "-" + BodyGlyph(Metric.Body2);
    return text + "  TIME ";
}

void TMetric::Calculate(TFindDynamic& D, const MetricRec& M)
{
    AstroSeries = &D;
    Metric = M;
    // Everything is reset before the calculation, so an early return or an unknown kind leaves
    // empty markers and not the results of an earlier call.
    Period = EmptyValue;
    Step = EmptyValue;
    const int n = std::max(D.BarCount(), 0);
    Values.Clear();
    // The list gets N + 1 entries, so that grid index i is also list index i; entry 0 is a filler.
    for (int i = 0; i <= n; ++i)
        Values.Add(EmptyValue);
    if (M.Kind == 0) CalculatePlanetaryTime(D, n);
    if (M.Kind == 1) CalculateActivity(D, n);
}

void TMetric::CalculatePlanetaryTime(TFindDynamic& D, int N)
{
    const PlanetaryTimeSource* planetary = LoadedPlanetaryTime();
    if (planetary == nullptr || N < 1) return;
    // The pair is put in ascending order, so swapping the two bodies of the record changes neither
    // the angles nor the period.
    const int b1 = std::min(Metric.Body1, Metric.Body2), b2 = std::max(Metric.Body1, Metric.Body2);
    const double longitude = DmsToDecimal(D.TimeSet.Longitude), latitude = DmsToDecimal(D.TimeSet.Latitude);
    for (int i = 1; i <= N; ++i)
        Values.SetItem(i,
                       planetary->PairAngle(b1, b2, longitude, latitude, D.TOfIndex(i), Metric.Coordinate));
    // If either end of the grid is unknown, the angles found so far stay in Values but Period and
    // Step remain empty.
    if (IsEmptyValue(Values.GetItem(1)) || IsEmptyValue(Values.GetItem(N))) return;

    const double barLength = D.TimeSet.BarPeriod;
    double period = EmptyValue, step = EmptyValue;
    if (Metric.Coordinate == 0 || Metric.Coordinate == 1) {
        period = planetary->PairPeriod(b1, b2, Metric.Coordinate);
        // The period is in days and the bar length in the unit of OneDayJC, hence the conversion.
        // A period of 360 days with bars one day long gives a step of 1 degree per bar.
        if (IsUsableValue(period) && period != 0) step = 360 * barLength / (period * OneDayJC);
    } else if (Metric.Coordinate == 2) {
        // The synodic period is handled in the unit of the bar length, so here it is Period that
        // needs the conversion to days, not the step.
        const double synodic = SynodicPeriod(b1, b2, 7);
        if (IsUsableValue(synodic) && synodic != 0) {
            period = synodic / OneDayJC;
            step = 360 * barLength / synodic;
        }
    }
    // Period and Step are set together or not at all.
    if (IsUsableValue(period) && IsUsableValue(step)) {
        Period = period;
        Step = step;
    }
}

void TMetric::CalculateActivity(TFindDynamic& D, int N)
{
    const TTime_Set& prices = D.TimeSet;
    const int bars = prices.Count();
    TOrvuDoubleList smoothed;
    if (Metric.Activity == 3) {
        // Bars count from 1 but this list from 0, so bar j is read back below as item j - 1.
        for (int j = 1; j <= bars; ++j)
            smoothed.Add(prices.Bar(j)->Values[4]);
        smoothed.Smooth(14, 1);
    }
    std::vector<double> running(static_cast<std::size_t>(bars) + 1, 0.0);
    TOrvuDoubleList activities;
    double sum = 0;
    for (int j = 1; j <= bars; ++j) {
        const double volume = Metric.Activity == 3 ? smoothed.GetItem(j - 1) : EmptyValue;
        const double x = BarActivity(*prices.Bar(j), Metric.Activity, volume);
        // A bar without an activity adds nothing to the sum and is left out of the mean.
        // Activities of 2, none and 3 give running sums of 2, 2 and 5 and a mean of 2.5.
        if (!IsEmptyValue(x)) {
            sum += std::fabs(x);
            activities.Add(std::fabs(x));
        }
        running[static_cast<std::size_t>(j)] = sum;
    }
    const double mean = activities.Mean();

    if (bars >= 1) {
        const double last = prices.Bar(bars)->Time;
        const double barLength = prices.BarPeriod;
        const bool extends = IsUsableValue(mean) && barLength != 0;
        for (int i = 1; i <= N; ++i) {
            const double T = D.TOfIndex(i);
            double v = EmptyValue;
            if (T > last) {
                // Past the last bar the sum grows at the mean rate: with a sum of 5 and a mean of
                // 2.5, a moment two bar lengths later gets 10.
                if (extends) v = sum + (T - last) * mean / barLength;
            } else {
                v = running[static_cast<std::size_t>(prices.IndexOfTime(0, T))];
            }
            Values.SetItem(i, IsUsableValue(v) ? v : EmptyValue);
        }
    }
    Period = 365.0;
    Step = mean;
}

double TMetric::CycleAmplitude(const TTempArray& Y, int First, int Last, double P) const
{
    // The smaller of the grid and the list bounds the indices; without a calculation there is no
    // series, and the amplitude is 0.
    const int n = std::min(AstroSeries ? AstroSeries->BarCount() : 0, Values.Count() - 1);
    if (n < 1 || P == 0) return 0;
    const int a = std::clamp(First, 1, n), b = std::clamp(Last, 1, n);
    double S = 0, C = 0;
    for (int i = a; i <= std::min(b, Y.Count()); ++i) {
        const double y = Y[i], v = Values.GetItem(i);
        if (IsEmptyValue(y) || IsEmptyValue(v)) continue;
        // P is the length of one full turn in the metric's own units: a value of 135 with P 90 is
        // one and a half turns, 540 degrees, which reduces to 180.
        const double phi = AngleMod(360, v * 360 / P);
        S += y * SinDeg(phi);
        C += y * CosDeg(phi);
    }
    // The sums are not divided by the number of points, so amplitudes are comparable only over
    // stretches with similar numbers of known points.
    const double r = std::sqrt(S * S + C * C);
    return std::isfinite(r) ? r : 0;
}

std::string TMetric::GetUnitSymbol() const
{
    if (Metric.Kind == 0) return "\xB0";
    if (Metric.Kind == 1 && Metric.Activity >= 0 && Metric.Activity <= 2) return "%";
    return {};
}

std::uint8_t TMetric::MakeCycleEventDef(std::uint8_t OptionA, std::uint8_t OptionB, TEventDef& Def,
                                        double PeriodDays) const
{
    // The default definition replaces all of Def, so it has to be copied before the single fields
    // are set.
    Def = DefaultEventDefs()[EventKind::TimeWave];
    Def._Lag = 0;
    Def._CM = 0;
    Def._C = 0;
    Def._T = EventKind::TimeWave;
    TTimeWaveParams& p = Def.TimeWave;
    p.METR1 = 0;
    p.METR11 = OptionA;
    p.METR2 = static_cast<std::uint8_t>(Metric.Body1);
    p.METR3 = static_cast<std::uint8_t>(Metric.Body2);
    const double frequency = 360 / PeriodDays;
    // A period of 30 days gives 12 degrees per day; a zero period or a quotient that is not finite
    // is stored as 0.
    p.METR4 = PeriodDays != 0 && std::isfinite(frequency) ? frequency : 0;
    p.METR5 = OptionB;
    return OptionB;
}

void TMetric::GetAngle(int PhaseFlag, int Algorithm, double Period, TEventDef& Def) const
{
    // Any PhaseFlag other than 0 counts as 1, and any Algorithm other than 1 counts as 0. The
    // parameter Period hides the member of the same name.
    MakeCycleEventDef(static_cast<std::uint8_t>(PhaseFlag == 0 ? 0 : 1),
                      static_cast<std::uint8_t>(Algorithm == 1 ? 1 : 0), Def, Period);
    Def.GrInd = 0;
    // This must follow MakeCycleEventDef, which sets the same field to 0.
    Def.TimeWave.METR1 = static_cast<std::uint8_t>(Metric.Coordinate);
}

} // namespace qv
