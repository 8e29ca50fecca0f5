/*
 * Turns the turning points of a price history into a distribution of swing ratios and a forecast
 * of the next turning point. Recalculate is the centre: it builds the zigzag at the member
 * SwingHeight, collects the ratios into Sample, finds their range and maps the binned density
 * through Forecast into Profile. Forecast, RatioOf and MakeZone answer from the Def, TPList and
 * Sample it leaves, so it has to run before them and again after a change of settings. The ratio
 * table, the slider scale and the ratio pool stand apart from that state.
 */
#include "models/marketstat/tpanalyzer/tp_analyzer.hpp"

#include "core/base/empty_value.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"
#include "core/text/short_text.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

constexpr double E = EmptyValue;
constexpr const char* FibSection = "FIB";

} // namespace

// --- the standard ratios ---------------------------------------------------------------------------

TStandardRatioTable DefaultStandardRatios()
{
    // The braces run the member initialisers, so the 21 slots behind the nine values hold -1000
    // and false, which is what AddStandardRatio looks for.
    TStandardRatioTable t{};
    const double values[] = {0.382, 0.5, 0.618, 1, 1.618, 2, 2.618, 3, 4.236};
    for (std::size_t k = 0; k < std::size(values); ++k)
        t[k] = {values[k], true};
    return t;
}

TStandardRatioTable& StandardRatios()
{
    static TStandardRatioTable table = DefaultStandardRatios();
    return table;
}

void LoadStandardRatios(TStandardRatioTable& Table, const std::filesystem::path& File)
{
    // The error_code overload turns a failed file query into false, so an unreadable path leaves
    // Table as it was instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(File, error)) return;
    const TSpecIniFile ini(File);
    // Once the file exists it decides the whole table: a key it lacks empties that slot, so a file
    // with V0 alone also removes the other default ratios.
    for (int k = 0; k < StandardRatioSlots; ++k) {
        auto& slot = Table[static_cast<std::size_t>(k)];
        slot.Value = ini.ReadDouble(FibSection, "V" + std::to_string(k), EmptyRatioSlot);
        slot.Enabled = ini.ReadBool(FibSection, "B" + std::to_string(k), false);
    }
}

void SaveStandardRatios(const TStandardRatioTable& Table, const std::filesystem::path& File)
{
    TSpecIniFile ini(File);
    for (int k = 0; k < StandardRatioSlots; ++k) {
        const auto& slot = Table[static_cast<std::size_t>(k)];
        ini.WriteDouble(FibSection, "V" + std::to_string(k), slot.Value);
        ini.WriteBool(FibSection, "B" + std::to_string(k), slot.Enabled);
    }
    ini.UpdateFile();
}

// Takes the first slot whose value is exactly -1000. Values already present are not compared, so
// adding 0.5 twice fills two slots.
bool AddStandardRatio(TStandardRatioTable& Table, double Value)
{
    for (auto& slot : Table)
        if (slot.Value == EmptyRatioSlot) {
            slot = {Value, true};
            return true;
        }
    return false;
}

std::string StandardRatioText(double Value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%6.4f", Value);
    return TrimShort(text);
}

// --- the swing height's scale ----------------------------------------------------------------------

const std::array<const char*, 4> SwingRangeNames = {"0% - 20%", "0% - 10%", "0% - 2% ", "0%- 0.5%"};

// At the slider's end of 400 the four items give 20, 10, 2 and 0.5 percent, the upper ends in
// SwingRangeNames. Item 2 at position 100: 100 / 20 x 0.1 = 0.5.
double SwingHeightAt(int RangeItem, int Position)
{
    static constexpr std::array<double, 4> scale = {1, 0.5, 0.1, 0.1 / 4};
    return Position / 20.0 * scale[static_cast<std::size_t>(std::clamp(RangeItem, 0, 3))];
}

// The limits 0.25, 1 and 5 are half of what items 3, 2 and 1 can reach, so a height that picks its
// item lands at slider position 200 or below, with room to raise it.
int SwingRangeFor(double Height, int Current)
{
    return Height <= 0.25 ? 3 : Height <= 1 ? 2 : Height <= 5 ? 1 : Current;
}

// The inverse of SwingHeightAt: each factor is 20 divided by that item's scale. Height 0.1 in item
// 3 gives 80, and 80 / 20 x 0.025 is 0.1 again. The lower limit of 1 keeps the height above zero,
// and clamping before the cast keeps a huge height within int.
int SwingSliderFor(int RangeItem, double Height)
{
    static constexpr std::array<double, 4> scale = {20, 40, 200, 800};
    const double p = std::nearbyint(Height * scale[static_cast<std::size_t>(std::clamp(RangeItem, 0, 3))]);
    return static_cast<int>(std::clamp(p, 1.0, static_cast<double>(SwingSliderMax)));
}

