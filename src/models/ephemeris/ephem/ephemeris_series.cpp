/*
 * Computes one quantity of the chosen bodies at evenly spaced moments and stores it in flat tables
 * of N + 1 rows by 40 slots. EphemerisSpanOf turns the settings into a span, EphemerisTransitSet
 * narrows the bodies to the slots of the quantity, and ComputeEphemerisSeries fills the tables
 * from both in blocks of rows that may run in parallel. The tables reach the series only after the
 * last block, so an interrupted run leaves N at 0. Unwrapping comes last because it needs whole
 * columns.
 */
#include "models/ephemeris/ephem/ephemeris_series.hpp"

#include "astro/chart/chart_compute.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_values.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/lists/double_list.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/julian_time.hpp"

#include <algorithm>

namespace qv {

namespace {

// Rows a part computes at a time: small enough that the break flag and the progress are heard often,
// large enough that copying the chart kind costs nothing.
constexpr int RowsPerItem = 64;

struct StepItem
{
    const char* Name;
    double Days;
};

// The first five entries last a day or longer; the tests for an index below 5 in EphemerisStepT
// and EphemerisSpanOf rely on that, and EphemerisDefaultStep relies on "1 d" standing at index 4.
constexpr StepItem Steps[] = {{"100 d", 100},
                              {"30 d", 30},
                              {"10 d", 10},
                              {"5 d", 5},
                              {"1 d", 1},
                              {"12 h", 0.5},
                              {"6 h", 0.25},
                              {"1 h", 1.0 / 24},
                              {"15 min", 15.0 / 1440},
                              {"10 min", 10.0 / 1440},
                              {"5 min", 5.0 / 1440},
                              {"4 min", 4.0 / 1440},
                              {"1 min", 1.0 / 1440}};
constexpr int StepCount = static_cast<int>(sizeof(Steps) / sizeof(Steps[0]));

} // namespace

const std::vector<std::string>& EphemerisQuantityNames()
{
    static const std::vector<std::string> names = {"Geo",     "Helio",     "R. Asc",   "Declination",
                                                   "Geo Lat", "Helio Lat", "Siderial", "Declination Long"};
    return names;
}

// The table follows the order of EphemerisQuantity: Helio Lat, 5, gives kind 10. An index outside
// 0..7 gives 0, the kind of Geo.
int EphemerisValueKind(int QuantityIndex)
{
    static constexpr int kinds[EphemerisQuantityCount] = {0, 4, 2, 3, 1, 10, 5, 8};
    return QuantityIndex >= 0 && QuantityIndex < EphemerisQuantityCount ? kinds[QuantityIndex] : 0;
}

bool EphemerisQuantityIsLinear(int QuantityIndex)
{
    return QuantityIndex == EphemDeclination || QuantityIndex == EphemGeoLat ||
           QuantityIndex == EphemHelioLat;
}

void EphemerisSeriesSlots(int QuantityIndex, int& From, int& To)
{
    From = 0;
    To = 39;
    if (QuantityIndex == EphemRightAscension) To = 14;
    if (QuantityIndex == EphemGeoLat) From = 1, To = 14;
    if (QuantityIndex == EphemHelioLat) From = 2, To = 14;
}

// Differs from the series range for Helio alone, whose natal values stop at slot 14 while its
// series runs to 39.
void EphemerisNatalSlots(int QuantityIndex, int& From, int& To)
{
    EphemerisSeriesSlots(QuantityIndex, From, To);
    if (QuantityIndex == EphemHelio) To = 14;
}

const std::vector<std::string>& EphemerisStepNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const StepItem& s : Steps)
            n.emplace_back(s.Name);
        return n;
    }();
    return names;
}

// Index 6, "6 h", gives a quarter of OneDayT and date code 1; -1 or 13 falls back to one day and
// code 4.
double EphemerisStepT(int StepIndex, std::uint8_t& DateCode)
{
    const int index = StepIndex >= 0 && StepIndex < StepCount ? StepIndex : EphemerisDefaultStep;
    DateCode = index < 5 ? 4 : 1;
    return Steps[index].Days * OneDayT;
}

