// Event series computed in parts are those of one part to the byte: the occurrences of one event over
// 100,000 bars, the collected occurrences of a list, the events' curves with the formula and the
// formula's array, for a kind of every family, in 1, 2 and 7 parts. The bars hold mean motions with
// the retrograde loops of the planets (their stations), a turning ascendant, a Moon with latitude,
// planetary hours and lunar days; a daily price history underlies them for the price kinds.
#include "astro/darray/d_array.hpp"
#include "core/binary/real48.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/byte_set.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/formulaseries/formula_series.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "prices/events/price_events.hpp"
#include "support/setting_guard.hpp"

#include <atomic>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace qv;

constexpr int Transit = 1;
constexpr int Bars = 100000;
constexpr double TwoPi = 6.283185307179586;

// Mean longitude at day 0 and motion a day; a planet's loop: its amplitude and synodic period.
struct Motion
{
    int Slot;
    double L0, Rate, Loop, Synodic;
};
// A body turns retrograde where its loop's greatest speed, Loop x TwoPi / Synodic, exceeds Rate:
// for Mercury 22 x 6.283 / 115.88 = 1.19 degrees a day against 0.986. Rows with Loop 0 move
// evenly, and their Synodic of 1 only keeps the division in Longitude defined.
constexpr Motion kMotions[] = {
    {SlotSun, 280, 0.98565, 0, 1},
    {SlotMoon, 218, 13.17640, 0, 1},
    {SlotMercury, 280, 0.98565, 22, 115.88},
    {SlotVenus, 280, 0.98565, 46, 583.92},
    {SlotMars, 355, 0.52403, 15, 779.94},
    {SlotJupiter, 34, 0.08309, 5.5, 398.88},
    {SlotSaturn, 50, 0.03346, 3.0, 378.09},
    {SlotUranus, 315, 0.01173, 2.0, 369.66},
    {SlotNeptune, 303, 0.00598, 1.5, 367.49},
    {SlotPluto, 251, 0.00397, 1.5, 366.73},
    {SlotNorthNode, 125, -0.05295, 0, 1},
};

double Longitude(const Motion& m, double Days)
{
    // The sum goes below zero for the node, which moves backwards, and can do so for days before
    // the grid, so it is brought back to the circle.
    return AngleMod(360, m.L0 + m.Rate * Days + m.Loop * std::sin(TwoPi * Days / m.Synodic));
}

