/*
 * Searches price histories of known shape for windows that correlate with a pattern, and checks
 * which matches come back, in what order and on which bar they end. The first tests call the scan
 * and the thinning on bare arrays. Most others go through TSimilarityModel: BuildSelfSimilarity
 * makes the reference, ResetLines sizes the lines, and SearchSimilarPeriods then fills the matches
 * and forecast lines. A match's Int1 is the 0-based item its window ends on, so its bar is Int1 +
 * 1. The random seed is shared state, so the fixture sets it before each test.
 */
#include "../similarity_fixture.hpp"
#include "core/random/random.hpp"
#include "core/settings/bar_count.hpp"
#include "models/similarity/periods/similar_periods.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace qv;
using similaritytest::MakeHistory;
using similaritytest::Wander;

namespace {

// Times is only sized, not filled: the day offsets go into Items. Count has to be kept equal to
// the number of items by hand.
TSmallTickArray TicksOf(const std::vector<double>& Values)
{
    TSmallTickArray s;
    for (std::size_t i = 0; i < Values.size(); ++i)
        s.Items.push_back({static_cast<double>(i) * OneDayJC, Values[i]});
    s.Count = static_cast<int>(Values.size());
    s.Times.resize(Values.size());
    s.SetClasses(1);
    return s;
}

TOrvuDoubleList ListOf(const std::vector<double>& Values)
{
    TOrvuDoubleList l;
    for (double v : Values)
        l.Add(v);
    return l;
}

// Turns the matches into pairs so that two results compare with ==, exactly on the doubles and in
// order; the third number of an item is left out.
std::vector<std::pair<double, int>> Kept(const TOrvuDoubleAndIntList& Matches)
{
    std::vector<std::pair<double, int>> v;
    for (int i = 0; i < Matches.Count(); ++i)
        v.emplace_back(Matches.GetItem(i).Value, Matches.GetItem(i).Int1);
    return v;
}

class SimilarPeriods : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::int32_t> capacity_{BarCapacity};
    void SetUp() override { SetRandSeed(1); }
    void TearDown() override { SetRandSeed(0); }
};

TEST_F(SimilarPeriods, NoWindowWithoutRoomOrWithoutADirection)
{
    const std::vector<double> pattern = {1, 3, 2, 5, 4};
    struct Case
    {
        int Items;
        int Options;
        bool Found;
    };
    // L = 5: 2L + 1 items give one window, 2L none.
    for (const Case c : {Case{10, 1, false}, Case{11, 1, true}, Case{40, 3, true}, Case{40, 0, false}}) {
        SCOPED_TRACE(c.Items * 10 + c.Options);
        TOrvuDoubleAndIntList result;
        // The list starts with one entry, so the cases that find nothing pass only if the scan
        // empties it first.
        result.Add(0.5, 1, 0);
        ScanPriceCorrelation(TicksOf(Wander(c.Items)), 1, ListOf(pattern), c.Options, 50, nullptr, result,
                             1e10);
        EXPECT_EQ(result.Count() > 0, c.Found);
    }
}

TEST_F(SimilarPeriods, AFullListKeepsTheEarlierOfEqualCorrelations)
{
    // The ramp appears twice: two windows with r = 1 exactly; with room for one the earlier stays.
    std::vector<double> v = Wander(100);
    // Puts the pattern's own values on items 20 to 25 and 60 to 65, over what Wander gave there.
    for (int k = 0; k < 6; ++k) {
        v[20 + k] = 10 + k;
        v[60 + k] = 10 + k;
    }
    TOrvuDoubleAndIntList result;
    ScanPriceCorrelation(TicksOf(v), 1, ListOf({10, 11, 12, 13, 14, 15}), 1, 1, nullptr, result, 1e10);
    ASSERT_EQ(result.Count(), 1);
    // The first ramp starts on item 20 and is six long, so its window ends on 25; the second would
    // give 65.
    EXPECT_EQ(result.GetItem(0).Int1, 25);
    EXPECT_EQ(result.GetItem(0).Value, 1.0);
    ScanPriceCorrelation(TicksOf(v), 1, ListOf({10, 11, 12, 13, 14, 15}), 1, 2, nullptr, result, 1e10);
    ASSERT_GE(result.Count(), 1);
    EXPECT_EQ(result.GetItem(0).Int1, 25);
}

