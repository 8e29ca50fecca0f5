// The compact event list: capacity, uniqueness against the literal rule, the sorts against the literal
// bubble sort, lines with moments, and the expansion of items into definitions.
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/event_equality.hpp"
#include "events/lists/single_events_list.hpp"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace qv;

TSimpleEvent AspectItem(int b1, int aspect, int b2)
{
    TSimpleEvent e;
    e.Kind = EventKind::Aspect;
    e.Tag = 1;
    e.Aspect.A1 = static_cast<std::uint8_t>(b1);
    e.Aspect.A2 = static_cast<std::uint8_t>(aspect);
    e.Aspect.A4 = static_cast<std::uint8_t>(b2);
    return e;
}

TSimpleEvent ValueItem(double value, int id)
{
    TSimpleEvent e = AspectItem(0, 1, 2);
    e.Value = value;
    e.Lag = id;
    return e;
}

std::vector<double> Values(const TSingleEventsList& list)
{
    std::vector<double> v;
    for (int i = 0; i < list.Count(); ++i)
        v.push_back(list.Item(i).Value);
    return v;
}
std::vector<int> Ids(const TSingleEventsList& list)
{
    std::vector<int> v;
    for (int i = 0; i < list.Count(); ++i)
        v.push_back(list.Item(i).Lag);
    return v;
}

TEST(SingleEventsList, HoldsAtMost580000Items)
{
    TSingleEventsList list;
    TSimpleEvent e = AspectItem(0, 1, 2);
    for (int i = 0; i < SingleEventsListCapacity; ++i) {
        e.Lag = i;
        ASSERT_TRUE(list.Add(e)) << i;
    }
    EXPECT_FALSE(list.Add(e));
    EXPECT_FALSE(list.AddUnique(AspectItem(5, 5, 5)));
    EXPECT_EQ(list.Count(), SingleEventsListCapacity);
    EXPECT_EQ(list.Item(SingleEventsListCapacity - 1).Lag, SingleEventsListCapacity - 1);

    TSimpleEvent out = AspectItem(9, 9, 9);
    list.GetItem(SingleEventsListCapacity, out); // no such item: the output stays
    EXPECT_EQ(out.Aspect.A1, 9);
    list.GetItem(17, out);
    EXPECT_EQ(out.Lag, 17);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.AddUnique(e)); // nothing of the old items is left in the index
    EXPECT_FALSE(list.AddUnique(e));
    EXPECT_EQ(list.Count(), 1);
}

TEST(SingleEventsList, AddUniqueRefusesEqualItems)
{
    TSingleEventsList list;
    TSimpleEvent a = AspectItem(0, 3, 1);
    a.Aspect.A6 = 0.0;
    ASSERT_TRUE(list.AddUnique(a));
    TSimpleEvent same = a; // lag, value, aux, coefficient and orb take no part; -0.0 is 0.0
    same.Lag = 5, same.Value = 2.0, same.Aux = 3.0, same.Coefficient = 50, same.Aspect.A6 = -0.0;
    same.Aspect.A11.Combine = 1; // an inactive condition, whatever its bytes
    EXPECT_FALSE(list.AddUnique(same));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.AddUnique(AspectItem(0, 3, 2)));
    EXPECT_TRUE(list.Add(a)); // Add never looks
    EXPECT_EQ(list.Count(), 3);

    // An item that equals nothing, not even itself, is always added.
    TSimpleEvent price;
    price.Kind = EventKind::PriceMove;
    price.PriceMove.PRICE3.Mode = ChangeNotUsed;
    EXPECT_TRUE(list.AddUnique(price));
    EXPECT_TRUE(list.AddUnique(price));
    EXPECT_EQ(list.Count(), 5);
}