// 100,000 daily closes of a walk, then the grid of the same bars with the positions filled in.
class PartsTable
{
public:
    // Builds the shared table in order: the walk of closes, the price history made from it, the
    // bar times, then the positions of each bar.
    PartsTable() : grid_(Bars)
    {
        std::vector<double> closes;
        double close = 100;
        std::uint64_t state = 80;
        for (int i = 0; i < Bars; ++i) {
            // A fixed start value makes the walk the same on each run. The unsigned product wraps
            // by definition. The top 53 bits divided by 2 to the 53rd give a fraction from 0 up to
            // 1, so a close changes by at most 2 percent and stays positive.
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            close *= 1 + (static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5) * 0.04;
            closes.push_back(close);
        }
        grid_.DailyHistory(closes);
        TFindDynamic& s = *grid_;
        s.TimeSet.BuildBarTimes(s.TMax); // where the price source finds the bar of a moment
        // The margin bars on both sides of the grid are filled as well, so b starts below zero and
        // runs past the last table bar.
        for (int b = -BarsBeforeGrid; b <= s.TableBars() + BarsAfterGrid; ++b) {
            TBarAstroRecord& r = s.Bar(b);
            r.T = s.TOfIndex(b);
            r.Obliquity = 23.44;
            // Moments are divided by the length of one day in their own unit, so the motions can
            // be given per day. The result is negative for bars before T0.
            const double days = (r.T - gridtest::T0) / OneDayJC;
            for (const Motion& m : kMotions) {
                const double lon = Longitude(m, days);
                r.Lon[static_cast<std::size_t>(m.Slot)] = DoubleToReal48(lon);
                // The arrays below are indexed by body, so slots from ChartBodyCount on must not
                // reach them.
                if (m.Slot < ChartBodyCount) {
                    const auto k = static_cast<std::size_t>(m.Slot);
                    // The mean longitude without the loop, unlike Lon, which has it.
                    r.Lon2[k] = static_cast<float>(AngleMod(360, m.L0 + m.Rate * days));
                    r.Lat[k] =
                        static_cast<float>(m.Slot == SlotMoon ? 5.1 * std::sin(TwoPi * days / 27.2122) : 0.5);
                    r.Extra1[k] = static_cast<float>(m.Slot == SlotMoon ? 0.00257 : 1 + m.Slot * 0.3);
                    r.Extra2[k] = static_cast<float>(1 + m.Slot * 0.3);
                    r.Extra3[k] = 0.5f;
                    r.Extra4[k] = static_cast<float>(AngleMod(360, 360.9856 * days + 20 * m.Slot));
                }
            }
            // Read back from the stored Real48, so the south node is opposite the rounded north
            // node that the evaluations will see.
            const double north = Real48ToDouble(r.Lon[SlotNorthNode]);
            r.Lon[SlotSouthNode] = DoubleToReal48(AngleMod(360, north + 180));
            // The ascendant makes one full turn and a little under one degree more each day. The
            // twelve cusps follow it at equal steps of 30 degrees.
            const double asc = AngleMod(360, 75 + 360.98565 * days);
            for (int h = 0; h < 12; ++h)
                r.Lon[static_cast<std::size_t>(SlotAsc + h)] = DoubleToReal48(AngleMod(360, asc + 30 * h));
            // The Moon's lead over the Sun, brought to the circle, sets the lunar day: each 12
            // degrees is one day, counted from 1. A lead of 100 degrees gives 8 whole steps and so
            // day 9; the remainder by 30 keeps a lead rounded up to 360 from giving day 31.
            const double elongation =
                AngleMod(360, Real48ToDouble(r.Lon[SlotMoon]) - Real48ToDouble(r.Lon[SlotSun]));
            r.LunarDay = static_cast<std::uint8_t>(1 + static_cast<int>(elongation / 12.0) % 30);
            r.LunarDayBegin = r.T - elongation / 12.19 * OneDayJC / 30;
            // In C++ the remainder of a negative number is negative or zero, and b is negative in
            // the margin before the grid. Adding 7 and taking the remainder again keeps the result
            // in 0 to 6: bar -1 gives 6.
            r.HourRuler = static_cast<std::uint8_t>((b % 7 + 7) % 7);
            r.HourBegin = r.T;
        }
        // The positions were written here by hand, so the flag that the table is computed has to
        // be set by hand too.
        s.TableComputed = true;
    }
    TFindDynamic& operator*() { return *grid_; }
    TFindDynamic* operator->() { return &*grid_; }

private:
    gridtest::Grid grid_;
};

TEventDef Kind(std::uint8_t Kind, std::uint8_t Mode)
{
    TEventDef d;
    d._T = Kind;
    d._CM = Mode;
    d._COF = 7;
    return d;
}

struct Family
{
    const char* Name;
    TEventDef Definition;
};