TEST_F(SimilarPeriods, NeighboursCloserThanAThirdOfThePatternAreThinned)
{
    // L = 51: L div 3 = 17.
    struct Case
    {
        int Gap;
        int Left;
    };
    // The distance rule is strict: 16 bars apart is below 17 and one match goes, 17 is enough and
    // both stay. The seeds vary because the outcome must not depend on them.
    for (const Case c : {Case{1, 1}, Case{16, 1}, Case{17, 2}, Case{40, 2}})
        for (const std::uint32_t seed : {1u, 2u, 99u, 123456u}) {
            SCOPED_TRACE(c.Gap * 1000000 + static_cast<int>(seed));
            SetRandSeed(seed);
            TOrvuDoubleAndIntList m;
            m.Add(0.9, 500, 0);
            // The weaker match has the opposite sign, so closeness counts between a direct and an
            // inverse match too.
            m.Add(-0.8, 500 + c.Gap, 0);
            ThinNeighbouringMatches(m, 51);
            ASSERT_EQ(m.Count(), c.Left);
            EXPECT_EQ(m.GetItem(0).Int1, 500);
        }
}

TEST_F(SimilarPeriods, AHistoryOfTwoCopiesFindsTheCopy)
{
    std::vector<double> shape = Wander(200, 3), twice = shape;
    twice.insert(twice.end(), shape.begin(), shape.end());
    const auto history = MakeHistory(twice);
    TSimilaritySettings settings;
    TSimilarityModel model;
    ASSERT_TRUE(model.BuildSelfSimilarity(*history, settings));
    EXPECT_EQ(model.Reference.Count, 400 - 50);
    EXPECT_EQ(model.ModelName, "Self Similarity");
    model.ResetLines(history->BarTimes.Count());
    ASSERT_TRUE(model.SearchSimilarPeriods(*history, settings, 1, -1, 0));
    ASSERT_GT(model.Matches.Count(), 0);
    const TDoubleAndInt& best = model.Matches.GetItem(0);
    EXPECT_EQ(best.Int1, 199); // bar 200, the end of the first copy
    EXPECT_NEAR(best.Value, 1.0, 1e-12);
    EXPECT_EQ(model.LastSearchedBar, 400);
    const std::string line = MatchLineText(*history, model.Reference, best);
    EXPECT_EQ(line.substr(line.size() - 9), "  r=1.000");
    // The best line: the reference's own values over the compared bars and after them.
    for (int k = 350; k <= 400; ++k)
        EXPECT_NEAR(model.BestLine.GetItem(k), shape[static_cast<std::size_t>(k - 201)], 1e-6);
    // One bar past the pattern the line takes the bar after the match, 201, which is the first
    // value of the second copy.
    EXPECT_NEAR(model.BestLine.GetItem(401), shape[0], 1e-6);
}

