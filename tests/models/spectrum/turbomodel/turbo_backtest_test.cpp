/*
 * Builds an artificial price series and a small scenario, runs the turbo back test on them and
 * checks counts, bar ranges and result order. Scenario texts are parsed into lists, lists and bar
 * count give the bounds T0, T1 and T2, and the LBCs are placed by these. A run then fills one
 * TBT_Info for each combination of list values. Runs are compared between one part and several,
 * stopped through the progress callback, and disturbed by settings that change meanwhile.
 */
#include "core/random/random.hpp"
#include "core/settings/settings_records.hpp"
#include "models/spectrum/turbo/turbo_model.hpp"
#include "models/spectrum/turbomodel/turbo_backtest.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using namespace qv;

namespace {

constexpr double Day = 1.0 / 36525.0;

// Bars are numbered from 1, so Bar(Bars) is the last one and the time list ends there. The price
// swings by 50 over a slow rise: bar 10 gets 1000 + 50 + 0.1 = 1050.1.
std::unique_ptr<TTime_Set> History(int Bars)
{
    auto h = std::make_unique<TTime_Set>(Bars + 10, Day);
    for (int b = 1; b <= Bars; ++b) {
        auto* bar = h->NewBar();
        bar->Time = 1.0 + b * Day;
        bar->Values.fill(1e10);
        const double c = 1000 + 50 * std::sin(2 * std::numbers::pi * b / 40) + 0.01 * b;
        for (int s = 0; s < 4; ++s)
            bar->Values[static_cast<std::size_t>(s)] = c;
    }
    h->CalcTimeBounds();
    h->BuildTimeList(h->Bar(Bars)->Time);
    return h;
}

// Criteria, SmP and SmF hold two words each and the other lists one, hence 2 x 2 x 2 = 8 results.
// An added word changes that number and the indexes used below.
TTurboBackTestScenario Small()
{
    TTurboBackTestScenario s;
    s.SampleSize = 12;
    s.Kind = BackTestSubsequent;
    s.Testing = 100;
    s.Validate = 60;
    s.Criteria = "10 10CD";
    s.Targets = "50RPO/100RPO";
    s.SmP = "3 -50";
    s.EP = "0";
    s.SmF = "3 6";
    s.EF = "0";
    s.Cycles = "2";
    s.Overtones = "3";
    s.MaxPeriods = "120";
    return s;
}

} // namespace

TEST(TurboBackTest, TheInfoReadOutsAndTheBoundsOfTheDefaultScenario)
{
    const TTurboBackTestScenario s;
    EXPECT_EQ(BackTestModelsText(s), "2304 model 2304000 proj. lines");
    bool red = false;
    EXPECT_EQ(BackTestTrainingText(s, 5000, red), "2990 training bars, needs 45000 bars");
    EXPECT_TRUE(red);
    TTurboBackTestScenario one = s;
    one.Kind = BackTestOneByOne;
    // One by one, the lines follow the two stretches: 1000 testing + 500 validate bars are 1500 a
    // model, and 2304 x 1500 = 3456000.
    one.Validate = 500;
    EXPECT_EQ(BackTestModelsText(one), "2304 model 3456000 proj. lines");
    const TTurboBackTestBounds b = BackTestBounds(s, ParseBackTestScenario(s), 5000);
    // Counted back from 5000 bars: T2 = 5000 - 10 - 1 = 4989, T1 lies 1000 before it and T0
    // another 1000. The training bars are 5000 - 10 - 2000 = 2990.
    EXPECT_EQ(b.H, 10);
    EXPECT_EQ(b.T0, 2989);
    EXPECT_EQ(b.T1, 3989);
    EXPECT_EQ(b.T2, 4989);
    EXPECT_EQ(BackTestWordNumber("10CD"), 10);
    EXPECT_EQ(BackTestWordNumber("RPO"), -1);
}

TEST(TurboBackTest, ThePlacementsOfTheLbcs)
{
    TTurboBackTestScenario s;
    s.Kind = BackTestOneByOne;
    const TTurboBackTestLists L = ParseBackTestScenario(s);
    TTurboBackTestBounds b = BackTestBounds(s, L, 5000);
    const std::vector<int> all = PlaceBackTestLbcs(BackTestOneByOne, b);
    // From T0 = 2989 to T2 - 2 = 4987 there are 1999 bars, so T2 and the bar before it get no LBC
    // in this mode.
    ASSERT_EQ(static_cast<int>(all.size()), b.T2 - b.T0 - 1);
    EXPECT_EQ(all.front(), 2989);
    EXPECT_EQ(all.back(), 4987);
    // "Random": distinct bars, and no more than the range holds.
    SetRandSeed(12345);
    s.Kind = BackTestRandom;
    s.SampleSize = 5000;
    // The placement is handed just the kind and the bounds, so the bounds are computed again after
    // the scenario changed. Here T0 and T2 both count.
    b = BackTestBounds(s, L, 300);
    const std::vector<int> random = PlaceBackTestLbcs(BackTestRandom, b);
    EXPECT_EQ(static_cast<int>(random.size()), b.T2 - b.T0 + 1);
    EXPECT_EQ(std::set<int>(random.begin(), random.end()).size(), random.size());
}