// The order matters. Tests take the first two entries by index, and the formulas name events by
// position: L1 is the sign ingresses, L3 the culminations, L5 the angles, L7 the speed range, L9
// the calendar, L11 the zodiacal index. The price kind stands last, so lists without it keep the
// same numbers.
std::vector<Family> Families()
{
    std::vector<Family> f;
    // Mode 1 asks for the moments at which something happens; mode 0 asks whether a state holds at
    // a bar. Most families are chosen so that both forms appear.
    TEventDef ingress = Kind(EventKind::ZodiacPosition, 1);
    ingress.ZodiacPosition.P0 = Transit;
    ingress.ZodiacPosition.P1 = MakeByteSet({SlotMars, SlotVenus, SlotMercury});
    // All twelve signs are listed, so each change of sign by one of the three bodies counts.
    ingress.ZodiacPosition.P3 = MakeByteSet({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    f.push_back({"positions: sign ingresses", ingress});
    TEventDef inSign = ingress;
    inSign._CM = 0; // state mode: the same item every bar, filed once
    inSign._Lag = 3;
    f.push_back({"positions: in a sign, lagged", inSign});

    // The culminations and the within-orb state share bodies and aspects and differ in mode alone.
    // Together with the angles they are the events that the settings test picks out.
    TEventDef aspect = Kind(EventKind::Aspect, 1);
    aspect.Aspect.A0 = aspect.Aspect.A3 = Transit;
    aspect.Aspect.A1 = MakeByteSet({SlotSun, SlotMoon, SlotMars});
    aspect.Aspect.A4 = MakeByteSet({SlotMoon, SlotJupiter, SlotSaturn});
    aspect.Aspect.A2 = MakeByteSet({1, 2, 3, 4, 5});
    aspect.Aspect.A6 = 4;
    aspect.Aspect.A9 = 1;
    f.push_back({"aspects: culminations", aspect});
    TEventDef aspectState = aspect;
    aspectState._CM = 0;
    f.push_back({"aspects: within orb", aspectState});

    TEventDef angle = Kind(EventKind::Angle, 0);
    angle.Angle.AN1 = angle.Angle.AN3 = Transit;
    angle.Angle.AN2 = MakeByteSet({SlotSun});
    angle.Angle.AN4 = MakeByteSet({SlotMars, SlotVenus});
    angle.Angle.AN5 = 30;
    angle.Angle.AN6 = 2;
    f.push_back({"angles", angle});

    TEventDef station = Kind(EventKind::Motion, 1);
    station.Motion.V0 = Transit;
    station.Motion.V1 = MakeByteSet({SlotMercury, SlotVenus, SlotMars, SlotJupiter});
    station.Motion.V4 = MakeSmallSet({0, 1});
    f.push_back({"speeds: stations", station});
    TEventDef speed = Kind(EventKind::SpeedRange, 0);
    speed.SpeedRange = {Transit, MakeByteSet({SlotMoon, SlotMars, SlotJupiter}), 0, 0.1, 1.5, 2};
    f.push_back({"speeds: within a range", speed});

    // The same kind as the ingresses, but with the ascendant and MC as the moving points and only
    // four of the signs.
    TEventDef cusp = Kind(EventKind::ZodiacPosition, 1);
    cusp.ZodiacPosition.P0 = Transit;
    cusp.ZodiacPosition.P1 = MakeByteSet({SlotAsc, SlotMC});
    cusp.ZodiacPosition.P3 = MakeByteSet({1, 4, 7, 10});
    f.push_back({"houses: cusps entering signs", cusp});

    TEventDef calendar = Kind(EventKind::Calendar, 1);
    calendar.Calendar.DAY1 = 1;
    calendar.Calendar.DAY3 = MakeByteSet({1, 15});
    f.push_back({"calendar: days of the month", calendar});
    TEventDef cycle = Kind(EventKind::NumericSeries, 0);
    cycle.NumericSeries.NEV1 = 4;
    cycle.NumericSeries.NEV3 = 29.5;
    f.push_back({"cycles: a sine", cycle});

    TEventDef zodiacIndex = Kind(EventKind::CycleIndex, 0);
    zodiacIndex.CycleIndex.I_1 = 16; // a chart made for every evaluation
    zodiacIndex.CycleIndex.I_3 = MakeByteSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, SlotSouthNode});
    zodiacIndex.CycleIndex.I_4 = 1;
    f.push_back({"astro indicators: zodiacal index", zodiacIndex});
    TEventDef separations = zodiacIndex;
    separations.CycleIndex.I_1 = 4;
    f.push_back({"astro indicators: separations", separations});

    // The one family that reads prices. Tests that pass no price source leave it out of their
    // lists.
    TEventDef price = Kind(EventKind::PriceMove, 0);
    price.PriceMove.PRICE0 = 0;
    price.PriceMove.PRICE2 = 1;
    price.PriceMove.PRICE5 = 3;
    price.PriceMove.PRICE3 = TChangeCondition{ChangeInPercent, 0.5, 0, 0};
    f.push_back({"price indicators: a rise", price});
    return f;
}