// Random items with many repeats: a few kinds, inactive conditions differing in bytes, price items of
// every change mode (modes 3 and 4 equal nothing), -0.0 and 0.0, waves of every time base, and fields
// that take no part in the comparison set at random.
TSimpleEvent RandomItem(std::mt19937& rng)
{
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    TSimpleEvent e;
    e.Lag = pick(1000);
    e.Value = pick(1000);
    e.Aux = pick(3);
    e.Coefficient = pick(200);
    e.Mode = static_cast<std::uint8_t>(pick(2));
    e.Tag = static_cast<std::uint8_t>(pick(8) == 0);
    switch (pick(6)) {
    case 0: {
        e.Kind = EventKind::Aspect;
        auto& a = e.Aspect;
        a.A1 = static_cast<std::uint8_t>(pick(3)), a.A2 = static_cast<std::uint8_t>(pick(2));
        a.A4 = static_cast<std::uint8_t>(pick(3));
        a.A6 = pick(5) * 0.5; // the orb takes no part
        a.A11.Combine = static_cast<std::uint8_t>(pick(2));
        a.A11.HouseChart = static_cast<std::uint8_t>(pick(2));
        if (pick(4) == 0) a.A11.Signs.set(static_cast<std::size_t>(1 + pick(2)));
        a.A44.NotRuler = static_cast<std::uint8_t>(pick(2));
        if (pick(5) == 0) a.A44.MotionRule = 1;
        break;
    }
    case 1: {
        e.Kind = EventKind::PriceMove;
        auto& p = e.PriceMove;
        p.PRICE0 = pick(2);
        p.PRICE3.Mode = static_cast<std::uint8_t>(pick(5));
        p.PRICE3.Value = pick(2) ? 0.0 : (pick(2) ? -0.0 : 1.5);
        p.PRICE3.Grade = pick(2), p.PRICE3.MaxGrade = 3;
        break;
    }
    case 2: {
        e.Kind = EventKind::Wave;
        auto& w = e.Wave.UWAVE;
        w.TimeBase = static_cast<std::uint8_t>(pick(4)); // 2 and 3 equal nothing
        w.Period = pick(2) ? 30.0 : 12.5;
        w.Bodies[0] = static_cast<std::uint8_t>(pick(2));
        w.Terms[0].A = static_cast<float>(pick(3)); // terms take no part
        break;
    }
    case 3: {
        e.Kind = EventKind::AsteroidAspect;
        e.AsteroidAspect.ATA2 = 1000 + pick(3);
        e.AsteroidAspect.ATA6 = pick(3); // orb
        break;
    }
    case 4: {
        e.Kind = EventKind::HouseRuler;
        auto& h = e.HouseRuler;
        h.RS3 = static_cast<std::uint8_t>(pick(8));
        h.RS4.set(static_cast<std::size_t>(pick(2)));
        h.RS7 = static_cast<std::uint8_t>(pick(2));
        h.RS9 = pick(4); // orb
        break;
    }
    default: {
        e.Kind = EventKind::Term;
        e.Term.MM3.Assign(pick(2) ? "ab" : "abc");
        e.Term.MM3.Chars[5] = static_cast<char>(pick(3)); // bytes after the text take no part
        e.Term.MM4 = pick(2) ? std::numeric_limits<double>::quiet_NaN() : 1.0; // NaN equals nothing
        break;
    }
    }
    return e;
}

TEST(SingleEventsList, IndexedAddUniqueIsTheLinearRule)
{
    std::mt19937 rng(2024);
    TSingleEventsList list;
    std::vector<TSimpleEvent> reference;
    int refused = 0, alwaysAdded = 0;
    for (int n = 0; n < 6000; ++n) {
        const TSimpleEvent e = RandomItem(rng);
        if (n % 97 == 0) { // Add between the AddUniques: the index must catch up with them
            ASSERT_TRUE(list.Add(e));
            reference.push_back(e);
            continue;
        }
        bool held = false;
        for (const TSimpleEvent& r : reference)
            held = held || SimpleEventsEqual(r, e);
        if (!held) reference.push_back(e);
        refused += held;
        alwaysAdded += !SimpleEventsEqual(e, e);
        ASSERT_EQ(list.AddUnique(e), !held) << n;
        if (n == 3000) { // a cleared list starts over
            list.Clear();
            reference.clear();
        }
    }
    ASSERT_EQ(list.Count(), static_cast<int>(reference.size()));
    for (int i = 0; i < list.Count(); ++i)
        ASSERT_EQ(std::memcmp(&list.Item(i), &reference[static_cast<std::size_t>(i)], sizeof(TSimpleEvent)),
                  0);
    EXPECT_GT(refused, 3000); // the case is one of many repeats
    EXPECT_GT(alwaysAdded, 500);
}

// The bubble sort the list's sorts stand for: passes from the front, neighbours swapped when the
// first value is strictly greater.
void BubblePasses(std::vector<std::pair<double, int>>& v, int passes)
{
    for (int p = 0; p < passes; ++p)
        for (std::size_t j = 0; j + 1 < v.size(); ++j)
            if (v[j].first > v[j + 1].first) std::swap(v[j], v[j + 1]);
}