TEphemerisSpan EphemerisSpanOf(const TEphemerisSettings& Settings)
{
    TEphemerisSpan span;
    span.Step = EphemerisStepT(Settings.StepIndex, span.DateCode);
    span.T1 = LocalDateToJC(Settings.Origin);
    // A day or longer (no selection counts as one day): the series runs at the chosen time of day.
    if (Settings.StepIndex < 5) span.T1 += Settings.TimeHours * OneDayT / 24;
    span.T2 = span.T1 + (Settings.Lines - 1) * span.Step;
    return span;
}

// Chosen bodies outside the range drop out silently: for Geo Lat the default set loses slots 0 and
// 30 and keeps 2..9.
TBodySet EphemerisTransitSet(const TEphemerisSettings& Settings)
{
    int from = 0, to = 39;
    EphemerisSeriesSlots(Settings.QuantityIndex, from, to);
    TBodySet set;
    for (int b = from; b <= to; ++b)
        if (Settings.Transit.test(static_cast<std::size_t>(b))) set.set(static_cast<std::size_t>(b));
    return set;
}

// Row 1 gives T1, row N gives T2, and row N + 1 extrapolates one step further.
// ComputeEphemerisSeries interpolates the same way, so a row's date is the moment it was computed
// for.
double TEphemerisSeries::RowMoment(double Row) const
{
    return static_cast<double>(LinearInterp(T1, T2, 1, N, Row));
}

// Empty() looks at N alone; the span, the natal values and the natal chart keep their old contents
// here.
void TEphemerisSeries::Clear()
{
    N = 0;
    Values.clear();
    Midpoints.clear();
    Plain.clear();
    Unwrapped = false;
}

TChartRecord EphemerisNatalChart(const TChartRecord& Natal, const TBodySet& NatalSet,
                                 const ChartComputeOptions& Options)
{
    TChartRecord chart = Natal;
    SetChartBodyFlags(chart, NatalSet, TBodySet());
    ChartCompute(chart, 0, Options);
    return chart;
}