TEST_F(SimilarPeriods, SelfSimilarityEndsNoMatchAfterBarBMinusTwoN)
{
    // A zone west of Greenwich; the current bar b is the LBC, well before the last bar. N = 30, so
    // b - 2N = 540, and bars 510 .. 540 copy the pattern (bars 570 .. 600).
    std::vector<double> closes = Wander(900, 11);
    // Closes are 0-based and bars 1-based: closes 569 to 599 are bars 570 to 600, written over
    // bars 510 to 540.
    for (int k = 0; k <= 30; ++k)
        closes[static_cast<std::size_t>(509 + k)] = closes[static_cast<std::size_t>(569 + k)];
    const auto history = MakeHistory(closes, 1, -5);
    TSimilaritySettings settings;
    settings.Order = 30;
    settings.UseLbc = true;
    settings.LbcBar = 600;
    TSimilarityModel model;
    ASSERT_TRUE(model.BuildSelfSimilarity(*history, settings));
    // The length of the reference follows the last bar, 900 - 30, and not the LBC. Bars 541 to 870
    // are still in it, so the limit of 540 has to come from the search.
    ASSERT_EQ(model.Reference.Count, 870);
    EXPECT_EQ(model.Reference.Times.back(), history->Bar(870)->Time); // the last N bars left out
    model.ResetLines(history->BarTimes.Count());
    ASSERT_TRUE(model.SearchSimilarPeriods(*history, settings, 1, -1, 0));
    ASSERT_GT(model.Matches.Count(), 0);
    EXPECT_EQ(model.Matches.GetItem(0).Int1 + 1, 540); // the copy, on the latest bar allowed
    EXPECT_NEAR(model.Matches.GetItem(0).Value, 1.0, 1e-12);
    for (int i = 0; i < model.Matches.Count(); ++i)
        EXPECT_LE(model.Matches.GetItem(i).Int1 + 1, 540);

    // A copy one bar later lies past the limit and is not found.
    std::vector<double> later = Wander(900, 11);
    // The copy now covers bars 511 to 541. The window ending on 540 is one bar out of step with
    // the pattern, so the best r stays below 0.999.
    for (int k = 0; k <= 30; ++k)
        later[static_cast<std::size_t>(510 + k)] = later[static_cast<std::size_t>(569 + k)];
    const auto shifted = MakeHistory(later, 1, -5);
    ASSERT_TRUE(model.BuildSelfSimilarity(*shifted, settings));
    ASSERT_TRUE(model.SearchSimilarPeriods(*shifted, settings, 1, -1, 0));
    ASSERT_GT(model.Matches.Count(), 0);
    EXPECT_LT(model.Matches.GetItem(0).Value, 0.999);
    EXPECT_LE(model.Matches.GetItem(0).Int1 + 1, 540);
}

TEST_F(SimilarPeriods, AnInverseMatchMirrorsTheLinesAroundOne)
{
    std::vector<double> shape = Wander(200, 5), history = shape;
    // Bars 201 to 400 are 300 minus the first half, so each rise becomes an equal fall and the
    // window ending on bar 200 has r = -1.
    for (double v : shape)
        history.push_back(300 - v);
    const auto h = MakeHistory(history);
    TSimilaritySettings settings;
    settings.Trend = false;
    settings.AntiTrend = true;
    settings.CommitteeView = true;
    settings.Committee = 5;
    settings.Horizon = 20;
    TSimilarityModel model;
    ASSERT_TRUE(model.BuildSelfSimilarity(*h, settings));
    model.ResetLines(h->BarTimes.Count());
    ASSERT_TRUE(model.SearchSimilarPeriods(*h, settings, 1, -1, 0));
    ASSERT_GT(model.Matches.Count(), 0);
    const TDoubleAndInt& best = model.Matches.GetItem(0);
    EXPECT_EQ(best.Int1, 199);
    EXPECT_NEAR(best.Value, -1.0, 1e-12);
    EXPECT_EQ(MatchLineText(*h, model.Reference, best).substr(0, 4), "Inv ");
    // The values of an inverse match are drawn negated: bar 400 lies on bar 200 and bar 410 on bar
    // 210.
    EXPECT_NEAR(model.BestLine.GetItem(400), -shape[199], 1e-6);
    EXPECT_NEAR(model.BestLine.GetItem(410), -h->Bar(210)->Close(), 1e-6);
    // Value 1 with spread 0 means that the members meet in one point at the current bar.
    EXPECT_EQ(model.CommitteeLine.GetItem(400), 1.0);
    EXPECT_EQ(model.CommitteeSpread.GetItem(400), 0.0);
    EXPECT_EQ(model.MembersUsed, std::min(5, model.Matches.Count()));
    EXPECT_FALSE(IsEmptyValue(model.SynergyR));
    EXPECT_FALSE(IsEmptyValue(model.SynergyCD));
}

