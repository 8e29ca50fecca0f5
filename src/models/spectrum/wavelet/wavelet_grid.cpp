/*
 * Calculates an amplitude and a phase grid, with time along the columns and periods along the
 * rows, and keeps the part of it in view. Calculate allocates both grids, fills the rows in
 * parallel batches, lets BuildRidges find the maxima and then resets the view. RowPeriod and
 * ColumnTime tie grid indices to periods and times, and the ridges, the zoom and the exported
 * lines all go through them. FullView, Step and ZoomTo change the view fields without calculating
 * anything again.
 */
#include "models/spectrum/wavelet/wavelet_grid.hpp"

#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "platform/system_memory.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace qv {

namespace {

// In the default rounding mode a half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int RoundEven(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// Strips the blanks that a fixed-width number format puts in front; a text of blanks alone becomes
// empty.
std::string Trimmed(const char* s)
{
    std::string t(s);
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

} // namespace

// Spaces the rows evenly on a logarithmic axis: from 10 to 1000 with 101 rows, row 50 is 100. r
// may be a fraction, which BuildRidges uses for maxima between two rows. A single row would divide
// by zero and gets PeriodMin.
double TWaveletGrid::RowPeriod(double r) const
{
    if (RowCount <= 1 || PeriodMin <= 0) return PeriodMin;
    return PeriodMin * std::pow(PeriodMax / PeriodMin, r / (RowCount - 1));
}

double TWaveletGrid::ColumnTime(double x) const
{
    const int n = Columns();
    if (n <= 1) return TimeFrom;
    return TimeFrom + (TimeTo - TimeFrom) * x / (n - 1);
}

// Cells are stored column after column, rows_ + 3 apart: with 100 rows, column 2, row 5 is at 2 *
// 103 + 5 = 211. Indices outside the grid, or a grid not yet allocated, give EmptyValue.
double TWaveletGrid::Cell(const std::vector<double>& Grid, int c, int r) const
{
    if (c < 0 || r < 0 || c >= columns_ + 3 || r >= rows_ + 3) return EmptyValue;
    const std::size_t i =
        static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_ + 3) + static_cast<std::size_t>(r);
    return i < Grid.size() ? Grid[i] : EmptyValue;
}

// Returns a reference to one function shared by all grids, so a caller can replace the source of
// the figure.
std::function<long long()>& TWaveletGrid::AvailableMemory()
{
    static std::function<long long()> available = [] { return platform::AvailableMemoryBytes(); };
    return available;
}

// Counts both grids with their three spare rows and columns: 1000 by 100 gives 2 * 1003 * 103 * 8
// = 1652944 bytes. The factors are widened first so that the product does not overflow an int.
long long TWaveletGrid::GridBytes(int Columns, int Rows)
{
    return 2LL * (static_cast<long long>(Columns) + 3) * (static_cast<long long>(Rows) + 3) *
           static_cast<long long>(sizeof(double));
}

WaveletResult TWaveletGrid::Calculate(const WaveletProgress& Progress)
{
    const int n = Columns();
    const int rows = std::max(1, RowCount);
    // Written as a negated comparison so that a NaN limit is refused too.
    if (!(PeriodMax > PeriodMin) || PeriodMin <= 0 || n < 1) return WaveletResult::NoRange;
    // 1. Both grids, only when they fit (the previous picture stays otherwise).
    const long long need = GridBytes(n, rows);
    // An empty function or a negative answer means the amount is unknown, and the check is then
    // skipped.
    const long long available = AvailableMemory() ? AvailableMemory()() : -1;
    if (available >= 0 && need > available) return WaveletResult::OutOfMemory;
    std::vector<double> amplitude, phase;
    try {
        const std::size_t cells = static_cast<std::size_t>(n + 3) * static_cast<std::size_t>(rows + 3);
        amplitude.assign(cells, EmptyValue);
        phase.assign(cells, EmptyValue);
    } catch (const std::bad_alloc&) {
        return WaveletResult::OutOfMemory;
    } catch (const std::length_error&) {
        return WaveletResult::OutOfMemory;
    }
    // Swapped in only after both allocations have succeeded, which keeps the old cells if either
    // fails.
    amplitude_.swap(amplitude);
    phase_.swap(phase);
    columns_ = n;
    rows_ = rows;
    RowPeriods.Clear();
    for (int r = 0; r < rows; ++r)
        RowPeriods.Add(RowPeriod(r));
    // 3. The progress counts the rows by the square roots of their periods.
    double total = 0, done = 0;
    for (int r = 0; r < rows; ++r)
        total += std::sqrt(RowPeriod(r));
    // 4. Batches of rows, each row into its own row of the grids.
    const int parts = Parts > 0 ? Parts : ParallelPartsAvailable();
    const std::size_t stride = static_cast<std::size_t>(rows + 3);
    const auto row = [&](int r) {
        const double P = RowPeriod(r);
        // The angle per bar in degrees: a period of 20 bars gives 18. For a time target BarPeriod
        // first converts the period into bars.
        const double F = TargetKind == WaveletTargetBars ? 360 / P : 360 * BarPeriod / P;
        TOrvuDoubleList a, p;
        double sum = 0;
        // Untrimmed: the kernel is cut by the series' ends rather than the column left empty (its
        // conservative half-width of 5 round(20 / w) bars would leave a 400-bar series without any
        // column at 20 bars and beyond).
        TargetData.Morlet_Wavelet_Layer(false, &a, nullptr, sum, nullptr, &p, F);
        for (int c = 0; c < n; ++c) {
            const std::size_t i = static_cast<std::size_t>(c) * stride + static_cast<std::size_t>(r);
            // A result shorter than the grid leaves the remaining columns empty. Rows running at
            // the same time write to different cells, so they need no lock.
            amplitude_[i] = c < a.Count() ? a.GetItem(c) : EmptyValue;
            phase_[i] = c < p.Count() ? p.GetItem(c) : EmptyValue;
        }
    };
    // With 8 parts and 100 rows the batches start at 0, 8 and so on up to 96, the last one holding
    // 4 rows. The progress functions are called between batches, outside the parallel work.
    for (int first = 0; first < rows; first += parts) {
        if (Progress.Pump) Progress.Pump();
        if (Progress.Percent) Progress.Percent(total > 0 ? RoundEven(100 * done / total) : 0);
        const int count = std::min(parts, rows - first);
        RunParts(count, [&](int k) { row(first + k); });
        for (int k = 0; k < count; ++k)
            done += std::sqrt(RowPeriod(first + k));
        // Pumped again right before the question, so a Break clicked during this batch is already
        // known.
        if (Progress.Pump) Progress.Pump();
        if (Progress.Break && Progress.Break()) {
            FullView();
            return WaveletResult::Broken;
        }
    }
    // 5. - 7.
    BuildRidges();
    Calculated = true;
    FullView();
    return WaveletResult::Done;
}

