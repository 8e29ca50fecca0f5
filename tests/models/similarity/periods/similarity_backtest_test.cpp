/*
 * Runs the similarity back test on made-up histories and checks the draw of test bars, the scores,
 * the statistics, the result grid and the file form. TestOf turns texts into lists, RunOn builds
 * the model, sizes its lines, sets up the report and starts the run, and Recorder notes the calls
 * the run makes on its report. Scores collect in one cell per criterion, line, committee size,
 * order and forecast; RecomputeStatistics condenses them, and RefreshReport has nothing to show
 * before that. The runs use a fixed seed, so equal settings must give equal files.
 */
#include "../similarity_fixture.hpp"
#include "core/base/empty_value.hpp"
#include "core/random/random.hpp"
#include "core/settings/bar_count.hpp"
#include "models/similarity/periods/similarity_backtest.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace qv;
using similaritytest::MakeHistory;
using similaritytest::Wander;

namespace {

class SimilarityBackTest : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::int32_t> capacity_{BarCapacity};
    void SetUp() override { SetRandSeed(1); }
    void TearDown() override { SetRandSeed(0); }
};

// Records what a run tells.
class Recorder : public TSimilarityBTReport
{
public:
    std::vector<std::string> Listed;
    std::vector<double> Times;
    std::vector<int> Recomputes;
    int Tested = 0, BreakAfter = -1;
    void LBCListed(const std::string& Text) override { Listed.push_back(Text); }
    // The time also goes into LBCTimes of the base class, so the encoded report of a run holds its
    // test bars and two runs can be compared by their bytes.
    void BarTested(int Count, int, double Time) override
    {
        Tested = Count;
        Times.push_back(Time);
        LBCTimes.Add(Time);
    }
    void RecomputePoint() override { Recomputes.push_back(static_cast<int>(Listed.size())); }
    // BreakAfter = -1 never asks for a stop; 3 asks for one as soon as three bars are tested.
    bool BreakRequested() override { return BreakAfter >= 0 && Tested >= BreakAfter; }
};

TSimilarityBTSettings TestOf(const std::string& Orders, const std::string& Forecasts,
                             const std::string& Committees, const std::string& Classes = "")
{
    TSimilarityBTSettings t;
    t.Orders = ParseBTList(Orders);
    t.Forecasts = ParseBTList(Forecasts);
    t.Committees = ParseBTList(Committees);
    t.Classes = ParseBTClasses(Classes);
    t.Seed = 5;
    return t;
}

struct Run
{
    std::unique_ptr<TTime_Set> History;
    TSimilarityModel Model;
    Recorder Report;
    TSimilarityBTOutcome Outcome;
};

std::unique_ptr<Run> RunOn(int Bars, const TSimilarityBTSettings& Test, TSimilaritySettings Base = {},
                           double StepDays = 1)
{
    auto r = std::make_unique<Run>();
    r->History = MakeHistory(Wander(Bars), StepDays);
    // The order of the base settings is overwritten here, so a caller can choose filter or parts
    // through Base but not the order.
    Base.Order = 10;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(r->Model.BuildSelfSimilarity(*r->History, Base));
    r->Model.ResetLines(r->History->BarTimes.Count());
    // Setup lays out the cells from the same lists the run walks through, so it has to come before
    // the run.
    r->Report.Setup(Test.Committees, Test.Orders, Test.Forecasts);
    r->Outcome = RunSimilarityBackTest(*r->History, r->Model, Base, Test, r->Report);
    return r;
}

} // namespace

TEST_F(SimilarityBackTest, ListsAndClassSetsAreParsedWordByWord)
{
    // Spaces, commas and semicolons separate, and empty words vanish. The word x and the number -1
    // are dropped, while -2 stays and +7 reads as 7.
    EXPECT_EQ(ParseBTList("10 15,20;;x 30 -1 -2 +7"), (std::vector<int>{10, 15, 20, 30, -2, 7}));
    EXPECT_TRUE(ParseBTList("").empty());
    const auto set = ParseBTClasses("2 3 256 -1 y");
    EXPECT_EQ(set.count(), 2u);
    EXPECT_TRUE(set.test(2) && set.test(3));
    // A blank text stands for every class from 0 to 200, not for none.
    const auto all = ParseBTClasses(" ");
    EXPECT_EQ(all.count(), 201u);
    EXPECT_TRUE(all.test(200) && !all.test(201));
}