TEST(TurboBackTest, ARunCountsEveryCombinationAndPartsGiveTheSameResults)
{
    auto h = History(700);
    const TTurboBackTestScenario s = Small();
    std::vector<std::unique_ptr<TBT_Info>> one, four;
    RunTurboBackTest(*h, s, CurrentTurboSettings(), one, 1);
    RunTurboBackTest(*h, s, CurrentTurboSettings(), four, 4);
    // 1 max x 1 target x 2 SM(P) x 1 x 2 SM(F) x 1 x 1 x 1 overtones x 2 criteria.
    ASSERT_EQ(one.size(), 8u);
    ASSERT_EQ(four.size(), 8u);
    for (std::size_t i = 0; i < one.size(); ++i)
        EXPECT_EQ(one[i]->ToText(), four[i]->ToText()) << i;
    // The order: SM(P) 3 before -50, SM(F) 3 before 6, the criterion innermost.
    EXPECT_EQ(one[0]->Model.sm1, 3);
    EXPECT_EQ(one[0]->Model.Target1, "10");
    EXPECT_EQ(one[1]->Model.Target1, "10CD");
    // The index is 4 x SM(P) place + 2 x SM(F) place + criterion place: 2 is SM(P) 3 with SM(F) 6,
    // and 6 is SM(P) -50 with SM(F) 6.
    EXPECT_EQ(one[2]->Model.sm2, 6);
    // SM(P) 3 meets only SM(F) up to 3; SM(P) -50 (a window in bars) every SM(F).
    const auto counted = [](const TBT_Info& r) { return r.PlusA + r.MinusA + r.PlusB + r.MinusB; };
    EXPECT_GT(counted(*one[0]), 0);
    EXPECT_EQ(counted(*one[2]), 0);
    EXPECT_GT(counted(*one[4]), 0);
    EXPECT_GT(counted(*one[6]), 0);
    // Testing and validate counts both filled: LBCs after T1 are validate.
    EXPECT_GT(one[0]->PlusA + one[0]->MinusA, 0);
    EXPECT_GT(one[0]->PlusB + one[0]->MinusB, 0);
    // A target without a number before its "/" is skipped with all its LBCs.
    TTurboBackTestScenario x = s;
    x.Targets = "X/100RPO";
    std::vector<std::unique_ptr<TBT_Info>> skipped;
    RunTurboBackTest(*h, x, CurrentTurboSettings(), skipped, 2);
    ASSERT_EQ(skipped.size(), 8u);
    for (const auto& r : skipped)
        EXPECT_EQ(counted(*r), 0);
}

TEST(TurboBackTest, AStopKeepsTheCountsSoFar)
{
    auto h = History(700);
    TTurboBackTestScenario s = Small();
    s.SampleSize = 40;
    std::vector<std::unique_ptr<TBT_Info>> results;
    int calls = 0;
    // Returning false ends the run. The first report must show fewer than 8 LBCs done and the
    // second 8 or more, hence two calls.
    RunTurboBackTest(*h, s, CurrentTurboSettings(), results, 2, [&](const TTurboBackTestProgress& P) {
        ++calls;
        EXPECT_EQ(P.LbcsTotal, 40);
        return P.LbcsDone < 8;
    });
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(results.size(), 8u);
    const int counted = results[0]->PlusA + results[0]->MinusA + results[0]->PlusB + results[0]->MinusB;
    EXPECT_GT(counted, 0);
    EXPECT_LE(counted, 8);
}

TEST(TurboBackTest, ARunKeepsTheFixedParametersItStartedWith)
{
    // The window's "Fixed Parameters" may change while the run pumps its progress; the run goes on
    // with the ones it started with, in one part and in several.
    TurboSettings& fixed = TheProgramSettings().Turbo;
    testsupport::SettingGuard<TurboSettings> guard{fixed};
    auto h = History(700);
    TTurboBackTestScenario s = Small();
    s.SampleSize = 24;
    // With Change set, the callback writes to the very object passed as settings, so a run that
    // kept reading it through a reference would give other texts.
    const auto texts = [&](int Parts, bool Change) {
        std::vector<std::unique_ptr<TBT_Info>> results;
        // The run is handed the fixed parameters as it starts.
        RunTurboBackTest(*h, s, fixed, results, Parts, [&](const TTurboBackTestProgress&) {
            if (Change) {
                fixed.SpectrumMinPeriod = 30;
                fixed.SpectrumSteps = 40;
                fixed.SmoothPasses = 0;
            }
            return true;
        });
        std::vector<std::string> out;
        for (const auto& r : results)
            out.push_back(r->ToText());
        return out;
    };
    const std::vector<std::string> plain = texts(1, false);
    for (const int parts : {1, 3}) {
        // A changing run leaves 30, 40 and 0 behind, so each pass starts from defaults again. The
        // last pass leaves them too, and the closing check depends on that.
        fixed = TurboSettings{};
        EXPECT_EQ(texts(parts, true), plain) << parts;
    }
    // The changed parameters do make another run.
    EXPECT_NE(texts(1, false), plain);
}
