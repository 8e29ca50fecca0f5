// The events model's listings, orb windows, group sums, grouping and builders.
#include "core/settings/event_options.hpp"
#include "core/settings/settings_file.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/definition/event_text.hpp"
#include "events/evaluation/orb_kernels.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/iter_request.hpp"
#include "model_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using modeltest::AspectEvent;
using modeltest::CycleEvent;
using modeltest::RecordingServices;
using modeltest::WeekdayEvent;

// Adds an item with a blank name and sharpness 2.7. 1e10 is the empty value, so an item added with
// the default orb and shift has neither of them.
void Add(TEvList& m, const TEventDef& d, double Weight = 1, double Orb = 1e10, double Shift = 1e10)
{
    m.AddEvent(d, "", Weight, Orb, Shift, 2.7);
}

TEST(EvListListings, LinesOrbTextsAndTheClipboard)
{
    TEvList m;
    // The weights cover three cases: 2 is given, 1e10 means no weight, and the default is 1. The
    // clipboard text below therefore has W:2.00, no weight at all and W:1.00.
    Add(m, AspectEvent(0, 1), 2);
    Add(m, WeekdayEvent(1), 1e10);
    Add(m, CycleEvent(10));

    // The stale line has to disappear, which shows that FillStrings replaces the contents of the
    // vector and does not append to it.
    std::vector<std::string> lines = {"old"};
    m.FillStrings(lines, ' ');
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], EventText(m.Item(0).Event));
    EXPECT_EQ(lines[1], EventText(m.Item(1).Event));

    // With the periods: the aspect's synodic period in days, the cycle's period; the weekday has none.
    m.FillStrings(lines, 'd');
    EXPECT_EQ(lines[0], EventText(m.Item(0).Event) + " (PERIOD 29.53 D)");
    EXPECT_EQ(lines[1], EventText(m.Item(1).Event));
    EXPECT_EQ(lines[2], EventText(m.Item(2).Event) + " (PERIOD 10 D)");

    // The model is never handed this object, yet the copied text arrives in its clipboard member,
    // so it has to exist before CopyWeightedText runs.
    RecordingServices services;
    m.CopyWeightedText();
    EXPECT_EQ(services.clipboard,
              (std::vector<std::string>{EventText(m.Item(0).Event) + "  W:2.00", EventText(m.Item(1).Event),
                                        EventText(m.Item(2).Event) + "  W:1.00"}));

    // A protected model hides its events in every listing.
    m.Protected = true;
    // In mode 'd' the period has to go as well as the text, because a suffix such as 29.53 days
    // would give the pair of bodies away.
    for (const char mode : {' ', 'd'}) {
        m.FillStrings(lines, mode);
        EXPECT_EQ(lines, (std::vector<std::string>(3, "******")));
    }
    // Protection masks the event text alone: the weights stay readable, and the item without a
    // weight still shows none.
    m.CopyWeightedText();
    EXPECT_EQ(services.clipboard, (std::vector<std::string>{"******  W:2.00", "******", "******  W:1.00"}));

    struct Case
    {
        double orb, shift;
        const char* text;
    };
    // The value 2.125 is exact in binary and so a true tie; the expected 2.13 needs halves rounded
    // away from zero, where rounding to even would give 2.12. The space before SHIFT belongs to
    // the shift part, so it stays in front when there is no orb.
    for (const Case& c : {Case{5, 1e10, "ORB 5.00"}, Case{2.125, -1.5, "ORB 2.13 SHIFT -1.50"},
                          Case{1e10, 3, " SHIFT 3.00"}, Case{1e10, 1e10, ""}}) {
        TEvListItem item;
        item.Orb = c.orb;
        item.Shift = c.shift;
        EXPECT_EQ(TEvList::ItemOrbText(item), c.text);
    }
}

TEST(EvListListings, ModelToTextIsTheFileJoinedWithCode1)
{
    testsupport::ScratchFolder dir;
    TEvList m;
    Add(m, AspectEvent(0, 1), 2);
    m.Header = "Joined";
    m.Formula = std::string(300, 'L'); // a line longer than 255 characters stays whole
    const std::string file = (dir / "m.hyp").string();
    m.SaveToFile(file, "P_");
    // The expected text is built from the saved file, so both sides follow the file format if its
    // keys change. The code 1 comes after each line, the last one included.
    std::string expected;
    for (const std::string& line : TSpecIniFile(file).ReadAll())
        expected += line + '\x01';
    std::string text;
    m.ModelToText("P_", text);
    EXPECT_EQ(text, expected);
    EXPECT_NE(text.find(std::string(300, 'L') + '\x01'), std::string::npos);
}