TEST(SingleEventsList, SortsAreTheBubbleSort)
{
    TSingleEventsList list;
    for (double v : {3.0, 1.0, 2.0})
        list.Add(ValueItem(v, 0));
    list.SortByValue();
    EXPECT_EQ(Values(list), (std::vector<double>{1, 2, 3}));

    list.Clear();
    int id = 0;
    for (double v : {2.0, 1.0, 2.0, 1.0})
        list.Add(ValueItem(v, id++));
    list.SortByValue(); // ties keep their order
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3, 0, 2}));

    list.Clear();
    for (double v : {3.0, 2.0, 1.0})
        list.Add(ValueItem(v, 0));
    list.SortByValuePasses(0);
    EXPECT_EQ(Values(list), (std::vector<double>{3, 2, 1}));
    list.SortByValuePasses(1);
    EXPECT_EQ(Values(list), (std::vector<double>{2, 1, 3}));

    // Random values with ties, empty values and values that are no numbers, for every pass count.
    std::mt19937 rng(7);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int round = 0; round < 40; ++round) {
        const int n = 1 + static_cast<int>(rng() % 60);
        std::vector<std::pair<double, int>> source;
        for (int i = 0; i < n; ++i) {
            const unsigned r = rng() % 20;
            source.push_back({r == 0 ? nan : r == 1 ? 1e10 : r == 2 ? -0.0 : static_cast<double>(r % 7), i});
        }
        for (int passes : {-1, 1, 2, 5, n - 2, n - 1, n + 3}) {
            TSingleEventsList sorted;
            for (const auto& [v, i] : source)
                sorted.Add(ValueItem(v, i));
            std::vector<std::pair<double, int>> expected = source;
            if (passes == n + 3) {
                sorted.SortByValue();
                BubblePasses(expected, n - 1);
            } else {
                sorted.SortByValuePasses(passes);
                BubblePasses(expected, passes);
            }
            std::vector<int> ids;
            for (const auto& p : expected)
                ids.push_back(p.second);
            ASSERT_EQ(Ids(sorted), ids) << round << " " << passes;
        }
    }
}

TEST(SingleEventsList, LinesWithMoments)
{
    const double t = JulianCenturies1900(2004, 3, 5, 14.0 + 7.0 / 60 + 9.0 / 3600);
    TSingleEventsList list;
    TSimpleEvent state = AspectItem(0, 3, 1);
    state.Value = t; // a state's value is not a moment
    TSimpleEvent noMoment = AspectItem(0, 3, 1);
    noMoment.Mode = 1; // an instantaneous item without a value
    TSimpleEvent moment = noMoment;
    moment.Value = t;
    for (const TSimpleEvent& e : {state, noMoment, moment})
        list.Add(e);

    TEventDef d;
    SimpleEventToEvent(state, d);
    const std::string stateText = EventText(d, true);
    TEventDef m;
    SimpleEventToEvent(moment, m);
    const std::string momentText = EventText(m, true);

    std::vector<std::string> lines = {"old"};
    list.FillStringsWithMoments(lines, 5, 2.5);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], stateText);
    EXPECT_EQ(lines[1], momentText);
    EXPECT_EQ(lines[2], momentText + "  16:37:09"); // moved by two and a half hours
    list.FillStringsWithMoments(lines, 3, -15.0);
    EXPECT_EQ(lines[2],
              momentText + "  " + DateTimeToText(3, JulianCenturies1900(2004, 3, 4, 23.0 + 7.0 / 60)));

    list.FillStrings(lines, false);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], stateText);
    list.FillStrings(lines, true);
    EXPECT_EQ(lines.size(), 3u);
}

