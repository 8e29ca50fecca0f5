/*
 * Checks the event definition record, the table of default definitions by kind, and the reduced
 * view used for price events. A definition carries common fields plus a parameter area that each
 * kind reads through its own structure, with texts stored inside the record. The defaults are
 * looked up by kind number and compared field by field. The price view maps differently named
 * fields of two kinds onto one common layout.
 */
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_def.hpp"
#include "events/definition/price_event_fields.hpp"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(EventDef, CopiesWholeWithItsInlineTexts)
{
    TEventDef a;
    a._T = EventKind::Fundamental;
    a.Fundamental.F_1.Assign("S&P 500 earnings");
    a.Fundamental.F_4 = 1000;
    TEventDef b;
    // Valid only while the record is trivially copyable: a text field that owned memory elsewhere
    // would then be shared by both copies.
    std::memcpy(&b, &a, sizeof a); // a plain byte copy duplicates an event
    // Changing the source afterwards shows that the copy has its own characters.
    a.Fundamental.F_1.Assign("other");
    EXPECT_EQ(b.Fundamental.F_1.View(), "S&P 500 earnings");
    EXPECT_EQ(b.Fundamental.F_4, 1000);
}

TEST(EventDef, InlineTextsKeepTheirCapacity)
{
    TEventDef d;
    d._T = EventKind::Term;
    d.Term.MM3.Assign("..A..C..D..E..F..G");
    // The 18 characters are cut to the 15 that fit. No error is raised, so a longer text loses its
    // end.
    EXPECT_EQ(d.Term.MM3.View(), "..A..C..D..E..F");
    d.Fundamental.F_1.Assign(std::string(60, 'x'));
    EXPECT_EQ(d.Fundamental.F_1.View().size(), 50u);
}

TEST(EventDef, NewDefinitionHasNoParameters)
{
    TEventDef d;
    // Checked byte by byte, which covers the parameters of whichever kind is set later.
    for (std::uint8_t b : d.Params)
        ASSERT_EQ(b, 0);
    EXPECT_EQ(d._COF, 100);
    // A new definition starts with UVL1 at 1, while the entries of the default table below have 0.
    EXPECT_EQ(d.UVL1, 1);
}

TEST(DefaultEventDefs, SharedValuesAndEntryKinds)
{
    const auto& defs = DefaultEventDefs();
    for (int k = 0; k < EventKindCount; ++k) {
        const TEventDef& d = defs[static_cast<std::size_t>(k)];
        // Entry 51 carries kind 50, so code that copies an entry must not take its kind from it
        // without setting _T.
        EXPECT_EQ(d._T, k == 51 ? 50 : k) << k;
        EXPECT_EQ(d._C, 255u);
        EXPECT_EQ(d._COF, 100);
        EXPECT_EQ(d.UVL1, 0);
        EXPECT_EQ(d._Lag, 0);
        EXPECT_EQ(d._CM, 0);
        EXPECT_EQ(d.GrInd, 0);
        EXPECT_EQ(d.Probab, 0);
        // The OR is 0 only if all seven values are 0.
        EXPECT_EQ(d.VVal1 | d.VVal2 | d.VVal3 | d.VVal4 | d.VVal5 | d.VVal6 | d.VVal7, 0);
    }
    // A kind with no listed defaults has every parameter byte 0.
    for (std::uint8_t b : defs[EventKind::DoublePosition].Params)
        ASSERT_EQ(b, 0);
}

