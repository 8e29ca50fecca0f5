/*
 * Turns per-bar event occurrences into weighted term series and from these into the drawn lines.
 * Calculate evaluates the events and stores what it finds in OccurrencesByBar. SumBar condenses a
 * bar's occurrences into one strength per term, and BuildLines combines the terms into barometer,
 * speed, zones and turning points. The per-term lists run parallel and must change together with
 * TermCount and with the GrInd of the events. Computed guards BuildLines: loading, deleting or an
 * interrupted pass clears it, and a complete Calculate sets it again. Bars count from 1, so
 * per-bar lists hold N + 1 items and item 0 stays empty in the lines.
 */
#include "models/astromodels/bradley/bradley_model.hpp"

#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"
#include "eventcalc/frame/event_settings.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/models/protected_model.hpp"
#include "prices/events/price_events.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string_view>

namespace qv {

namespace {

// The keys are read in LoadFromFile from the section ModelOptionsSection. Saving goes through the
// members of Events with the same names, so a key changed here must still match what the events
// list writes.
constexpr std::string_view CountGroupsKey = "Zuvo_CountGroups";
// The groups a model file may declare without describing them in its lists.
constexpr long long BradleyReadingGroups = 5'000;
// Names are separated by "@", real numbers by ";" and integers by ",". The list readers and the
// text builders below must agree on these separators.
constexpr std::string_view HeadersKey = "Zuvo_Headers";
constexpr std::string_view WeightsKey = "Zuvo_Weights";
constexpr std::string_view UseWeightsKey = "Zuvo_UseWeights";
constexpr std::string_view WeightsMinKey = "Zuvo_WeightsMin";
constexpr std::string_view WeightsMaxKey = "Zuvo_WeightsMax";
constexpr std::string_view ActiveKey = "Zuvo_Active";

TOrvuDoubleList EmptyLine(int Count)
{
    TOrvuDoubleList line;
    for (int i = 0; i < Count; ++i)
        line.Add(EmptyValue);
    return line;
}

// Line emptied to Count items, reusing its storage when it has that size already.
void MakeEmptyLine(TOrvuDoubleList& Line, int Count)
{
    if (Line.Count() == Count)
        Line.Fill(EmptyValue);
    else
        Line = EmptyLine(Count);
}

// The non-empty words of Text between the separator.
std::vector<std::string> ListWords(const std::string& Text, char Separator, bool KeepEmpty)
{
    // KeepEmpty matters where position carries meaning: with it "A@@C@" gives A, "" and C, without
    // it A and C only.
    std::vector<std::string> words;
    std::string word;
    for (char c : Text) {
        if (c == Separator) {
            if (KeepEmpty || !word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // Text that ends in a separator leaves no pending word, so the closing "@" after the last name
    // does not produce an extra empty name, even with KeepEmpty.
    if (!word.empty()) words.push_back(word);
    return words;
}

// Count values from a list text, each term without a value keeping Default.
std::vector<double> ReadDoubleList(const std::string& Text, int Count, double Default)
{
    // The clamp matters because a negative Count cast to size_t would ask for an enormous vector.
    // The result has exactly Count items whatever the text holds, so callers may index it by term
    // without a further check.
    std::vector<double> values(static_cast<std::size_t>(std::max(Count, 0)), Default);
    const std::vector<std::string> words = ListWords(Text, ';', false);
    // Words beyond Count are ignored, which is how the closing "0" added by DoubleListText
    // disappears on reading.
    for (std::size_t i = 0; i < words.size() && i < values.size(); ++i)
        TextToFloatTry(words[i], values[i], Default);
    return values;
}

// Integer counterpart of ReadDoubleList: the size is again exactly Count, and a word that does not
// parse leaves Default in its place. "1,x,0" with Count 4 and Default 1 gives 1, 1, 0, 1.
std::vector<int> ReadIntegerList(const std::string& Text, int Count, int Default)
{
    std::vector<int> values(static_cast<std::size_t>(std::max(Count, 0)), Default);
    const std::vector<std::string> words = ListWords(Text, ',', false);
    for (std::size_t i = 0; i < words.size() && i < values.size(); ++i) {
        std::int32_t v = 0;
        if (TextToIntOk(words[i], v)) values[i] = v;
    }
    return values;
}

// Each value is followed by ";" and a final "0;" closes the list, so the text has one word more
// than there are terms and is never empty, even for a model without terms.
std::string DoubleListText(const TOrvuDoubleList& Values)
{
    std::string text;
    for (int i = 0; i < Values.Count(); ++i)
        text += FloatToGeneralText(Values.GetItem(i)) + ";";
    return text + "0;";
}

// Same form as DoubleListText with commas: the values 1 and 0 become "1,0,0,". The last 0 belongs
// to no term.
std::string IntegerListText(const TOrvuIntegerList& Values)
{
    std::string text;
    for (int i = 0; i < Values.Count(); ++i)
        text += std::to_string(Values.GetItem(i)) + ",";
    return text + "0,";
}

// The second word of a header split at "@" ("" when it has none).
std::string SecondWord(const std::string& Header)
{
    // For "Custom@5Wave@Custom model@x" the two separators found enclose "5Wave". Without a second
    // "@" the word runs to the end of the header.
    const std::size_t first = Header.find('@');
    if (first == std::string::npos) return {};
    const std::size_t second = Header.find('@', first + 1);
    return Header.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

} // namespace

TBradleyTEvList::TBradleyTEvList(TFindDynamic* Series) : Series(Series)
{
    ResetPriceBarLines();
}

// A negative count from the series is raised to 0, because callers size lists with N + 1 and need
// at least item 0.
int TBradleyTEvList::BarCount() const
{
    return Series ? std::max(Series->BarCount(), 0) : 0;
}

// These lines are indexed by the moments in BarTimes, not by astro bars, so their length is
// independent of BarCount.
void TBradleyTEvList::ResetPriceBarLines()
{
    const int moments = Series ? Series->TimeSet.BarTimes.Count() : 0;
    MakeEmptyLine(BarometerOnPriceBars, moments);
    MakeEmptyLine(SpeedOnPriceBars, moments);
    MakeEmptyLine(ZonesOnPriceBars, moments);
}

// TermCount is left standing while the per-term lists become empty, so the two disagree until
// ResetGroups refills them. Events, EventOccurs and the price-bar lines are not touched either.
void TBradleyTEvList::Clear()
{
    TermSeries.clear();
    TermSpeed.clear();
    OccurrencesByBar.clear();
    Weights.Clear();
    WeightsMin.Clear();
    WeightsMax.Clear();
    UseWeights.Clear();
    Active.Clear();
    Headers.clear();
    Barometer.Clear();
    Speed.Clear();
    Zones.Clear();
    TurningPoints.Clear();
    Computed = false;
}

// Relies on TermCount being set beforehand, since that is the number of entries each per-term list
// receives. The events keep their group indices, and Computed ends false through Clear.
void TBradleyTEvList::ResetGroups()
{
    Clear();
    const int bars = BarCount() + 1;
    for (int t = 0; t < TermCount; ++t) {
        Weights.Add(0.0);
        UseWeights.Add(1);
        WeightsMin.Add(-10.0);
        WeightsMax.Add(10.0);
        Headers.push_back("None");
        Active.Add(1);
        TermSeries.push_back(EmptyLine(bars));
        TermSpeed.push_back(EmptyLine(bars));
    }
    Barometer = EmptyLine(bars);
    Speed = EmptyLine(bars);
    Zones = EmptyLine(bars);
    OccurrencesByBar.assign(static_cast<std::size_t>(bars), {});
}

// The per-bar lists and Computed stay as they are. The new term's series is empty, so
// BarometerSumAt skips it and existing lines keep their values until events are added and
// evaluated.
void TBradleyTEvList::AddGroup(const std::string& Name)
{
    const int bars = BarCount() + 1;
    ++TermCount;
    Weights.Add(1.0);
    WeightsMin.Add(-10.0);
    WeightsMax.Add(10.0);
    UseWeights.Add(1);
    Active.Add(1);
    Headers.push_back(Name);
    TermSeries.push_back(EmptyLine(bars));
    TermSpeed.push_back(EmptyLine(bars));
}

// Every list is checked against its own length, because after Clear the lists can be shorter than
// TermCount.
void TBradleyTEvList::DeleteGroup(int t)
{
    if (t < 0 || t >= TermCount) return;
    --TermCount;
    if (t < Weights.Count()) Weights.Delete(t);
    if (t < WeightsMin.Count()) WeightsMin.Delete(t);
    if (t < WeightsMax.Count()) WeightsMax.Delete(t);
    if (t < UseWeights.Count()) UseWeights.Delete(t);
    if (t < Active.Count()) Active.Delete(t);
    if (t < static_cast<int>(Headers.size())) Headers.erase(Headers.begin() + t);
    if (t < static_cast<int>(TermSeries.size())) TermSeries.erase(TermSeries.begin() + t);
    if (t < static_cast<int>(TermSpeed.size())) TermSpeed.erase(TermSpeed.begin() + t);
    // Indices are only collected here and removed in one call afterwards, since deleting inside
    // the loop would shift the items still to be visited. With term 1 of three removed, events of
    // term 1 are listed and those of term 2 get GrInd 1.
    std::vector<std::int32_t> gone;
    for (int k = 0; k < Events.Count(); ++k) {
        TEvListItem* item = Events.ItemPtr(k);
        if (item->Event.GrInd == t)
            gone.push_back(k);
        else if (item->Event.GrInd > t)
            --item->Event.GrInd;
    }
    // Called even when the term had no events, so removing a term always drops the stored
    // occurrences and leaves the model not computed.
    DeleteEvents(gone);
}

void TBradleyTEvList::DeleteEvents(const std::vector<std::int32_t>& Items)
{
    Events.DeleteItems(Items);
    // The stored occurrences name events by index: they no longer fit the list.
    for (auto& bar : OccurrencesByBar)
        bar.clear();
    // The flags run parallel to Events, so they are resized to the shortened list and all start at
    // 0. Term series keep their old numbers, but BuildLines ignores them until Calculate has run
    // again.
    EventOccurs.assign(static_cast<std::size_t>(Events.Count()), 0);
    Computed = false;
}

bool TBradleyTEvList::GetGroupInfo(int t, std::vector<int>& List, bool ActiveOnly, GroupInfo& Info) const
{
    List.clear();
    // The test against Weights covers the state after Clear, when TermCount still counts terms
    // whose fields are gone. On failure List is empty and Info is unchanged.
    if (t < 0 || t >= TermCount || t >= Weights.Count()) return false;
    for (int k = 0; k < Events.Count(); ++k) {
        if (Events.Item(k).Event.GrInd != t) continue;
        // An event added after the flags were last sized has no flag yet, and counts as not having
        // occurred.
        if (ActiveOnly && (static_cast<std::size_t>(k) >= EventOccurs.size() || !EventOccurs[k])) continue;
        List.push_back(k);
    }
    Info.Weight = Weights.GetItem(t);
    Info.Minimum = WeightsMin.GetItem(t);
    Info.Maximum = WeightsMax.GetItem(t);
    Info.UseWeights = UseWeights.GetItem(t);
    Info.Header = Headers[static_cast<std::size_t>(t)];
    Info.Active = Active.GetItem(t) == 1;
    return true;
}

// Sums is scratch space owned by the caller and needs at least TermCount items. Passing it in
// avoids an allocation per bar and lets each run in Calculate use its own. Bar i must exist in
// OccurrencesByBar and in every term series.
void TBradleyTEvList::SumBar(int i, std::vector<double>& Sums)
{
    Events.SumEventStrengths(OccurrencesByBar[static_cast<std::size_t>(i)], Sums);
    for (int t = 0; t < TermCount; ++t)
        TermSeries[static_cast<std::size_t>(t)].SetItem(i, Sums[static_cast<std::size_t>(t)]);
}

void TBradleyTEvList::RebuildTermSpeed()
{
    const int n = BarCount();
    for (int t = 0; t < TermCount; ++t) {
        const TOrvuDoubleList& series = TermSeries[static_cast<std::size_t>(t)];
        TOrvuDoubleList& speed = TermSpeed[static_cast<std::size_t>(t)];
        MakeEmptyLine(speed, n + 1);
        // Speed at bar i looks one bar ahead, so bar N has none. A series of 2, 5, 4 on bars 1 to
        // 3 gives speeds 3 and -1 and leaves bar 3 empty. A gap in the series empties both
        // differences that touch it.
        for (int i = 1; i <= n - 1; ++i) {
            const double a = series.GetItem(i), b = series.GetItem(i + 1);
            if (!IsEmptyValue(a) && !IsEmptyValue(b)) speed.SetItem(i, b - a);
        }
    }
}

// Works in phases: fit the storage, copy the definitions, evaluate the bars in runs, cut off
// whatever follows a break, then derive speeds and flags. Computed is cleared first and set only
// on the last line, so each early return leaves it false.
void TBradleyTEvList::Calculate(TPrice_Ev_Abstract* PriceEvents, const WorkMonitor* Monitor, int Parts)
{
    Computed = false;
    const int n = BarCount();
    // Per-term and per-bar storage for the present bars; the terms' settings stay.
    if (static_cast<int>(OccurrencesByBar.size()) != n + 1 ||
        static_cast<int>(TermSeries.size()) != TermCount) {
        TermSeries.assign(static_cast<std::size_t>(TermCount), EmptyLine(n + 1));
        TermSpeed.assign(static_cast<std::size_t>(TermCount), EmptyLine(n + 1));
        Barometer = EmptyLine(n + 1);
        Speed = EmptyLine(n + 1);
        Zones = EmptyLine(n + 1);
        OccurrencesByBar.assign(static_cast<std::size_t>(n + 1), {});
    }
    // Needed when the storage was kept from an earlier pass: old values would otherwise survive on
    // bars that a broken pass does not reach.
    for (TOrvuDoubleList& series : TermSeries)
        series.Fill(EmptyValue);
    for (auto& bar : OccurrencesByBar)
        bar.clear();
    EventOccurs.assign(static_cast<std::size_t>(Events.Count()), 0);
    if (n <= 0 || !Series) {
        RebuildTermSpeed();
        return;
    }

    // The definitions are read once: the caller's list may change while the pass lets messages run.
    std::vector<TEventDef> definitions;
    std::vector<std::uint8_t> hasOrb;
    // A single event that cannot be evaluated in parts forces the whole pass into one run, because
    // the bars are divided and not the events.
    bool inParts = true;
    for (int k = 0; k < Events.Count(); ++k) {
        definitions.push_back(Events.Item(k).Event);
        hasOrb.push_back(EventHasOrb(definitions.back()) ? 1 : 0);
        inParts = inParts && EvaluatesInParts(definitions.back());
    }
    if (PriceEvents && !definitions.empty())
        PreparePriceEvents(*PriceEvents, definitions.data(), static_cast<int>(definitions.size()));
    PrepareEvaluationPass();
    const EventSettings settings = ProgramEventSettings();

    std::vector<BarRun> runs = BarRuns(1, n, inParts ? Parts : 1);
    // One scratch vector per run, so that runs working at the same time do not overwrite each
    // other's sums.
    std::vector<std::vector<double>> sums(runs.size(),
                                          std::vector<double>(static_cast<std::size_t>(TermCount)));
    // LocatePriceBar sets a price object to the moment of one bar, so runs at different bars
    // cannot share it. With a single run the vector stays empty and the caller's object is used
    // directly.
    std::vector<std::unique_ptr<TPartPriceEvents>> prices;
    if (PriceEvents && runs.size() > 1)
        for (std::size_t r = 0; r < runs.size(); ++r)
            prices.push_back(std::make_unique<TPartPriceEvents>(*PriceEvents));
    const auto report = [&](long long Done) {
        // Without a monitor the pass cannot be broken. Otherwise the first finished bar counts as
        // 0 % and the last as 100 %: with 101 bars, Done 51 gives 50 / 100, which is 50 %. A true
        // result asks for the break.
        if (!Monitor) return false;
        const double percent =
            n > 1 ? std::nearbyint(static_cast<double>(Done - 1) / (n - 1) * 100.0) : 100.0;
        Monitor->Progress(std::max(percent, 0.0) / 100.0);
        return Monitor->BreakRequested();
    };
    const TChartRecord reference = ChartRecords[0];
    RunBarRuns(
        runs,
        [&](int Run, int i, long long Before, bool& Stop) {
            // A call writes only to the slots of its own bar and to the sums of its own run, which
            // is what allows the bars to be divided among runs.
            const double T = Series->TOfIndex(i);
            TPrice_Ev_Abstract* price =
                prices.empty() ? PriceEvents : prices[static_cast<std::size_t>(Run)].get();
            if (price) LocatePriceBar(*Series, *price, T);
            std::vector<TEvInfoElementAbout>& found = OccurrencesByBar[static_cast<std::size_t>(i)];
            for (std::size_t k = 0; k < definitions.size(); ++k) {
                const BarEvaluation e = EvaluateAtBar(*Series, definitions[k], i, T, nullptr, price,
                                                      reference, std::nullopt, &settings);
                if (e.Occurs == 0) continue;
                // The distance is kept only for events with an orb. For the others EmptyValue
                // marks that there is none, since 0 would read as an exact hit.
                const double distance = hasOrb[k] ? static_cast<double>(e.SumAux2) : EmptyValue;
                found.emplace_back(static_cast<std::int32_t>(k), 0, static_cast<double>(e.Value), distance,
                                   static_cast<double>(e.SumAux1), 0.0);
            }
            SumBar(i, sums[static_cast<std::size_t>(Run)]);
            // The bar just handled is included, hence Before + 1. Calls with a negative Before do
            // not report.
            if (Before >= 0) Stop = report(Before + 1);
            return true;
        },
        report);

    // Bars after the first one not computed are dropped, as a pass in one part never reaches them.
    const int last = LastBarOfRuns(runs);
    for (int i = last + 1; i <= n; ++i) {
        OccurrencesByBar[static_cast<std::size_t>(i)].clear();
        for (TOrvuDoubleList& series : TermSeries)
            series.SetItem(i, EmptyValue);
    }
    // Done even after a break, so that the speeds match the shortened term series.
    RebuildTermSpeed();
    if (last < n) return;
    // The flags belong to events and not to bars, so several runs could hit the same one. They are
    // therefore gathered here, once the runs are over, and stay 0 after a broken pass.
    for (const auto& bar : OccurrencesByBar)
        for (const TEvInfoElementAbout& o : bar)
            EventOccurs[static_cast<std::size_t>(o.ItemIndex)] = 1;
    Computed = true;
}

void TBradleyTEvList::RecalcFromOccurrences(const WorkMonitor* Monitor)
{
    // Without stored bars the size minus one is -1, so the loop does not run. The smaller of the
    // two counts also covers a series whose bar count changed since the last calculation.
    const int n = std::min(BarCount(), static_cast<int>(OccurrencesByBar.size()) - 1);
    std::vector<double> sums(static_cast<std::size_t>(TermCount));
    for (int i = 1; i <= n; ++i) {
        SumBar(i, sums);
        if (Monitor && n > 1)
            Monitor->Progress(std::nearbyint(static_cast<double>(i - 1) / (n - 1) * 100.0) / 100.0);
    }
    // Only the term series and their speeds are fresh now. The barometer and the lines derived
    // from it change when BuildLines is called next.
    RebuildTermSpeed();
}

// The sum starts empty and not at 0, so that a bar without any term value can be told from one
// whose terms cancel out. Two used terms with weights 2 and 0.5 and values 3 and 4 give 6 + 2 = 8.
double TBradleyTEvList::BarometerSumAt(int i) const
{
    double sum = EmptyValue;
    for (int t = 0; t < TermCount; ++t) {
        const double v = TermSeries[static_cast<std::size_t>(t)].GetItem(i);
        if (IsEmptyValue(v)) continue;
        AddSkippingEmpty(sum, UseWeights.GetItem(t) * Weights.GetItem(t) * v);
    }
    return sum;
}

// Refreshes one bar after event weights have changed, which is much cheaper than a full
// recalculation and is what the optimiser calls at each step. Term speeds and the other lines are
// not updated.
double TBradleyTEvList::ValueAtBar(int i)
{
    if (i < 0 || i >= static_cast<int>(OccurrencesByBar.size()) || i >= Barometer.Count()) return EmptyValue;
    std::vector<double> sums(static_cast<std::size_t>(TermCount));
    SumBar(i, sums);
    const double value = BarometerSumAt(i);
    Barometer.SetItem(i, value);
    return value;
}

void TBradleyTEvList::BuildLines(int SmoothCount, bool Inverted, int ViewLast)
{
    if (!Computed) return;
    const int n = BarCount();
    MakeEmptyLine(Barometer, n + 1);
    MakeEmptyLine(Speed, n + 1);
    MakeEmptyLine(Zones, n + 1);
    // With N = 1000, a ViewLast of 200 starts at bar 800, and a ViewLast of N or more starts at
    // bar 1. Bars before s stay empty in all three lines.
    int s = ViewLast != -1 ? n - ViewLast : 1;
    if (s < 1) s = 1;

    for (int i = s; i <= n; ++i)
        Barometer.SetItem(i, BarometerSumAt(i));

    // The zone limit depends on the largest speed of the whole view, so magnitudes are stored
    // first and filtered in a second loop.
    double largest = 0;
    for (int i = s; i <= n; ++i) {
        double v = EmptyValue;
        for (int t = 0; t < TermCount; ++t) {
            const double d = TermSpeed[static_cast<std::size_t>(t)].GetItem(i);
            if (IsEmptyValue(d)) continue;
            AddSkippingEmpty(v, UseWeights.GetItem(t) * Weights.GetItem(t) * d);
        }
        Speed.SetItem(i, v);
        if (!IsEmptyValue(v)) {
            Zones.SetItem(i, std::fabs(v));
            largest = std::max(largest, std::fabs(v));
        }
    }
    // Zones keep only the slow bars, up to a fifth of the largest speed. If that is 5, the limit
    // is 1.0: a speed of 0.8 stays and one of 1.2 is emptied.
    for (int i = s; i <= n; ++i)
        if (!IsEmptyValue(Zones.GetItem(i)) && Zones.GetItem(i) > 0.2 * largest) Zones.SetItem(i, EmptyValue);

    // Zones hold magnitudes and need no inversion. The sign is turned before the price-bar copies
    // are taken, so those copies follow the inverted lines.
    if (Inverted)
        for (int i = s; i <= n; ++i) {
            if (!IsEmptyValue(Barometer.GetItem(i))) Barometer.SetItem(i, -Barometer.GetItem(i));
            if (!IsEmptyValue(Speed.GetItem(i))) Speed.SetItem(i, -Speed.GetItem(i));
        }

    ResetPriceBarLines();
    if (Series) {
        const TOrvuDoubleList& moments = Series->TimeSet.BarTimes;
        for (int j = 0; j < moments.Count() && j < BarometerOnPriceBars.Count(); ++j) {
            const double m = moments.GetItem(j);
            if (IsEmptyValue(m)) continue;
            // Several price bars can fall on the same astro bar and then repeat its value. Moments
            // that map outside 0..N keep the empty value set by the reset.
            const int bar = Series->IndexOfT(m);
            if (bar < 0 || bar > n) continue;
            BarometerOnPriceBars.SetItem(j, Barometer.GetItem(bar));
            SpeedOnPriceBars.SetItem(j, Speed.GetItem(bar));
            ZonesOnPriceBars.SetItem(j, Zones.GetItem(bar));
        }
    }

    TurningPoints.Clear();
    for (int i = 1; i <= n - 1; ++i) {
        const double a = Speed.GetItem(i), b = Speed.GetItem(i + 1);
        // Two speeds of the same sign enclose no crossing, so only a product of zero or less goes
        // on.
        if (IsEmptyValue(a) || IsEmptyValue(b) || a * b > 0) continue;
        // The crossing is interpolated linearly: speeds 2 at bar 10 and -1 at bar 11 give 10 + (0
        // - 2) / (-1 - 2), about 10.67. Equal values can only both be 0 here, and the bar itself
        // is taken to avoid dividing by zero.
        TurningPoints.Add(a == b ? i : i + (0 - a) / (b - a));
    }

    // Smoothing comes last, so zones, price-bar copies and turning points all rest on the
    // unsmoothed speed.
    if (SmoothCount > 0) Speed.Smooth(SmoothCount, 3);
}

std::uint8_t TBradleyTEvList::ModeOfHeader(const std::string& Header)
{
    const std::string word = SecondWord(Header);
    if (word.size() >= 2 && word[0] >= '1' && word[0] <= '8') return static_cast<std::uint8_t>(word[0] - '0');
    return 2;
}

// For the header "Custom@5Wave@Custom model@x" the name is "Wave", while ModeOfHeader reads the 5
// as the mode.
std::string TBradleyTEvList::ModelName() const
{
    std::string word = SecondWord(Events.Header);
    if (!word.empty() && word[0] >= '1' && word[0] <= '9') word.erase(0, 1);
    return word;
}

// The digit 5 in front of the description is what ModeOfHeader reads back. With an empty
// description the second word is just "5", too short for a mode, so the header then gives mode 2.
// An "@" inside Description would end the name there.
std::string TBradleyTEvList::CustomHeader(const std::string& Description, const std::string& When)
{
    return "Custom@5" + Description + "@Custom model@" + When;
}

std::vector<double> UnitScaledLine(const TOrvuDoubleList& Line)
{
    std::vector<double> scaled(static_cast<std::size_t>(Line.Count()), EmptyValue);
    double lo = 0, hi = 0;
    bool any = false;
    for (int i = 1; i < Line.Count(); ++i) {
        const double v = Line.GetItem(i);
        if (IsEmptyValue(v)) continue;
        // The first value found sets both limits. Starting from 0 would pull a line that lies
        // wholly above or below zero off its own range.
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
    }
    for (int i = 1; i < Line.Count(); ++i) {
        const double v = Line.GetItem(i);
        // Values 2, 4 and 6 become 0, 0.5 and 1. Empty items are skipped and keep the EmptyValue
        // they were created with.
        if (!IsEmptyValue(v))
            scaled[static_cast<std::size_t>(i)] = static_cast<double>(LinearInterp(0, 1, lo, hi, v));
    }
    return scaled;
}

std::uint32_t PalerStrategyColour(std::uint32_t Colour)
{
    std::uint32_t result = 0;
    // Handles the three channels at shifts 0, 8 and 16; bits above them are dropped. A channel of
    // 155 becomes 255 - 70 = 185, and 255 stays 255.
    for (int shift = 0; shift <= 16; shift += 8) {
        const double channel = static_cast<double>((Colour >> shift) & 0xFF);
        const auto paler = static_cast<std::uint32_t>(std::nearbyint(255.0 + 0.7 * (channel - 255.0)));
        result |= std::min<std::uint32_t>(paler, 255) << shift;
    }
    return result;
}

bool TBradleyTEvList::LoadFromFile(const std::string& FileName, std::string* Message)
{
    if (Message) Message->clear();
    std::error_code error;
    // Tested before anything is changed, so a wrong name leaves the present model intact. The
    // error_code overload reports file system errors as "not a regular file" instead of throwing.
    if (!std::filesystem::is_regular_file(platform::IniFile::ResolveFileName(FileName), error)) return false;

    std::unique_ptr<TSpecIniFile> ini;
    try {
        // A protected model is read from its text unscrambled in memory, as the events list reads it.
        if (IsProtectedModelName(FileName))
            ini = std::make_unique<TSpecIniFile>(platform::IniFile::InMemory{},
                                                 ScrambleModelBytes(ReadModelFileBytes(FileName)));
        else
            ini = std::make_unique<TSpecIniFile>(FileName);
    } catch (const std::exception&) {
        // A file that cannot be read is taken as an empty one, so the keys below all give their
        // defaults and the count becomes 1.
        ini = std::make_unique<TSpecIniFile>(platform::IniFile::InMemory{}, "");
    }
    const std::string options(ModelOptionsSection);
    // Every list is sized by the count of groups, so the count is held to what the file can describe:
    // groups the lists leave out take the defaults up to the size of the reading arrays, and a
    // longer list (or one section per group) describes more.
    const int declared = ini->ReadInteger(options, CountGroupsKey, 1);
    // The largest of these numbers is the limit. A declared count of 7000 passes only if some list
    // or the event sections reach 7000 entries; with short lists the limit stays at 5000.
    const long long described = std::max<long long>(
        {BradleyReadingGroups,
         static_cast<long long>(
             FileItemSections(*ini, declared, [](int i) { return "Event" + std::to_string(i); })),
         static_cast<long long>(ListWords(ini->ReadString(options, HeadersKey, ""), '@', true).size()),
         static_cast<long long>(ListWords(ini->ReadString(options, WeightsKey, ""), ';', false).size()),
         static_cast<long long>(ListWords(ini->ReadString(options, ActiveKey, ""), ',', false).size()),
         static_cast<long long>(ListWords(ini->ReadString(options, UseWeightsKey, ""), ',', false).size()),
         static_cast<long long>(ListWords(ini->ReadString(options, WeightsMinKey, ""), ';', false).size()),
         static_cast<long long>(ListWords(ini->ReadString(options, WeightsMaxKey, ""), ';', false).size())});
    const TFileCount groups = BoundFileCount(declared, described);
    // Leaves before Events is cleared, so a refused file does not disturb the loaded model.
    if (groups.Damaged) {
        if (Message)
            *Message = DamagedCountMessage(FileName, std::string(CountGroupsKey), declared, described,
                                           "groups it can describe");
        return false;
    }
    Events.Clear();
    Events.LoadFromFile(FileName, "", 0);
    TermCount = groups.Count;
    // TermCount must be set first, because the lists are sized from it. This also gives every list
    // TermCount entries, which the SetItem calls further down depend on.
    ResetGroups();
    Mode = ModeOfHeader(Events.Header);

    // Empty names are kept so that later names stay with their terms.
    const std::vector<std::string> names = ListWords(ini->ReadString(options, HeadersKey, ""), '@', true);
    // The defaults here replace those of ResetGroups: a term missing from the file ends with
    // weight 0 and the range 1 to 1, not -10 to 10.
    const std::vector<double> weights =
        ReadDoubleList(ini->ReadString(options, WeightsKey, ""), TermCount, 0.0);
    const std::vector<int> active = ReadIntegerList(ini->ReadString(options, ActiveKey, ""), TermCount, 1);
    const std::vector<int> use = ReadIntegerList(ini->ReadString(options, UseWeightsKey, ""), TermCount, 1);
    const std::vector<double> minimum =
        ReadDoubleList(ini->ReadString(options, WeightsMinKey, ""), TermCount, 1.0);
    const std::vector<double> maximum =
        ReadDoubleList(ini->ReadString(options, WeightsMaxKey, ""), TermCount, 1.0);
    for (int t = 0; t < TermCount; ++t) {
        const auto i = static_cast<std::size_t>(t);
        Weights.SetItem(t, weights[i]);
        // Unlike the number lists, names is not padded to TermCount, so its length is checked for
        // each term.
        Headers[i] = i < names.size() ? names[i] : std::string();
        Active.SetItem(t, active[i]);
        UseWeights.SetItem(t, use[i]);
        WeightsMin.SetItem(t, minimum[i]);
        WeightsMax.SetItem(t, maximum[i]);
    }
    EventOccurs.assign(static_cast<std::size_t>(Events.Count()), 0);
    Computed = false;
    return true;
}

bool TBradleyTEvList::SaveToFile(const std::string& FileName)
{
    // The events list writes the group keys it holds: they are set to the terms first, so that the
    // file is written once, whole.
    Events.Zuvo_CountGroups = TermCount;
    // Every name, the last one included, is followed by "@", so an empty name at the end is still
    // found on reading. A name that itself contains "@" would come back as two.
    std::string headers;
    for (int t = 0; t < TermCount; ++t)
        headers += Headers[static_cast<std::size_t>(t)] + "@";
    Events.Zuvo_Headers = headers;
    Events.Zuvo_Weights = DoubleListText(Weights);
    Events.Zuvo_UseWeights = IntegerListText(UseWeights);
    Events.Zuvo_WeightsMin = DoubleListText(WeightsMin);
    Events.Zuvo_WeightsMax = DoubleListText(WeightsMax);
    return Events.SaveToFile(FileName, "");
}

} // namespace qv
