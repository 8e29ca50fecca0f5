// Composite terms as the criteria iterator reads them: the keys, their defaults and the orb.
#include "core/settings/bar_count.hpp"
#include "events/lists/comp_term.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace qv;

// Gives each test its own program folder and turns a few ini lines into a term, so a case needs to
// name only the keys it is about.
class CompTermTest : public ::testing::Test
{
protected:
    // A term read from a section holding the given lines ("Key=Value", one a line).
    TCompTerm Read(const std::string& lines)
    {
        // The counter gives each read a new file, so no keys of an earlier term can remain in it.
        const auto file = home_.Folder() / ("term" + std::to_string(++files_) + ".ini");
        testsupport::WriteBytes(file, "[Options]\nCount=1\n[Term0]\n" + lines);
        const TSpecIniFile ini(file);
        TCompTerm term;
        // The term is built with its defaults first, so keys that reading leaves alone keep the
        // constructor's values.
        term.ReadFromIni(ini, "Term0");
        return term;
    }
    double OrbOf(const std::string& lines)
    {
        TCompTerm term = Read(lines);
        // Reading does not stand in for this step: Orb is taken after ComputeOrb has worked it out
        // from the keys.
        term.ComputeOrb();
        return term.Orb;
    }

    testsupport::OwnProgramFolder home_;
    int files_ = 0;
};

TEST_F(CompTermTest, ANewTermAndTheDefaultsOfAbsentKeys)
{
    // The bar count is global, so the guard restores it for the tests that follow.
    const testsupport::SettingGuard<std::int32_t> bars(GlobalBarCount);
    GlobalBarCount = 0;
    const TCompTerm none;
    EXPECT_EQ(none.Curve.Count(), 0); // no history loaded: no bars
    EXPECT_EQ(none.VHarmonic, 0);
    EXPECT_EQ(none.CircleOrbis, 1);
    EXPECT_EQ(none.Period, 30);
    EXPECT_EQ(none.W, 1);
    EXPECT_TRUE(none.Selected);
    GlobalBarCount = 250;
    // The curve takes its size when the term is built, so the count has to be set before. Bars run
    // from 1 to 250 and hold no data yet.
    const TCompTerm sized;
    EXPECT_EQ(sized.Curve.Lo, 1);
    EXPECT_EQ(sized.Curve.Hi, 250);
    EXPECT_FALSE(sized.Curve.HasData(1, 250));

    TCompTerm term = Read("Obj1=0\nObj2=4\n");
    EXPECT_EQ(term.VHEditMask1Value, 5);
    EXPECT_EQ(term.VHEditMask2Value, 5);
    EXPECT_EQ(term.VHEditMask3Value, 5);
    EXPECT_EQ(term.VHEditMask4Value, 5);
    EXPECT_EQ(term.VHEditMask6Value, 5);
    EXPECT_EQ(term.VComboBox8ItemIndex, 1);
    // Reading has defaults of its own: an absent harmonic becomes 1, although a new term has 0.
    EXPECT_EQ(term.VHarmonic, 1);
    // With this 1 and the button up, the pair rules for the orb are on by default; the orb cases
    // below rely on both.
    EXPECT_EQ(term.VComboBox7ItemIndex, 1);
    EXPECT_FALSE(term.VSpeedButton16Down);
    EXPECT_TRUE(term.VMiddleMoveTwiceFaster);
    EXPECT_FALSE(term.VSmoothTargetFunction);
    EXPECT_EQ(term.CircleOrbis, 1); // absent: the constructor's values stay
    EXPECT_EQ(term.Period, 30);
    EXPECT_EQ(term.Header, "");
    EXPECT_EQ(term.Result, 0);

    term = Read("Kind=3\nZod=261\nObj1=2\nObj2=9\nVMiddleMoveTwiceFaster=0\nVSmoothTargetFunction=1\n"
                "CircleOrbis=2,5\nPeriod=365.25\nHeader=Mars - Pluto\nW=0.75\nSelected=0\n");
    EXPECT_EQ(term.Kind, 3);
    // 261 does not fit and keeps its low eight bits, 261 - 256 = 5.
    EXPECT_EQ(term.Zod, 5); // a byte
    EXPECT_EQ(term.Obj1, 2);
    EXPECT_EQ(term.Obj2, 9);
    EXPECT_FALSE(term.VMiddleMoveTwiceFaster);
    EXPECT_TRUE(term.VSmoothTargetFunction);
    // A decimal comma is read like a point, as the period 365.25 in the same section shows.
    EXPECT_EQ(term.CircleOrbis, 2.5);
    EXPECT_EQ(term.Period, 365.25);
    EXPECT_EQ(term.Header, "Mars - Pluto");
    EXPECT_EQ(term.W, 0.75);
    EXPECT_FALSE(term.Selected);
}

