// The Zodur Uvazida terms: contributions, names, stored values, bodies, the profile and the episodes.
#include "core/base/empty_value.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "events/zodur/zodur_terms.hpp"
#include "events/zodur/zodur_test_model.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using qv::EmptyValue;
using namespace zodurtest;

TEST(ZodurTerms, AnAspectTermContributesByItsDistanceFromTheExactAspect)
{
    struct Case
    {
        std::int8_t stored;
        double contribution;
    };
    // Scale 10, orb 2: the stored value is byte x 10 / 125, the distance 10 - |value|.
    const Case cases[] = {
        {125, 1.0}, {-125, 1.0}, {110, (std::cos(std::numbers::pi * 1.2 / 2) + 1) / 2},
        {100, 0.0}, // distance 2: exactly the orb
        {90, 0.0},  // distance 2.8, beyond the orb
        {0, 0.0},
    };
    const auto bars = TestBars();
    for (const Case& c : cases) {
        const auto t = AspectTerm(1, {c.stored});
        EXPECT_NEAR(qv::SuperBradleyTermContribution(*t, 1, bars), c.contribution, 1e-12) << int(c.stored);
    }
    const auto t = AspectTerm(1, {125});
    EXPECT_DOUBLE_EQ(qv::SuperBradleyTermRawValue(*t, 1, bars), 10.0);
    auto zeroOrb = AspectTerm(1, {125, 124});
    zeroOrb->Orb = 0;
    EXPECT_EQ(qv::SuperBradleyTermContribution(*zeroOrb, 1, bars), 1.0);
    EXPECT_EQ(qv::SuperBradleyTermContribution(*zeroOrb, 2, bars), 0.0);
}

TEST(ZodurTerms, AShiftedCopyReadsItsLinkedTermInsideTheBarsOnly)
{
    const qv::TSuperBradleyModel m = TestModel();
    const auto bars = TestBars();
    const qv::TSuperBradleyTerm& shifted = m.Term(ShiftedTerm);          // the event's bits, shifted by 3
    EXPECT_EQ(qv::SuperBradleyTermContribution(shifted, 2, bars), 1.0);  // bar 5
    EXPECT_EQ(qv::SuperBradleyTermContribution(shifted, 3, bars), 0.0);  // bar 6: no bit
    EXPECT_EQ(qv::SuperBradleyTermContribution(shifted, 12, bars), 1.0); // bar 15
    EXPECT_EQ(qv::SuperBradleyTermRawValue(shifted, 12, bars), 1.0);
    // Bar 18 + 3 and bar -1 + 3 ... lie outside 1..20.
    auto beyond = Term(100, 1);
    beyond->LinkedTerm = &m.Term(ConstTerm);
    beyond->Shift = 3;
    EXPECT_EQ(qv::SuperBradleyTermContribution(*beyond, 17, bars), 1.0);
    EXPECT_EQ(qv::SuperBradleyTermContribution(*beyond, 18, bars), 0.0);
    EXPECT_EQ(qv::SuperBradleyTermRawValue(*beyond, 18, bars), 0.0);
    beyond->Shift = -3;
    EXPECT_EQ(qv::SuperBradleyTermContribution(*beyond, 3, bars), 0.0);
    // A term that links to itself ends instead of recursing for ever.
    beyond->Shift = 0;
    beyond->LinkedTerm = beyond.get();
    EXPECT_EQ(qv::SuperBradleyTermContribution(*beyond, 5, bars), 0.0);
}