TEST_F(SimilarityBackTest, TestLBCsLieInTheLastShareWithRoomForTheLongestForecast)
{
    const int margin = BTForecastMargin(ParseBTList("1 2 5 10 15 20 30 50"));
    EXPECT_EQ(margin, 51);
    EXPECT_EQ(BTForecastMargin({}), 10);
    // The margin is the longest forecast plus one, 50 + 1. Even fraction 1 stops at bar 948, which
    // leaves 52 bars for a forecast of 50.
    EXPECT_EQ(LBCFromFraction(0, 50, 1000, margin), 474); // 474.5, half to even
    EXPECT_EQ(LBCFromFraction(1, 50, 1000, margin), 948);
}

TEST_F(SimilarityBackTest, ScoresOfSmallFixtures)
{
    // Closes 100 .. 106 on bars 1..7.
    const auto h = MakeHistory({100, 101, 102, 103, 104, 105, 106, 107, 108, 109});
    TSimilarityModel m;
    m.ResetLines(h->BarTimes.Count());
    // The lines hold single precision. Whole numbers such as 10 or 20 survive the cast, but 1.1
    // and 0.9 do not, so the committee's close direction is compared with a tolerance.
    const auto set = [&](TOrvuSingleList& Line, std::vector<std::pair<int, double>> Points) {
        for (auto [k, v] : Points)
            Line.SetItem(k, static_cast<float>(v));
    };
    // Four pairs (F = 3): no correlation, the close direction computed.
    set(m.BestLine, {{2, 10}, {5, 20}, {6, 30}, {7, 40}, {8, 50}});
    set(m.CommitteeLine, {{2, 1}, {5, 1.1}, {6, 1.2}, {7, 1.1}, {8, 0.9}});
    // LBC 5 and F = 3 pair bars 5 to 8. The best line goes from 20 to 50 there, which is 150
    // percent. The committee line runs 1.1, 1.2, 1.1, 0.9 and ends 0.2 below its start, about
    // 18.18 percent, with a minus because the closes rise.
    TBTScores s = EvaluateForecast(*h, m, 5, 3, 3);
    EXPECT_TRUE(IsEmptyValue(s[BTCorrelation][BTBestLine]));
    EXPECT_TRUE(IsEmptyValue(s[BTCorrelation][BTCommitteeLine]));
    // Both series start at their minimum: d = +1, Db = |100 (50 - 20) / 20|.
    EXPECT_DOUBLE_EQ(s[BTCloseDirection][BTBestLine], 150);
    // The committee line starts nearer its maximum than the closes do: d = -1.
    EXPECT_NEAR(s[BTCloseDirection][BTCommitteeLine], -std::fabs(100 * (0.9 - 1.1) / 1.1), 1e-4);
    // Naive: the lines over the 3 bars before the LBC against the price's rise.
    EXPECT_EQ(s[BTNaive][BTBestLine], 1); // 20 - 10 > 0
    EXPECT_EQ(s[BTNaive][BTCommitteeLine], 1);
    // At the LBC the line is 1.1. From 1.2 on bar 2 it fell while the price rose, which scores -1;
    // from 1.1 it did not move, and no direction means an empty score.
    m.CommitteeLine.SetItem(2, 1.2f);
    EXPECT_EQ(EvaluateForecast(*h, m, 5, 3, 3)[BTNaive][BTCommitteeLine], -1);
    m.CommitteeLine.SetItem(2, 1.1f);
    EXPECT_TRUE(IsEmptyValue(EvaluateForecast(*h, m, 5, 3, 3)[BTNaive][BTCommitteeLine]));
    // A gap in the line leaves the pairs incomplete: nothing of that line is scored.
    m.BestLine.SetItem(6, static_cast<float>(EmptyValue));
    s = EvaluateForecast(*h, m, 5, 3, 3);
    EXPECT_TRUE(IsEmptyValue(s[BTCloseDirection][BTBestLine]));
    EXPECT_FALSE(IsEmptyValue(s[BTCloseDirection][BTCommitteeLine]));
    // Six pairs: the correlation is computed.
    set(m.BestLine, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
    EXPECT_NEAR(EvaluateForecast(*h, m, 1, 5, 3)[BTCorrelation][BTBestLine], 1, 1e-9);
}

TEST_F(SimilarityBackTest, OnlyBarsOfTheListedClassesAreTested)
{
    TSimilaritySettings base;
    base.Filter.Mode = TSimilarityFilter::DayOfWeek;
    const auto r = RunOn(300, TestOf("10", "5", "3", "2 3"), base);
    EXPECT_GT(r->Outcome.Tested, 0);
    // The report gives only the time of a tested bar, so its number is found by looking for
    // exactly that time.
    for (double t : r->Report.Times) {
        int bar = 1;
        while (r->History->Bar(bar)->Time != t)
            ++bar;
        const int cls = r->Model.BarClasses[static_cast<std::size_t>(bar)];
        EXPECT_TRUE(cls == 2 || cls == 3) << cls;
    }
    EXPECT_EQ(r->Report.Listed.size(), static_cast<std::size_t>(r->Outcome.Tested));
    // "No filter": every bar is of class 1, which "2 3" does not hold.
    const auto none = RunOn(300, TestOf("10", "5", "3", "2 3"));
    // A bar of a class that is not listed still counts as drawn; it is only left out of the test.
    EXPECT_EQ(none->Outcome.Tested, 0);
    EXPECT_GT(none->Outcome.Drawn, 0);
}

TEST_F(SimilarityBackTest, EveryHourClassIsTestedByDefault)
{
    TSimilaritySettings base;
    base.Filter.Mode = TSimilarityFilter::Hours;
    base.Filter.HourGroup = 0;
    const auto r = RunOn(400, TestOf("", "5", "3"), base, 1.0 / 24);
    std::set<int> classes;
    for (double t : r->Report.Times) {
        int bar = 1;
        while (r->History->Bar(bar)->Time != t)
            ++bar;
        classes.insert(r->Model.BarClasses[static_cast<std::size_t>(bar)]);
    }
    EXPECT_EQ(classes.size(), 24u);
    // An empty order list searches nothing, but the bars are drawn, listed and counted.
    EXPECT_EQ(r->Outcome.Tested, r->Outcome.Drawn);
    EXPECT_EQ(r->Report.Listed.size(), static_cast<std::size_t>(r->Outcome.Tested));
    for (const auto& cell : r->Report.ResultLists)
        EXPECT_EQ(cell.Count(), 0);
}

TEST_F(SimilarityBackTest, ARunFillsEveryCellAndStopsAtItsRules)
{
    const auto test = TestOf("10 20", "5 10", "3 5");
    const auto r = RunOn(400, test);
    // The range's bars but two are drawn.
    EXPECT_EQ(r->Outcome.Drawn, r->Outcome.Total - 2);
    EXPECT_EQ(r->Outcome.Tested, r->Outcome.Drawn);
    EXPECT_EQ(r->Report.Recomputes.front(), 10);
    EXPECT_EQ(r->Report.Recomputes.back(), r->Outcome.Tested);
    EXPECT_EQ(std::count(r->Report.Recomputes.begin(), r->Report.Recomputes.end(), 50), 1);
    // Index 1 in the last three places is the second committee size, order and forecast. A cell
    // gets one entry per tested bar, also where the score is empty, so the counts match.
    for (int criterion = 0; criterion < 3; ++criterion)
        for (int line = 0; line < 2; ++line)
            EXPECT_EQ(
                r->Report.ResultLists[static_cast<std::size_t>(r->Report.CellIndex(criterion, line, 1, 1, 1))]
                    .Count(),
                r->Outcome.Tested);
    // The forecasts are scored: most close-direction scores of the committee line exist.
    const auto& cd =
        r->Report.ResultLists[static_cast<std::size_t>(r->Report.CellIndex(BTCloseDirection, 1, 0, 0, 1))];
    // Entries without a score hold the empty value in A, so they have to be left out of the count
    // by hand.
    int scored = 0;
    for (int i = 0; i < cd.Count(); ++i)
        scored += IsEmptyValue(cd.GetItem(i).A) ? 0 : 1;
    EXPECT_GT(scored, cd.Count() / 2);
    // Two runs of one seed give one file, whatever the scans' parts.
    TSimilaritySettings split;
    // RunOn overwrites only the order, so Parts = 3 reaches the scans and is the one difference
    // between the two runs.
    split.Parts = 3;
    const auto again = RunOn(400, test, split);
    EXPECT_EQ(again->Report.Encode(), r->Report.Encode());
    // A range of two bars: both drawn, then 1000 draws find no new one.
    auto tiny = TestOf("10", "5", "3");
    tiny.SharePercent = 2; // bars 48 and 49
    const auto small = RunOn(60, tiny);
    EXPECT_EQ(small->Outcome.Total, 0);
    EXPECT_EQ(small->Outcome.Drawn, 2);
    // "Break" stops after the current test border.
    Recorder breaking;
    breaking.BreakAfter = 3;
    // This run is set up by hand because RunOn makes its own Recorder, which never asks for a
    // break.
    auto h = MakeHistory(Wander(400));
    TSimilarityModel m;
    TSimilaritySettings base;
    base.Order = 10;
    ASSERT_TRUE(m.BuildSelfSimilarity(*h, base));
    breaking.Setup(test.Committees, test.Orders, test.Forecasts);
    const auto out = RunSimilarityBackTest(*h, m, base, test, breaking);
    EXPECT_TRUE(out.Broken);
    EXPECT_EQ(out.Tested, 3);
}

TEST_F(SimilarityBackTest, FiltersAndStatistics)
{
    TBTFilters f;
    // A filter of 0 and an empty synergy value pass.
    EXPECT_TRUE(TSimilarityBTReport::PassesFilters(f, BTCorrelation, 0.1, -50, -50));
    f.SynergyR = 40;
    f.SynergyCD = 60;
    EXPECT_TRUE(TSimilarityBTReport::PassesFilters(f, BTNaive, 1, static_cast<float>(EmptyValue),
                                                   static_cast<float>(EmptyValue)));
    // The limits are inclusive and both must hold: 39 misses 40, 59 misses 60, and exactly 40 with
    // 60 passes.
    EXPECT_FALSE(TSimilarityBTReport::PassesFilters(f, BTNaive, 1, 39, 70));
    EXPECT_FALSE(TSimilarityBTReport::PassesFilters(f, BTNaive, 1, 40, 59));
    EXPECT_TRUE(TSimilarityBTReport::PassesFilters(f, BTNaive, 1, 40, 60));
    TBTFilters sizes;
    sizes.MinR = 0.5;
    sizes.MinCD = 2;
    // The smallest size is compared without the sign, so -0.5 passes MinR = 0.5. Each limit
    // belongs to its own criterion: the naive score 0.1 is below both and still passes.
    EXPECT_FALSE(TSimilarityBTReport::PassesFilters(sizes, BTCorrelation, -0.4, 0, 0));
    EXPECT_TRUE(TSimilarityBTReport::PassesFilters(sizes, BTCorrelation, -0.5, 0, 0));
    EXPECT_FALSE(TSimilarityBTReport::PassesFilters(sizes, BTCloseDirection, 1.5, 0, 0));
    EXPECT_TRUE(TSimilarityBTReport::PassesFilters(sizes, BTNaive, 0.1, 0, 0));

    TSimilarityBTReport r;
    r.Setup({3}, {10}, {5});
    // Both lines get +1 from 2 members, -1 from 5 and one empty score. MinLines = 3 drops the
    // first for the committee line only, so the best line counts +1/-1 with mean 0 and the
    // committee line just -1. Empty scores count on neither side.
    for (int line = 0; line < 2; ++line) {
        r.ScoreAdded(BTNaive, line, 0, 0, 0, 1, 0, 0, 2);
        r.ScoreAdded(BTNaive, line, 0, 0, 0, -1, 0, 0, 5);
        r.ScoreAdded(BTNaive, line, 0, 0, 0, EmptyValue, 0, 0, 5);
    }
    TBTFilters lines;
    lines.MinLines = 3;
    r.RecomputeStatistics(lines);
    const auto& best = r.Statistics[static_cast<std::size_t>(r.CellIndex(BTNaive, BTBestLine, 0, 0, 0))];
    const auto& committee =
        r.Statistics[static_cast<std::size_t>(r.CellIndex(BTNaive, BTCommitteeLine, 0, 0, 0))];
    EXPECT_EQ(best.PositiveCount, 1);
    EXPECT_EQ(best.NegativeCount, 1);
    EXPECT_DOUBLE_EQ(best.MeanValue, 0);
    EXPECT_EQ(committee.PositiveCount, 0);
    EXPECT_EQ(committee.NegativeCount, 1);
    EXPECT_TRUE(IsEmptyValue(
        r.Statistics[static_cast<std::size_t>(r.CellIndex(BTCorrelation, 0, 0, 0, 0))].MeanValue));
}

namespace {

// A report of one committee size, the given orders and forecasts, each cell's percent set by its
// counts.
TSimilarityBTReport PercentReport(const std::vector<int>& Orders, const std::vector<int>& Forecasts,
                                  const std::vector<std::pair<int, int>>& Counts)
{
    TSimilarityBTReport r;
    r.Setup({3}, Orders, Forecasts);
    // Must come before the counts are written: it makes the statistics exist, without which
    // RefreshReport returns an empty grid. Counts are then read order by order, with the forecasts
    // inside, so there must be one pair for each combination.
    r.RecomputeStatistics({});
    std::size_t k = 0;
    for (int o = 0; o < static_cast<int>(Orders.size()); ++o)
        for (int f = 0; f < static_cast<int>(Forecasts.size()); ++f, ++k) {
            auto& st = r.Statistics[static_cast<std::size_t>(r.CellIndex(BTCloseDirection, 0, 0, o, f))];
            st.PositiveCount = Counts[k].first;
            st.NegativeCount = Counts[k].second;
        }
    return r;
}

} // namespace

TEST_F(SimilarityBackTest, GridTextsAndMarks)
{
    TBTGridChoice choice;
    // "Order > Horizon": order 10 / forecast 10 shown, forecast 15 blanked.
    auto r = PercentReport({10}, {10, 15}, {{3, 1}, {2, 2}});
    TBTGrid g = r.RefreshReport(choice);
    // One column and one row are headings, so one order gives two columns and two forecasts give
    // three rows. At takes the column first.
    ASSERT_EQ(g.Columns, 2);
    ASSERT_EQ(g.Rows, 3);
    EXPECT_EQ(g.At(1, 0).Text, "Order=10");
    EXPECT_EQ(g.At(0, 2).Text, "Forecast=15");
    EXPECT_EQ(g.At(1, 1).Text, "75.00% (+3/-1)");
    EXPECT_EQ(g.At(1, 2).Text, "***");
    choice.OrderOverHorizon = false;
    EXPECT_EQ(r.RefreshReport(choice).At(1, 2).Text, "50.00% (+2/-2)");

    // Every cell at 50: no marks.
    r = PercentReport({10, 20}, {5, 10}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    for (const auto& cell : r.RefreshReport(choice).Cells)
        EXPECT_EQ(cell.Mark, 0);
    // The best and worst cells get 3 and -3.
    r = PercentReport({10, 20, 30}, {5, 10}, {{9, 1}, {6, 4}, {5, 5}, {4, 6}, {1, 9}, {6, 5}});
    // The percents are 90 and 60 for order 10, 50 and 40 for order 20, 10 and 54.5 for order 30.
    // The marks tell the distance from 50: 90 gets 3, 10 gets -3, and 50 itself gets 0.
    g = r.RefreshReport(choice);
    EXPECT_EQ(g.At(1, 1).Mark, 3);
    EXPECT_EQ(g.At(3, 1).Mark, -3);
    EXPECT_EQ(g.At(2, 1).Mark, 0);
    EXPECT_GE(g.At(1, 2).Mark, 1);
    EXPECT_LE(g.At(2, 2).Mark, -1);

    // The average view of the correlation.
    TSimilarityBTReport avg;
    avg.Setup({3}, {10, 20}, {5});
    avg.RecomputeStatistics({});
    avg.Statistics[static_cast<std::size_t>(avg.CellIndex(BTCorrelation, 0, 0, 0, 0))] = {0.25, 0, 3, 1};
    TBTGridChoice a;
    a.Criterion = BTCorrelation;
    a.PercentView = false;
    g = avg.RefreshReport(a);
    EXPECT_EQ(g.At(1, 1).Text, "0.2500 (+3/-1)");
    EXPECT_EQ(g.At(1, 1).Mark, 3);
    // An empty mean shows "***" as the percent view does.
    EXPECT_EQ(g.At(2, 1).Text, "***");
    // Nothing before statistics exist.
    TSimilarityBTReport fresh;
    fresh.Setup({3}, {10}, {5});
    EXPECT_EQ(fresh.RefreshReport(a).Columns, 0);
}

TEST_F(SimilarityBackTest, TheFileRoundTripsAndRefusesDamage)
{
    TSimilarityBTReport one;
    one.Setup({3}, {10}, {5});
    one.RecomputeStatistics({});
    // The 248 bytes fit 24 for three counts, 3 x 8 for the listed numbers, 6 cells x 32 and 8
    // more. A change of the format shows here first.
    const std::string empty = one.Encode();
    EXPECT_EQ(empty.size(), 248u);
    TSimilarityBTReport back;
    std::string error;
    ASSERT_TRUE(back.Decode(empty, "a.similarity_bt", error)) << error;
    EXPECT_EQ(back.Encode(), empty);

    TSimilarityBTReport r;
    r.Setup({3, 5}, {10, 20, 30}, {1, 2, 5, 10});
    for (int i = 0; i < 10; ++i)
        r.ScoreAdded(i % 3, i % 2, i % 2, i % 3, i % 4, 0.5 * i - 2, 40 + i, 60 - i,
                     static_cast<std::uint16_t>(i));
    for (int i = 0; i < 5; ++i)
        r.LBCTimes.Add(1.25 + i);
    r.RecomputeStatistics({});
    const std::string bytes = r.Encode();
    EXPECT_EQ(bytes.size(), 4892u);
    ASSERT_TRUE(back.Decode(bytes, "b.similarity_bt", error));
    EXPECT_EQ(back.Encode(), bytes);
    EXPECT_EQ(back.CommitteeSizes.GetItem(1), 5);
    EXPECT_EQ(back.Forecasts.GetItem(3), 10);
    EXPECT_TRUE(back.HasStatistics);

    // Short, oversized and foreign files change nothing.
    for (const std::string& bad :
         {bytes.substr(0, bytes.size() - 1), bytes + std::string(8, '\0'),
          std::string("not a report at all, just text of some length"), std::string(24, '\xff')}) {
        // Decode works on a copy, and that copy must still encode to the old bytes: a refused file
        // may not leave the report half read. The message has to name the file.
        TSimilarityBTReport kept = back;
        std::string message;
        EXPECT_FALSE(kept.Decode(bad, "c.similarity_bt", message));
        EXPECT_NE(message.find("c.similarity_bt"), std::string::npos);
        EXPECT_EQ(kept.Encode(), bytes);
    }

    // Three lists of 400,000 values each, all there: their product of cells (near 2^58, times 32 bytes
    // past 2^63) is held to the file before anything is sized by it.
    const std::int64_t n = 400000;
    std::string lists(24 + 3 * n * 8, '\0');
    // Writes n = 400000 into each of the three counts at the start, lowest byte first (80 1A 06 in
    // hex, then zeros).
    for (int l = 0; l < 3; ++l)
        for (int b = 0; b < 8; ++b)
            lists[static_cast<std::size_t>(8 * l + b)] = static_cast<char>((n >> (8 * b)) & 0xFF);
    TSimilarityBTReport kept = back;
    std::string message;
    EXPECT_FALSE(kept.Decode(lists, "d.similarity_bt", message));
    EXPECT_NE(message.find("d.similarity_bt"), std::string::npos);
    EXPECT_EQ(kept.Encode(), bytes);
}
