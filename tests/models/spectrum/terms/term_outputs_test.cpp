// What the term windows make of their terms: texts, the body-pair table, planetary waves and the
// neural-net inputs.
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/time/date_texts.hpp"
#include "events/definition/event_def.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/models/ev_list.hpp"
#include "models/spectrum/terms/term_outputs.hpp"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

// The defaults let a test name only the bodies and the kind where period and correlation do not
// matter. Equal bodies make a term of a single body.
qv::TTerm Term(int Body1, int Body2, int Kind, double Days = 29.5, double R = 0.8123, bool Bounded = false)
{
    qv::TTerm t;
    t.Body1 = Body1;
    t.Body2 = Body2;
    t.CoordKind = static_cast<std::uint8_t>(Kind);
    t.PeriodDays = Days;
    t.Correlation = R;
    t.Bounded = Bounded ? 1 : 0;
    return t;
}

TEST(TermOutputs, TextsOfSingleBodiesAndPairs)
{
    // The duration is formatted by the same function as in the term's text, so the test does not
    // fix its wording.
    const std::string T = "  T=" + qv::DurationToText(0, 29.5);
    EXPECT_EQ(qv::TermText(Term(1, 1, 0)), "Moon geo\t position  r=0.8123" + T);
    // With false as the second argument the tab after the coordinate name becomes a plain space.
    EXPECT_EQ(qv::TermText(Term(1, 1, 0), false), "Moon geo position  r=0.8123" + T);
    EXPECT_EQ(qv::TermText(Term(0, 1, 0)), "Sun - Moon geo angle  r=0.8123" + T);
    EXPECT_EQ(qv::TermText(Term(3, 4, 2)).substr(0, 24), "Venus - Mars helio angle");
    qv::RefreshGlyphTables();
    EXPECT_EQ(qv::TermGlyphText(Term(0, 1, 0)), qv::BodyGlyphs[0] + " - " + qv::BodyGlyphs[1] + " GEO");
    EXPECT_EQ(qv::TermGlyphText(Term(4, 4, 2)), qv::BodyGlyphs[4] + " HELIO");
    EXPECT_EQ(qv::TermGlyphText(Term(4, 5, 7)), qv::BodyGlyphs[4] + " - " + qv::BodyGlyphs[5] + " PHASE");
}

TEST(TermOutputs, PairTableJoinsTheKindsOfOnePair)
{
    const auto table = qv::BuildTermPairTable({Term(5, 6, 0), Term(5, 6, 2), Term(0, 1, 7), Term(6, 6, 0)});
    ASSERT_EQ(table.Bodies, (std::vector<int>{0, 1, 5, 6}));
    // Four bodies give five rows, because row 0 comes before them. A body's row and column are its
    // place in Bodies plus one: 6 is at place 3, so it has row 4.
    ASSERT_EQ(table.Cells.size(), 5u);
    EXPECT_EQ(table.Cells[4][3], "GH"); // row of Saturn, column of Jupiter
    EXPECT_EQ(table.Cells[2][1], "P");
    EXPECT_EQ(table.Cells[4][4], "G");
    // The same kind of pair is entered only below the diagonal: row 3, column 4 mirrors the "GH"
    // cell and stays empty.
    EXPECT_EQ(table.Cells[3][4], "");
}

TEST(TermOutputs, PlanetaryWavesKeepTwelveHarmonicsAndTheFormulaNeedsThreeToFortyNine)
{
    qv::TTerm t = Term(0, 3, 2);
    // More harmonics than the wave can take, so the copy has to stop at 12.
    t.Overtones = 20;
    for (int h = 1; h <= 20; ++h) {
        t.SinCoef[static_cast<std::size_t>(h)] = h;
        t.CosCoef[static_cast<std::size_t>(h)] = -h;
    }
    qv::TEventDef d;
    qv::TermWaveEvent(t, d);
    EXPECT_EQ(d._T, qv::EventKind::Wave);
    const qv::TWaveDef& w = d.Wave.UWAVE;
    for (int h = 1; h <= 12; ++h) {
        // The term's coefficients start at index 1 and the wave's at 0, hence h - 1. The sine goes
        // to A, the cosine to B and the number of the harmonic to K.
        EXPECT_FLOAT_EQ(w.Terms[static_cast<std::size_t>(h - 1)].A, h);
        EXPECT_FLOAT_EQ(w.Terms[static_cast<std::size_t>(h - 1)].B, -h);
        EXPECT_FLOAT_EQ(w.Terms[static_cast<std::size_t>(h - 1)].K, h);
    }
    // The coordinate kind is translated for the wave: kind 2 becomes 1, and below kind 0 stays 0
    // and kind 7 becomes 3.
    EXPECT_EQ(w.Coordinate, 1);
    EXPECT_EQ(w.Bodies[0], 0);
    EXPECT_EQ(w.Bodies[1], 3);
    EXPECT_EQ(d.VVal1, 1);
    EXPECT_EQ(qv::TermWaveCoordinate(0), 0);
    EXPECT_EQ(qv::TermWaveCoordinate(7), 3);

    std::vector<qv::TTerm> terms(50, t);
    std::vector<int> all(50);
    std::iota(all.begin(), all.end(), 0);
    qv::TEvList list;
    // The second argument lists places in terms, so {0, 1} adds two events out of the fifty terms.
    qv::AddPlanetaryWaves(terms, {0, 1}, list);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(qv::PlanetaryWaveFormula(2), "");
    EXPECT_EQ(qv::PlanetaryWaveFormula(3), "L1+L2+L3");
    EXPECT_EQ(qv::PlanetaryWaveFormula(49).substr(0, 9), "L1+L2+L3+");
    EXPECT_EQ(qv::PlanetaryWaveFormula(50), "");
    qv::TEvList fifty;
    qv::AddPlanetaryWaves(terms, all, fifty);
    // The limit of 49 holds for the formula only: fifty waves are still added, although their
    // formula is empty.
    EXPECT_EQ(fifty.Count(), 50);
}