// Value and Aux are compared by their bytes, so 0.0 and -0.0 count as different and two identical
// NaNs as equal, which == would get the other way round.
bool SameItem(const TSimpleEvent& a, const TSimpleEvent& b)
{
    return a.Lag == b.Lag && a.Mode == b.Mode && std::memcmp(&a.Value, &b.Value, sizeof a.Value) == 0 &&
           a.Tag == b.Tag && std::memcmp(&a.Aux, &b.Aux, sizeof a.Aux) == 0 &&
           a.Coefficient == b.Coefficient && a.Kind == b.Kind && a.Params == b.Params;
}

// The counts come first, so that Item is not asked for an index the second list lacks. ASSERT
// stops at the first difference instead of reporting thousands, but it leaves only this function:
// the calling test goes on.
void ExpectSameLists(const TSingleEventsList& a, const TSingleEventsList& b, const std::string& What)
{
    ASSERT_EQ(a.Count(), b.Count()) << What;
    for (int k = 0; k < a.Count(); ++k)
        ASSERT_TRUE(SameItem(a.Item(k), b.Item(k))) << What << ", item " << k;
}

// The table is built once for the suite because filling 100,000 bars is slow, and the tests share
// it. They must leave its positions alone; its curves are overwritten by each formula run, so a
// test copies what it wants to keep.
class EventSeriesParts : public ::testing::Test
{
protected:
    // Formula variables outlive a single evaluation, so values left by an earlier test are removed
    // before each one.
    void SetUp() override { FormulaClearVariables(); }
    static void SetUpTestSuite() { table_ = new PartsTable; }
    static void TearDownTestSuite()
    {
        delete table_;
        table_ = nullptr;
    }
    static PartsTable* table_;
};
PartsTable* EventSeriesParts::table_ = nullptr;

TEST_F(EventSeriesParts, OccurrencesOfEveryFamilyAreThoseOfOnePart)
{
    TFindDynamic& s = **table_;
    TPrice_Ev_TTime_Set prices(s.TimeSet);
    for (const Family& f : Families()) {
        TSingleEventsList one;
        ComputeEventSeries(s, f.Definition, one, nullptr, true, &prices, ChartRecords[0], 1);
        // Two empty lists would compare as equal, so a family that finds nothing must fail here.
        EXPECT_GT(one.Count(), 0) << f.Name << ": nothing to compare";
        // The price source is left standing at a bar after a pass. A pass in parts must leave the
        // caller's source at the same bar as a pass in one part.
        const std::int32_t positioned = prices.BarNumber;
        // 100,000 divides evenly by 2 but not by 7, so parts of unequal length are covered as
        // well.
        for (int parts : {2, 7}) {
            TSingleEventsList split;
            ComputeEventSeries(s, f.Definition, split, nullptr, true, &prices, ChartRecords[0], parts);
            ExpectSameLists(one, split, std::string(f.Name) + " in " + std::to_string(parts) + " parts");
            EXPECT_EQ(prices.BarNumber, positioned) << f.Name;
        }
    }
}

// Passes into a list that already holds items: the parts' items are filed into it as the bars would
// have filed them, items equal to ones it holds (from earlier passes or other parts) left out.
TEST_F(EventSeriesParts, ItemsJoinAListThatHoldsItems)
{
    TFindDynamic& s = **table_;
    const std::vector<Family> families = Families();
    const TEventDef& state = families[1].Definition; // in a sign: the same item at many bars
    const TEventDef& moments = families[0].Definition;
    // The first call starts the list and the other two, with false for the same argument, add to
    // it. The third repeats the first, so its items meet equal ones already in the list. Neither
    // event reads prices, so the price source is null.
    auto passes = [&](int Parts, TSingleEventsList& List) {
        ComputeEventSeries(s, state, List, nullptr, true, nullptr, ChartRecords[0], Parts);
        ComputeEventSeries(s, moments, List, nullptr, false, nullptr, ChartRecords[0], Parts);
        ComputeEventSeries(s, state, List, nullptr, false, nullptr, ChartRecords[0], Parts);
    };
    TSingleEventsList one;
    passes(1, one);
    for (int parts : {2, 7}) {
        TSingleEventsList split;
        passes(parts, split);
        ExpectSameLists(one, split, "joined in " + std::to_string(parts) + " parts");
    }
}