TEST_F(SimilarPeriods, SpecificHoursKeepWindowsEndingInsideThem)
{
    // Hourly bars round the clock, zone 0; the current bar's own hour does not matter.
    const auto h = MakeHistory(Wander(24 * 60, 21), 1.0 / 24, 0, 0.0, 20);
    TSimilaritySettings settings;
    settings.Order = 12;
    settings.Filter.Mode = TSimilarityFilter::SpecificHours;
    settings.Filter.MinHour = 9;
    settings.Filter.MaxHour = 12;
    TSimilarityModel model;
    ASSERT_TRUE(model.BuildSelfSimilarity(*h, settings));
    EXPECT_EQ(model.CurrentBarClass(*h, settings), 1);
    model.ResetLines(h->BarTimes.Count());
    ASSERT_TRUE(model.SearchSimilarPeriods(*h, settings, model.CurrentBarClass(*h, settings), -1, 0));
    ASSERT_GT(model.Matches.Count(), 0);
    for (int i = 0; i < model.Matches.Count(); ++i) {
        const double hour = HourOfDay(model.Reference.Items[model.Matches.GetItem(i).Int1].Time);
        EXPECT_GE(hour, 9 - 1e-6);
        EXPECT_LE(hour, 12 + 1e-6);
    }
    settings.Filter.ExcludeHours = true;
    // Classes are stored with the bars, so a changed filter needs this call before the next
    // search, though no rebuilt reference. Excluding takes the edges along: windows ending at
    // exactly 9 or 12 are now out.
    model.ApplyClassFilter(*h, settings.Filter);
    ASSERT_TRUE(model.SearchSimilarPeriods(*h, settings, 1, -1, 0));
    for (int i = 0; i < model.Matches.Count(); ++i) {
        const double hour = HourOfDay(model.Reference.Items[model.Matches.GetItem(i).Int1].Time);
        EXPECT_TRUE(hour < 9 - 1e-6 || hour > 12 + 1e-6);
    }
}

TEST_F(SimilarPeriods, AShortMemberFeedsTheLineButNotTheScores)
{
    const auto h = MakeHistory(Wander(600, 17), 1, 0, 16, 2000);
    TSimilaritySettings settings;
    settings.CommitteeView = true;
    settings.Committee = 10;
    TSimilarityModel model;
    ASSERT_TRUE(model.BuildSelfSimilarity(*h, settings));
    model.ResetLines(h->BarTimes.Count());
    // No member has H + 1 values after its end: no score, the line still has them.
    settings.Horizon = 1000;
    // With order 50 matches end between bar 51 and bar 500, so at most 549 of the 600 bars follow
    // one. A horizon of 1000 needs 1001 values and no member can be scored.
    ASSERT_TRUE(model.SearchSimilarPeriods(*h, settings, 1, -1, 0));
    ASSERT_GT(model.Matches.Count(), 1);
    EXPECT_TRUE(IsEmptyValue(model.SynergyR));
    EXPECT_TRUE(IsEmptyValue(model.SynergyCD));
    EXPECT_FALSE(IsEmptyValue(model.CommitteeLine.GetItem(610)));
    EXPECT_EQ(model.CommitteeLine.GetItem(600), 1.0);
    // With room for every member the scores are there.
    settings.Horizon = 30;
    ASSERT_TRUE(model.SearchSimilarPeriods(*h, settings, 1, -1, 0));
    EXPECT_FALSE(IsEmptyValue(model.SynergyR));
}

TEST_F(SimilarPeriods, NothingIsSearchedWhenTheOrderReachesTheCurrentBar)
{
    const auto h = MakeHistory(Wander(300));
    TSimilaritySettings settings;
    TSimilarityModel model;
    ASSERT_TRUE(model.BuildSelfSimilarity(*h, settings));
    model.ResetLines(h->BarTimes.Count());
    ASSERT_TRUE(model.SearchSimilarPeriods(*h, settings, 1, -1, 0));
    // The refused search below must return before it touches the matches, so the list has to equal
    // this copy afterwards.
    const auto before = Kept(model.Matches);
    settings.Order = 300;
    EXPECT_FALSE(model.SearchSimilarPeriods(*h, settings, 1, -1, 0));
    EXPECT_EQ(Kept(model.Matches), before);
    // The order goes back to a value that worked, which leaves the LBC without a bar as the reason
    // for the second refusal.
    settings.Order = 50;
    settings.UseLbc = true; // no LBC bar
    EXPECT_FALSE(model.SearchSimilarPeriods(*h, settings, 1, -1, 0));
}

