// The price pattern search: its candidates, scores and acceptance, the stretched pairs, the thinning
// of neighbours against the restarting walk, parts, "Break", the smoothing and the back test.
#include "../similarity_fixture.hpp"
#include "core/base/empty_value.hpp"
#include "core/random/random.hpp"
#include "models/similarity/patterns/price_patterns.hpp"
#include "prices/series/temp_array.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

struct Fixture
{
    explicit Fixture(int Bars, std::uint32_t Seed = 7)
        : History(similaritytest::MakeHistory(similaritytest::Wander(Bars, Seed)))
    {
        Target = TTempArray(Bars + 10);
        Target.SetCount(Bars);
        for (int b = 1; b <= Bars; ++b)
            Target[b] = History->Bar(b)->Close();
        Search.History = History.get();
        Search.Target = &Target;
    }
    std::unique_ptr<TTime_Set> History;
    TTempArray Target;
    TAnalogSearch Search;
};

TAnalogSettings Settings(double Factor = 1)
{
    TAnalogSettings s;
    s.Factors = {Factor};
    return s;
}

TEST(PricePatterns, CandidatesRunFromTheBackLagToTwiceTheStretchedLength)
{
    Fixture f(1000);
    TOrvuDoubleAndStringList matches;
    TOrvuDoubleAndDoubleList curve;
    SearchAnalogs(f.Search, Settings(), 450, matches, curve);
    ASSERT_EQ(curve.Count(), 250);
    EXPECT_EQ(curve.GetItem(0).X, f.History->Bar(100)->Time); // c = 1: bar c + L - 1
    EXPECT_EQ(curve.GetItem(249).X, f.History->Bar(349)->Time);
    SearchAnalogs(f.Search, Settings(), 399, matches, curve);
    EXPECT_EQ(curve.Count(), 0);
    EXPECT_EQ(matches.Count(), 0);
    SearchAnalogs(f.Search, Settings(), 400, matches, curve);
    EXPECT_EQ(curve.Count(), 200);
    TAnalogSettings lag = Settings();
    lag.BackLag = 120; // c from 450 - 120 = 330 to 250: none
    SearchAnalogs(f.Search, lag, 450, matches, curve);
    EXPECT_EQ(curve.Count(), 0);
    lag.BackLag = 300; // 150 .. 250
    lag.Step = 10;
    SearchAnalogs(f.Search, lag, 450, matches, curve);
    EXPECT_EQ(curve.Count(), 11);

    // "1.0 0.5;2": the largest factor asks for 800 bars before the anchor.
    TAnalogSettings three;
    three.Factors = ParseStretchFactors("1.0 0.5;2");
    EXPECT_EQ(three.Factors, (std::vector<double>{1, 0.5, 2}));
    EXPECT_TRUE(ParseStretchFactors("x -1 0").empty());
    SearchAnalogs(f.Search, three, 799, matches, curve);
    EXPECT_EQ(curve.Count(), 0);
    SearchAnalogs(f.Search, three, 800, matches, curve);
    EXPECT_EQ(curve.Count(), 600 + 700 + 400);
}

TEST(PricePatterns, AStretchedCandidateSpansTwiceTheLatestChart)
{
    // Bars 300..499 repeat the latest chart at half speed (bar a - L + trunc(i / 2) for i = 1..200):
    // a perfect key chart at sf 2.
    Fixture f(800);
    for (int i = 1; i <= 200; ++i)
        f.Target[300 + i - 1] = f.Target[800 - 100 + i / 2];
    TAnalogSettings s = Settings(2);
    s.Step = 300; // the one candidate c = 300
    TOrvuDoubleAndStringList matches;
    TOrvuDoubleAndDoubleList curve;
    SearchAnalogs(f.Search, s, 800, matches, curve);
    ASSERT_EQ(matches.Count(), 1);
    EXPECT_EQ(AnalogEndBar(matches.GetItem(0)), 300 + 198);
    EXPECT_EQ(AnalogStretch(matches.GetItem(0)), 2.0);
    EXPECT_GT(matches.GetItem(0).Value, 0.99);
    EXPECT_EQ(matches.GetItem(0).Text,
              f.History->DateTimeText(0, false, f.History->Bar(498)->Time, false, false, 0));
    // At the last bar nothing follows the anchor: fewer than five forecast pairs give r 0.
    EXPECT_EQ(AnalogForecastR(matches.GetItem(0)), 0.0);
}

