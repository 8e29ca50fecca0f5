// The Composite Box term under the first version's rules: its values, scaling, cycle term, the
// failed term a file reader keeps, and its section of the terms file.
#include "../composite_fixture.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/settings_file.hpp"
#include "models/composite/term/comp_term.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using comptest::E;
using qv::TSpecIniFile;
using qv::composite::TCompTerm;
using qv::composite::TermEnvironment;
using qv::composite::TermRules;

constexpr int Sun = 0, Moon = 1, Mars = 4;

// Term builds a term under the first version's rules on a shared grid of 400 bars and computes it
// at once, with the border at bar 300. The tests then look at its values, or save it and read it
// back through an ini held in memory. Tests that need other settings build a TCompTerm themselves
// and must set Rules before they calculate or load.
class Version1TermRecord : public ::testing::Test
{
protected:
    static constexpr int N = 400;
    void SetUp() override
    {
        std::vector<double> closes;
        // Only 360 closes are supplied for 400 bars, so the last 40 have positions but no close of
        // their own.
        for (int i = 1; i <= 360; ++i)
            closes.push_back(100 + 10 * std::sin(i * M_PI / 180));
        grid.DailyHistory(closes, N);
        grid->TimeSet.BuildTimeList(grid->TMax);
        comptest::SetPositions(grid, N, [](int i, evaltest::BarBuilder& b) {
            b.Longitude(Sun, qv::AngleMod(360, i - 1.0)).Longitude(Mars, qv::AngleMod(360, 0.5 * i));
            b.Latitude(Mars, 1).Longitude(Moon, qv::AngleMod(360, 13.0 * i));
        });
        env.LBC = grid->TOfIndex(300);
        env.LBCIndex = 300;
        env.Emphasis = 3; // not used by the first version's terms
    }
    // Returns the term even when the calculation fails. The outcome goes to the member computed,
    // which the next call overwrites, so a test has to check it before calling Term again.
    std::unique_ptr<TCompTerm> Term(int A, int B, int Zod, double H, int Target = 2)
    {
        auto t = std::make_unique<TCompTerm>(N);
        t->Rules = TermRules::Version1;
        t->Obj1 = A;
        t->Obj2 = B;
        t->Zod = static_cast<std::uint8_t>(Zod);
        t->VHarmonic = H;
        t->VComboBox7ItemIndex = 1;
        t->VComboBox8ItemIndex = Target;
        t->VHEditMask1Value = 12;
        t->VHEditMask2Value = 7;
        t->VHEditMask3Value = 1;
        t->VHEditMask4Value = 36;
        t->VHEditMask6Value = 30.3; // as entered, not D.MMSS
        t->TargetIndicator = comptest::CloseIndicator();
        computed = t->CalcAstroTerm(&*grid, env);
        return t;
    }
    gridtest::Grid grid;
    TermEnvironment env;
    bool computed = false;
};