TEST_F(EventSeriesParts, CollectedOccurrencesAreThoseOfOnePart)
{
    TFindDynamic& s = **table_;
    TEventsList events;
    // CollectEventOccurrences is given no price source here, so the price family stays out.
    for (const Family& f : Families())
        if (f.Definition._T != EventKind::PriceMove) events.AddEvent(f.Definition, false);
    TSingleEventsList one;
    // The range of 20,000 bars starts in the middle of the table, so the parts must be cut from
    // the range and not from bar 1.
    CollectEventOccurrences(s, events, 50001, 70000, one, ChartRecords[0], 1);
    for (int parts : {2, 7}) {
        TSingleEventsList split;
        CollectEventOccurrences(s, events, 50001, 70000, split, ChartRecords[0], parts);
        ExpectSameLists(one, split, "collected in " + std::to_string(parts) + " parts");
    }
}

// The curves of a list over the last 20,000 bars with the formula, and the formula's array.
struct Curves
{
    std::vector<std::vector<float>> Values;
    std::vector<std::vector<std::string>> Texts;
    std::vector<std::vector<std::pair<std::string, double>>> Items;
    std::vector<double> Array;
};

// Runs the formula both ways, into the table's curves and into an array, and returns copies of
// everything, since the next run overwrites the curves. Texts and items are kept along with the
// numbers because they too must not depend on the parts.
Curves FormulaRun(TFindDynamic& s, const TEventsList& Events, TPrice_Ev_Abstract& Prices, int Parts,
                  const std::string& formula = "L1+2*L3-L5/(1+ABS(L7))+L9*L11")
{
    // Mode 1 starts one bar before the reference bar, which is 80,001 here.
    FormulaEventSeries(s, Events, true, formula, &Prices, 1, Bars - 20000 + 1, nullptr, ChartRecords[0],
                       Parts);
    EXPECT_TRUE(s.FormulaComputed);
    Curves c;
    std::vector<int> curves;
    for (int k = 0; k < Events.Count(); ++k)
        curves.push_back(k);
    // The formula's curve is added after the events' curves, so it is the last entry in Values,
    // Texts and Items. The settings test relies on this when it leaves the last entry out.
    curves.push_back(FormulaResultCurve);
    for (int k : curves) {
        const TEventsWeightArray& curve = s.Curves[static_cast<std::size_t>(k)];
        c.Values.push_back(curve.Values);
        c.Texts.push_back(curve.Texts);
        c.Items.emplace_back();
        for (int j = 0; j < curve.Items.Count(); ++j)
            c.Items.back().emplace_back(curve.Items.GetItem(j).Text, curve.Items.GetItem(j).Value);
    }
    // The array form gets no price source, so the price event is dropped. With the list from
    // Families it stood last, and the numbers in the default formula still name the same events.
    std::vector<TEventDef> definitions;
    for (int k = 0; k < Events.Count(); ++k)
        if (Events.Event(k)._T != EventKind::PriceMove) definitions.push_back(Events.Event(k));
    // The array reaches one bar beyond the table on each side, but only the bars of the requested
    // range are copied out below.
    TDArray out(0, Bars + 1);
    EXPECT_TRUE(FormulaSeriesToArray(s, definitions, formula, Bars - 20000 + 1, Bars, nullptr, false, out,
                                     ChartRecords[0], Parts));
    for (int i = Bars - 20000 + 1; i <= Bars; ++i)
        c.Array.push_back(out.GetValue(i));
    return c;
}

TEST_F(EventSeriesParts, CurvesAndFormulaAreThoseOfOnePart)
{
    TFindDynamic& s = **table_;
    TPrice_Ev_TTime_Set prices(s.TimeSet);
    TEventsList events;
    for (const Family& f : Families())
        events.AddEvent(f.Definition, false);
    const Curves one = FormulaRun(s, events, prices, 1);
    std::size_t items = 0;
    for (const auto& i : one.Items)
        items += i.size();
    // Without occurrence texts the comparisons of Items would pass on empty lists.
    EXPECT_GT(items, 0u) << "no occurrence texts to compare";
    for (int parts : {2, 7}) {
        const Curves split = FormulaRun(s, events, prices, parts);
        ASSERT_EQ(split.Values.size(), one.Values.size());
        for (std::size_t k = 0; k < one.Values.size(); ++k) {
            // The sizes must agree first, because memcmp reads the reference's length from both
            // buffers.
            ASSERT_EQ(split.Values[k].size(), one.Values[k].size());
            EXPECT_EQ(std::memcmp(split.Values[k].data(), one.Values[k].data(),
                                  one.Values[k].size() * sizeof(float)),
                      0)
                << "curve " << k << " in " << parts << " parts";
            EXPECT_EQ(split.Texts[k], one.Texts[k]) << "curve " << k;
            EXPECT_EQ(split.Items[k], one.Items[k]) << "curve " << k;
        }
        ASSERT_EQ(split.Array.size(), one.Array.size());
        EXPECT_EQ(std::memcmp(split.Array.data(), one.Array.data(), one.Array.size() * sizeof(double)), 0)
            << parts << " parts";
    }
}