// One candidate (c = 202 with L = 101 and anchor 404): the pattern 202..302 against 304..404.
struct OneCandidate : Fixture
{
    OneCandidate() : Fixture(600)
    {
        for (int k = 0; k <= 100; ++k)
            Target[304 + k] = 100 + k;
    }
    TAnalogSettings With(TAnalogCriterion Criterion, int Critical)
    {
        TAnalogSettings s = Settings();
        s.L = 101;
        s.Step = 202;
        s.Criterion = Criterion;
        s.CriticalPercent = Critical;
        return s;
    }
    int Run(const TAnalogSettings& s, double* Score = nullptr)
    {
        TOrvuDoubleAndStringList matches;
        TOrvuDoubleAndDoubleList curve;
        SearchAnalogs(Search, s, 404, matches, curve);
        if (Score) *Score = curve.Count() ? curve.GetItem(0).Y : EmptyValue;
        return curve.Count() == 0 ? -1 : matches.Count();
    }
};

TEST(PricePatterns, ScoresAndTheirAcceptance)
{
    OneCandidate f;
    // "Coincidence": 51 of 100 steps up with the latest chart is accepted at C = 50, 50 are not.
    const auto ups = [&](int Up) {
        double x = 50;
        f.Target[202] = x;
        for (int k = 1; k <= 100; ++k)
            f.Target[202 + k] = x += k <= Up ? 1 : -1;
    };
    ups(51);
    double s = 0;
    EXPECT_EQ(f.Run(f.With(TAnalogCriterion::Coincidence, 50), &s), 1);
    EXPECT_DOUBLE_EQ(s, 51);
    ups(50);
    EXPECT_EQ(f.Run(f.With(TAnalogCriterion::Coincidence, 50), &s), 0);
    EXPECT_DOUBLE_EQ(s, 50);
    // The variance criteria take the negated distance: the same shape is at distance 0.
    for (int k = 0; k <= 100; ++k)
        f.Target[202 + k] = 100 + k;
    for (TAnalogCriterion c : {TAnalogCriterion::VarianceMinMax, TAnalogCriterion::VarianceNormalized}) {
        EXPECT_EQ(f.Run(f.With(c, 1), &s), 1);
        EXPECT_LE(s, 0);
        EXPECT_GT(s, -0.01);
    }
    f.Target[250] = 400; // a spike: the min-max distance grows past 1 %
    EXPECT_EQ(f.Run(f.With(TAnalogCriterion::VarianceMinMax, 1), &s), 0);
    EXPECT_LT(s, -0.01);
    // "Correlation" accepts |r| > C / 100, the curve holds 100 r.
    EXPECT_EQ(f.Run(f.With(TAnalogCriterion::Correlation, 95), &s), 0);
    EXPECT_EQ(f.Run(f.With(TAnalogCriterion::Correlation, 10), &s), 1);
    EXPECT_GT(s, 10);
    // A flat candidate has no score: neither a match nor a curve point.
    for (int k = 0; k <= 100; ++k)
        f.Target[202 + k] = 70;
    EXPECT_EQ(f.Run(f.With(TAnalogCriterion::Correlation, 0)), -1);
}