TEST_F(SimilarPeriods, TheFirstMatchDoesNotDependOnTheSeedAndOneSeedGivesOneList)
{
    const TSmallTickArray ref = TicksOf(Wander(3000, 9));
    const TOrvuDoubleList pattern = ListOf(std::vector<double>(Wander(41, 4)));
    std::vector<std::pair<double, int>> first;
    for (const std::uint32_t seed : {1u, 77u, 4000000000u}) {
        SetRandSeed(seed);
        TOrvuDoubleAndIntList a, b;
        ScanPriceCorrelation(ref, 1, pattern, 3, 75, nullptr, a, 1e10);
        // The seed is set again so that both scans start from the same random state.
        SetRandSeed(seed);
        ScanPriceCorrelation(ref, 1, pattern, 3, 75, nullptr, b, 1e10);
        EXPECT_EQ(Kept(a), Kept(b));
        ASSERT_GT(a.Count(), 0);
        if (first.empty()) first = Kept(a);
        EXPECT_EQ(Kept(a)[0], first[0]);
        // Options 3 let both signs in, so the order is by the size of r: -0.9 comes before 0.8.
        for (int i = 1; i < a.Count(); ++i)
            EXPECT_GE(std::fabs(a.GetItem(i - 1).Value), std::fabs(a.GetItem(i).Value));
    }
}

TEST_F(SimilarPeriods, TheScansKeepOneListWhateverTheParts)
{
    const TSmallTickArray ref = TicksOf(Wander(20000, 13));
    TOrvuDoubleList pattern = ListOf(Wander(61, 8));
    for (const bool oscillator : {false, true}) {
        std::vector<std::pair<double, int>> one;
        for (const int parts : {1, 2, 7}) {
            SCOPED_TRACE(parts + (oscillator ? 100 : 0));
            SetRandSeed(42);
            TOrvuDoubleAndIntList result;
            TOrvuDoubleList p = pattern;
            if (oscillator)
                ScanOscillatorCorrelation(ref, 1, p, 3, 150, nullptr, result, 20, 1e10, parts);
            else
                ScanPriceCorrelation(ref, 1, p, 3, 150, nullptr, result, 1e10, parts);
            ASSERT_GT(result.Count(), 10);
            if (parts == 1)
                one = Kept(result);
            else
                EXPECT_EQ(Kept(result), one); // bit for bit
        }
    }
}

TEST_F(SimilarPeriods, ClassFiltersTagBarsAndItems)
{
    const auto h = MakeHistory(Wander(60), 1, 0, 16);
    TSimilaritySettings settings;
    settings.Order = 10;
    TSimilarityModel model;
    ASSERT_TRUE(model.BuildSelfSimilarity(*h, settings));
    struct Case
    {
        TSimilarityFilter Mode;
        int Item0; // 2001-01-01 16:00, a Monday
        int Bar1;
    };
    // Monday as 2 fits a week counted from Sunday = 1. Interval marks only the reference: item 0
    // lies before the range and gets 0, while bar 1 keeps class 1.
    for (const Case c : {Case{TSimilarityFilter::None, 1, 1}, Case{TSimilarityFilter::DayOfWeek, 2, 2},
                         Case{TSimilarityFilter::Month, 1, 1}, Case{TSimilarityFilter::Hours, 16, 16},
                         Case{TSimilarityFilter::Interval, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        TClassFilterSettings f;
        f.Mode = c.Mode;
        f.SinceDate = 20010105;
        f.TillDate = 20010110;
        model.ApplyClassFilter(*h, f);
        EXPECT_EQ(model.Reference.Classes[0], c.Item0);
        EXPECT_EQ(model.BarClasses[1], c.Bar1);
        if (c.Mode == TSimilarityFilter::Interval) {
            // Daily items from January 1 put January 5 on item 4 and January 10 on item 9. Both
            // dates belong to the interval; item 10 is the first one out.
            EXPECT_EQ(model.Reference.Classes[4], 1);
            EXPECT_EQ(model.Reference.Classes[9], 1);
            EXPECT_EQ(model.Reference.Classes[10], 0);
        }
    }
}

} // namespace