TEST(EvListOrbs, SetOrbFields)
{
    const testsupport::SettingGuard<double> sharpness(OrbFigureCoef);
    OrbFigureCoef = 3.5;
    TEvList m;
    TEventDef narrow = AspectEvent(0, 1, 6);
    // A coefficient of 50 doubles the orb of 6 in mode 1: 6 * 100 / 50 = 12.
    narrow._COF = 50;
    Add(m, narrow);
    TEventDef damaged = AspectEvent(0, 2, 6);
    damaged._COF = 0; // only a damaged file has one: counts as 100
    Add(m, damaged);
    // The stored 7 and 8 belong to no orb calculation. They are there to show whether SetOrbFields
    // leaves an item without an orb alone, while the price item below gets the same numbers and
    // has to lose them.
    Add(m, WeekdayEvent(1), 1, 7, 8);
    TEventDef fuzzy = DefaultEventDefs()[EventKind::PriceMove];
    fuzzy.PriceMove.PRICE3.Mode = ChangeFuzzyGrade;
    ASSERT_TRUE(EventIsPriceRangeKind(fuzzy));
    Add(m, fuzzy, 1, 7, 8);

    m.SetOrbFields(2); // no such mode: nothing
    EXPECT_EQ(m.Item(0).Orb, 1e10);
    // Mode 1 writes the window out: the orb from the event and its coefficient, shift 0 and the
    // sharpness from OrbFigureCoef. A price range kind gets 0 in all three fields.
    m.SetOrbFields(1);
    EXPECT_EQ(m.Item(0).Orb, 12);
    EXPECT_EQ(m.Item(0).Shift, 0);
    EXPECT_EQ(m.Item(0).Sharpness, 3.5);
    EXPECT_EQ(m.Item(1).Orb, 6);
    EXPECT_EQ(m.Item(2).Orb, 7); // no orb: untouched
    EXPECT_EQ(m.Item(2).Sharpness, 2.7);
    EXPECT_EQ(m.Item(3).Orb, 0);
    EXPECT_EQ(m.Item(3).Shift, 0);
    EXPECT_EQ(m.Item(3).Sharpness, 0);
    // Mode 0 empties orb and shift again, but only in items that mode 1 would fill; the weekday
    // keeps its 7.
    m.SetOrbFields(0);
    EXPECT_EQ(m.Item(0).Orb, 1e10);
    EXPECT_EQ(m.Item(0).Shift, 1e10);
    EXPECT_EQ(m.Item(2).Orb, 7);
    EXPECT_EQ(m.Item(3).Orb, 1e10);
}

