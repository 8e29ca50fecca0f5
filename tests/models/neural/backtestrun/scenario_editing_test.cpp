// What the scenario editor makes of its controls: lengths and horizons, definitions of files x
// variants and the spectral combinations, criteria per horizon, "Modify"'s model kind, and the
// status lines of the editor and the chooser.
#include "../backtest/backtest_fixture.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/random/random.hpp"
#include "models/neural/backtestrun/scenario_editing.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

using namespace qv;

TEST(ScenarioEditing, LengthsHorizonsAndChosenModels)
{
    // Semicolons, blanks and commas all separate items. A length without a second number uses
    // itself for both lists, so 1000 becomes 1000/1000 while 500:250 keeps its own pair; the items
    // 1 and x are dropped from both lists, which keeps N1 and N2 equally long.
    const TTrainingLengths l = ParseTrainingLengths("1000;500:250 1,x");
    EXPECT_EQ(l.N1, (std::vector<int>{1000, 500}));
    EXPECT_EQ(l.N2, (std::vector<int>{1000, 250}));
    EXPECT_EQ(ParseTrainingLengths("300:y").N2, std::vector<int>{300});
    // Zero and negative horizons are dropped along with words, and what remains keeps the order
    // typed.
    EXPECT_EQ(ParseHorizons("0 30 -5"), std::vector<int>{30});
    EXPECT_EQ(ParseHorizons("10,20;x 5"), (std::vector<int>{10, 20, 5}));
    EXPECT_EQ(ChosenModelsText({"first", "second"}), "|first|second");
    EXPECT_EQ(ChosenModelsText({}), "");
    EXPECT_EQ(ModelKindFromBoxes(false, false), 0);
    // Both boxes ticked count the same as none ticked.
    EXPECT_EQ(ModelKindFromBoxes(true, true), 0);
    EXPECT_EQ(ModelKindFromBoxes(true, false), 1);
    EXPECT_EQ(ModelKindFromBoxes(false, true), 2);
}

TEST(ScenarioEditing, DefinitionsOfFilesAndVariants)
{
    TModelDefinitionRequest r;
    r.Files = "|a.hyp|b.hyp";
    r.Template = bttest::Model("x");
    // Three variants for two files make 2 x 3 = 6 definitions. Files form the outer loop, so
    // indexes 0 to 2 belong to a.hyp and 3 to 5 to b.hyp, and defs[1] is the 500:250 variant of
    // the first file.
    r.Lengths = ParseTrainingLengths("1000 500:250 300");
    std::vector<TBT_Model_Info> defs = MakeModelDefinitions(r);
    ASSERT_EQ(defs.size(), 6u);
    EXPECT_EQ(defs[0].Name, "a.hyp");
    EXPECT_EQ(defs[2].Name, "a.hyp");
    EXPECT_EQ(defs[3].Name, "b.hyp");
    EXPECT_EQ(defs[1].Bars, 500);
    EXPECT_EQ(defs[1].ContinueBars, 250);
    r.Template.IntervalKind = 0; // all bars: the first variant only
    EXPECT_EQ(MakeModelDefinitions(r).size(), 2u);

    // Back to an interval kind that uses every variant; with 0 left in place the counts below
    // would shrink to the first variant's.
    r.Template.IntervalKind = 1;
    r.Files = "|Spectral NN Model";
    r.SpectrumOptions = true;
    r.BI = "5";
    r.Overtones = "10 20";
    r.MinOvertone = "6";
    defs = MakeModelDefinitions(r);
    ASSERT_EQ(defs.size(), 6u); // two a variant
    EXPECT_EQ(defs[0].SpectrumCalcOptions.Overtones, 10);
    EXPECT_EQ(defs[1].SpectrumCalcOptions.Overtones, 20);
    EXPECT_EQ(defs[1].SpectrumCalcOptions.MinOvertone, 6);
    // The 0 yields no definition, so one overtone count times three variants leaves 3.
    r.Overtones = "10 0";
    EXPECT_EQ(MakeModelDefinitions(r).size(), 3u);
    // "R": the draws are counted for the file, not for each variant.
    std::uint32_t state = 3;
    r.RandomDraws = true;
    r.DrawCount = 7;
    r.Overtones = "10 20";
    // The generator captures the state by reference, so each draw continues the sequence, and the
    // fixed seed repeats it on every run. Seven draws across three variants still give 7
    // definitions, not 21.
    r.Uniform = [&state] { return RandomFrom(state); };
    EXPECT_EQ(MakeModelDefinitions(r).size(), 7u);
}