TEST(ZodurTerms, NamesByKind)
{
    const std::string sun = qv::BodyGlyphs[0], moon = qv::BodyGlyphs[1], venus = qv::BodyGlyphs[3],
                      jupiter = qv::BodyGlyphs[5], saturn = qv::BodyGlyphs[6], mars = qv::BodyGlyphs[4];
    const qv::TSuperBradleyModel m = TestModel();
    struct Case
    {
        int term;
        std::string name;
    };
    const Case cases[] = {
        {ConstTerm, "@ CONST"},
        {AspectSunMars, "@ ASP GEO TR " + sun + " " + qv::AspectGlyphs[1] + " TR " + mars + " FRONT"},
        {AngleMoonVenus, "@ ANGLE GEO LONG TR " + moon + "- TR " + venus},
        {PhaseJupiter, "@ " + jupiter + " PHASE"},
        {HarmonicSaturn, "@ SIN H3 GEO LONG TR " + saturn}, // body B = body A
        {CycleTerm, "@ CYCLE 10 D"},
        {AutoregressionTerm, "@ AR (SHIFT=2)"},
        {FigureTerm, "@ FIGURE "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::SuperBradleyTermText(m.Term(c.term)), c.name) << c.term;

    auto t = Term(5, 1);
    t->BodyA = t->BodyB = 2;
    t->Mark = 1;
    EXPECT_EQ(qv::SuperBradleyTermText(*t), "? ANGLE GEO LONG TR " + qv::BodyGlyphs[2]);
    t->Kind = 4;
    t->Side = 1;
    t->Aspect = 5;
    EXPECT_EQ(qv::SuperBradleyTermText(*t), "? ASP HELIO TR " + qv::BodyGlyphs[2] + " " +
                                                qv::AspectGlyphs[5] + " NT " + qv::BodyGlyphs[2] + " BACK");
    // The aspect kinds 1..4 and the angle and speed-difference kinds 5..14 by their parts.
    const std::string venus2 = qv::BodyGlyphs[2];
    const std::pair<int, std::string> byKind[] = {
        {1, "ASP GEO TR " + venus2 + " " + qv::AspectGlyphs[5] + " TR "},
        {2, "ASP GEO TR " + venus2 + " " + qv::AspectGlyphs[5] + " NT "},
        {3, "ASP HELIO TR " + venus2 + " " + qv::AspectGlyphs[5] + " TR "},
        {6, "ANGLE HELIO LONG TR "},
        {7, "ANGLE DECLIN TR "},
        {8, "ANGLE GEO LAT TR "},
        {9, "ANGLE HELIO LAT TR "},
        {10, "SP DIFF GEO LONG TR "},
        {11, "SP DIFF HELIO LONG TR "},
        {12, "SP DIFF DECLIN TR "},
        {13, "SP DIFF GEO LAT TR "},
        {14, "SP DIFF HELIO LAT TR "}};
    for (const auto& [kind, text] : byKind) {
        t->Kind = kind;
        const std::string tail = kind <= 4 ? venus2 + " BACK" : venus2;
        EXPECT_EQ(qv::SuperBradleyTermText(*t), "? " + text + tail) << kind;
    }
    t->Kind = 15;
    t->BodyB = 1;
    EXPECT_EQ(qv::SuperBradleyTermText(*t), "? " + qv::BodyGlyphs[2] + " GRAVITATION");
    t->Kind = 17;
    t->HarmonicFunction = 1;
    t->Harmonic = 12;
    t->BodyB = 7;
    EXPECT_EQ(qv::SuperBradleyTermText(*t),
              "? CON H12 HELIO LONG TR " + qv::BodyGlyphs[2] + "- TR " + qv::BodyGlyphs[7]);
    t->Kind = 21;
    EXPECT_EQ(qv::SuperBradleyTermText(*t), "? ");
    // The event kinds name their event; the shifted copy adds its shift.
    const std::string event = qv::SuperBradleyTermText(m.Term(EventTerm)).substr(2);
    EXPECT_FALSE(event.empty());
    EXPECT_EQ(qv::SuperBradleyTermText(m.Term(ShiftedTerm)), "@ " + event + " 3 SHIFT");
}

TEST(ZodurTerms, StoredValuesByKind)
{
    const qv::TSuperBradleyModel m = TestModel();
    const auto bars = TestBars();
    // Kinds 16 and 17: the stored word / 30000.
    EXPECT_DOUBLE_EQ(qv::SuperBradleyTermRawValue(m.Term(HarmonicSaturn), 4, bars), 0.5);
    EXPECT_DOUBLE_EQ(qv::SuperBradleyTermContribution(m.Term(HarmonicSaturn), 4, bars), 0.75);
    // Kind 27 in mode 1: high or low by the bit; in mode 0 low + (high - low) byte / 125.
    EXPECT_EQ(qv::SuperBradleyTermRawValue(m.Term(EventTerm), 3, bars), 1.0);
    EXPECT_EQ(qv::SuperBradleyTermRawValue(m.Term(EventTerm), 6, bars), 0.0);
    auto bytes = Term(27, 1);
    bytes->Low = 2;
    bytes->High = 4;
    bytes->Bytes = {0, 125, 50, 0};
    EXPECT_DOUBLE_EQ(qv::SuperBradleyTermRawValue(*bytes, 1, bars), 4.0);
    EXPECT_DOUBLE_EQ(qv::SuperBradleyTermRawValue(*bytes, 2, bars), 2.8);
    EXPECT_DOUBLE_EQ(qv::SuperBradleyTermContribution(*bytes, 2, bars), 0.4);
    EXPECT_EQ(qv::SuperBradleyTermRawValue(*bytes, 5, bars), EmptyValue) << "beyond the stored series";
    // Kind 29: the sine or cosine of 2 pi T / (one day x period) at the bar's moment.
    auto cycle = Term(29, 1);
    cycle->Period = 10;
    const qv::SuperBradleyBars days{11, 0, 10.0 / 36525}; // one bar a day from T = 0
    for (int i : {1, 2, 4, 11}) {
        const double a = 2 * std::numbers::pi * (i - 1) / 10.0;
        cycle->HarmonicFunction = 0;
        EXPECT_NEAR(qv::SuperBradleyTermRawValue(*cycle, i, days), std::sin(a), 1e-9) << i;
        cycle->HarmonicFunction = 1;
        EXPECT_NEAR(qv::SuperBradleyTermRawValue(*cycle, i, days), std::cos(a), 1e-9) << i;
    }
    // Kind 30: the signed square of the other series at bar i - shift, 0 outside.
    const qv::TSuperBradleyTerm& ar = m.Term(AutoregressionTerm);
    EXPECT_DOUBLE_EQ(qv::SuperBradleyTermRawValue(ar, 3, bars), -0.25); // bar 1: -0.5
    EXPECT_DOUBLE_EQ(qv::SuperBradleyTermRawValue(ar, 4, bars), 0.25);
    EXPECT_EQ(qv::SuperBradleyTermRawValue(ar, 2, bars), 0.0);
    EXPECT_EQ(qv::SignedSquare(-3), -9);
    EXPECT_EQ(qv::SignedSquare(EmptyValue), EmptyValue);
    // Kind 32: 0 on the bars, 1 outside them.
    EXPECT_EQ(qv::SuperBradleyTermRawValue(m.Term(FigureTerm), 5, bars), 0.0);
    EXPECT_EQ(qv::SuperBradleyTermContribution(m.Term(FigureTerm), 21, bars), 1.0);
    // A disabled term has no value.
    auto off = Term(0, 1);
    off->Disabled = 1;
    EXPECT_EQ(qv::SuperBradleyTermRawValue(*off, 1, bars), EmptyValue);
    EXPECT_EQ(qv::SuperBradleyTermContribution(*off, 1, bars), 0.0);
}

TEST(ZodurTerms, TheProfileAveragesTheWeightsOfTheSelectedTermsByBody)
{
    qv::TSuperBradleyModel m = TestModel();
    // Bodies: Sun & Mars (|w| 5), Moon & Venus (0.5), Jupiter (1), Saturn (3), the event's Mercury and
    // North Node (0.25).
    m.Term(AngleMoonVenus).Selected = 0;
    auto extra = AspectTerm(-1.0, {125});
    extra->BodyA = 4;
    extra->BodyB = 27; // Mars and the MC
    m.Add(std::move(extra));
    m.ComputeProfile();
    EXPECT_EQ(m.ProfileFlag, 1);
    const std::array<double, 13> expected = {5, 0, 0.25, 0, 3, 1, 3, 0, 0, 0, 0.25, 0, 1};
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_DOUBLE_EQ(m.Profile[k], expected[k]) << k;
    const qv::TByteSet bodies = qv::SuperBradleyTermBodies(m.Term(EventTerm));
    EXPECT_EQ(bodies.count(), 2u);
    EXPECT_TRUE(bodies[2] && bodies[30]);
}

TEST(ZodurTerms, EpisodesRunBetweenTheBarsWhereTheAspectIsAbsent)
{
    const qv::TSuperBradleyModel m = TestModel();
    const auto bars = TestBars();
    std::vector<double> target(Bars + 1, 1.0);
    for (int i = 1; i <= Bars; ++i)
        target[static_cast<std::size_t>(i)] = 100 + i;
    target[4] = EmptyValue; // no target value: left out, the episode goes on
    std::vector<qv::SuperBradleyEpisode> episodes;
    qv::SuperBradleyAspectEpisodes(m.Term(AspectSunMars), episodes, target, bars);
    ASSERT_EQ(episodes.size(), 2u);
    ASSERT_EQ(episodes[0].size(), 5u);
    EXPECT_DOUBLE_EQ(episodes[0][0].first, 0.0); // bar 2: 125
    EXPECT_DOUBLE_EQ(episodes[0][0].second, 102.0);
    EXPECT_NEAR(episodes[0][1].first, 10 - 9.6, 1e-12); // bar 3: 120
    EXPECT_NEAR(episodes[0][3].first, -0.0, 1e-12);     // bar 6: -125, negated
    EXPECT_NEAR(episodes[0][4].first, -(10 - 8.8), 1e-12);
    EXPECT_EQ(episodes[1].size(), 3u);
    qv::DropShortEpisodes(episodes, 5);
    EXPECT_EQ(episodes.size(), 1u);
    qv::SuperBradleyAspectEpisodes(m.Term(AngleMoonVenus), episodes, target, bars);
    EXPECT_TRUE(episodes.empty());
}

TEST(ZodurTerms, StopSetsTheEngineFlags)
{
    qv::TSuperBradleyEngine engine;
    engine.Running = 1;
    qv::SuperBradleyStop(engine);
    EXPECT_EQ(engine.Running, 0);
    EXPECT_EQ(engine.Break, 1);
}

} // namespace