// The monitor is heard on the calling thread only, its fractions never go back, and a break keeps
// the occurrences of an unbroken stretch of bars from the first: the first items of the whole list.
TEST_F(EventSeriesParts, ProgressAndBreakInParts)
{
    TFindDynamic& s = **table_;
    // Copied by value, because the list returned by Families is gone at the end of this statement.
    const TEventDef d = Families()[0].Definition;
    TSingleEventsList whole;
    ComputeEventSeries(s, d, whole, nullptr, true, nullptr, ChartRecords[0], 1);
    for (int parts : {2, 7}) {
        std::vector<double> gauge;
        bool otherThread = false;
        const std::thread::id caller = std::this_thread::get_id();
        WorkMonitor monitor;
        monitor.onProgress = [&](double f) {
            // The flag is only ever raised, so a single report from another thread is remembered
            // to the end.
            otherThread |= std::this_thread::get_id() != caller;
            gauge.push_back(f);
        };
        // Asks for the break as soon as three reports are in. The later check that there are still
        // exactly three shows that nothing is reported after the break.
        monitor.shouldBreak = [&] { return gauge.size() == 3; };
        TSingleEventsList broken;
        ComputeEventSeries(s, d, broken, &monitor, true, nullptr, ChartRecords[0], parts);
        EXPECT_FALSE(otherThread);
        ASSERT_EQ(gauge.size(), 3u) << parts;
        for (std::size_t k = 1; k < gauge.size(); ++k)
            ASSERT_GE(gauge[k], gauge[k - 1]);
        EXPECT_LT(broken.Count(), whole.Count());
        // The shorter list must match the whole one from its first item. A later part that had
        // finished before the break must not leave items behind a gap.
        for (int k = 0; k < broken.Count(); ++k)
            ASSERT_TRUE(SameItem(broken.Item(k), whole.Item(k))) << parts << " parts, item " << k;

        // Without a break the gauge reaches the end.
        gauge.clear();
        // With the condition still set, the third report would break this pass too.
        monitor.shouldBreak = nullptr;
        TSingleEventsList full;
        ComputeEventSeries(s, d, full, &monitor, true, nullptr, ChartRecords[0], parts);
        ExpectSameLists(whole, full, "monitored");
        ASSERT_FALSE(gauge.empty());
    }
}