TEST(SimpleEventToEvent, ExpandsMembersIntoSets)
{
    TSimpleEvent e = AspectItem(0, 3, 1);
    e.Lag = 4, e.Mode = 1, e.Tag = 1, e.Coefficient = 80;
    e.Aspect.A6 = 2.5, e.Aspect.A9 = 3;
    e.Aspect.A11.Signs.set(5);
    TEventDef d;
    d._C = 0x123456;
    d.VVal2 = 7;
    SimpleEventToEvent(e, d);
    EXPECT_EQ(d._Lag, 4);
    EXPECT_EQ(d._CM, 1);
    EXPECT_EQ(d.IdentityByte, 1);
    EXPECT_EQ(d._COF, 80);
    EXPECT_EQ(d._T, EventKind::Aspect);
    EXPECT_EQ(d.Aspect.A1, MakeByteSet({0}));
    EXPECT_EQ(d.Aspect.A2, MakeByteSet({3}));
    EXPECT_EQ(d.Aspect.A4, MakeByteSet({1}));
    EXPECT_EQ(d.Aspect.A6, 2.5);
    EXPECT_EQ(d.Aspect.A9, 3);
    EXPECT_TRUE(d.Aspect.A11.Signs.test(5));
    EXPECT_EQ(d._C, 0x123456u); // what the item does not carry stays
    EXPECT_EQ(d.VVal2, 7);

    TSimpleEvent a;
    a.Kind = EventKind::AsteroidAspect;
    a.AsteroidAspect.ATA2 = 1001;
    a.AsteroidAspect.ATA3 = 2;
    a.AsteroidAspect.ATA5 = 4;
    TEventDef ad;
    ad.AsteroidAspect.ATA2.fill(9);
    SimpleEventToEvent(a, ad);
    TAsteroidList expected{};
    expected[0] = 1001;
    EXPECT_EQ(ad.AsteroidAspect.ATA2, expected);
    EXPECT_EQ(ad.AsteroidAspect.ATA3, MakeByteSet({2}));
    EXPECT_EQ(ad.AsteroidAspect.ATA5, MakeByteSet({4}));

    TSimpleEvent h;
    h.Kind = EventKind::PlanetaryHour;
    h.PlanetaryHour = {6, 1, 12};
    TEventDef hd;
    SimpleEventToEvent(h, hd);
    EXPECT_EQ(hd.PlanetaryHour.PL_HOURS1, MakeByteSet({6}));
    EXPECT_EQ(hd.PlanetaryHour.PL_HOURS2, 1);
    EXPECT_EQ(hd.PlanetaryHour.PL_HOURS3, 12);

    TSimpleEvent dz;
    dz.Kind = EventKind::DoublePosition;
    dz.DoublePosition = {3, 4, 5, 6, 1, 0, 2};
    TEventDef dd;
    SimpleEventToEvent(dz, dd);
    EXPECT_EQ(dd.DoublePosition.DZ_1, MakeByteSet({3}));
    EXPECT_EQ(dd.DoublePosition.DZ_7, MakeByteSet({6}));
    EXPECT_EQ(dd.DoublePosition.DZ_3, 1);
    EXPECT_EQ(dd.DoublePosition.DZ_5, 2);

    TSimpleEvent t;
    t.Kind = EventKind::Term;
    t.Term.MM3.Assign("abcdefghijklmn");
    TEventDef td;
    SimpleEventToEvent(t, td);
    EXPECT_EQ(td.Term.MM3.Str(), "abcdefghijklmn");

    // Kinds carried unchanged copy their parameters; a price pattern only when PRICE8 is 0 or 1.
    TSimpleEvent n;
    n.Kind = EventKind::NumericSeries;
    n.NumericSeries.NEV1 = 5, n.NumericSeries.NEV3 = 12.5, n.NumericSeries.NEV8 = 3;
    TEventDef nd;
    SimpleEventToEvent(n, nd);
    EXPECT_EQ(nd.NumericSeries.NEV1, 5);
    EXPECT_EQ(nd.NumericSeries.NEV3, 12.5);
    EXPECT_EQ(nd.NumericSeries.NEV8, 3);
    for (std::uint8_t flag : {1, 2}) {
        TSimpleEvent p;
        p.Kind = EventKind::PricePattern;
        p.PricePattern.PRICE8 = flag;
        p.PricePattern.PRICE1 = -3;
        TEventDef pd;
        pd.PricePattern.PRICE1 = 5;
        SimpleEventToEvent(p, pd);
        EXPECT_EQ(pd.PricePattern.PRICE1, flag == 1 ? -3 : 5);
    }
    // Above kind 51 only the common fields.
    TSimpleEvent high;
    high.Kind = 60;
    high.Lag = 2;
    TEventDef hi;
    hi.Params.fill(7);
    SimpleEventToEvent(high, hi);
    EXPECT_EQ(hi._T, 60);
    EXPECT_EQ(hi._Lag, 2);
    EXPECT_EQ(hi.Params[0], 7);
}

} // namespace
