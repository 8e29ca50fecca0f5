// The Box's term: its own computation (natal and transit modes, the Box's body rules, the forced
// orb, the zone mask, the scaling, the cycle term) and its INI form.
#include "box_fixture.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "events/definition/event_ini.hpp"
#include "models/composite/composite_values.hpp"
#include "support/program_folders.hpp"

#include <algorithm>
#include <filesystem>

namespace {

using namespace boxtest;

using CompTermCalc = BoxTest;

// In natal mode the fixed body comes from chart 0, so the moving Sun's distance from it is one
// value per bar. Chart 0's Sun stands at 100 degrees, which is why 100 is subtracted below.
TEST_F(CompTermCalc, NatalSunSunIsTheDistanceFromChartZerosSunWithACycleAtEverySolarReturn)
{
    // Synodic algorithm: the target is relative to its value at each cycle's start.
    auto t = AstroTerm(0, 0, 0, 0, 1, 0);
    // Checked before the term's fields are read: the fixture's flag says whether the last
    // AstroTerm call could compute.
    ASSERT_TRUE(computed);
    TDArray astro(1, N);
    // The values themselves: the moving Sun minus chart 0's Sun, into [0, 360).
    TermDefinition def;
    def.Body1 = def.Body2 = 0;
    TermValuePolicy policy;
    policy.NatalChart = &ChartRecords[0];
    policy.AlwaysUnwrap = true;
    policy.BoxBodyRules = true;
    // The term keeps only its curve, so the raw angles are filled again here under the same policy
    // as the Box's.
    FillTermSeries(def, *grid, astro, policy);
    // The bars chosen are the two ends and both sides of the wrap. AngleMod folds negative
    // distances: a Sun at 10 degrees gives 10 - 100 = -90, which becomes 270.
    for (int i : {1, 90, 91, 300})
        EXPECT_NEAR(astro.GetValue(i), AngleMod(360, SlotLongitude(0, i) - 100), 1e-6) << i;
    // The solar return lies between bars 91 (value 0.0) and 90 (359): a new cycle begins there,
    // so the target at bar 91 is relative to the close of bar 91 itself.
    EXPECT_EQ(t->Kind, 0);
    // The 300 bars span 299 day steps, and 299 / 365.26 is about 0.819, inside these bounds.
    EXPECT_GT(t->CyclesInTraining, 0.8);
    EXPECT_LT(t->CyclesInTraining, 0.85); // 299 days of a 365.26-day Sun cycle
    // A wrapped angle takes the whole circle as its range, whatever part of it the bars reach. The
    // signed differences of the next test take theirs from the data.
    EXPECT_EQ(t->ValueMin, 0);
    EXPECT_EQ(t->ValueMax, 360);
}

TEST_F(CompTermCalc, JupiterNorthNodeInHelioIsASignedDifferenceInBothModes)
{
    for (int mode : {0, 1}) {
        auto t = AstroTerm(5, 30, 2, mode);
        ASSERT_TRUE(computed) << mode;
        TermDefinition def;
        def.Body1 = 5;
        def.Body2 = 30;
        def.Code = 2;
        TermValuePolicy policy;
        // A null chart selects transit mode, where both bodies move; with a chart, Jupiter stays
        // at its natal 43 degrees.
        policy.NatalChart = mode == 0 ? &ChartRecords[0] : nullptr;
        policy.AlwaysUnwrap = policy.BoxBodyRules = true;
        TDArray astro(1, N);
        FillTermSeries(def, *grid, astro, policy);
        double lo = 1e9, hi = -1e9;
        for (int i = 1; i <= N; ++i) {
            const double jupiter = mode == 0 ? 43 : AngleMod(360, SlotLongitude(5, i) + 3);
            // The signed form has no jump at 0 degrees: bodies 20 degrees apart across that point
            // differ by 20 with a sign, not by 340.
            const double expected = SignedAngleDifference(jupiter, SlotLongitude(30, i));
            ASSERT_NEAR(astro.GetValue(i), expected, 1e-6) << mode << " " << i;
            lo = std::min(lo, expected);
            hi = std::max(hi, expected);
        }
        if (mode == 1) EXPECT_LT(lo, 0) << "the difference is signed, not wrapped";
        // The range is the rounded extreme widened by one. A lowest value of -12.4 rounds to -12,
        // which would leave it outside; one less gives -13 and takes it in.
        EXPECT_EQ(t->ValueMin, std::nearbyint(lo) - 1) << mode;
        EXPECT_EQ(t->ValueMax, std::nearbyint(hi) + 1) << mode;
    }
}

TEST_F(CompTermCalc, HelioRulesOfTheBox)
{
    // Each AstroTerm call sets the flag anew, so its outcome is checked before the next term is
    // made.
    auto moon = AstroTerm(1, 1, 2);
    EXPECT_FALSE(computed) << "the Moon has no Helio position";
    auto pluto = AstroTerm(9, 30, 2);
    EXPECT_TRUE(computed);
    // Helio Lat: the Sun passes the body rule, then the bar-1 test decides.
    grid->Bar(1).Extra3.fill(0);
    auto sun = AstroTerm(0, 2, 6);
    EXPECT_TRUE(computed);
}

TEST_F(CompTermCalc, ForcedOrbIsDividedByTheHarmonicOnlyForTheHarmonicCodes)
{
    struct Case
    {
        int Zod;
        double Expected;
    };
    // With a forced orb of 8 and a harmonic of 4, codes 0, 1, 7, 8 and 10 give 8 / 4 = 2, while 2,
    // 4 and 5 keep the full 8.
    for (const Case c :
         {Case{0, 2}, Case{1, 2}, Case{7, 2}, Case{8, 2}, Case{10, 2}, Case{2, 8}, Case{5, 8}, Case{4, 8}}) {
        TCompTerm t(N);
        t.Zod = static_cast<std::uint8_t>(c.Zod);
        t.Obj1 = 2;
        t.Obj2 = 3;
        t.VHarmonic = 4;
        t.ForceOrb = 8;
        t.CalcSmoothingOrb();
        EXPECT_DOUBLE_EQ(t.SmoothingOrb, c.Expected) << c.Zod;
    }
    // Without a forced orb, the In Mundo orb is read as degrees and minutes.
    TCompTerm m(N);
    m.Zod = 8;
    m.Obj1 = 2;
    m.Obj2 = 3;
    // A harmonic of 1 keeps the division out of the result, so only the reading of the orb is
    // tested: 12.30 is 12 degrees and 30 minutes, or 12 + 30 / 60 = 12.5.
    m.VHarmonic = 1;
    m.VHEditMask6Value = 12.30;
    m.CalcSmoothingOrb();
    EXPECT_DOUBLE_EQ(m.SmoothingOrb, 12.5);
}

TEST_F(CompTermCalc, CurveRunsFromZeroToOneAndAnEmptyMaskEntryEmptiesIt)
{
    auto t = AstroTerm(4, 6, 0);
    ASSERT_TRUE(computed);
    // Min and Max are stored fields, so they are brought up to date before they are read.
    t->Curve.UpdateMinMax();
    EXPECT_DOUBLE_EQ(t->Curve.Min, 0);
    EXPECT_NEAR(t->Curve.Max, 1, 1e-9);
    // The curve is copied first because the masked calculation below writes into the same term.
    TDArray unmasked(1, N);
    for (int i = 1; i <= N; ++i)
        unmasked.SetValue(i, t->Curve.GetValue(i));
    // A window mask of 301 bins (accuracy 1.2 degrees) whose bin 20 is empty: the term's bins that
    // fall into it are empty, so the bars whose value lies there have no curve value.
    TOrvuDoubleList mask;
    for (int r = 0; r <= 300; ++r)
        mask.Add(r == 20 ? EmptyValue : 1);
    t->SetZoneMask(mask);
    // The mask is stretched to the term's own 1501 bins when it is set, whatever its length was.
    ASSERT_EQ(t->ZoneMask.Count(), 1501);
    // The mask acts during the calculation, so the term is computed again after it is set.
    t->CalcAstroTerm(&*grid, box.Environment());
    TDArray astro(1, N);
    TermDefinition def;
    def.Body1 = 4;
    def.Body2 = 6;
    FillTermSeries(def, *grid, astro, TermValuePolicy{nullptr, true, true});
    int emptied = 0;
    for (int i = 1; i <= N; ++i) {
        // The bar's bin is found from its angle. An angle of exactly 360 would give bin 1501, one
        // past the end, hence the limit of 1500.
        const int bin = std::min(static_cast<int>(1501 * astro.GetValue(i) / 360), 1500);
        // Integer division maps a term bin back to its mask entry. Bins 100 to 104 map to entry 20
        // (100 * 301 / 1501 = 20, while bin 105 gives 21), which covers about 23.98 to 25.18
        // degrees.
        if (bin * 301 / 1501 == 20) {
            EXPECT_TRUE(IsEmptyValue(t->Curve.GetValue(i))) << i;
            // Only bars that had a value without the mask count as emptied by it. If none did, the
            // loop would have proved nothing, which the check after it catches.
            emptied += IsEmptyValue(unmasked.GetValue(i)) ? 0 : 1;
        } else
            EXPECT_EQ(IsEmptyValue(t->Curve.GetValue(i)), IsEmptyValue(unmasked.GetValue(i))) << i;
    }
    EXPECT_GT(emptied, 0);
}

// Scaling to 0..1 divides by the range of the values. When they are all equal that range is 0, so
// the curve has to keep the plain 50.
TEST_F(CompTermCalc, EqualValuesAreNotRescaled)
{
    // "Index Itself" on a flat close: every bin holds the same value.
    for (int j = 1; j <= grid->TimeSet.Count(); ++j)
        grid->TimeSet.Bar(j)->Values.fill(50);
    auto t = AstroTerm(4, 6, 0, 1, 1, 2);
    ASSERT_TRUE(computed);
    t->Curve.UpdateMinMax();
    EXPECT_EQ(t->Curve.Min, t->Curve.Max);
    EXPECT_NEAR(t->Curve.Min, 50, 1e-6);
}

TEST_F(CompTermCalc, CycleTermRepeatsWithItsPeriodAndStaysACycleTerm)
{
    TCompTerm t(N);
    ASSERT_TRUE(t.CalcCycleTerm(&*grid, box.Environment(), 0, 5, 40, 2));
    EXPECT_EQ(t.Kind, 1);
    EXPECT_EQ(t.Period, 40);
    // A step of 37 against a period of 40 lands on a different phase each time (1, 38, 35, 32 and
    // so on), so the repeat is tested at several places of the cycle.
    for (int i = 1; i + 40 <= N; i += 37)
        EXPECT_NEAR(t.Curve.GetValue(i), t.Curve.GetValue(i + 40), 1e-3) << i;
    // 299 day steps hold 299 / 40 = 7.475 cycles; a part of a cycle counts.
    EXPECT_NEAR(t.CyclesInTraining, 299.0 / 40, 1e-6);
    // Recalculate has to go by the term's kind: running the planetary calculation here would
    // replace the fixed period.
    t.Recalculate(&*grid, box.Environment());
    EXPECT_EQ(t.Kind, 1);
    EXPECT_EQ(t.Period, 40);
    // A period of 0 computes nothing.
    TCompTerm z(N);
    EXPECT_FALSE(z.CalcCycleTerm(&*grid, box.Environment(), 0, 5, 0, 2));
}

// The fourth harmonic divides the period by 4, yet the count of cycles stays that of the whole
// cycle. Deriving it from Period would make it four times too large.
TEST_F(CompTermCalc, CyclesInTrainingDoNotDependOnTheHarmonic)
{
    auto h1 = AstroTerm(4, 6, 0, 1, 1);
    auto h4 = AstroTerm(4, 6, 0, 1, 4);
    ASSERT_TRUE(computed);
    EXPECT_DOUBLE_EQ(h1->CyclesInTraining, h4->CyclesInTraining);
    EXPECT_NEAR(h4->Period * 4, h1->Period, 1e-9);
}

TEST_F(CompTermCalc, UnreadySeriesKeepsTheCurve)
{
    auto t = AstroTerm(4, 6, 0);
    const double before = t->Curve.GetValue(10);
    // With the table marked as not computed, the call must report failure before it writes
    // anything, so the earlier curve survives.
    grid->TableComputed = false;
    EXPECT_FALSE(t->CalcAstroTerm(&*grid, box.Environment()));
    EXPECT_EQ(t->Curve.GetValue(10), before);
}

// ---- the INI form ----

class CompTermIni : public BoxTest
{
protected:
    std::filesystem::path folder = testsupport::FreshFolder("CompTermIni");
};

TEST_F(CompTermIni, RoundTripKeepsEveryKeyAndDoublesAreWrittenAsWriteDouble)
{
    // The numbers and switches differ from what a missing key would give (a Period of 41.5 against
    // 30, a W of -2.5 against 1, Selected off against on), so a key lost in writing or reading
    // shows up as a mismatch.
    TCompTerm a(N);
    a.Header = "Mars - Sun  HELIO";
    a.Kind = 1;
    a.Zod = 2;
    a.Obj1 = 4;
    a.Obj2 = 0;
    a.VComboBox11ItemIndex = 1;
    a.VNumInp8Value = 7.5;
    a.VHEditMask1Value = 11.3;
    a.VHEditMask2Value = 2.15;
    a.VHEditMask3Value = 0.5;
    a.VHEditMask4Value = 44;
    a.VHEditMask6Value = 12.3;
    a.VComboBox8ItemIndex = 0;
    a.VHarmonic = 0.5;
    a.VComboBox7ItemIndex = 0;
    a.VSpeedButton16Down = true;
    a.VMiddleMoveTwiceFaster = false;
    a.VSmoothTargetFunction = true;
    a.TargetIndicator = comptest::CloseIndicator();
    a.CircleOrbis = 3.25;
    a.Period = 41.5;
    a.W = -2.5;
    a.Selected = false;
    a.ForceOrb = 6.5;
    TSpecIniFile ini{TSpecIniFile::InMemory{}, ""};
    a.SaveToIni(ini, "Term0");
    EXPECT_EQ(ini.ReadString("Term0", "W", ""), "-2.5000000000");
    // Model 0 marks the bodies as already in the current numbering, so reading them back leaves
    // them unchanged.
    EXPECT_EQ(ini.ReadString("Term0", "ObjModel", ""), "0");
    // The interval mode also goes into the section shared by all terms, which is where it is read
    // from when a term has no key of its own.
    EXPECT_EQ(ini.ReadString("Section", "VComboBox11ItemIndex", ""), "1");
    TCompTerm b(N);
    b.ReadFromIni("Term0", ini);
    EXPECT_EQ(b.Header, a.Header);
    EXPECT_EQ(b.Kind, a.Kind);
    EXPECT_EQ(b.Zod, a.Zod);
    EXPECT_EQ(b.Obj1, a.Obj1);
    EXPECT_EQ(b.Obj2, a.Obj2);
    EXPECT_EQ(b.VComboBox11ItemIndex, 1);
    for (auto [x, y] : {std::pair{a.VNumInp8Value, b.VNumInp8Value},
                        {a.VHEditMask1Value, b.VHEditMask1Value},
                        {a.VHEditMask2Value, b.VHEditMask2Value},
                        {a.VHEditMask3Value, b.VHEditMask3Value},
                        {a.VHEditMask4Value, b.VHEditMask4Value},
                        {a.VHEditMask6Value, b.VHEditMask6Value},
                        {a.VHarmonic, b.VHarmonic},
                        {a.CircleOrbis, b.CircleOrbis},
                        {a.Period, b.Period},
                        {a.W, b.W},
                        {a.ForceOrb, b.ForceOrb}})
        EXPECT_DOUBLE_EQ(x, y);
    EXPECT_EQ(b.VComboBox8ItemIndex, 0);
    EXPECT_EQ(b.VComboBox7ItemIndex, 0);
    EXPECT_TRUE(b.VSpeedButton16Down);
    EXPECT_FALSE(b.VMiddleMoveTwiceFaster);
    EXPECT_TRUE(b.VSmoothTargetFunction);
    EXPECT_EQ(b.TargetIndicator, a.TargetIndicator);
    EXPECT_FALSE(b.Selected);
}

TEST_F(CompTermIni, MissingKeysTakeTheirDefaultsAndBodiesAreRenumbered)
{
    // ObjModel=1 is what starts the renumbering: 255 becomes 39 and 40 becomes 20. The other keys
    // are left out on purpose.
    TSpecIniFile ini{TSpecIniFile::InMemory{}, "[Term0]\nObj1=255\nObj2=40\nObjModel=1\n"};
    TCompTerm t(N);
    t.ReadFromIni("Term0", ini);
    EXPECT_EQ(t.Obj1, 39);
    EXPECT_EQ(t.Obj2, 20); // 40 of the 60-body numbering
    EXPECT_EQ(t.VNumInp8Value, 10);
    EXPECT_EQ(t.VHEditMask4Value, 5);
    EXPECT_EQ(t.VComboBox8ItemIndex, 1);
    EXPECT_EQ(t.VComboBox7ItemIndex, 1);
    EXPECT_TRUE(t.VMiddleMoveTwiceFaster);
    EXPECT_EQ(t.CircleOrbis, 1.0);
    EXPECT_EQ(t.Period, 30.0);
    EXPECT_EQ(t.W, 1);
    EXPECT_TRUE(t.Selected);
    // Empty means that no orb is forced. A default of 0 would count as a forced orb of zero.
    EXPECT_TRUE(IsEmptyValue(t.ForceOrb));
}

TEST_F(CompTermIni, EachTermKeepsItsOwnIntervalModeAndOldFilesReadTheSharedOne)
{
    TSpecIniFile ini{TSpecIniFile::InMemory{}, ""};
    TCompTerm a(N), b(N);
    a.VComboBox11ItemIndex = 1;
    // The second term is written last, so the shared key ends up as 0. Reading 1 back for the
    // first term shows that its own key goes before the shared one.
    b.VComboBox11ItemIndex = 0;
    a.SaveToIni(ini, "Term0");
    b.SaveToIni(ini, "Term1");
    TCompTerm ra(N), rb(N);
    ra.ReadFromIni("Term0", ini);
    rb.ReadFromIni("Term1", ini);
    EXPECT_EQ(ra.VComboBox11ItemIndex, 1);
    EXPECT_EQ(rb.VComboBox11ItemIndex, 0);
    // A file without the per-term key: every term in the mode of the last one written.
    TSpecIniFile old{TSpecIniFile::InMemory{},
                     "[Term0]\nKind=0\n[Section]\nVComboBox11ItemIndex=1\n[Term1]\nKind=0\n"};
    ra.ReadFromIni("Term0", old);
    // This is the telling read: rb still holds 0 from the file before, so the shared 1 must have
    // replaced it.
    rb.ReadFromIni("Term1", old);
    EXPECT_EQ(ra.VComboBox11ItemIndex, 1);
    EXPECT_EQ(rb.VComboBox11ItemIndex, 1);
}

TEST_F(CompTermIni, LoadingComputesByKindAndNeverSmoothsTheTarget)
{
    auto made = AstroTerm(4, 6, 0);
    made->VSmoothTargetFunction = true;
    TSpecIniFile ini{TSpecIniFile::InMemory{}, ""};
    made->SaveToIni(ini, "Term0");
    TCompTerm t(N);
    t.LoadFromIni(&*grid, box.Environment(), "Term0", ini);
    // ReadFromIni restores this switch as written, as the round trip above shows; LoadFromIni
    // turns it off.
    EXPECT_FALSE(t.VSmoothTargetFunction);
    EXPECT_FALSE(IsEmptyValue(t.Curve.GetValue(5)));
    // Kind 2 is read and left uncomputed: its curve stays all zero.
    ini.WriteInteger("Term0", "Kind", 2);
    TCompTerm k(N);
    k.LoadFromIni(&*grid, box.Environment(), "Term0", ini);
    EXPECT_EQ(k.Kind, 2);
    for (int i = 1; i <= N; i += 50)
        EXPECT_EQ(k.Curve.GetValue(i), 0);
}

TEST_F(CompTermIni, ATemplateKeepsItsContextAndABoxFileLosesIt)
{
    TCompTerm a(N);
    a.Context = NeutralContext();
    // One changed field is enough to tell a context that was kept from one set back to its
    // defaults.
    a.Context._COF = 77;
    TSpecIniFile ini{TSpecIniFile::InMemory{}, ""};
    a.SaveToIni(ini, "Term0");
    TCompTerm templ(N), boxTerm(N);
    templ.LoadTemplateFromIni("Term0", ini);
    EXPECT_EQ(templ.Context._COF, 77);
    boxTerm.LoadFromIni(&*grid, box.Environment(), "Term0", ini);
    // The file does hold the context, since the template has just read it. LoadFromIni puts the
    // default one in its place.
    EXPECT_EQ(boxTerm.Context._COF, TEventDef{}._COF);
}

} // namespace