// The settings the kinds read are read once when a pass starts: a window that changes the orb figure
// while the pass runs (here at the first report) changes nothing in it, in one part or in seven.
TEST_F(EventSeriesParts, SettingsAreReadWhenThePassStarts)
{
    TFindDynamic& s = **table_;
    testsupport::SettingGuard<std::uint8_t> figure(OrbFigureKind);
    TPrice_Ev_TTime_Set prices(s.TimeSet);
    TEventsList events;
    for (const Family& f : Families())
        if (f.Definition._T == EventKind::Angle || f.Definition._T == EventKind::Aspect)
            events.AddEvent(f.Definition, false);
    // Any figure other than the current one will do: 0 becomes 1, and anything else becomes 0.
    const std::uint8_t before = OrbFigureKind, during = before == 0 ? 1 : 0;
    // Two aspect events and one angle event, which the formula names as L1 to L3.
    ASSERT_EQ(events.Count(), 3);
    const Curves unchanged = FormulaRun(s, events, prices, 1, "L1+L2+L3");
    for (int parts : {1, 7}) {
        // The previous round's first report changed the setting, so it is put back before the next
        // pass starts.
        OrbFigureKind = before;
        WorkMonitor monitor;
        monitor.onProgress = [&](double) { OrbFigureKind = during; };
        FormulaEventSeries(s, events, true, "L1+L2+L3", &prices, 1, Bars - 20000 + 1, &monitor,
                           ChartRecords[0], parts);
        // Proves that the report came and changed the setting; otherwise equal curves would show
        // nothing.
        ASSERT_EQ(OrbFigureKind, during);
        // The last stored entry is the formula's curve, which the table holds at
        // FormulaResultCurve and not at k, so the loop stops before it.
        for (std::size_t k = 0; k < unchanged.Values.size() - 1; ++k)
            EXPECT_EQ(s.Curves[k].Values, unchanged.Values[k])
                << "curve " << k << " in " << parts << " parts";
    }
    // The changed figure does give other strengths: the comparison can fail.
    const Curves changed = FormulaRun(s, events, prices, 1, "L1+L2+L3");
    // The setting still has the changed figure from the last round, so this run read it at its
    // start.
    bool differs = false;
    for (std::size_t k = 0; k + 1 < unchanged.Values.size(); ++k)
        differs = differs || changed.Values[k] != unchanged.Values[k];
    EXPECT_TRUE(differs);
}

// The planetary-time records are prepared once, on the calling thread, before the parts query them
// (the program's object loads its file then, and may open its progress window); the time waves are
// then those of one part.
class CountingPlanetaryTime : public PlanetaryTimeSource
{
public:
    void Prepare() const override
    {
        // The counters are mutable because both overrides are const, and atomic because queries
        // may come from the threads of several parts at once.
        ++Prepares;
        PreparedOnCaller = std::this_thread::get_id() == Caller;
    }
    // The angle grows by 13.3 degrees a day and depends on the moment alone, so the answer cannot
    // vary with the part that asks.
    double PairAngle(int, int, double, double, double T, int) const override
    {
        if (Prepares.load() == 0) QueriedUnprepared = true;
        return 13.3 * (T - gridtest::T0) / OneDayJC;
    }
    // Taken when the object is made, so it must be made on the thread that starts the series.
    std::thread::id Caller = std::this_thread::get_id();
    mutable std::atomic<int> Prepares{0};
    mutable std::atomic<bool> QueriedUnprepared{false};
    mutable bool PreparedOnCaller = false;
};

TEST_F(EventSeriesParts, PlanetaryTimeIsPreparedBeforeTheParts)
{
    TFindDynamic& s = **table_;
    CountingPlanetaryTime planetary;
    // Kept so that the source set before can be put back at the end.
    const PlanetaryTimeSource* previous = LoadedPlanetaryTime();
    SetPlanetaryTimeSource(&planetary);
    TEventDef wave = Kind(EventKind::TimeWave, 0);
    wave.TimeWave.METR2 = SlotSun;
    wave.TimeWave.METR3 = SlotMoon;
    wave.TimeWave.METR4 = 1;
    TEventsList events;
    events.AddEvent(wave, false);
    std::vector<float> one;
    for (int parts : {1, 7}) {
        // Counted afresh each round, so a query before preparation is noticed in the second round
        // as well.
        planetary.Prepares = 0;
        FormulaEventSeries(s, events, true, "L1", nullptr, 1, Bars - 20000 + 1, nullptr, ChartRecords[0],
                           parts);
        EXPECT_EQ(planetary.Prepares.load(), 1) << parts;
        EXPECT_TRUE(planetary.PreparedOnCaller) << parts;
        // The run in one part comes first and becomes the reference. In that round the comparison
        // below is with itself; it has meaning from the second round on.
        if (parts == 1) one = s.Curves[0].Values;
        EXPECT_EQ(s.Curves[0].Values, one) << parts;
    }
    EXPECT_FALSE(planetary.QueriedUnprepared.load());
    // A wave of zeros would be equal in any number of parts, so the last bar must hold something.
    EXPECT_NE(one[Bars], 0.0f);
    // The local source dies with this function, so the pointer to it must be replaced first. The
    // checks above are EXPECTs, which do not return early, so a failed one still gets here.
    SetPlanetaryTimeSource(previous);
}

} // namespace
