// Back-testing scoring and texts: how outcomes count by criterion kind, the best-model search over
// long and short ranges, the best and worst cells and the early stop, the sizes and training lengths,
// the model cost and the missing-file list (names from a file kept inside "Lib"), and every text.
#include "backtest_fixture.hpp"
#include "core/lists/double_list.hpp"
#include "core/programpaths/program_paths.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Marks a missing value: a step without an outcome, or an average that has nothing behind it. It
// differs from 0, which is a real outcome or average.
constexpr double E = EmptyValue;
const std::string R = "\x02\x15"; // red and bold
const std::string B = "\x05";     // back to black

// Builds a score the way the program would hold it: the counts are set first, then ScoreChiSquare
// derives ChiSq from them. Expected values written as Score(12, 8).ChiSq therefore follow the real
// formula, here 2 x 2 / 10 = 0.4.
TBT_Score Score(std::int32_t Right, std::int32_t Wrong, double Average = 0.0)
{
    TBT_Score s;
    s.Right = Right;
    s.Wrong = Wrong;
    s.Average = Average;
    ScoreChiSquare(s);
    return s;
}

// One model "net.qvm" (N 300, 32 hidden), one output "Close", S = 5.
class Scenario
{
public:
    // Sets up everything that gives the result tables their extent (model, output, criteria, step
    // count) before AllocateResults, because Outcomes and the tests index Values and Scores right
    // afterwards. S = 5 means steps 0 to 5, so six outcomes per cell.
    explicit Scenario(std::vector<TBT_Test_Info> Criteria)
    {
        info.Models = {bttest::Model("net.qvm")};
        history_.AddOutput(info, "Close");
        info.Criteria = std::move(Criteria);
        info.IncrementLBCTimes = 5;
        info.AllocateResults();
    }
    // Fills one part (0 the network, 1 the linear model) and one criterion, from step 0 on. Steps
    // beyond Firsts are not touched, and Firsts must not be longer than the six allocated steps.
    void Outcomes(int Part, int Criterion, std::vector<double> Firsts, std::vector<double> Seconds = {})
    {
        // Seconds may be shorter than Firsts; the gap becomes E. For example, six firsts with
        // seconds {0.1, E, 0.3} leave steps 3 to 5 without a second value.
        for (std::size_t l = 0; l < Firsts.size(); ++l)
            info.Values(0, 0, Part, l, Criterion) = {Firsts[l], l < Seconds.size() ? Seconds[l] : E};
    }

    // Declared before info, so it is constructed first and destroyed last; the constructor lets it
    // add the output to info.
    bttest::History history_;
    TBack_Testing_Info info;
};

} // namespace