TEST(PricePatterns, ForecastRComesFromSetNonZeroBarsOfTheHistory)
{
    OneCandidate f;
    for (int k = 0; k <= 100; ++k)
        f.Target[202 + k] = 100 + k;
    // What followed: bars 303.. against 404.. (the anchor on), on one line y = 2x + 5.
    for (int i = 1; i <= 100; ++i) {
        f.Target[302 + i] = i;
        if (i > 1) f.Target[403 + i] = 2 * i + 5;
    }
    f.Target[303] = (f.Target[404] - 5) / 2;
    TAnalogSettings s = f.With(TAnalogCriterion::Correlation, 10);
    TOrvuDoubleAndStringList matches;
    TOrvuDoubleAndDoubleList curve;
    SearchAnalogs(f.Search, s, 404, matches, curve);
    ASSERT_EQ(matches.Count(), 1);
    EXPECT_EQ(matches.GetItem(0).TextColour, 10000);
    EXPECT_TRUE(AnalogForecastTested(matches.GetItem(0)));
    // Zeros and empty values are left out; four pairs are too few.
    for (int i = 5; i <= 100; ++i)
        f.Target[403 + i] = i % 2 ? 0 : EmptyValue;
    SearchAnalogs(f.Search, s, 404, matches, curve);
    ASSERT_EQ(matches.Count(), 1);
    EXPECT_EQ(matches.GetItem(0).TextColour, 0);
    EXPECT_FALSE(AnalogForecastTested(matches.GetItem(0))) << "no forecast to test";
}

// The walk of the thinning as first described: restart from the beginning after every deletion.
void RestartingThin(TOrvuDoubleAndStringList& M, int L)
{
    for (int round = 0, rounds = M.Count(); round < rounds; ++round) {
        bool deleted = false;
        for (int i = 0; i + 1 < M.Count(); ++i) {
            const auto &a = M.GetItem(i), &b = M.GetItem(i + 1);
            if (std::abs(a.Colour - b.Colour) > L / 2) continue;
            M.Delete(std::fabs(a.Value) <= std::fabs(b.Value) ? i : i + 1);
            deleted = true;
            break;
        }
        if (!deleted) return;
    }
}

TEST(PricePatterns, ThinningKeepsWhatTheRestartingWalkKeeps)
{
    TOrvuDoubleAndStringList two;
    two.Add("a", 500, 0.7, 0, 10000, 0);
    two.Add("b", 540, -0.8, 0, 10000, 0);
    ThinAnalogs(two, 100);
    ASSERT_EQ(two.Count(), 1);
    EXPECT_EQ(two.GetItem(0).Text, "b");
    TOrvuDoubleAndStringList tie;
    tie.Add("a", 500, 0.7, 0, 10000, 0);
    tie.Add("b", 550, -0.7, 0, 10000, 0);
    ThinAnalogs(tie, 100);
    ASSERT_EQ(tie.Count(), 1);
    EXPECT_EQ(tie.GetItem(0).Text, "b"); // the first goes on a tie
    SetRandSeed(11);
    for (int trial = 0; trial < 200; ++trial) {
        TOrvuDoubleAndStringList mine, plain;
        int end = 0;
        for (int i = 0; i < 60; ++i) {
            end += Random(40);
            const double v = (Random(200) - 100) / 100.0;
            mine.Add(std::to_string(i), end, v, 0, 0, 0);
            plain.Add(std::to_string(i), end, v, 0, 0, 0);
        }
        ThinAnalogs(mine, 50);
        RestartingThin(plain, 50);
        ASSERT_EQ(mine.Count(), plain.Count()) << trial;
        for (int i = 0; i < mine.Count(); ++i)
            ASSERT_EQ(mine.GetItem(i).Text, plain.GetItem(i).Text) << trial;
    }
}