TEST(DefaultEventDefs, ListedParameters)
{
    const auto& defs = DefaultEventDefs();
    const TAspectParams& a = defs[EventKind::Aspect].Aspect;
    EXPECT_EQ(a.A0, 1);
    EXPECT_EQ(a.A1, MakeByteSet({0}));
    EXPECT_EQ(a.A2, MakeByteSet({1}));
    EXPECT_EQ(a.A3, 1);
    EXPECT_EQ(a.A4, MakeByteSet({1}));
    EXPECT_EQ(a.A5, MakeSmallSet({0, 1}));
    EXPECT_EQ(a.A6, 4);
    EXPECT_EQ(a.A9, 1);
    // The default condition must count as inactive, so a default aspect event is not limited by a
    // rulership.
    EXPECT_FALSE(RulerConditionIsActive(a.A11));

    const TAngleParams& an = defs[EventKind::Angle].Angle;
    EXPECT_EQ(an.AN4, MakeByteSet({2}));
    EXPECT_EQ(an.AN5, 17);
    EXPECT_EQ(an.AN8, 3);

    const TCalendarParams& day = defs[EventKind::Calendar].Calendar;
    EXPECT_EQ(day.DAY6, 60);
    EXPECT_EQ(day.DAY7, MakeByteSet({8}));

    const TNumericSeriesParams& nev = defs[EventKind::NumericSeries].NumericSeries;
    EXPECT_EQ(nev.NEV1, 1);
    EXPECT_EQ(nev.NEV3, 30);
    EXPECT_EQ(nev.NEV9, 1);

    // The same weights and bodies are expected when a settings section has no wave text at all.
    const TWaveDef& w = defs[EventKind::Wave].Wave.UWAVE;
    EXPECT_EQ(w.Period, 30);
    EXPECT_EQ(w.Weights, (std::array<std::int8_t, 4>{-1, 1, 0, 0}));
    EXPECT_EQ(w.Bodies, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
    // The neutral term has zero A and B but K = 1, so a zero-filled term is not the default.
    for (const TWaveTerm& t : w.Terms) {
        EXPECT_EQ(t.A, 0);
        EXPECT_EQ(t.B, 0);
        EXPECT_EQ(t.K, 1);
    }
}

} // namespace

// The two price kinds name their fields differently: the lag comes from PRICE0 in a price move but
// from PRICE1 in a bar shape.
TEST(PriceEventOf, TheFieldsThePriceEventsRead)
{
    using namespace qv;
    TEventDef move;
    move._T = EventKind::PriceMove;
    move.PriceMove.PRICE0 = 3;
    move.PriceMove.PRICE2 = 2;
    move.PriceMove.PRICE5 = 61;
    move.PriceMove.PRICE3 = TChangeCondition{ChangeFuzzyGrade, 0, 4, 5};
    const TPriceEventDef m = PriceEventOf(move);
    EXPECT_EQ(m.Kind, PriceValueEventKind);
    EXPECT_EQ(m.Lag, 3);
    EXPECT_EQ(m.Span, 2);
    EXPECT_EQ(m.ValueKind, 61);
    // The single condition of a price move, PRICE3, lands in the first slot.
    EXPECT_EQ(m.Conditions[0].Grade, 4);
    EXPECT_EQ(m.Conditions[0].MaxGrade, 5);

    TEventDef shape;
    shape._T = EventKind::PriceBarShape;
    shape.PriceBarShape.PRICE1 = 1;
    // Three different modes make a swapped slot visible: PRICE3, PRICE5 and PRICE7 must arrive in
    // this order.
    shape.PriceBarShape.PRICE3.Mode = ChangeInPercent;
    shape.PriceBarShape.PRICE5.Mode = ChangeNotUsed;
    shape.PriceBarShape.PRICE7.Mode = ChangeFuzzyGrade;
    const TPriceEventDef s = PriceEventOf(shape);
    EXPECT_EQ(s.Kind, PriceShapeEventKind);
    EXPECT_EQ(s.Lag, 1);
    EXPECT_EQ(s.Conditions[0].Mode, ChangeInPercent);
    EXPECT_EQ(s.Conditions[1].Mode, ChangeNotUsed);
    EXPECT_EQ(s.Conditions[2].Mode, ChangeFuzzyGrade);

    TEventDef other;
    other._T = EventKind::TimeWave;
    // An event that is not a price event keeps its own kind and gets a lag of 0, so a caller can
    // tell it apart by Kind.
    EXPECT_EQ(PriceEventOf(other).Kind, EventKind::TimeWave);
    EXPECT_EQ(PriceEventOf(other).Lag, 0);
}