TEST(EvListGroups, BodyPairGroupsAndSums)
{
    TEvList m;
    Add(m, AspectEvent(0, 1), 2);         // Sun, Moon
    Add(m, AspectEvent(0, 0), 3);         // Sun alone
    Add(m, WeekdayEvent(1), 1);           // no body
    Add(m, AspectEvent(1, 0), 0.5, 4, 1); // Moon, Sun: the first group again
    // Groups are numbered in the order in which their pair first appears, and the order of the
    // bodies within a pair does not matter, so Moon - Sun joins Sun - Moon. A lone body is paired
    // with itself, and an event without bodies goes to OTHER. Each entry of the texts ends with
    // its separator, the last one too.
    m.BuildBodyPairGroups();
    EXPECT_EQ(m.Zuvo_CountGroups, 3);
    EXPECT_EQ(m.Zuvo_Headers, "Sun - Moon@Sun - Sun@OTHER@");
    EXPECT_EQ(m.Zuvo_Weights, "1;1;1;");
    EXPECT_EQ(m.Zuvo_UseWeights, "1;1;1;");
    EXPECT_EQ(m.Zuvo_WeightsMin, "-10;-10;-10;");
    EXPECT_EQ(m.Zuvo_WeightsMax, "+10;+10;+10;");
    EXPECT_EQ(m.Item(0).Event.GrInd, 0);
    EXPECT_EQ(m.Item(1).Event.GrInd, 1);
    EXPECT_EQ(m.Item(2).Event.GrInd, 2);
    EXPECT_EQ(m.Item(3).Event.GrInd, 0);

    const testsupport::SettingGuard<std::uint8_t> kind(OrbFigureKind);
    OrbFigureKind = 0; // triangle
    // The 99s have to vanish even from groups that receive nothing, so the sums are reset before
    // anything is added.
    std::vector<double> sums(3, 99);
    m.SumEventStrengths({TEvInfoElementAbout(0, 0, 0.5, 0, 0, 0),  // weight x value: 1
                         TEvInfoElementAbout(3, 0, 7, 3, 0, 0),    // kernel: 0.5 (1 - |3 - 1| / 4) = 0.25
                         TEvInfoElementAbout(1, 0, 1e10, 0, 0, 0), // an empty value is skipped
                         TEvInfoElementAbout(9, 0, 1, 0, 0, 0)},   // no such item
                        sums);
    // Items 0 and 3 share group 0: 2 * 0.5 from the plain product plus 0.25 from the kernel gives
    // 1.25.
    EXPECT_DOUBLE_EQ(sums[0], 1.25);
    EXPECT_EQ(sums[1], 0);
    EXPECT_EQ(sums[2], 0);

    // Orb set but no shift: weight x value, not the kernel.
    m.ItemPtr(3)->Shift = 1e10;
    m.SumEventStrengths({TEvInfoElementAbout(3, 0, 7, 3, 0, 0)}, sums);
    // Item 3 has weight 0.5 and the element has value 7, hence 3.5; the distance of 3 that the
    // kernel used before plays no part.
    EXPECT_EQ(sums[0], 3.5);

    // A group index that a file put anywhere has no element in a short array: skipped.
    m.ItemPtr(1)->Event.GrInd = 49999;
    // The negative index tests the lower bound, as 49999 tests the upper one. Only item 0 is left
    // to count, with 2 * 1 = 2 in group 0.
    m.ItemPtr(2)->Event.GrInd = -3;
    std::vector<double> two(2, 5);
    m.SumEventStrengths({TEvInfoElementAbout(1, 0, 1, 0, 0, 0), TEvInfoElementAbout(2, 0, 1, 0, 0, 0),
                         TEvInfoElementAbout(0, 0, 1, 0, 0, 0)},
                        two);
    EXPECT_EQ(two, (std::vector<double>{2, 0}));

    std::vector<TEvInfoElementAbout> list(3);
    FreeObjectList(list);
    EXPECT_TRUE(list.empty());
    // The fields start at non-zero values so that the zeros can only come from InitIterRequest.
    TIterRequest request{1, 1, 5};
    InitIterRequest(request);
    EXPECT_EQ(request.Copies + request.ExtendedOrb + request.CombineMode, 0);
}

// Collects the angle of each item. Whatever is not an Angle event is read as TowardsFrom, so the
// model may hold only these two kinds.
std::vector<double> Angles(const TEvList& m)
{
    std::vector<double> a;
    for (int i = 0; i < m.Count(); ++i)
        a.push_back(m.Item(i).Event._T == EventKind::Angle ? m.Item(i).Event.Angle.AN5
                                                           : m.Item(i).Event.TowardsFrom.CT6);
    return a;
}