bool ComputeEphemerisSeries(const TEphemerisSettings& Settings, const TChartRecord& Natal, TScan& Kind,
                            const ChartComputeOptions& Options, TEphemerisSeries& Series,
                            const TEphemerisMonitor& Monitor, int Parts)
{
    Series.Clear();
    const TEphemerisSpan span = EphemerisSpanOf(Settings);
    // An unknown index counts as Geo, and the settings copied below carry the corrected index so
    // that the transit set follows it.
    const int quantity = Settings.QuantityIndex >= 0 && Settings.QuantityIndex < EphemerisQuantityCount
                             ? Settings.QuantityIndex
                             : EphemGeo;
    const int kind = EphemerisValueKind(quantity);
    const double H = std::clamp(Settings.Harmonic, 1, 100);
    const int N = std::clamp(Settings.Lines, 1, EphemerisMaxLines);
    TEphemerisSettings settings = Settings;
    settings.QuantityIndex = quantity;
    const TBodySet transit = EphemerisTransitSet(settings);

    Series.NatalChart = EphemerisNatalChart(Natal, Settings.Natal, Options);
    PositionsRecord natalPositions;
    ChartToPositions(Series.NatalChart, natalPositions);
    Series.NatalValues.fill(EmptyValue);
    int natalFrom = 0, natalTo = 39;
    EphemerisNatalSlots(quantity, natalFrom, natalTo);
    for (int b = natalFrom; b <= natalTo; ++b)
        if (transit.test(static_cast<std::size_t>(b)))
            Series.NatalValues[static_cast<std::size_t>(b)] =
                PositionsValueHarmonic(natalPositions, kind, H, b);

    ChartFlagWords mask{};
    for (int b = 0; b < EphemerisSlotCount; ++b)
        if (transit.test(static_cast<std::size_t>(b))) mask[static_cast<std::size_t>(b)] = 1;
    // The mask has to be set before the blocks run, since each block copies Kind and takes the
    // mask with it.
    Kind.SetMask(mask);

    // Cells lie row by row as the series' Index reads them: row 3, slot 5 is cell 2 * 40 + 5 = 85.
    // All start as EmptyValue, which is what bodies not chosen and skipped rows keep.
    const std::size_t cells = static_cast<std::size_t>(N + 1) * EphemerisSlotCount;
    std::vector<double> values(cells, EmptyValue), plain(cells, EmptyValue);
    const DateTimePlaceRecord place = Settings.Origin;
    const TChartRecord& natal = Series.NatalChart;
    const int rows = N + 1;
    // Rounded up, so the last block may be short: 501 rows make 8 blocks, the last holding rows
    // 449 to 501.
    const int items = (rows + RowsPerItem - 1) / RowsPerItem;
    std::atomic<bool> broken = false;
    RunItemsInParts(
        items, Parts,
        [&](int item) {
            // The flag is read once per block, so a block already begun still finishes its rows,
            // at most 64.
            if (broken.load() || (Monitor.Break && Monitor.Break->load())) {
                broken = true;
                return;
            }
            // ComputePositions works on the scan whose Positions are read below, so each block
            // needs its own copy. The tables need no lock because no two blocks share a row.
            TScan scan = Kind;
            const int first = 1 + item * RowsPerItem, last = std::min(rows, first + RowsPerItem - 1);
            for (int i = first; i <= last; ++i) {
                const double t = static_cast<double>(LinearInterp(span.T1, span.T2, 1, N, i));
                // The negated comparison skips a NaN moment as well as a late one.
                if (!(t <= EphemerisLastT)) continue;
                scan.ComputePositions(natal, place, t, 0);
                const std::size_t row = static_cast<std::size_t>(i - 1) * EphemerisSlotCount;
                for (int b = 0; b < EphemerisSlotCount; ++b) {
                    if (!transit.test(static_cast<std::size_t>(b))) continue;
                    values[row + static_cast<std::size_t>(b)] =
                        PositionsValueHarmonic(scan.Positions, kind, H, b);
                    plain[row + static_cast<std::size_t>(b)] =
                        PositionsValueHarmonic(scan.Positions, kind, 1, b);
                }
            }
        },
        [&](int done) {
            if (Monitor.Progress) Monitor.Progress(std::min(rows, done * RowsPerItem), rows);
        });
    // Tested again because the flag may be set after the last block looked at it; even finished
    // tables are then dropped.
    if (broken.load() || (Monitor.Break && Monitor.Break->load())) return false;

    Series.N = N;
    Series.T1 = span.T1;
    Series.T2 = span.T2;
    Series.Step = span.Step;
    Series.DateCode = span.DateCode;
    Series.QuantityIndex = quantity;
    Series.Harmonic = static_cast<int>(H);
    Series.Transit = transit;
    Series.Natal = Settings.Natal;
    Series.Zone = RecTimeZone(Settings.Origin);
    // Copied before the move empties values and before the unwrapping, so Midpoints keeps the
    // reduced angles.
    Series.Midpoints = values;
    Series.Values = std::move(values);
    Series.Plain = std::move(plain);

    // "Path": every angular column made continuous, rows 1..N + 1.
    Series.Unwrapped = Settings.Path && !EphemerisQuantityIsLinear(quantity);
    if (Series.Unwrapped)
        for (int b = 0; b < EphemerisSlotCount; ++b) {
            if (!transit.test(static_cast<std::size_t>(b))) continue;
            // The list counts from 0 and the rows from 1, hence GetItem(i - 1).
            TOrvuDoubleList column;
            for (int i = 1; i <= rows; ++i)
                column.Add(Series.Value(i, b));
            column.UnwrapAngles();
            for (int i = 1; i <= rows; ++i)
                Series.Values[static_cast<std::size_t>(i - 1) * EphemerisSlotCount +
                              static_cast<std::size_t>(b)] = column.GetItem(i - 1);
        }
    return true;
}

} // namespace qv