TEST(BackTestScoreText, Cases)
{
    struct Case
    {
        TBT_Score score;
        std::uint8_t mode;
        bool average;
        std::string text;
    };
    // Mode 0 gives the average alone, 1 the counts plus the average, 2 the counts alone; the flag
    // must also be set for the average to appear. With no samples the text is "***" even though an
    // average of 0.5 is present. In the second row the two 55.6 agree by chance: 5000 / 9000 =
    // 55.6 % and 500 x 500 / 4500 = 55.6. The 4500/4500 row reaches 9000 samples too, but its
    // ChiSq is 0 and is not shown.
    const Case cases[] = {
        {Score(12, 8), 1, false, "+12/-8(60.0%)"},
        {Score(5000, 4000), 1, false, "+5000/-4000(55.6%) ChSq=55.6"},
        {Score(500, 400), 1, false, "+500/-400(55.6%)"}, // ChiSq shown from 9000 samples only
        {Score(4500, 4500), 1, false, "+4500/-4500(50.0%)"},
        {Score(0, 0, 0.5), 1, true, "***"},
        {Score(12, 8, 0.25), 0, true, "0.250"},
        {Score(12, 8, 0.25), 0, false, ""},
        {Score(12, 8, 0.25), 1, true, "+12/-8(60.0%)  r=0.250"},
        {Score(12, 8, E), 1, true, "+12/-8(60.0%)"},
        {Score(12, 8, 0.25), 2, true, "+12/-8(60.0%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreText(c.score, c.mode, c.average), c.text) << c.text;
}

TEST(BackTestScoreText, ChiSquareOnlyWhenRightOutnumbersWrong)
{
    // Half of the 9000 samples, 4500, is the expected count, and 500 is how far Right lies above
    // it. The ties, the losing score and the empty score below must all give 0, the empty one
    // without dividing by its zero sample count.
    EXPECT_NEAR(Score(5000, 4000).ChiSq, 500.0 * 500.0 / 4500.0, 1e-9);
    EXPECT_EQ(Score(7, 7).ChiSq, 0.0);
    EXPECT_EQ(Score(3, 9).ChiSq, 0.0);
    EXPECT_EQ(Score(0, 0).ChiSq, 0.0);
}

TEST(BackTestScoring, OutcomesCountByCriterionKind)
{
    Scenario s({bttest::Criterion(2, 5), bttest::Criterion(6, 5), bttest::Criterion(0, 5)});
    // Kind 2 is a percentage split at 50: 60, 70 and 80 are right, 40 is wrong, E is skipped. The
    // average is 300 / 5 = 60.
    s.Outcomes(0, 0, {60, 50, 40, 70, E, 80});
    // Kind 6 counts 1 as right and -1 as wrong, which gives 3 to 1 here.
    s.Outcomes(0, 1, {1, -1, 0.5, 1, 1, E});
    // Kind 0 counts by sign: five positive values are right, -0.1 is wrong, and the average is 1.9
    // / 6. The second values have an average of their own over those present, (0.1 + 0.3) / 2 =
    // 0.2.
    s.Outcomes(0, 2, {0.2, -0.1, 0.3, 0.4, 0.5, 0.6}, {0.1, E, 0.3});
    TOrvuDoubleList steps;
    std::int32_t count = 0;
    s.info.ScoreResults(nullptr, count, &steps);

    const TBT_Score& coincidence = s.info.Scores(0, 0, 0, 0);
    EXPECT_EQ(coincidence.Right, 3);
    EXPECT_EQ(coincidence.Wrong, 1);
    EXPECT_DOUBLE_EQ(coincidence.Average, 60.0); // 50 counts neither way but enters the average
    // No second values were given, so the second average stays empty instead of becoming 0.
    EXPECT_EQ(coincidence.Average2, E);
    const TBT_Score& direction = s.info.Scores(0, 0, 0, 1);
    EXPECT_EQ(direction.Right, 3);
    EXPECT_EQ(direction.Wrong, 1);
    EXPECT_DOUBLE_EQ(direction.Average, 0.5); // 0.5 counts nothing and stays out of the average
    const TBT_Score& correlation = s.info.Scores(0, 0, 0, 2);
    EXPECT_EQ(correlation.Right, 5);
    EXPECT_EQ(correlation.Wrong, 1);
    EXPECT_DOUBLE_EQ(correlation.Average, 1.9 / 6);
    EXPECT_DOUBLE_EQ(correlation.Average2, 0.2);
    EXPECT_EQ(s.info.Scores(0, 0, 1, 0).Average, E); // the linear part has no outcomes

    EXPECT_EQ(count, 6);
    // Each entry is right minus wrong over the three criteria at that step. Step 1 has 50
    // (neutral), -1 and -0.1, hence -2; step 2 has 40 (wrong), 0.5 (neutral) and 0.3 (right),
    // hence 0. A missing outcome adds nothing, so step 4 gives 2.
    EXPECT_EQ(steps.Items(), (std::vector<double>{3, -2, 0, 3, 2, 2}));
    // Six steps: the highest ChiSq wins.
    EXPECT_EQ(std::tie(s.info.InputLBest, s.info.OutputLBest, s.info.NNBBBest, s.info.CriteriaBest),
              std::make_tuple(0, 0, 0, 2));
    // Correlation at 5/1 has ChiSq 2 x 2 / 3 = 1.33, the other two at 3/1 only 1 x 1 / 2 = 0.5, so
    // the Best mark goes to criterion 2.
    EXPECT_EQ(correlation.Best, 1);
    EXPECT_EQ(coincidence.Best, 0);
}

TEST(BackTestScoring, FirstStepsPageScoresThemAndPicksTheHighestOutcome)
{
    Scenario s({bttest::Criterion(0, 5), bttest::Criterion(2, 5)});
    s.Outcomes(0, 0, {0.9, 0.8, 0.7, 0.6, 0.5, 0.4});
    // The two 99s sit at steps 4 and 5, outside the first-steps range; if they were read, the
    // counts below would no longer be 2 to 2.
    s.Outcomes(0, 1, {60, 40, 70, 45, 99, 99});
    TBack_Testing_Info_Filter filter;
    filter.Page = TBack_Testing_Info_Filter::PageFirst;
    // The range includes its last step: 3 means steps 0 to 3, so four steps are scored.
    filter.FirstSteps = 3;
    std::int32_t count = 0;
    s.info.ScoreResults(&filter, count, nullptr);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(s.info.Scores(0, 0, 0, 1).Right, 2);
    EXPECT_EQ(s.info.Scores(0, 0, 0, 1).Wrong, 2);
    // The highest outcome of steps 0..3 is 70, although criterion 0 has the larger ChiSq.
    EXPECT_GT(s.info.Scores(0, 0, 0, 0).ChiSq, s.info.Scores(0, 0, 0, 1).ChiSq);
    EXPECT_EQ(s.info.CriteriaBest, 1);
    EXPECT_EQ(s.info.Scores(0, 0, 0, 1).Best, 1);

    // Only the network part and criterion 0: the linear part and criterion 1 are left as they were.
    s.info.Scores(0, 0, 1, 0).Right = 77;
    filter.UseLinear = false;
    // Clears every criterion before setting one, so the filter admits criterion 0 alone.
    filter.Criteria.reset();
    filter.Criteria.set(0);
    // Written after the first ScoreResults call, which would have replaced it. 55 and 77 are
    // counts that scoring could not produce from six steps, so finding them again shows the cells
    // were skipped.
    s.info.Scores(0, 0, 0, 1).Right = 55;
    s.info.ScoreResults(&filter, count, nullptr);
    EXPECT_EQ(s.info.Scores(0, 0, 1, 0).Right, 77);
    EXPECT_EQ(s.info.Scores(0, 0, 0, 1).Right, 55);
    EXPECT_EQ(s.info.Scores(0, 0, 0, 0).Right, 4);

    // Nothing scored: no best.
    filter.Model = 3;
    // The scenario holds a single model, so this filter matches none. The count falls from 4 to 0,
    // which shows that the call sets it instead of adding to it, and the best index becomes -1, so
    // callers must check it before indexing.
    s.info.ScoreResults(&filter, count, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(s.info.InputLBest, -1);
}

TEST(BackTestScoring, BestAndWorstCellsAndTheEarlyStop)
{
    Scenario s({bttest::Criterion(2, 5), bttest::Criterion(9, 5)});
    // 50 and E are not samples: the cell has 3 right and 1 wrong, so Samples is 4 and the
    // percentage 75. The linear part below has 1 right and 2 wrong, 33.3 %.
    s.Outcomes(0, 0, {60, 60, 60, 40, 50, E});
    s.Outcomes(1, 0, {40, 40, 60});
    s.Outcomes(0, 1, {99, 99, 99}); // variance: never ranked
    // ScoreResults has not run here: the best and worst cells are found from the outcomes alone.
    const TBTCell best = s.info.BestCell(0);
    ASSERT_TRUE(best.Found);
    EXPECT_EQ(std::tie(best.Right, best.Wrong, best.Samples, best.Part, best.Criterion),
              std::make_tuple(3, 1, 4, 0, 0));
    EXPECT_DOUBLE_EQ(best.Percentage, 75.0);
    const TBTCell worst = s.info.WorstCell(0);
    EXPECT_EQ(worst.Part, 1);
    EXPECT_NEAR(worst.Percentage, 100.0 / 3, 1e-12);
    // The scenario only has index 0; for an index without cells Found is false, and the other
    // fields should not be relied on.
    EXPECT_FALSE(s.info.BestCell(1).Found);

    EXPECT_EQ(s.info.BestWorstText(0),
              "75.00% (+3/-1) Coincidence (Projection<->Target)5 bars after LBC  Criteria:Close NN \r\n"
              "33.33% (+1/-2) Coincidence (Projection<->Target)5 bars after LBC  Criteria:Close LIN ");
    // With -1 instead of an index the text also has to say which model each cell belongs to, so
    // the model name and its short settings are added.
    EXPECT_EQ(
        s.info.BestWorstText(-1),
        "75.00% (+3/-1) Coincidence (Projection<->Target)5 bars after LBC  Criteria:Close  Model:net.qvm "
        ";h32;bi=300 NN \r\n"
        "33.33% (+1/-2) Coincidence (Projection<->Target)5 bars after LBC  Criteria:Close  Model:net.qvm "
        ";h32;bi=300 LIN ");

    EXPECT_FALSE(s.info.AutoBreakHit(0)); // off
    s.info.AutoBreak = true;
    s.info.AutoBreakMinSampleSize = 4;
    EXPECT_FALSE(s.info.AutoBreakHit(0)); // 75 % is more than 54 %
    // The stop fires when the percentage is not above this limit: 75 against 54 goes on, 75
    // against 75 stops. The sample minimum is inclusive as well: 4 samples satisfy 4 but not 5.
    s.info.AutoBreakMinPercentage = 75.0;
    EXPECT_TRUE(s.info.AutoBreakHit(0));
    s.info.AutoBreakMinSampleSize = 5;
    EXPECT_FALSE(s.info.AutoBreakHit(0)); // too few samples yet
}

TEST(BackTestSizes, TotalStepsHorizonsAndTrainingLengths)
{
    // Taken before the shared setting is changed, so that the value of 100 does not leak into
    // other tests.
    testsupport::SettingGuard<std::int32_t> bars(NeuralSettings().TradeSignalBars);
    NeuralSettings().TradeSignalBars = 100;
    Scenario s({bttest::Criterion(0, 10)});
    s.info.IncrementShift = 20;
    s.info.NormalizeLBC = 0;
    // NormalizeLBC 0 moves by the shift: 5 x 20 plus the horizon of 10 is 110. Mode 2 ignores the
    // shift and gives 5 + 10 = 15.
    EXPECT_EQ(s.info.TotalSteps(), 110);
    s.info.NormalizeLBC = 2;
    EXPECT_EQ(s.info.TotalSteps(), 15);
    s.info.NormalizeLBC = 3;
    EXPECT_EQ(s.info.TotalSteps(), 55);
    s.info.NormalizeLBC = 5;
    EXPECT_EQ(s.info.TotalSteps(), 0);
    s.info.NormalizeLBC = 2;
    TBT_Test_Info window = bttest::Criterion(8, 1);
    window.Window = 12;
    s.info.Criteria.push_back(window);
    s.info.Criteria.push_back(bttest::Criterion(7, 500)); // trade signals do not count here
    // The longest horizon counts, not the sum: 22 for the window criterion replaces 10. The kind 7
    // criterion would bring a horizon of 100 here, yet the total stays at 27.
    EXPECT_EQ(s.info.TotalSteps(), 5 + 22);

    // Kinds 1 and 3 look at the next trade only, so their horizon is 1 whatever bar count they
    // carry.
    s.info.Criteria = {bttest::Criterion(1, 40), bttest::Criterion(3, 50)};
    EXPECT_EQ(s.info.MaxCriterionHorizon(true, 100), 1);
    TBT_Test_Info signals = bttest::Criterion(7, 3);
    signals.ExcludeFirstBar = 1;
    s.info.Criteria.push_back(signals);
    s.info.Criteria.push_back(window);
    EXPECT_EQ(s.info.MaxCriterionHorizon(false, 100), 15);
    // With true the result is twice the bar argument once the signal criteria are present: 2 x 100
    // = 200 and 2 x 30 = 60. CriterionHorizon returns the argument once for the same signals, so
    // the two are not interchangeable.
    EXPECT_EQ(s.info.MaxCriterionHorizon(true, 100), 200);
    EXPECT_EQ(s.info.MaxCriterionHorizon(true, 30), 60);
    EXPECT_EQ(CriterionHorizon(signals, 100), 100);
    EXPECT_EQ(CriterionHorizon(window, 100), 22);
    EXPECT_EQ(CriterionHorizon(bttest::Criterion(1, 40), 100), 1);

    s.info.Randomize = false;
    s.info.NormalizeLBC = 0;
    EXPECT_EQ(s.info.TrainingLength(0, 0), 100); // the first step trains from random weights
    EXPECT_EQ(s.info.TrainingLength(0, 2), 50);
    // The call with a step stores it in CurrentStep. The calls without arguments below therefore
    // ask about step 2, and reordering these lines would change their results.
    EXPECT_EQ(s.info.CurrentStep, 2);
    s.info.Models[0].LengthUnit = 1;
    EXPECT_EQ(s.info.TrainingLength(), 50 * 150);
    // In mode 1 even step 2 gets the full 100 instead of 50. With LengthUnit 1 that number counts
    // passes over the data, so it is multiplied by the 300 bars of the interval.
    s.info.NormalizeLBC = 1;
    EXPECT_EQ(s.info.TrainingLength(), 100 * 300);
}

TEST(BackTestModelCost, BuiltInsAndLibraryFilesOnly)
{
    // Must come before the first ProgramPath call and live to the end of the test, so that "Lib"
    // is created and read below this folder.
    const testsupport::OwnProgramFolder home;
    const std::string lib = ProgramPath(ProgramFolder("Lib")).string();
    std::filesystem::create_directories(lib);
    TEvList events;
    events.AddBodyDegreeEvents(MakeByteSet({0}), 0, 30);
    ASSERT_TRUE(events.SaveToFile(lib + "/twelve.qvm", ""));
    // The file is read back so that the expected cost uses the number of events really stored, not
    // a figure written by hand.
    TEvList again;
    again.LoadFromFile(lib + "/twelve.qvm", "", 0);
    // An empty list would make the expected cost 0, the same as for a missing file, and the
    // "twelve.qvm" row would prove nothing.
    ASSERT_GT(again.Count(), 0);
    // A model file outside "Lib" that a name with a folder would reach.
    ASSERT_TRUE(events.SaveToFile((home.Folder() / "outside.qvm").string(), ""));

    struct Case
    {
        const char* name;
        std::int64_t cost;
        bool missing;
    };
    // This file exists, so a cost of 0 for it shows that the path is refused and not merely that
    // nothing was found. The string has to outlive the cases, which keep only its c_str() pointer.
    const std::string outside = (home.Folder() / "outside.qvm").string();
    // 100 training steps times 32 hidden units; the cost is this product times the number of
    // events, or times a fixed 320 or 500 for the built-in models.
    const std::int64_t work = 100 * 32;
    const Case cases[] = {{"Spectral NN Model", 320 * work, false},
                          {"spectral nn MODEL", 320 * work, true}, // costed as built in, but no built-in name
                          {"Astro NN Model", 500 * work, false},
                          {"Current Model", 500 * work, false},
                          {"twelve.qvm", again.Count() * work, false},
                          {"Spectral NN Model@x", 0, false}, // built in, but not the whole name
                          {"absent.qvm", 0, true},
                          {"../outside.qvm", 0, true},
                          {"..", 0, true},
                          {outside.c_str(), 0, true},
                          {"/etc/passwd", 0, true}};
    TBack_Testing_Info info;
    std::string missing;
    for (const Case& c : cases) {
        const TBT_Model_Info m = bttest::Model(c.name);
        EXPECT_EQ(ModelCost(m), c.cost) << c.name;
        info.Models.push_back(m);
        // Collects the names in the order the models are added, each closed by a semicolon, as
        // ModelNamesText must list them. The comparison is cut at 255 characters because the
        // absolute path can make the list longer than that.
        if (c.missing) missing += std::string(c.name) + ";";
    }
    EXPECT_EQ(info.ModelNamesText(), missing.substr(0, 255));
}

TEST(BackTestTexts, EveryModelTextMode)
{
    // The folder and the capitals are there on purpose: every text shows only "net.qvm".
    TBT_Model_Info m = bttest::Model("Lib\\Net.QVM");
    struct Case
    {
        int mode;
        std::string text;
    };
    // Modes 0 and 1 differ only in the colour codes. Modes 50, 105 and 2000 have no text of their
    // own and fall back to the short form of mode 2.
    const Case cases[] = {
        {0, R + "net.qvm" + B + " (TI=300 bars before LBC 100 steps) (hidden=32 ; NN+LIN)"},
        {1, "net.qvm (TI=300 bars before LBC 100 steps) (hidden=32 ; NN+LIN)"},
        {2, "net.qvm ;h32;bi=300"},
        {50, "net.qvm ;h32;bi=300"},
        {105, "net.qvm ;h32;bi=300"},
        {2000, "net.qvm ;h32;bi=300"},
        {100, "net.qvm"},
        {101, "32 hidden"},
        {102, " 300 before LBC<br> train 100 steps)"},
        {108, "<b>Topology:</b> 32 hidden units; <b>Training interval:</b> last 300 price points before LBC; "
              "<b>Train:</b> train 100 steps)"},
        {1001, "net.qvm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackTestModelText(m, c.mode), c.text) << c.mode;

    // Interval kind 0 is all bars and 2 is multiframe; model kind 1 is the network alone and 2 the
    // linear model alone. The changes add up, so LengthUnit 1 still holds in the second group
    // below.
    m.IntervalKind = 0;
    m.ModelKind = 1;
    m.LengthUnit = 1;
    EXPECT_EQ(BackTestModelText(m, 1), "net.qvm (TI=All bars 100 epoh) (hidden=32 ; NN)");
    EXPECT_EQ(BackTestModelText(m, 102), " all bars<br> train 100 epoh)");
    EXPECT_EQ(BackTestModelText(m, 108),
              "<b>Topology:</b> 32 hidden units; <b>Training interval:</b> all available "
              "points before LBC; <b>Train:</b> train 100 epoh)");
    m.IntervalKind = 2;
    m.ModelKind = 2;
    EXPECT_EQ(BackTestModelText(m, 1), "net.qvm (nn multiframe sm=5.00 100 epoh) (hidden=32 ; LIN)");
    EXPECT_EQ(BackTestModelText(m, 2), "net.qvm ;h32;sm=5.00");
    EXPECT_EQ(BackTestModelText(m, 102), " multiframe sm=5.00<br> train 100 epoh)");

    const TBT_Model_Info spectral = bttest::Model("Spectral NN Model@2");
    const std::string x = " (" + SpectrumCalcOptionsCaption(spectral.SpectrumCalcOptions) + ")";
    // The expected texts take x from the same caption function the program offers, so its literal
    // value is pinned once here.
    EXPECT_EQ(x, " (Sm=12;ov=6;min=8;strong=5;r=1000000)");
    EXPECT_EQ(BackTestModelText(spectral, 100), "spectral nn model@2" + x);
    // Mode 1001 puts a line break between name and options; for a plain model file, which has no
    // options, it equals mode 100.
    EXPECT_EQ(BackTestModelText(spectral, 1001), "spectral nn model@2<br>" + x);
    const TBT_Model_Info astro = bttest::Model("Astro NN Model");
    const std::string y = " (" + AstroCycleCriteriaCaption(astro.SpectrumModelOptions) + ")";
    EXPECT_EQ(BackTestModelText(astro, 0),
              R + "astro nn model" + y + B + " (TI=300 bars before LBC 100 steps) (hidden=32 ; NN+LIN)");
    EXPECT_EQ(BackTestModelText(astro, 1001), "astro nn model<br>" + y);
}

TEST(BackTestTexts, EveryCriterionKind)
{
    // Fills the optional fields for every kind, so a text that wrongly picked up a swing or window
    // would fail the comparison.
    auto criterion = [](std::int32_t Kind) {
        TBT_Test_Info t = bttest::Criterion(Kind, 5);
        t.With = 1;
        t.Method = 1;
        t.Signals = 3;
        t.Swing = 2.5;
        t.Window = 12;
        return t;
    };
    struct Case
    {
        TBT_Test_Info criterion;
        std::string text;
    };
    TBT_Test_Info signals = criterion(7);
    signals.ExcludeFirstBar = 1;
    signals.Inversion = 1;
    TBT_Test_Info variance = criterion(9);
    variance.With = 2;
    TBT_Test_Info correlation = criterion(0);
    correlation.With = 0;
    const Case cases[] = {
        {correlation, R + "Correlation with index " + B + "5 bars after LBC"},
        {criterion(0), R + "Correlation with close " + B + "5 bars after LBC"},
        {criterion(1), R + "Next trade (Projection<->Target)" + B + " price movement"},
        {criterion(2), R + "Coincidence (Projection<->Target)" + B + "5 bars after LBC"},
        {criterion(3), R + "Next trade (Projection<->Close)" + B + " price movement"},
        {criterion(4), R + "Coincidence (Projection<->Close)" + B + "5 bars after LBC"},
        {criterion(5), R + "Next trade (Reconstruction Close<->Close)" + B + " price movement"},
        {criterion(6), R + "CD (Close direction)  " + B + "5 bars after LBC"},
        {criterion(7), R + "3 Trade signals (Swing=2.5%)" + B + " "},
        {signals, R + "3 Trade signals (Swing=2.5%, exclude first bar ,Inversion)" + B + " "},
        {criterion(8), R + "2 Trade signals within 12" + B + " bars after LBC"},
        {variance, R + "Variance (reconstr.-close) " + B + "5 bars after LBC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackTestCriterionText(c.criterion, 0), c.text) << c.criterion.Kind;
        std::string plain;
        // The plain text must equal the coloured one without its control characters, all below 32.
        // The cast keeps characters above 127 from turning negative and being dropped where char
        // is signed.
        for (char ch : c.text)
            if (static_cast<unsigned char>(ch) >= 32) plain += ch;
        EXPECT_EQ(BackTestCriterionText(c.criterion, 1), plain) << c.criterion.Kind;
    }
    std::string kept = "kept";
    // An unknown kind leaves the output string untouched, so a caller that reuses a string keeps
    // its old text.
    BackTestCriterionText(criterion(12), 0, kept);
    EXPECT_EQ(kept, "kept");
    for (int method = 0; method < 7; ++method)
        EXPECT_FALSE(DirectionMethodName(method).empty());
    EXPECT_EQ(DirectionMethodName(0), "PMD (Primary moving direction)  ");
    EXPECT_EQ(DirectionMethodName(6), "CDR (Close direction reconstr.)");
}

TEST(BackTestTexts, ResultCellsAndTheRanking)
{
    Scenario s({bttest::Criterion(2, 5), bttest::Criterion(1, 5), bttest::Criterion(9, 7)});
    // Scores are written directly to control each cell; running ScoreResults afterwards would
    // rebuild them from outcomes that were never set.
    s.info.Scores(0, 0, 0, 0) = Score(12, 8, 0.5);
    s.info.Scores(0, 0, 1, 1) = Score(12, 8);
    EXPECT_EQ(
        s.info.ResultCellText(0, 0, 3.2, 0, 0, 0),
        "Neural Net (32 hidden)<br>train 300 bars before LBC<br>forecast on 5 bars<br>Chi Sq=  3.2 (+12/-8)");
    EXPECT_EQ(s.info.ResultCellText(1, 0, 0.5, 0, 0, 0),
              "Neural Net (32 hidden)<br>train 300 bars before LBC<br>forecast on 5 bars<br>Av. "
              "Correlation=0.5000 (+12/-8)");
    EXPECT_EQ(s.info.ResultCellText(2, 0, 0.25, 0, 0, 0),
              "Neural Net (32 hidden)<br>train 300 bars before LBC<br>forecast on 5 bars<br>Norm. "
              "Deviation=0.2500");
    // The fourth argument is the criterion and the fifth the part, the reverse of the order in
    // Scores. The value shown is the one passed in, 3.2, although 12/8 itself gives 0.4; only the
    // counts come from the cell.
    EXPECT_EQ(s.info.ResultCellText(0, 0, 3.2, 1, 1, 0),
              "Linear Model<br>train 300 bars before LBC<br>Next Day Forecast<br>Chi Sq=3.2000 (+12/-8)");
    // A variance criterion has no ChiSq, so its cell text is empty on that page, while the average
    // page below does describe it.
    EXPECT_EQ(s.info.ResultCellText(0, 0, 3.2, 2, 0, 0), "");
    EXPECT_EQ(
        s.info.ResultCellText(1, 0, 0.125, 2, 0, 0),
        "Neural Net (32 hidden)<br>train 300 bars before LBC<br>forecast on 7 bars<br>Av. Variance=0.1250");

    // Ranking by ChiSq (cells without outcomes have none); names compare without regard to case. The
    // second cell: 0.4 twice, the first of them stays.
    s.info.Scores(0, 0, 1, 0) = Score(30, 10, 0.1);
    // Emptied so that the variance cells, whose average would otherwise be 0, stay out of the
    // ranking by average until they get real values further down.
    s.info.Scores(0, 0, 0, 2).Average = E;
    s.info.Scores(0, 0, 1, 2).Average = E;
    EXPECT_DOUBLE_EQ(s.info.BestValueOfModel("NET.QVM", 0), Score(30, 10).ChiSq);
    EXPECT_DOUBLE_EQ(s.info.BestValueOfModel("net.qvm", 1), 0.5);
    s.info.Scores(0, 0, 0, 0).Average2 = 0.3;
    s.info.Scores(0, 0, 1, 0).Average2 = 0.2;
    EXPECT_DOUBLE_EQ(s.info.BestValueOfModel("net.qvm", 2), 0.0); // the cleared cells' 0 is smaller
    // An unknown model name gives this floor value instead of an error.
    EXPECT_EQ(s.info.BestValueOfModel("other", 0), -10000.0);
    const TBTBestTwo two = s.info.BestTwoOfModel(0, "net.qvm");
    EXPECT_EQ(two.First, (TBTCellIndex{0, 0, 1, 0}));
    EXPECT_EQ(two.Second, (TBTCellIndex{0, 0, 0, 0}));
    // Value belongs to the second cell, not the first: 0.4 for 12/8, while the first cell at 30/10
    // has 10 x 10 / 20 = 5.
    EXPECT_DOUBLE_EQ(two.Value, Score(12, 8).ChiSq);
    // Variance cells: the smallest value wins.
    s.info.Scores(0, 0, 0, 2).Average = 0.05;
    s.info.Scores(0, 0, 1, 2).Average = 0.02;
    const TBTBestTwo variance = s.info.BestTwoOfModel(1, "net.qvm");
    EXPECT_EQ(variance.First, (TBTCellIndex{0, 0, 1, 2}));
}
