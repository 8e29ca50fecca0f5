/*
 * Turns an output's definition and a price history into the target a model learns: either a sorted
 * list of event bars or a series with one value per bar. Recalculate clears the old result,
 * allocates a series when the definition needs one, lets Build fill it and then copies it into a
 * flat array for ValueAt. Whether series_ is set tells the two forms apart everywhere. History
 * bars and indicator values count from 1, events and series from 0, hence the many "- 1" terms.
 */
#include "models/neural/outputs/output_definition.hpp"

#include "astro/darray/d_array.hpp"
#include "core/settings/trader_settings.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double Empty = 1e10;

} // namespace

int TOutputDefinition::Shape() const
{
    // The lowest pressed button wins: with the second and fourth both down the result is 2.
    for (int k = 0; k < 5; ++k)
        if (SpeedButtonDown[static_cast<std::size_t>(k)]) return k + 1;
    return 0;
}

bool OutputIsEventList(const TOutputDefinition& d)
{
    // One reading decides the target's form and its building: shapes 4 and 5 draw a series.
    return d.OutKind == 0 || (d.OutKind == 1 && d.Shape() <= 3);
}

// Shape 4 leaves single marks among empty bars and gets a kind of its own; the wave of shape 5 and
// the indicator series of OutKind 2 share kind 1.
int OutputDrawKind(const TOutputDefinition& d)
{
    if (d.OutKind == 2) return 1;
    if (d.OutKind == 1) {
        const int shape = d.Shape();
        if (shape == 4) return 2;
        if (shape == 5) return 1;
    }
    return 0;
}

TStockEventStruct::TStockEventStruct(TTime_Set& History, const TOutputDefinition& Definition,
                                     int TimeAxisCount)
{
    Recalculate(Definition, History, TimeAxisCount);
}

TStockEventStruct::~TStockEventStruct() = default;

void TStockEventStruct::Recalculate(const TOutputDefinition& Definition, TTime_Set& History,
                                    int TimeAxisCount)
{
    // Build writes NullLevel and the range into this copy, so the caller's definition stays
    // unchanged.
    definition_ = Definition;
    definition_.FullName = definition_.FullName.substr(0, 100);
    definition_.ShortName = definition_.ShortName.substr(0, 100);
    Kind = definition_.Kind;
    FullName = definition_.FullName;
    ShortName = definition_.ShortName;
    NNLineColor = definition_.NN_Line_Color;
    BBLineColor = definition_.BB_Line_Color;
    TargetLineColor = definition_.Target_Line_Color;
    events_.clear();
    // An event-list output must leave this null, or ValueAt would look up a series instead of the
    // events.
    series_.reset();
    values_.clear();
    if (!OutputIsEventList(definition_)) {
        series_ = std::make_unique<TDArray>(0, std::max(TimeAxisCount, 0) - 1);
        // Bars that Build never reaches, such as those past the end of the indicator, must read as
        // Empty and not as a real value.
        for (int j = 0; j < TimeAxisCount; ++j)
            series_->SetValue(j, Empty);
    }
    Build(History, TimeAxisCount);
    if (series_) {
        // The copy is taken once, after Build; a later change to series_ would not show in
        // ValueAt.
        values_.resize(static_cast<std::size_t>(series_->Count()));
        for (std::size_t j = 0; j < values_.size(); ++j)
            values_[j] = series_->GetValue(static_cast<std::int32_t>(j));
    }
}

double TStockEventStruct::ValueAt(int Bar) const
{
    if (series_)
        return Bar >= 0 && Bar < static_cast<int>(values_.size()) ? values_[static_cast<std::size_t>(Bar)]
                                                                  : Empty;
    // The search needs events_ in ascending order, which Build ensures by adding bars in rising
    // order. A bar outside the history gives 0.0 here, whereas the series form gives Empty.
    return std::binary_search(events_.begin(), events_.end(), Bar) ? 1.0 : 0.0;
}

int TStockEventStruct::SeriesCount() const
{
    return series_ ? static_cast<int>(values_.size()) : 0;
}