TEST_F(Version1TermRecord, HarmonicsBoundTheValuesAndTheCurveIsScaled)
{
    auto two = Term(Mars, Mars, 0, 2);
    ASSERT_TRUE(computed);
    // The values end at 360 divided by the harmonic: 180 for 2, and 720 for 0.5 below. The orb of
    // 12 is divided likewise, 12 / 2 = 6.
    EXPECT_EQ(two->ValueMax, 180);
    EXPECT_DOUBLE_EQ(two->SmoothingOrb, 6);
    auto half = Term(Mars, Mars, 0, 0.5);
    ASSERT_TRUE(computed);
    EXPECT_EQ(half->ValueMax, 720);
    // The start values lie far outside the curve, so a curve with only empty bars would fail the
    // checks below instead of passing.
    double lo = 1e9, hi = -1e9;
    for (int i = 1; i <= N; ++i) {
        const double v = half->Curve.GetValue(i);
        // Empty bars hold a marker and not a value, and would spoil the minimum or maximum.
        if (qv::IsEmptyValue(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_DOUBLE_EQ(lo, 0);
    EXPECT_DOUBLE_EQ(hi, 1);
    // "In Mundo" takes its orb as entered.
    TCompTerm mundo(N);
    mundo.Rules = TermRules::Version1;
    mundo.Zod = 8;
    mundo.Obj1 = mundo.Obj2 = Mars;
    mundo.VHarmonic = 1;
    // Two orbs are entered so that the result shows which one was used. Read as D.MMSS, 30.3 would
    // be 30 degrees 30 minutes, or 30.5, so the exact 30.3 also shows that no conversion took
    // place.
    mundo.VHEditMask1Value = 12;
    mundo.VHEditMask6Value = 30.3;
    mundo.ForceOrb = 3; // ignored by the first version
    mundo.CalcSmoothingOrb();
    EXPECT_DOUBLE_EQ(mundo.SmoothingOrb, 30.3);
}

TEST_F(Version1TermRecord, InvalidKindsFailedTermsAndTheCycleTerm)
{
    for (int zod : {3, 6}) {
        Term(Mars, Mars, zod, 1);
        EXPECT_FALSE(computed) << zod;
    }
    // A cycle of period 0 keeps its curve of zeros.
    TCompTerm cycle(N);
    cycle.Rules = TermRules::Version1;
    // The fifth argument is the period. The call reports failure, yet the curve can still be read
    // and holds 0 rather than the empty marker.
    EXPECT_FALSE(cycle.CalcCycleTerm(&*grid, env, 0, 10, 0, 2));
    EXPECT_EQ(cycle.Curve.GetValue(10), 0);
    // "Depending on Period" trains a cycle term from bar 1: the same curve as "Use All Points".
    TCompTerm all(N), period(N);
    all.Rules = period.Rules = TermRules::Version1;
    period.VComboBox11ItemIndex = 1;
    period.VNumInp8Value = 2;
    ASSERT_TRUE(all.CalcCycleTerm(&*grid, env, 0, 10, 30, 2));
    ASSERT_TRUE(period.CalcCycleTerm(&*grid, env, 0, 10, 30, 2));
    // The bars lie on both sides of the border at 300, so the part after the training range is
    // compared too.
    for (int i : {1, 50, 200, 380})
        EXPECT_EQ(period.Curve.GetValue(i), all.Curve.GetValue(i)) << i;
}

TEST_F(Version1TermRecord, AutoAdjustOnATargetOfBothSignsKeepsTheRawTarget)
{
    gridtest::Grid signs;
    std::vector<double> closes;
    // The close is a sine of 180 bars between -10 and 10, unlike the fixture's closes, which stay
    // above zero.
    for (int i = 1; i <= 360; ++i)
        closes.push_back(10 * std::sin(i * M_PI / 90));
    signs.DailyHistory(closes, N);
    comptest::SetPositions(
        signs, N, [](int i, evaltest::BarBuilder& b) { b.Longitude(Sun, qv::AngleMod(360, i - 1.0)); });
    TCompTerm raw(N), adjusted(N);
    // Both terms get the same settings here and differ only in VComboBox8ItemIndex, so equal
    // curves show that this choice had no effect on the target.
    for (TCompTerm* t : {&raw, &adjusted}) {
        t->Rules = TermRules::Version1;
        t->VComboBox7ItemIndex = 1;
        t->VHarmonic = 1;
        t->VHEditMask1Value = 12;
        t->TargetIndicator = comptest::CloseIndicator();
    }
    raw.VComboBox8ItemIndex = 2;
    adjusted.VComboBox8ItemIndex = 1;
    ASSERT_TRUE(raw.CalcAstroTerm(&*signs, env));
    ASSERT_TRUE(adjusted.CalcAstroTerm(&*signs, env));
    for (int i : {10, 100, 250})
        EXPECT_EQ(adjusted.Curve.GetValue(i), raw.Curve.GetValue(i)) << i;
}

TEST_F(Version1TermRecord, TermsFileSectionsOfBothVersions)
{
    auto a = Term(Mars, Sun, 0, 1);
    ASSERT_TRUE(computed);
    a->VComboBox11ItemIndex = 1;
    a->VNumInp8Value = 3;
    a->Header = "Mars - Sun";
    a->W = -2.5;
    auto b = Term(Mars, Mars, 0, 2);
    // The two terms have different modes, 1 and 0, so that the shared key can show which of them
    // was saved last.
    b->VComboBox11ItemIndex = 0;
    TSpecIniFile ini{TSpecIniFile::InMemory{}, ""};
    a->SaveToIni(ini, "Term0");
    b->SaveToIni(ini, "Term1");
    // The default "none" comes back only when the key is absent, so these three checks prove that
    // the keys were not written to the term's own section.
    EXPECT_EQ(ini.ReadString("Term0", "ObjModel", "none"), "none");
    EXPECT_EQ(ini.ReadString("Term0", "ForceOrb", "none"), "none");
    EXPECT_EQ(ini.ReadString("Term0", "VComboBox11ItemIndex", "none"), "none");
    EXPECT_EQ(ini.ReadString("Term0", "VHEditMask6Value", ""), "30.3000000000");
    EXPECT_EQ(ini.ReadString("Section", "VComboBox11ItemIndex", ""), "0");
    // Read back here: every term takes the last term's interval mode.
    TCompTerm back(N);
    // Rules has to be set before loading, because the reader takes other keys and computes
    // differently under each version.
    back.Rules = TermRules::Version1;
    back.LoadFromIni(&*grid, env, "Term0", ini);
    EXPECT_EQ(back.VComboBox11ItemIndex, 0);
    EXPECT_EQ(back.Header, "Mars - Sun");
    EXPECT_EQ(back.W, -2.5);
    EXPECT_EQ(back.Obj1, Mars);
    EXPECT_EQ(back.Obj2, Sun);
    // LoadFromIni also computes the curve, whereas ReadFromIni, used below, is only checked for
    // the settings it reads.
    EXPECT_NE(back.Curve.GetValue(100), E);
    // A first-version section read by the Box's reader: the shared mode, no forced orb.
    TCompTerm box(N);
    box.ReadFromIni("Term0", ini);
    EXPECT_EQ(box.VComboBox11ItemIndex, 0);
    EXPECT_TRUE(qv::IsEmptyValue(box.ForceOrb));
    // A Box section read here: its own per-term mode and forced orb are not read.
    TSpecIniFile v2{TSpecIniFile::InMemory{}, "[Section]\nVComboBox11ItemIndex=0\n[Term0]\nKind=0\nObj1=4\n"
                                              "Obj2=4\nVComboBox11ItemIndex=1\nForceOrb=3\nVHarmonic=1\n"};
    // The file holds 0 in the shared section and 1 in the term's own, so reading 0 shows which key
    // was used.
    TCompTerm fromBox(N);
    fromBox.Rules = TermRules::Version1;
    fromBox.ReadFromIni("Term0", v2);
    EXPECT_EQ(fromBox.VComboBox11ItemIndex, 0);
    EXPECT_TRUE(qv::IsEmptyValue(fromBox.ForceOrb));
    EXPECT_EQ(fromBox.VHEditMask1Value, 5); // the defaults of missing keys
    EXPECT_EQ(fromBox.VComboBox8ItemIndex, 1);
}

// The term keeps its settings although it cannot be computed, so saving it must not lose them:
// kind, bodies and weight are compared after a second load.
TEST_F(Version1TermRecord, AFailedTermFromTheFileGetsAnEmptyCurveAndRoundTrips)
{
    TSpecIniFile ini{TSpecIniFile::InMemory{},
                     "[Term0]\nKind=0\nZod=7\nObj1=0\nObj2=4\nVHarmonic=1\nW=0.5\n"};
    TCompTerm t(N);
    t.Rules = TermRules::Version1;
    t.LoadFromIni(&*grid, env, "Term0", ini); // Phase with the Sun: not computed
    for (int i : {1, 100, N})
        EXPECT_EQ(t.Curve.GetValue(i), E) << i;
    TSpecIniFile out{TSpecIniFile::InMemory{}, ""};
    t.SaveToIni(out, "Term0");
    TCompTerm again(N);
    again.Rules = TermRules::Version1;
    // The second load fails in the same way as the first, so the curve is E again and not
    // something restored from the file.
    again.LoadFromIni(&*grid, env, "Term0", out);
    EXPECT_EQ(again.Zod, 7);
    EXPECT_EQ(again.Obj2, 4);
    EXPECT_EQ(again.W, 0.5);
    EXPECT_EQ(again.Curve.GetValue(100), E);
    // The Box's reader keeps the curve of zeros.
    TCompTerm box(N);
    // The same section is loaded with Rules left at its default, so the difference between E and 0
    // comes from the rules alone.
    box.LoadFromIni(&*grid, env, "Term0", ini);
    EXPECT_EQ(box.Curve.GetValue(100), 0);
}

} // namespace