std::string SwingHeightText(double Height)
{
    char text[64];
    std::snprintf(text, sizeof text, "%6.3f", Height);
    return std::string(text) + "%";
}

// --- the model -------------------------------------------------------------------------------------

TProportion_Def TTPAnalyzerModel::ProportionOf(const TTPAnalyzerSettings& S)
{
    TProportion_Def d = StandardProportions[static_cast<std::size_t>(
        std::clamp(S.Order, 0, int(StandardProportions.size()) - 1))];
    d.Kind = S.Kind;
    d.Waves = S.Pattern + 1;
    return d;
}

void TTPAnalyzerModel::Recalculate(const TTime_Set& History, const TTPAnalyzerSettings& S)
{
    Def = ProportionOf(S);
    const int lastSwing = ClampInt(25, 100, S.LastSwingPercent);
    // The points are appended at the end of this method, so those of the previous run must go
    // first.
    Profile.Clear();
    TPList.BuildFromZigzag(History, S.AstroMode, S.Profile, S.Force, static_cast<std::uint8_t>(lastSwing),
                           S.Confirmation, SwingHeight);
    TPList.CollectRatios(Def, Sample);
    const TOrvuDoubleList& ratios = Sample.Ratios;
    // FilterPercent is the share of ratios to keep, 200 the most that may be left out at the ends.
    ratios.MinMaxTrimmed(static_cast<std::uint8_t>(std::clamp(S.FilterPercent, 50, 100)), 200, RatioMin,
                         RatioMax);
    InRangeCount = CountBetween(ratios, RatioMin, RatioMax);
    // With fewer than 10 ratios left the trimming has cost too much of the sample, so the range is
    // taken again at 100 percent and the count follows it.
    if (InRangeCount < 10) {
        ratios.MinMaxTrimmed(100, 200, RatioMin, RatioMax);
        InRangeCount = CountBetween(ratios, RatioMin, RatioMax);
    }

    // The density of the ratios over the range, or their running counts.
    TOrvuDoubleList d;
    const int bins = std::clamp(S.Bins, 5, 500);
    if (!S.Cumulative)
        DrawDensity(ratios, nullptr, TRect{}, bins, 12, RatioMin, RatioMax, 1, &d);
    else
        CumulativeHistogramCounts(ratios, bins, d, RatioMin, RatioMax);

    // The leading indicator over the sample's bars.
    LeadMin = 1e10;
    if (S.DrawAs == 3) {
        // The start values are crossed. If no bar gives a value, LeadMin stays above LeadMax, and
        // the drawing's test LeadMin < LeadMax leaves the indicator out.
        LeadMin = 1e19;
        LeadMax = -1e19;
        // Ratios and BarIndices run in parallel: item k of one belongs to item k of the other.
        for (int k = 0; k < ratios.Count() && k < Sample.BarIndices.Count(); ++k) {
            const double r = ratios.GetItem(k);
            if (!(r > RatioMin && r < RatioMax)) continue;
            const TSingle_Time_Set* bar = History.Bar(Sample.BarIndices.GetItem(k));
            if (!bar) continue;
            const double v = bar->GetValue(S.LeadKind);
            if (v == E) continue;
            LeadMin = std::min(LeadMin, v);
            LeadMax = std::max(LeadMax, v);
        }
    }

    // The profile: every density point at the forecast of its ratio.
    const int n = d.Count();
    for (int b = 0; b < n; ++b) {
        // The n points spread evenly with the first on RatioMin and the last on RatioMax: for 0.5
        // to 1.5 and 101 points, b = 50 gives 1.0. A single point would divide by zero and takes
        // RatioMin.
        const double r = n > 1 ? RatioMin + b * (RatioMax - RatioMin) / (n - 1) : RatioMin;
        Profile.Add(Forecast(r), d.GetItem(b), 0);
    }
    Profile.MinMax(ValueMin, ValueMax, DensityMin, DensityMax);
}

// An empty list would make LastIndex -1, so the count is tested before the proportion is asked;
// RatioOf does the same.
double TTPAnalyzerModel::Forecast(double R) const
{
    return TPList.Count() > 0 ? TPList.ForecastValue(Def, LastIndex(), R) : E;
}

double TTPAnalyzerModel::RatioOf(double V) const
{
    return TPList.Count() > 0 ? TPList.RatioOfValue(Def, LastIndex(), V) : E;
}

std::string TTPAnalyzerModel::ForecastText() const
{
    return Sample.LastTopBottom == 1 ? "Forecast BOTTOM" : "Forecast TOP";
}

std::string TTPAnalyzerModel::LastSwingsCaption() const
{
    return Sample.LastTopBottom == 1 ? "Last TP: TOP (=>forecast BOTTOM)"
                                     : "Last TP: BOTTOM (=>forecast TOP)";
}