TEST(PricePatterns, PartsGiveOneResultAndBreakLeavesTheMatchesUnsorted)
{
    Fixture f(3000, 3);
    TAnalogSettings s;
    s.Factors = {1, 0.5, 2};
    s.L = 50;
    s.CriticalPercent = 30;
    TOrvuDoubleAndStringList first;
    TOrvuDoubleAndDoubleList firstCurve;
    s.Parts = 1;
    SearchAnalogs(f.Search, s, 3000, first, firstCurve);
    ASSERT_GT(first.Count(), 3);
    for (int i = 0; i + 1 < first.Count(); ++i)
        EXPECT_GE(first.GetItem(i).Value, first.GetItem(i + 1).Value);
    for (int parts : {2, 7}) {
        s.Parts = parts;
        TOrvuDoubleAndStringList m;
        TOrvuDoubleAndDoubleList c;
        SearchAnalogs(f.Search, s, 3000, m, c);
        ASSERT_EQ(m.Count(), first.Count());
        for (int i = 0; i < m.Count(); ++i) {
            EXPECT_EQ(m.GetItem(i).Text, first.GetItem(i).Text);
            EXPECT_EQ(m.GetItem(i).Value, first.GetItem(i).Value);
            EXPECT_EQ(m.GetItem(i).TextColour, first.GetItem(i).TextColour);
        }
        ASSERT_EQ(c.Count(), firstCurve.Count());
        for (int i = 0; i < c.Count(); ++i)
            EXPECT_EQ(c.GetItem(i).Y, firstCurve.GetItem(i).Y);
    }
    // "Break" at once: the first block of the first factor, one candidate of each later factor, no
    // thinning, no sort: the matches stay in candidate order.
    WorkMonitor stop;
    stop.shouldBreak = [] { return true; };
    f.Search.Monitor = &stop;
    s.Factors = {1, 2};
    s.CriticalPercent = 0;
    TOrvuDoubleAndStringList m;
    TOrvuDoubleAndDoubleList c;
    EXPECT_TRUE(SearchAnalogs(f.Search, s, 3000, m, c));
    EXPECT_EQ(c.Count(), std::min(4096, 3000 - 100) + 1);
    for (int i = 0; i + 2 < m.Count(); ++i)
        EXPECT_LT(AnalogEndBar(m.GetItem(i)), AnalogEndBar(m.GetItem(i + 1)));
}

TEST(PricePatterns, SmoothingAndTheBackTest)
{
    TOrvuDoubleAndDoubleList curve, smooth;
    for (int i = 0; i < 5; ++i)
        curve.Add(i, i * i, 0);
    SmoothSimilarityCurve(curve, 0, smooth);
    ASSERT_EQ(smooth.Count(), 5);
    EXPECT_EQ(smooth.GetItem(4).Y, 16);

    Fixture f(1200, 5);
    TAnalogSettings s = Settings();
    s.L = 50;
    s.R = 60;
    s.CriticalPercent = 20;
    std::vector<std::unique_ptr<TOneBT>> steps;
    std::vector<std::string> captions;
    TOrvuDoubleAndDoubleList last;
    // An LBC closer than R bars to the end runs no step.
    RunAnalogBackTest(f.Search, s, 1150, 5, steps, last, [&](const TOneBT&) { captions.push_back(""); });
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(captions.empty());
    RunAnalogBackTest(f.Search, s, 1000, 20, steps, last,
                      [&](const TOneBT&) { captions.push_back(AnalogBackTestCaption(steps)); });
    ASSERT_EQ(steps.size(), 7u); // 1000, 1020, ..., 1120 (1140 + 60 reaches the end)
    EXPECT_EQ(steps[1]->LbcBar, 1020);
    int plus = 0, minus = 0;
    for (const auto& st : steps)
        if (st->Matches.Count()) (AnalogForecastR(st->Matches.GetItem(0)) > 0 ? plus : minus) += 1;
    std::string expected = "Back Testing +" + std::to_string(plus) + "/-" + std::to_string(minus);
    EXPECT_EQ(captions.back().substr(0, expected.size()), expected);
    EXPECT_EQ(AnalogBackTestCaption({}), "Back Testing +0/-0");
}

} // namespace