TEST(ScenarioEditing, CriteriaPerHorizon)
{
    TBT_Test_Info t = bttest::Criterion(0, 0);
    EXPECT_EQ(MakeCriteria(t, {10, 20, 30}).size(), 3u);
    // For these kinds the list of horizons collapses to a single criterion that takes the first
    // one, 10; kind 0 above makes one criterion for each horizon.
    for (int kind : {1, 3, 5, 7, 8}) {
        t.Kind = kind;
        const auto one = MakeCriteria(t, {10, 20});
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0].Horizon, 10);
    }
}

TEST(ScenarioEditing, StatusLines)
{
    testsupport::OwnProgramFolder folder;
    TBack_Testing_Info info;
    info.Models = {bttest::Model(CurrentModelName)};
    info.Criteria = {bttest::Criterion(0, 10)};
    info.IncrementLBCTimes = 5;
    info.NormalizeLBC = 1;
    // With NormalizeLBC at 1 the need is shown as approximate, with a tilde; at 3 the same 55 is
    // stated as exact.
    TStatusLine s = EditorTestingPointsStatus(info, 500);
    EXPECT_EQ(s.Text, "Needs ~ 55 testing points, available 500");
    EXPECT_FALSE(s.Red);
    info.NormalizeLBC = 3;
    EXPECT_EQ(EditorTestingPointsStatus(info, 500).Text, "Needs 55 testing points, available 500");
    s = EditorTestingPointsStatus(info, 50);
    EXPECT_EQ(s.Text, "Not enough test points. Needs 55 testing points, available 50");
    EXPECT_TRUE(s.Red && s.Bold);
    // Starts as true so that the EXPECT_FALSE below proves ChooserStatus writes the flag even when
    // it has only a warning to give.
    bool blocks = true;
    EXPECT_EQ(ChooserStatus(info, 50, blocks).Text,
              "Back Testing needs 55 testing points, while available 50 testing points only!!!");
    EXPECT_FALSE(blocks) << "too few points do not block OK";
    info.Models.push_back(bttest::Model("a"));
    info.Models.push_back(bttest::Model("b"));
    info.Models.push_back(bttest::Model("../Ini/x.hyp")); // never read outside "Lib"
    // Missing files replace the points message although 500 points would be enough. Names come in
    // model order, each followed by a semicolon, and the CurrentModelName entry is not among them.
    // In the chooser this case does set the blocking flag.
    EXPECT_EQ(EditorTestingPointsStatus(info, 500).Text, "Error! Can not find files: a;b;../Ini/x.hyp;!");
    EXPECT_EQ(ChooserStatus(info, 500, blocks).Text, "Error! Can not find files: a;b;../Ini/x.hyp;!");
    EXPECT_TRUE(blocks);

    // Two moments lie before 2.5, so 10 - 2 = 8 points remain; none lies before 0.5, so all 10 do.
    // With all four before 9 and a total of 2, the answer is 0 and not a negative count.
    EXPECT_EQ(AvailableTestingPoints({1, 2, 3, 4}, 2.5, 10), 8);
    EXPECT_EQ(AvailableTestingPoints({1, 2, 3, 4}, 0.5, 10), 10);
    EXPECT_EQ(AvailableTestingPoints({1, 2, 3, 4}, 9, 2), 0);
}

TEST(ScenarioEditing, LBCFilterDrags)
{
    // The paint box 0..100 shows the moments 0..100; the bars run from 10 to 80.
    std::vector<std::pair<double, double>> a, b;
    // Box and moments share one scale here, so the drag positions 20 and 40 are also the moments
    // expected in the interval.
    AddLBCFilterDrag(a, 0, 100, 0, 100, 20, 40, 10, 80);
    AddLBCFilterDrag(b, 0, 100, 0, 100, 40, 20, 10, 80);
    EXPECT_EQ(a, b) << "right to left gives the same interval";
    EXPECT_EQ(a, (std::vector<std::pair<double, double>>{{20, 40}}));
    AddLBCFilterDrag(a, 0, 100, 0, 100, 25, 35, 10, 80);
    EXPECT_EQ(a.size(), 1u) << "a drag inside an interval changes nothing";
    AddLBCFilterDrag(a, 0, 100, 0, 100, 60, 100, 10, 80);
    EXPECT_EQ(a.back(), std::make_pair(60.0, 80.0)) << "cut at the last bar";
    // The two intervals still held are 20 to 40 and the cut one, 60 to 80.
    AddLBCFilterDrag(a, 0, 100, 0, 100, 0, 5, 10, 80);
    EXPECT_EQ(a.size(), 2u) << "a drag wholly before the first bar adds nothing";
    // Everything dragged so far is replaced by one interval from the first to the last moment
    // given.
    UseAllLBCFilterPoints(a, {3, 4, 9});
    EXPECT_EQ(a, (std::vector<std::pair<double, double>>{{3, 9}}));
}