TLine_Type TTPAnalyzerModel::MakeZone(double A, double B, bool ValueScale) const
{
    TLine_Type z;
    z.Def = Sample.Def;
    if (!ValueScale) {
        z.Ratio1 = A, z.Ratio2 = B;
        z.Value1 = Forecast(A), z.Value2 = Forecast(B);
    } else {
        z.Value1 = A, z.Value2 = B;
        z.Ratio1 = RatioOf(A), z.Ratio2 = RatioOf(B);
    }
    // Ratios are swapped along with their values so that Ratio1 still belongs to Value1. Where the
    // forecast falls as the ratio rises, Ratio1 therefore ends up above Ratio2.
    if (z.Value1 > z.Value2) {
        std::swap(z.Value1, z.Value2);
        std::swap(z.Ratio1, z.Ratio2);
    }
    if (z.Def.Kind == 2) z.Time1 = z.Value1, z.Time2 = z.Value2;
    z.LastTopBottom = TPList.LastTopBottom;
    const int size = Sample.Ratios.Count();
    for (int k = 0; k < size; ++k) {
        const double r = Sample.Ratios.GetItem(k);
        // The product is zero or negative between the two ends, whichever is larger, and on the
        // ends themselves. For ends 0.6 and 0.4, r = 0.5 gives -0.01 and counts, r = 0.7 gives
        // 0.03 and does not.
        if ((r - z.Ratio1) * (r - z.Ratio2) <= 0) ++z.Count;
    }
    z.Percent = size > 0 ? z.Count * 100.0 / size : 0;
    return z;
}

bool TTPAnalyzerModel::ChooseFirstSwingHeight(const std::function<void(double Height)>& Apply)
{
    LeadMin = 1e10;
    bool many = false;
    for (const double h : AutomaticSwingHeights) {
        // Set before Apply because Recalculate reads the height from this member. Apply has to
        // refresh Sample before it returns, as the count below is read from it.
        SwingHeight = h;
        Apply(h);
        many = Sample.Ratios.Count() > 50;
        if (many) break;
    }
    return many;
}

bool AnalyzerPriceExtent(const TTPAnalyzerModel& Model, bool ViewProfile, double& Lo, double& Hi)
{
    // Crossed start values: with no price zone and no profile Hi stays below Lo and the result is
    // false.
    Lo = 1e33, Hi = -1e33;
    for (const TLine_Type& z : Model.Zones) {
        // The values of a kind 2 zone are moments and would wreck a price range.
        if (z.Def.Kind == 2) continue;
        Lo = std::min({Lo, z.Value1, z.Value2});
        Hi = std::max({Hi, z.Value1, z.Value2});
    }
    if (ViewProfile && !Model.IsTimeKind()) {
        Lo = std::min(Lo, Model.ValueMin);
        Hi = std::max(Hi, Model.ValueMax);
    }
    return Hi > Lo;
}

void ExtendChartRange(TTime_Set& History, const TTPAnalyzerModel& Model, bool ViewProfile)
{
    double lo = 0, hi = 0;
    if (!AnalyzerPriceExtent(Model, ViewProfile, lo, hi)) return;
    for (std::size_t k = 0; k < static_cast<std::size_t>(ValueSlotCount); ++k) {
        if (History.SlotNames[k].empty() || History.SlotStyle[k] != 1) continue;
        History.SlotMin[k] = std::min(History.SlotMin[k], lo);
        History.SlotMax[k] = std::max(History.SlotMax[k], hi);
        History.VisibleMin[k] = std::min(History.VisibleMin[k], lo);
        History.VisibleMax[k] = std::max(History.VisibleMax[k], hi);
    }
}

// --- the "Ratio Statistic" pool --------------------------------------------------------------------

void TRatioPool::Add(const TProportion_2Terms& Sample)
{
    const bool time = Sample.Def.Kind == 2 || Sample.Def.Kind == 3;
    TOrvuDoubleList& to = time ? TimeRatios : PriceRatios;
    for (int k = 0; k < Sample.Ratios.Count(); ++k)
        to.Add(Sample.Ratios.GetItem(k));
    if (!time) ++ZigzagCount;
}

void TRatioPool::Clear()
{
    PriceRatios.Clear();
    TimeRatios.Clear();
    ZigzagCount = 0;
}

bool PoolRange(const TOrvuDoubleList& List, double& Min, double& Max)
{
    Min = 1e10;
    List.MinMaxTrimmed(85, 100, Min, Max);
    // The negated comparison also rejects a NaN end. Min is put back to 1e10 as the mark of an
    // empty range.
    if (!(Min < Max)) {
        Min = 1e10;
        return false;
    }
    return true;
}

} // namespace qv