std::vector<std::string>
TWaveletGrid::PhaseMaximaLines(const std::function<std::string(double)>& DateOf) const
{
    std::vector<std::string> lines;
    if (!Calculated) return lines;
    const int count = std::min(Columns(), PhaseMaxCounts.Count());
    // The first and last columns have a neighbour on one side only, so BuildRidges counts no
    // maximum there and they are left out.
    for (int c = 1; c < count - 1; ++c) {
        char value[32];
        std::snprintf(value, sizeof value, "%5.2f", PhaseMaxCounts.GetItem(c));
        lines.push_back(DateOf(ColumnTime(c)) + "    " + value);
    }
    return lines;
}

// Looks for amplitude maxima along the periods of each column and for phase maxima along the time
// of each row.
void TWaveletGrid::BuildRidges()
{
    AmplitudeRidges.Clear();
    PhaseRidges.Clear();
    PhaseMaxCounts.Clear();
    const int n = columns_, rows = rows_;
    // One zero per column goes in before the early return, so the list matches the columns even
    // when the grid is too small for a maximum.
    for (int c = 0; c < n; ++c)
        PhaseMaxCounts.Add(0);
    if (n < 3 || rows < 3) return;
    for (int c = 0; c < n; ++c)
        for (int r = 1; r <= rows - 2; ++r) {
            const double a0 = Amplitude(c, r - 1), a1 = Amplitude(c, r), a2 = Amplitude(c, r + 1);
            if (IsEmptyValue(a0) || IsEmptyValue(a1) || IsEmptyValue(a2)) continue;
            // Accepts strict maxima only: 2, 5, 3 passes with 3 * 2 > 0, while the plateau 2, 5, 5
            // gives 0 and is skipped.
            if (!((a1 - a0) * (a1 - a2) > 0 && a1 > a0)) continue;
            // The vertex refines the row: 2, 5, 3 at rows 9, 10, 11 puts it at 10.1.
            const double q = ParabolaVertexX(r - 1, a0, r, a1, r + 1, a2);
            if (IsEmptyValue(q)) continue;
            AmplitudeRidges.Add(ColumnTime(c), RowPeriod(q), 0);
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 1; c <= n - 2; ++c) {
            const double b0 = Phase(c - 1, r), b1 = Phase(c, r), b2 = Phase(c + 1, r);
            if (IsEmptyValue(b0) || IsEmptyValue(b1) || IsEmptyValue(b2)) continue;
            if (!((b1 - b0) * (b1 - b2) > 0 && b1 > b0)) continue;
            // A bar target keeps the whole bar, a time target takes the vertex between the
            // columns. The count goes to column c either way.
            double x = c;
            if (TargetKind == WaveletTargetTime) {
                const double q = ParabolaVertexX(c - 1, b0, c, b1, c + 1, b2);
                if (!IsEmptyValue(q)) x = q;
            }
            PhaseRidges.Add(ColumnTime(x), RowPeriod(r), 0);
            PhaseMaxCounts.SetItem(c, PhaseMaxCounts.GetItem(c) + 1);
        }
}

void TWaveletGrid::FullView()
{
    ViewFirstRow = 0;
    // Before the first calculation rows_ is 0, and RowCount stands in.
    ViewLastRow = std::max(0, (rows_ > 0 ? rows_ : RowCount) - 1);
    ViewPeriodMin = PeriodMin;
    ViewPeriodMax = PeriodMax;
    FullTimeRange();
}