TEST(EvListBuilders, DegreeSteps)
{
    TEvList m;
    m.AddBodyDegreeEvents(MakeByteSet({0, 4, 45}), 2, 30); // 45 is no body slot
    // Each body gets the angles from 0 up to but not including 360: 360 / 30 = 12, and two valid
    // bodies make 24. The bodies follow one another, so index 11 is the last angle of body 0 and
    // index 12 the first of body 4.
    ASSERT_EQ(m.Count(), 24);
    EXPECT_EQ(Angles(m)[11], 330);
    const TEventDef& d = m.Item(12).Event;
    EXPECT_EQ(d._T, EventKind::Angle);
    EXPECT_EQ(d._C, 65280u);
    EXPECT_EQ(d.Angle.AN2, MakeByteSet({4}));
    EXPECT_EQ(d.Angle.AN4, MakeByteSet({4}));
    EXPECT_EQ(d.Angle.AN6, 30);
    EXPECT_EQ(d.Angle.AN7, 2);
    EXPECT_EQ(m.Item(0).Name, "");
    EXPECT_EQ(m.Item(0).Weight, 1);
    EXPECT_EQ(m.Item(0).Orb, 1e10);
    EXPECT_EQ(m.Item(0).Sharpness, 2.7);

    TEvList steps25;
    steps25.AddBodyDegreeEvents(MakeByteSet({1}), 0, 25);
    // A step that does not divide the circle is not rounded: 0, 25 and so on up to 350 are 15
    // angles, and the next one, 375, is past the end.
    ASSERT_EQ(steps25.Count(), 15);
    EXPECT_EQ(Angles(steps25).back(), 350);

    TEvList pair;
    pair.AddPairDegreeEvents(2, 5, 0, 90);
    ASSERT_EQ(pair.Count(), 4);
    EXPECT_EQ(pair.Item(0).Event.Angle.AN2, MakeByteSet({5})); // the larger slot first

    for (const double bad :
         {0.0, -30.0, std::nan("")}) { // a step that cannot advance gives the angle 0 alone
        TEvList none;
        // NaN fails every ordered comparison, so a check for step <= 0 alone would not catch it.
        none.AddBodyDegreeEvents(MakeByteSet({0}), 0, bad);
        EXPECT_EQ(none.Count(), 1) << bad;
    }
}

TEST(EvListBuilders, TowardsAngles)
{
    const testsupport::SettingGuard<std::int32_t> version(DynamicModelVersion);
    for (const int v : {1, 0}) {
        DynamicModelVersion = v;
        TEvList m;
        m.AddTowardsAngleEvents(4, 0, 30, 2);
        // The angles are the multiples of 30 below 180 with 15 added. Version 1 has 15 twice, and
        // the second one, at index 2, is told apart by CT5 = 1; version 0 has it once and CT5
        // stays 0 throughout.
        std::vector<double> expected = {0, 15, 15, 30, 60, 90, 120, 150};
        if (v == 0) expected.erase(expected.begin() + 2);
        EXPECT_EQ(Angles(m), expected);
        EXPECT_TRUE(m.Protected);
        for (int i = 0; i < m.Count(); ++i) {
            const TTowardsFromParams& p = m.Item(i).Event.TowardsFrom;
            EXPECT_EQ(p.CT5, (v == 1 && i == 2) ? 1 : 0) << i;
            EXPECT_EQ(p.CT2, MakeByteSet({4}));
            EXPECT_EQ(p.CT4, 0);
            EXPECT_EQ(p.CT7, 2);
        }
    }
}