TEST(TermOutputs, SectorOrbsAndAngles)
{
    qv::CompositeCriteriaRec c;
    c.FamAccuracy = 15;
    c.AccuracySunMercuryVenus = 7;
    c.AccuracyMoon = 30;
    EXPECT_EQ(qv::TermSectorOrb(Term(0, 1, 0), c), 30);             // the Moon, not bounded
    // The rule for the Moon comes before the one for bounded pairs; in the other order this pair
    // could get 7.
    EXPECT_EQ(qv::TermSectorOrb(Term(1, 3, 0, 1, 1, true), c), 30); // the Moon wins
    EXPECT_EQ(qv::TermSectorOrb(Term(0, 3, 0, 1, 1, true), c), 7);  // a bounded Sun-Venus pair
    EXPECT_EQ(qv::TermSectorOrb(Term(5, 6, 0), c), 15);

    const auto fifteen = qv::TermSectorAngles(15);
    // The sectors advance by half the orb: 360 / 7.5 = 48 angles, the last at 47 * 7.5 = 352.5.
    ASSERT_EQ(fifteen.size(), 48u);
    EXPECT_DOUBLE_EQ(fifteen.back(), 352.5);
    const auto seven = qv::TermSectorAngles(7);
    // A step of 3.5 does not divide the circle evenly: 360 / 3.5 is about 102.9, so there are 103
    // angles, the last at 102 * 3.5 = 357.
    ASSERT_EQ(seven.size(), 103u);
    EXPECT_DOUBLE_EQ(seven.back(), 357);

    qv::TEvList list, extra;
    qv::AddTermSectorEvents(Term(6, 5, 2), c, list, &extra);
    ASSERT_EQ(list.Count(), 48);
    EXPECT_EQ(extra.Count(), 48);
    // Items count from 0, so this is the second sector, which lies one step of 7.5 degrees on.
    const qv::TEventDef& e = list.Item(1).Event;
    EXPECT_EQ(e._T, qv::EventKind::Angle);
    // The bodies keep the order of the term, 6 first and 5 second, and are not sorted.
    EXPECT_TRUE(e.Angle.AN2.test(6));
    EXPECT_TRUE(e.Angle.AN4.test(5));
    EXPECT_DOUBLE_EQ(e.Angle.AN5, 7.5);
    EXPECT_DOUBLE_EQ(e.Angle.AN6, 15);
    EXPECT_EQ(e.Angle.AN7, 2);
    EXPECT_EQ(e._COF, 100);
    // One input is there in any case. The first pair has orb 15 and gives 48 sectors; the pair
    // with the Moon has orb 30, a step of 15, and gives 24.
    EXPECT_EQ(qv::CountNeuralNetInputs({Term(6, 5, 2), Term(0, 1, 0)}, c), 1 + 48 + 24);
}

TEST(TermOutputs, NeuralNetInputsByFamVersionAndMinimum)
{
    qv::CompositeCriteriaRec c;
    c.FamAccuracy = 15;
    const std::vector<qv::TTerm> terms = {Term(5, 6, 0), Term(4, 5, 0)};
    qv::NeuralNetInputOptions o;
    // Two terms are fewer than the minimum of 3, so only the plain numeric event is left in the
    // list.
    o.MinTerms = 3;
    qv::TEvList few;
    qv::BuildNeuralNetInputs(terms, c, o, few, nullptr);
    ASSERT_EQ(few.Count(), 1);
    EXPECT_TRUE(qv::IsPlainNumericEvent(few.Item(0).Event));

    o.MinTerms = 0;
    qv::TEvList sectors;
    qv::BuildNeuralNetInputs(terms, c, o, sectors, nullptr);
    EXPECT_EQ(sectors.Count(), 1 + 48 + 48);

    // Version 2: the harmonics whose period reaches the shortest, a sine and a cosine each.
    o.FamVersion = 2;
    o.Harmonics = 6;
    const double p = qv::SynodicPeriod(5, 6, 0);
    // The limit is inclusive. Dividing by 4 is exact in binary, so the fourth harmonic meets it
    // precisely, while p / 5 falls short even though Harmonics would allow six.
    o.ShortestHarmonic = p / 4; // harmonics 1..4 of Jupiter-Saturn
    qv::TEvList waves, extra;
    qv::BuildNeuralNetInputs({Term(5, 6, 0)}, c, o, waves, &extra);
    // The plain event comes first, followed by a sine and a cosine for each of the four harmonics:
    // 1 + 4 * 2 = 9. The cosine of the fourth is therefore item 8.
    ASSERT_EQ(waves.Count(), 1 + 8);
    EXPECT_EQ(extra.Count(), 1 + 8);
    EXPECT_FLOAT_EQ(waves.Item(1).Event.Wave.UWAVE.Terms[0].A, 1);
    EXPECT_FLOAT_EQ(waves.Item(2).Event.Wave.UWAVE.Terms[0].B, 1);
    EXPECT_FLOAT_EQ(waves.Item(8).Event.Wave.UWAVE.Terms[0].K, 4);
}

} // namespace