void TWaveletGrid::FullTimeRange()
{
    ViewFirstColumn = 0;
    ViewLastColumn = std::max(0, Columns() - 1);
    ViewTimeFrom = TimeFrom;
    ViewTimeTo = TimeTo;
}

bool TWaveletGrid::Step(WaveletStep Button)
{
    // Moves by 6.5 percent of the visible span: columns 100 to 300 give 13, so Wider shows 87 to
    // 313 and Later 113 to 313.
    const int d = RoundEven(0.065 * (ViewLastColumn - ViewFirstColumn));
    int first = ViewFirstColumn, last = ViewLastColumn;
    // A span of 7 columns or less rounds to 0, and the view then grows by one column on each side
    // whichever button was pressed.
    if (d == 0) {
        --first;
        ++last;
    } else {
        switch (Button) {
        case WaveletStep::Wider:
            first -= d;
            last += d;
            break;
        case WaveletStep::Narrower:
            first += d;
            last -= d;
            break;
        case WaveletStep::Later:
            first += d;
            last += d;
            break;
        case WaveletStep::Earlier:
            first -= d;
            last -= d;
            break;
        }
    }
    // Each end is limited on its own, so a shift against the edge of the data shortens the view.
    first = std::max(0, first);
    last = std::min(Columns() - 1, last);
    if (last - first < 5) return false;
    ViewFirstColumn = first;
    ViewLastColumn = last;
    ViewTimeFrom = ColumnTime(first);
    ViewTimeTo = ColumnTime(last);
    return true;
}

// Takes the corners in any order and limits them to the grid. Both size checks come before the
// first assignment, so a refused zoom leaves the view as it was.
bool TWaveletGrid::ZoomTo(int Column1, int Column2, int Row1, int Row2)
{
    const int c1 = std::clamp(std::min(Column1, Column2), 0, std::max(0, Columns() - 1));
    const int c2 = std::clamp(std::max(Column1, Column2), 0, std::max(0, Columns() - 1));
    if (c2 - c1 < 5) return false;
    const int top = std::max(0, rows_ - 1);
    const int r1 = std::clamp(std::min(Row1, Row2), 0, top);
    const int r2 = std::clamp(std::max(Row1, Row2), 0, top);
    if (r2 - r1 < 5) return false;
    ViewFirstColumn = c1;
    ViewLastColumn = c2;
    ViewTimeFrom = ColumnTime(c1);
    ViewTimeTo = ColumnTime(c2);
    ViewFirstRow = r1;
    ViewLastRow = r2;
    ViewPeriodMin = RowPeriod(r1);
    ViewPeriodMax = RowPeriod(r2);
    return true;
}

// Divides by a power of the period, which damps long periods more: at Emphasis 100 the divisor is
// the square root, 10 for a period of 100 and 5 for 25. Emphasis 0 changes nothing, and an
// unusable divisor returns the value as it is.
double TWaveletGrid::ShownValue(double Value, int r, double Emphasis) const
{
    if (IsEmptyValue(Value)) return EmptyValue;
    const double P = RowPeriod(r);
    const double w = std::pow(P, 0.005 * Emphasis);
    return w == 0 || !std::isfinite(w) ? Value : Value / w;
}

std::uint32_t TWaveletGrid::ScaleColour(int Scale, double V, double Lo, double Hi)
{
    // Red sits in the lowest byte, so yellow, red plus green, is 0x00FFFF.
    constexpr std::uint32_t blue = 0xFF0000, green = 0x00FF00, red = 0x0000FF, yellow = 0x00FFFF, black = 0;
    switch (Scale) {
    case WaveletGreenRedYellow:
        return InterpolateColor4(green, red, yellow, ColorWhite, Lo, Hi, V);
    case WaveletWhiteBlack:
        return InterpolateColor(ColorWhite, black, Lo, Hi, V);
    default:
        return InterpolateColor4(blue, red, yellow, ColorWhite, Lo, Hi, V);
    }
}

// Follows the logarithmic axis from the bottom up: with 10 to 1000 in view, the middle of the plot
// is 100, not 505.
double TWaveletGrid::PeriodAtY(int Y, int Top, int Bottom) const
{
    if (Bottom == Top || ViewPeriodMin <= 0) return ViewPeriodMin;
    return ViewPeriodMin *
           std::pow(ViewPeriodMax / ViewPeriodMin, static_cast<double>(Bottom - Y) / (Bottom - Top));
}

// A bar target shows the number of bars and, in the long form, the matching duration as well. The
// result is cut to 20 or 50 characters.
std::string TWaveletGrid::PeriodText(double Period, bool Short) const
{
    std::string text;
    if (TargetKind == WaveletTargetTime) {
        text = DurationToText(0, Period / OneDayJC);
    } else {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%7.1f", Period);
        text = Trimmed(buf);
        if (!Short) text += " bars " + DurationToText(0, Period * BarPeriod / OneDayJC);
    }
    const std::size_t limit = Short ? 20 : 50;
    if (text.size() > limit) text.resize(limit);
    return text;
}

} // namespace qv