TEST(EvListBuilders, AspectsCalendarAndWaves)
{
    TEvList m;
    // Pairs of {Sun, Moon} x {Moon, Mars}: Sun-Moon, Sun-Mars, Moon-Mars (Moon-Moon is no pair).
    m.AddAspectEvents(MakeByteSet({0, 1}), MakeByteSet({1, 4}), MakeByteSet({1, 5, 101}), 6, 10, 0, {0, 3});
    // Two lags, three pairs and two aspects; 101 in the aspect set yields no event. The lag is the
    // outermost loop and the aspect the innermost, so item 2 begins the second pair and item 6 the
    // second lag.
    ASSERT_EQ(m.Count(), 2 * 3 * 2);
    const TAspectParams& first = m.Item(0).Event.Aspect;
    EXPECT_EQ(first.A1, MakeByteSet({0}));
    EXPECT_EQ(first.A4, MakeByteSet({1}));
    EXPECT_EQ(first.A2, MakeByteSet({1}));
    EXPECT_EQ(first.A6, 10); // the Moon's orb
    EXPECT_EQ(first.A0, 1);
    EXPECT_EQ(first.A5, 0);
    EXPECT_EQ(m.Item(2).Event.Aspect.A6, 6); // Sun - Mars
    EXPECT_EQ(m.Item(6).Event._Lag, 3);

    TEvList helio;
    helio.AddAspectEventsFrontBack(MakeByteSet({0, 1}), MakeByteSet({1, 4}), MakeByteSet({1}), 6, 10, 2, {0});
    ASSERT_EQ(helio.Count(), 2); // the Moon's pairs are skipped; Sun - Mars front and back
    EXPECT_EQ(helio.Item(0).Event.Aspect.A8, 1);
    EXPECT_EQ(helio.Item(1).Event.Aspect.A8, 2);
    EXPECT_EQ(helio.Item(1).Event.Aspect.V7, 2);
    // Lag 0 is not implied: an empty list of lags yields no events at all.
    TEvList noLags;
    noLags.AddAspectEvents(MakeByteSet({0}), MakeByteSet({4}), MakeByteSet({1}), 6, 10, 0, {});
    EXPECT_EQ(noLags.Count(), 0);

    TEvList days;
    days.AddCalendarDayEvents();
    ASSERT_EQ(days.Count(), 7);
    for (int i = 0; i < 7; ++i) {
        const TCalendarParams& p = days.Item(i).Event.Calendar;
        EXPECT_EQ(p.DAY2, MakeByteSet({i + 1}));
        EXPECT_TRUE(p.DAY3.none());
        EXPECT_EQ(p.DAY6, 59);
    }

    // Sun - Moon: 29.53 days, harmonics 1 and 2 reach 10 days. Coordinate 3 and a pair without a period
    // in the coordinate (the Moon in heliocentric coordinates) add nothing.
    TEvList waves;
    waves.AddSynodicWaveEvents(0, 1, 0, 3, 10);
    // The third harmonic, 29.53 / 3 = 9.84 days, is below the minimum of 10 and drops out. Each of
    // the two left gives one event with A set and one with B set, which makes four.
    ASSERT_EQ(waves.Count(), 4);
    EXPECT_EQ(waves.Item(0).Event._T, EventKind::Wave);
    EXPECT_EQ(waves.Item(0).Event.Wave.UWAVE.Terms[0].A, 1);
    EXPECT_EQ(waves.Item(1).Event.Wave.UWAVE.Terms[0].B, 1);
    EXPECT_EQ(waves.Item(2).Event.Wave.UWAVE.Terms[0].K, 2);
    waves.AddSynodicWaveEvents(0, 1, 3, 3, 10);
    waves.AddSynodicWaveEvents(1, 4, 2, 3, 0);
    EXPECT_EQ(waves.Count(), 4);
    TEvList mars;
    mars.AddSynodicWaveEvents(0, 4, 8, 1, 0);
    ASSERT_EQ(mars.Count(), 2);
    // Coordinate 8 is accepted, but the wave stores it as 2. The minimum period of 0 shuts out
    // nothing.
    EXPECT_EQ(mars.Item(0).Event.Wave.UWAVE.Coordinate, 2);
}

TEST(EvListBuilders, PlainNumericEventPriceKindsAndMemory)
{
    TEvList m;
    // The result tells whether an event was added, so a second call finds the first one's event
    // and returns false.
    EXPECT_TRUE(m.EnsurePlainNumericEvent());
    EXPECT_FALSE(m.EnsurePlainNumericEvent());
    ASSERT_EQ(m.Count(), 1);
    EXPECT_EQ(m.Item(0).Event._T, EventKind::NumericSeries);
    EXPECT_EQ(m.Item(0).Event.NumericSeries.NEV1, 0);

    EXPECT_TRUE(m.PriceValueKinds().none());
    TEventDef price = DefaultEventDefs()[EventKind::PriceMove];
    price.PriceMove.PRICE5 = 7;
    Add(m, price);
    // A value of 300 has to be left out and not cut down to a byte, which would report kind 300 -
    // 256 = 44.
    price.PriceMove.PRICE5 = 300; // outside 0..255
    Add(m, price);
    EXPECT_EQ(m.PriceValueKinds(), MakeByteSet({7}));

    EXPECT_FALSE(m.HasCycleTermMemory());
    TEventDef term = DefaultEventDefs()[EventKind::CycleTerm];
    term._T = EventKind::CycleTerm;
    Add(m, term);
    // A cycle term alone is not enough; it counts only once W_6 is set.
    EXPECT_FALSE(m.HasCycleTermMemory());
    term.CycleTerm.W_6 = 1;
    Add(m, term);
    EXPECT_TRUE(m.HasCycleTermMemory());
}

} // namespace