void TStockEventStruct::Build(TTime_Set& History, int TimeAxisCount)
{
    TOutputDefinition& d = definition_;
    d.NullLevel = Empty;
    const int n = History.Count();
    if (d.OutKind == 0) {
        // The change follows the direction: "Up" r >= |threshold|, "Down" r <= -|threshold|.
        const double c = std::fabs(d.CriticalChange);
        const bool down = d.ComboBox1ItemIndex == 1;
        // Stops one bar before the end because bar i + 1 may be read.
        for (int i = 1; i <= n - 1; ++i) {
            const TSingle_Time_Set& bar = *History.Bar(i);
            const double open = bar.GetValue(0), close = bar.GetValue(3);
            double r = Empty;
            // The change runs from this close to the next one, or, with a nonzero
            // ComboBox3ItemIndex, from the bar's own open to its close. A bar whose open is empty
            // or equals its close uses the next close in either case. A close of 100 followed by
            // 103 gives r = 0.03, which meets a threshold of 0.02.
            if (d.ComboBox3ItemIndex == 0 || open == close || open == Empty) {
                const double next = History.Bar(i + 1)->GetValue(3);
                if (close != Empty && next != Empty && close != 0) r = (next - close) / close;
            } else if (close != Empty && close != 0) {
                r = (close - open) / close;
            }
            // Without this skip the 1e10 marker would count as a huge rise and pass the "Up" test.
            if (r == Empty) continue;
            if (down ? r <= -c : r >= c) events_.push_back(i - 1);
        }
        return;
    }
    TTempArray a;
    CalcIndicator(History, d.Indicator, &a);
    const int m = a.Count();
    if (d.OutKind == 1) {
        const int shape = d.Shape();
        for (int k = 2; k <= m - 1; ++k) {
            if (a[k - 1] == Empty || a[k] == Empty) continue;
            const double next = a.NextChangedValue(k);
            // A turning point lies on the same side of both neighbours, so the product is
            // positive: 3, 5, 4 gives (5 - 4) x (5 - 3) = 2, a top, while 3, 4, 5 gives -1. A
            // value equal to the one before gives 0, so a flat stretch counts at most once, at its
            // first bar.
            if (next == Empty || !((a[k] - next) * (a[k] - a[k - 1]) > 0)) continue;
            const bool top = a[k] > next;
            if (shape <= 3) {
                // (No shape selected: no turning point is a target.)
                if (shape == 3 || (shape == 1 && top) || (shape == 2 && !top)) events_.push_back(k - 1);
            } else if (k - 1 < TimeAxisCount) {
                series_->SetValue(k - 1, top ? 1.0 : -1.0);
            }
        }
        // Shapes up to 3 have no series, so they must leave before the code below uses series_;
        // shape 4 keeps its bare marks of 1 and -1.
        if (shape != 5) return;
        const std::int32_t waveShape =
            d.Indicator.ZzMode >= 1 && d.Indicator.ZzMode <= 4 ? d.Indicator.ZzMode : 1;
        int p = -1;
        for (int k = 1; k <= m - 2 && k < TimeAxisCount; ++k) {
            // Read before the fill below, which overwrites this slot with a wave value; p then
            // remembers the bar as the start of the next stretch.
            const double mark = series_->GetValue(k);
            if (p >= 0 && (mark == 1.0 || mark == -1.0)) {
                // The stretch is taken to start at the opposite extreme: a top is reached from -1,
                // a bottom from 1.
                const double from = mark == 1.0 ? -1.0 : 1.0;
                for (int j = p; j <= k; ++j)
                    series_->SetValue(j, ZigzagModeValue(History, p + 1, k + 1, waveShape,
                                                         d.Indicator.ZzCurvature, j + 1, mark, from,
                                                         DETRENDED_ZIGZAG_BASIS));
            }
            if (mark != Empty) p = k;
        }
        for (int j = 0; j < TimeAxisCount; ++j) {
            const double v = series_->GetValue(j);
            // Maps -1..1 onto 0..1, so a bottom becomes 0, the middle 0.5 and a top 1. Bars before
            // the first mark and after the last stay Empty.
            if (v != Empty) series_->SetValue(j, (v + 1) / 2);
        }
        return;
    }
    // "Price Indices": the series over its trimmed range, made symmetric when it touches zero.
    int nonZero = 0;
    for (int i = 1; i <= m && i - 1 < TimeAxisCount; ++i) {
        series_->SetValue(i - 1, a[i]);
        if (a[i] != 0 && a[i] != Empty) ++nonZero;
    }
    double hi = 0, lo = 0;
    // Zeros and empties were left out of the count, so a long series that is mostly zero also
    // takes this branch.
    if (nonZero < 51)
        series_->TrimmedRange(100, 1000000, hi, lo);
    else
        series_->TrimmedRange(95, 27, hi, lo);
    // A range of -2..5 becomes -5..5, which puts zero exactly in the middle; a bound of exactly 0
    // counts as touching, so 0..4 becomes -4..4.
    const bool symmetric = lo * hi <= 0;
    if (symmetric) {
        const double r = std::max(std::fabs(lo), std::fabs(hi));
        lo = -r;
        hi = r;
    }
    for (int j = 0; j < TimeAxisCount; ++j) {
        const double v = series_->GetValue(j);
        // In the range -5..5 a value of 2 becomes 0.7. Nothing is clamped, so values outside the
        // trimmed range land below 0 or above 1; a range of no width gives 0.0 instead of dividing
        // by zero.
        if (v != Empty) series_->SetValue(j, hi != lo ? (v - lo) / (hi - lo) : 0.0);
    }
    if (symmetric) d.NullLevel = hi != lo ? (0 - lo) / (hi - lo) : 0.0;
    // Stored after the widening, so these are the very bounds the values were scaled with and can
    // be used to scale them back.
    d.RangeLow = lo;
    d.RangeHigh = hi;
}

} // namespace qv