TEST_F(CompTermTest, TheOrbFollowsTheCoordinateSystemAndTheBodies)
{
    // One orb case: its label, the keys of the term and the orb expected from them.
    struct Case
    {
        const char* what;
        const char* lines;
        double orb;
    };
    // Masks 1 to 4 are first brought to a half degree, so 8.3 counts as 8.5. Masks 1 and 4 are
    // then divided by the harmonic: 8.5 / 2 = 4.25 and 12 / 4 = 3. Latitude, declination and a
    // bounded pair do not divide, so 2.3 with harmonic 3 stays 2.5. System 8 neither rounds nor
    // divides, and it alone lets a 0 through where mask 1 gives 1.
    const Case cases[] = {
        {"the default mask in degrees", "Obj1=0\nObj2=4\n", 5},
        {"mask 1 by the harmonic", "Obj1=0\nObj2=4\nVHarmonic=2\nVHEditMask1Value=8.3\n", 4.25},
        {"a harmonic of 0 counts as 1", "Obj1=0\nObj2=4\nVHarmonic=0\nVHEditMask1Value=8.3\n", 8.5},
        {"latitude takes mask 3", "Zod=4\nObj1=0\nObj2=4\nVHEditMask3Value=1.3\nVHarmonic=2\n", 1.5},
        {"declination takes mask 2", "Zod=5\nObj1=0\nObj2=4\nVHEditMask2Value=0.3\n", 0.5},
        {"the Moon as Obj2 takes mask 4", "Zod=0\nObj1=4\nObj2=1\nVHEditMask4Value=12\nVHarmonic=4\n", 3},
        {"...in system 7 too", "Zod=7\nObj1=4\nObj2=1\nVHEditMask4Value=12\n", 12},
        {"...not in system 4", "Zod=4\nObj1=4\nObj2=1\nVHEditMask4Value=12\nVHEditMask3Value=2\n", 2},
        {"...nor in system 2", "Zod=2\nObj1=4\nObj2=1\nVHEditMask4Value=12\nVHEditMask1Value=3\n", 3},
        {"the Moon as Obj1 with the pair rules", "Obj1=1\nObj2=4\nVHEditMask4Value=12\n", 12},
        {"...without them", "Obj1=1\nObj2=4\nVHEditMask4Value=12\nVComboBox7ItemIndex=0\n", 5},
        {"a bounded pair takes mask 2", "Obj1=0\nObj2=2\nVHEditMask2Value=2.3\nVHarmonic=3\n", 2.5},
        {"...not with the rule off", "Obj1=0\nObj2=2\nVHEditMask2Value=2.3\nVSpeedButton16Down=1\n", 5},
        {"...nor without the pair rules", "Obj1=0\nObj2=2\nVHEditMask2Value=2.3\nVComboBox7ItemIndex=0\n", 5},
        {"a mask of 0 gives 1", "Obj1=0\nObj2=4\nVHEditMask1Value=0\n", 1},
        {"system 8 takes mask 6 as it stands", "Zod=8\nObj1=0\nObj2=4\nVHEditMask6Value=8.3\nVHarmonic=2\n",
         8.3},
        {"...0 included", "Zod=8\nObj1=0\nObj2=4\nVHEditMask6Value=0\nVHEditMask1Value=0\n", 0},
    };
    // The label is printed on failure, as the value alone would not tell which rule broke.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(OrbOf(c.lines), c.orb) << c.what;
}

} // namespace
