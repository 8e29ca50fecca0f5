/*
 * Measures how closely other instruments follow the main history when shifted by a number of
 * entries, and carries their values onto its bars. AlignToMainHistory has to fill BarIndex first,
 * since the scan, the reason text and the projection find their bars through it.
 * CalculateIntermarket then works out the compared span and the main oscillator once and, for each
 * instrument, runs ScanLags, which leaves LagResults, and ChooseBestLags, which turns those into
 * BestLags. Two further functions store the instruments' lines in an options file and read them
 * back.
 */
#include "models/similarity/intermarket/intermarket.hpp"

#include "core/base/empty_value.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"
#include "prices/pricesource/price_source_info.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace qv {

namespace {

// A correlation must go beyond this in either direction; exactly 0.1 isn't enough. The message of
// IntermarketNoLagReason spells the same number out, so both change together.
constexpr double Threshold = 0.1;

std::string Trimmed(const char* Text)
{
    std::string s = Text;
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

bool ParseInteger(std::string_view Text, long long& Value)
{
    if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return !Text.empty() && ec == std::errc() && end == Text.data() + Text.size();
}

// (Value - average) / average, empty where that fails.
double Relative(double Value, double Average)
{
    if (IsEmptyValue(Value) || IsEmptyValue(Average) || Average == 0) return EmptyValue;
    const double r = (Value - Average) / Average;
    return std::isfinite(r) ? r : EmptyValue;
}

struct LagOutcome
{
    double R = EmptyValue;
    int Pairs = 0;
    double MinTime = 1e8, MaxTime = -1e8;
    std::int32_t MinBar = 1000000000, MaxBar = -1000000000;
};

} // namespace

TSmallTickArray1::TSmallTickArray1()
{
    ClearPriceSourceInfo(Source.PriceSource);
}

void TSmallTickArray1::ResetScratch()
{
    MinTime = 1e8;
    MaxTime = -1e8;
    MinBar = 1000000000;
    MaxBar = -1000000000;
}

std::string TSmallTickArray1::InstrumentToText(std::uint32_t Colour) const
{
    return TickSourceToText(Source) + '\x04' + std::to_string(LineWidth) + '\x04' + std::to_string(Colour);
}

// Reads the words of InstrumentToText by position. Source and LineWidth are set, but the colour is
// only returned, so the caller has to keep it. Splitting gives at least one word even for empty
// text, so words[0] exists. A missing, malformed or out-of-range width becomes 1, such a colour
// the default.
std::uint32_t TSmallTickArray1::InstrumentFromText(std::string_view Text)
{
    std::vector<std::string_view> words;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = Text.find('\x04', from);
        words.push_back(Text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    Source = TickSourceFromText(words[0]);
    long long v = 0;
    LineWidth = words.size() > 1 && ParseInteger(words[1], v) && v >= INT32_MIN && v <= INT32_MAX
                    ? static_cast<std::int32_t>(v)
                    : 1;
    return words.size() > 2 && ParseInteger(words[2], v) && v >= INT32_MIN && v <= UINT32_MAX
               ? static_cast<std::uint32_t>(v)
               : DefaultInstrumentColour;
}

// Gives each item's distance from the smoothed line as a fraction of that line: 105 against 100 is
// 0.05. Entry i belongs to item i, which the scan and the projection count on.
void TSmallTickArray1::MakeOscillator(int Period)
{
    TOrvuDoubleList average;
    for (const TTickItem& item : Items)
        average.Add(item.Value);
    average.Smooth(Period, 1);
    Oscillator.Clear();
    for (std::size_t i = 0; i < Items.size(); ++i)
        Oscillator.Add(Relative(Items[i].Value, average.GetItem(static_cast<int>(i))));
}

// BarIndex gets one entry for each item, -1 where the item lies outside the bars, so both lists
// stay in step by index. Entry 0 of BarTimes is passed over, as bar numbers start at 1.
void TSmallTickArray1::AlignToMainHistory(const TTime_Set& History)
{
    BarIndex.Clear();
    const int n = History.BarTimes.Count();
    if (n < 2) {
        for (std::size_t i = 0; i < Items.size(); ++i)
            BarIndex.Add(-1);
        return;
    }
    const double t1 = History.BarTimes.GetItem(1), tn = History.BarTimes.GetItem(n - 1);
    // The product is zero or negative just when the time lies from t1 to tn: for 10 and 20, time
    // 15 gives -25 and is aligned, 25 gives 75 and gets -1.
    for (const TTickItem& item : Items)
        BarIndex.Add((item.Time - t1) * (item.Time - tn) <= 0 ? History.NearestTimeIndex(0, item.Time) : -1);
}

std::vector<std::string> TSmallTickArray1::LagTableLines() const
{
    std::vector<std::string> lines{"LAG  CORRELATION"};
    char number[64];
    for (int i = 0; i < LagResults.Count(); ++i) {
        const TDoubleAndInt& r = LagResults.GetItem(i);
        std::snprintf(number, sizeof number, "%5.3f", r.Value);
        lines.push_back(std::to_string(r.Int1) + "  " + Trimmed(number));
    }
    return lines;
}

// With 1000 bars, W 200, MaxLag 50 and no UseLbc, Lmax is 50, E 1000 and S 800. A MaxLag above W
// is cut to W, and a negative one becomes 0, which leaves lag 0 alone.
TIntermarketRange IntermarketRangeOf(const TTime_Set& History, const TIntermarketSettings& Settings)
{
    TIntermarketRange r;
    r.Lmax = std::max(0, std::min(Settings.W, Settings.MaxLag));
    const int bars = std::max(1, History.Count());
    r.E = Settings.UseLbc ? Settings.LbcBar : History.Count();
    r.S = std::clamp(r.E - Settings.W, 1, bars);
    return r;
}

TOrvuDoubleList MainOscillator(const TTime_Set& History, int Period)
{
    TOrvuDoubleList closes;
    // The filler at 0 makes the list index equal the bar number; the result gets one as well,
    // since ScanLags looks it up by bar.
    closes.Add(EmptyValue);
    for (int b = 1; b <= History.Count(); ++b)
        closes.Add(History.Bar(b)->Close());
    TOrvuDoubleList average = closes;
    average.Smooth(Period, 1);
    TOrvuDoubleList out;
    out.Add(EmptyValue);
    for (int b = 1; b < closes.Count(); ++b)
        out.Add(Relative(closes.GetItem(b), average.GetItem(b)));
    return out;
}

// Pairs item j with the bar of entry j + L, so a positive lag means that the instrument leads: at
// lag 3 item 7 meets the bar of item 10. Old results are cleared first, and Computed stays false
// until ChooseBestLags has run.
void ScanLags(TSmallTickArray1& Instrument, const TTime_Set& History, const TOrvuDoubleList& MainOsc,
              const TIntermarketSettings& Settings, const TIntermarketRange& Range,
              const std::function<void()>& Step)
{
    Instrument.MakeOscillator(Settings.Period);
    Instrument.LagResults.Clear();
    Instrument.BestLags.Clear();
    Instrument.LagInfo.clear();
    Instrument.Computed = false;
    const int count = std::min<int>(static_cast<int>(Instrument.Items.size()), Instrument.BarIndex.Count());
    const std::vector<std::int32_t>& bar = Instrument.BarIndex.Items();
    // The entries k of BarIndex whose bar lies in [s, e]: only these pair with anything.
    int k0 = Instrument.BarIndex.Count(), k1 = -1;
    for (int k = 0; k < Instrument.BarIndex.Count(); ++k) {
        const int b = bar[static_cast<std::size_t>(k)];
        if (b != -1 && b >= Range.S && b <= Range.E) {
            k0 = std::min(k0, k);
            k1 = k;
        }
    }
    const int lags = 2 * Range.Lmax + 1;
    std::vector<LagOutcome> outcomes(static_cast<std::size_t>(lags));
    const auto scan = [&](int index) {
        const int L = index - Range.Lmax;
        LagOutcome& o = outcomes[static_cast<std::size_t>(index)];
        TOrvuDoubleAndDoubleList pairs;
        for (int k = std::max(k0, L); k <= k1; ++k) {
            const int j = k - L;
            if (j < 0 || j >= count) continue;
            const int b = bar[static_cast<std::size_t>(k)];
            if (b == -1 || b < Range.S || b > Range.E) continue;
            const double t = Instrument.Items[static_cast<std::size_t>(j)].Time;
            o.MinTime = std::min(o.MinTime, t);
            o.MaxTime = std::max(o.MaxTime, t);
            o.MinBar = std::min(o.MinBar, b);
            o.MaxBar = std::max(o.MaxBar, b);
            if (Settings.Oscillator)
                pairs.Add(b < MainOsc.Count() ? MainOsc.GetItem(b) : EmptyValue,
                          Instrument.Oscillator.GetItem(j), 0);
            else
                pairs.Add(History.Bar(b)->Close(), Instrument.Items[static_cast<std::size_t>(j)].Value, 0);
        }
        o.Pairs = pairs.Count();
        o.R = pairs.Count() > 0 ? pairs.Correlation(0) : EmptyValue;
    };
    const int parts =
        std::max(1, std::min(Settings.Parts > 0 ? Settings.Parts : ParallelPartsAvailable(), lags));
    // Each lag belongs to one part and writes only its own outcome, so no lock is needed: 101 lags
    // in 4 parts give 0..24, 25..49, 50..74 and 75..100.
    RunParts(parts, [&](int p) {
        const int from = static_cast<int>(static_cast<long long>(lags) * p / parts);
        const int to = static_cast<int>(static_cast<long long>(lags) * (p + 1) / parts);
        for (int i = from; i < to; ++i)
            scan(i);
    });
    // Results are stored by rising lag after the parts are done, so the lists don't depend on the
    // number of parts. Step runs on the calling thread, once for each lag whether kept or not.
    for (int index = 0; index < lags; ++index) {
        const LagOutcome& o = outcomes[static_cast<std::size_t>(index)];
        const int L = index - Range.Lmax;
        Instrument.MinTime = o.MinTime;
        Instrument.MaxTime = o.MaxTime;
        Instrument.MinBar = o.MinBar;
        Instrument.MaxBar = o.MaxBar;
        // More than half of W must have paired, or a few chance bars could yield a high
        // correlation: W 200 needs at least 101 pairs.
        if (!IsEmptyValue(o.R) && o.Pairs > Settings.W / 2) {
            Instrument.LagInfo.push_back("lag=" + std::to_string(L) + "  " +
                                         FloatToCompactText(false, o.MinTime) + "  " +
                                         FloatToCompactText(false, o.MaxTime) + "  " +
                                         std::to_string(o.MinBar) + "  " + std::to_string(o.MaxBar));
            Instrument.LagResults.Add(o.R, L, static_cast<std::int32_t>(Instrument.LagInfo.size() - 1));
        }
        if (Step) Step();
    }
}

// Takes at most four lags from LagResults, the strongest positive and negative one on each side,
// with lag 0 on the leading side. The criterion changes only their ranking, not which lags are
// picked.
void ChooseBestLags(TSmallTickArray1& Instrument, TIntermarketCriterion Criterion)
{
    Instrument.BestLags.Clear();
    struct Pass
    {
        bool Leading; // L >= 0, else L < 0
        bool Positive;
    };
    std::vector<std::pair<double, int>> chosen;
    for (const Pass pass : {Pass{true, true}, Pass{true, false}, Pass{false, true}, Pass{false, false}}) {
        int best = -1;
        for (int i = 0; i < Instrument.LagResults.Count(); ++i) {
            const TDoubleAndInt& e = Instrument.LagResults.GetItem(i);
            if ((e.Int1 >= 0) != pass.Leading) continue;
            if (pass.Positive ? !(e.Value > Threshold) : !(e.Value < -Threshold)) continue;
            if (best < 0) {
                best = i;
                continue;
            }
            const TDoubleAndInt& b = Instrument.LagResults.GetItem(best);
            const bool better = pass.Positive ? e.Value > b.Value : e.Value < b.Value;
            if (better || (e.Value == b.Value && e.Int1 < b.Int1)) best = i;
        }
        if (best < 0) continue;
        const TDoubleAndInt& e = Instrument.LagResults.GetItem(best);
        double score = e.Value;
        switch (Criterion) {
        case TIntermarketCriterion::Leading:
            // Scaling down puts these below every leading lag: a correlation of 0.9 becomes 0.09,
            // while a leading one is picked only beyond 0.1.
            if (!pass.Leading || e.Int1 == 0) score *= 0.1;
            break;
        case TIntermarketCriterion::Coincide:
            // Moves lags -1..1 ahead of the others, away from zero so that the sign, and with it
            // the inversion, survives: -0.4 becomes -100.4.
            if (std::abs(e.Int1) <= 1) score = score < 0 ? score - 100 : score + 100;
            break;
        default:
            break;
        }
        chosen.emplace_back(score, e.Int1);
    }
    // Size alone ranks, so strong inverse relations stand with strong direct ones. Equal sizes
    // keep the order of the passes.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const auto& a, const auto& b) { return std::fabs(a.first) > std::fabs(b.first); });
    for (const auto& [score, lag] : chosen)
        Instrument.BestLags.Add(score, lag, 0);
    Instrument.Computed = true;
}

// The sign of the lag becomes the word and the sign of the score the inverted mark, so both
// numbers print unsigned: lag -3 with score -0.4321 reads lagging (lag=3) [inverted]  r=0.432. A
// line's index is the one GetSelectedLag takes.
std::vector<std::string> ResultLines(const TSmallTickArray1& Instrument)
{
    std::vector<std::string> lines;
    char number[64];
    for (int i = 0; i < Instrument.BestLags.Count(); ++i) {
        const TDoubleAndInt& e = Instrument.BestLags.GetItem(i);
        std::string line = e.Int1 > 0 ? "leading" : e.Int1 < 0 ? "lagging" : "coinside";
        line += " (lag=" + std::to_string(std::abs(e.Int1)) + ")";
        if (e.Value < 0) line += " [inverted]";
        std::snprintf(number, sizeof number, "%5.3f", std::fabs(e.Value));
        lines.push_back(line + "  r=" + Trimmed(number));
    }
    return lines;
}

// Null entries are skipped without a call of Step. The other instruments must already be aligned,
// as nothing here does it.
void CalculateIntermarket(const std::vector<TSmallTickArray1*>& Instruments, const TTime_Set& History,
                          const TIntermarketSettings& Settings, const std::function<void()>& Step)
{
    const TIntermarketRange range = IntermarketRangeOf(History, Settings);
    const TOrvuDoubleList osc = MainOscillator(History, Settings.Period);
    for (TSmallTickArray1* instrument : Instruments) {
        if (!instrument) continue;
        ScanLags(*instrument, History, osc, Settings, range, Step);
        ChooseBestLags(*instrument, Settings.Criterion);
    }
}

// Returns an empty text when a lag was found. Settings and Range must be those of the scan, or the
// text describes another span.
std::string IntermarketNoLagReason(const TSmallTickArray1& Instrument, const TTime_Set& History,
                                   const TIntermarketSettings& Settings, const TIntermarketRange& Range)
{
    if (Instrument.BestLags.Count() > 0) return {};
    int inSpan = 0;
    for (const std::int32_t b : Instrument.BarIndex.Items())
        if (b != -1 && b >= Range.S && b <= Range.E) ++inSpan;
    const auto when = [&](int Bar) {
        return Bar >= 1 && Bar <= History.Count()
                   ? History.DateTimeText(0, false, History.Bar(Bar)->Time, false, false, 0)
                   : std::string("?");
    };
    const std::string span = "the compared span, " + when(Range.S) + " to " + when(Range.E);
    if (inSpan == 0) return "has no bars in " + span + ".";
    // No lag can pair more entries than lie in the span, so at this count the pair test of
    // ScanLags fails for all of them.
    if (inSpan <= Settings.W / 2)
        return "has only " + std::to_string(inSpan) + " bars in " + span + "; a lag needs more than " +
               std::to_string(Settings.W / 2) + " pairs.";
    return "correlates with the history at no lag by more than 0.1 in " + span + ".";
}

bool GetSelectedLag(const TSmallTickArray1& Instrument, int Selected, int& Lag, double& Score)
{
    if (Instrument.BestLags.Count() == 0 || Selected < 0 || Selected >= Instrument.BestLags.Count())
        return false;
    Lag = Instrument.BestLags.GetItem(Selected).Int1;
    Score = Instrument.BestLags.GetItem(Selected).Value;
    return true;
}

// Item j lands on the bar that lies Lag entries further on, and is left out when that bar falls
// outside First..Last. In Mode 0 X and Own are moments, otherwise bar numbers.
std::vector<TProjectedPoint> ProjectInstrument(const TSmallTickArray1& Instrument, const TTime_Set& History,
                                               int Lag, int Mode, int First, int Last, bool OscillatorView)
{
    std::vector<TProjectedPoint> points;
    const int entries = Instrument.BarIndex.Count();
    const int lastEntry = History.BarTimes.Count() - 1;
    const int count = std::min<int>(static_cast<int>(Instrument.Items.size()), entries);
    for (int j = 0; j < count; ++j) {
        if (j + Lag < 0) continue;
        const int own = Instrument.BarIndex.GetItem(j);
        // An item not aligned to any bar has no place to be carried from.
        if (own == -1) continue;
        // Past the last entry there is no aligned bar to look up, so the lag is counted in bars
        // from the item's own: with 500 entries, item 498 on bar 1200 and lag 5 lands on 1205.
        const int target = j + Lag < entries ? Instrument.BarIndex.GetItem(j + Lag) : own + Lag;
        if (target == -1 || target < 1 || target > lastEntry || target < First || target > Last) continue;
        TProjectedPoint p;
        p.X = Mode == 0 ? History.BarTimes.GetItem(target) : target;
        p.Y = OscillatorView
                  ? (j < Instrument.Oscillator.Count() ? Instrument.Oscillator.GetItem(j) : EmptyValue)
                  : Instrument.Items[static_cast<std::size_t>(j)].Value;
        p.Own = Mode == 0 ? Instrument.Items[static_cast<std::size_t>(j)].Time : own;
        points.push_back(p);
    }
    return points;
}

void WriteIntermarketInstruments(TSpecIniFile& Ini, const std::vector<std::string>& InstrumentLines)
{
    // Erasing first matters when the new list is shorter, as old C keys would otherwise stay in
    // the file.
    Ini.EraseAllSections();
    Ini.WriteInteger(IntermarketOptionsSection, "COUNT", static_cast<int>(InstrumentLines.size()));
    for (std::size_t i = 0; i < InstrumentLines.size(); ++i)
        Ini.WriteString(IntermarketOptionsSection, "C" + std::to_string(i), InstrumentLines[i]);
    Ini.WriteStrings(IntermarketOptionsSection, "MODELS", {}, '\x05');
}

// A damaged COUNT throws instead of giving a shortened list. A missing COUNT reads as 0 and gives
// no lines; a missing line key gives an empty line, so later ones keep their positions.
std::vector<std::string> ReadIntermarketInstruments(const TSpecIniFile& Ini)
{
    std::vector<std::string> lines;
    // One key of the section for each line: a COUNT above them is damage.
    const int declared = Ini.ReadInteger(IntermarketOptionsSection, "COUNT", 0);
    const int keys = static_cast<int>(Ini.ReadSection(IntermarketOptionsSection).size());
    const TFileCount bounded = BoundFileCount(declared, keys);
    if (bounded.Damaged)
        throw std::runtime_error(
            DamagedCountMessage(Ini.FileName().string(), "COUNT", declared, keys, "keys in its options"));
    const int count = bounded.Count;
    for (int i = 0; i < count; ++i)
        lines.push_back(Ini.ReadString(IntermarketOptionsSection, "C" + std::to_string(i), ""));
    return lines;
}

} // namespace qv
