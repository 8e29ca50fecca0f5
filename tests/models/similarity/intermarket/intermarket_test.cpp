/*
 * Runs the lag search between a main history and other instruments on generated prices whose
 * answers can be worked out by hand. InstrumentOf puts one item on each bar and aligns it, then
 * CalculateIntermarket fills the instrument's LagResults, LagInfo and BestLags, which the tests
 * read directly, as text lines or through GetSelectedLag. Alignment has to come first, since the
 * pairs are found through BarIndex. The remaining tests cover the instrument's text form, its
 * storage in a model file and its projection past the last bar.
 */
#include "../similarity_fixture.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "models/similarity/intermarket/intermarket.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace qv;
using similaritytest::MakeHistory;
using similaritytest::Wander;

namespace {

class Intermarket : public ::testing::Test
{
protected:
    // A fixture object is built for each test, so the guard on BarCapacity lives exactly as long
    // as one test.
    testsupport::SettingGuard<std::int32_t> capacity_{BarCapacity};
};

// An instrument with one item per bar of History (its bar times), values from Values.
TSmallTickArray1 InstrumentOf(const TTime_Set& History, const std::vector<double>& Values, double Shift = 0)
{
    TSmallTickArray1 a;
    // Stops at the shorter of the two, so fewer values than bars give an instrument that ends
    // early: 240 values on 400 bars leave bars 241 to 400 without an item.
    for (int b = 1; b <= History.Count() && b <= static_cast<int>(Values.size()); ++b) {
        // Bars count from 1 and values from 0, hence b - 1. Shift moves the item's own time only;
        // Times keeps the time of the bar.
        a.Items.push_back({History.Bar(b)->Time + Shift, Values[static_cast<std::size_t>(b - 1)]});
        a.Times.push_back(History.Bar(b)->Time);
    }
    a.Count = static_cast<std::int32_t>(a.Items.size());
    // Comes last because it works from the items and their count; any later change to the items
    // would leave BarIndex describing the old ones.
    a.AlignToMainHistory(History);
    return a;
}

std::vector<double> Closes(const TTime_Set& H)
{
    std::vector<double> v;
    for (int b = 1; b <= H.Count(); ++b)
        v.push_back(H.Bar(b)->Close());
    return v;
}

// Copies the list into tuples so that two result lists can be compared with one EXPECT_EQ, in
// order and with exactly equal doubles.
std::vector<std::tuple<double, int, int>> Results(const TOrvuDoubleAndIntList& L)
{
    std::vector<std::tuple<double, int, int>> v;
    for (int i = 0; i < L.Count(); ++i)
        v.emplace_back(L.GetItem(i).Value, L.GetItem(i).Int1, L.GetItem(i).Int2);
    return v;
}

} // namespace

TEST_F(Intermarket, TheTextFormRoundTripsWithDefaultsForDamagedFields)
{
    TSmallTickArray1 a;
    a.Source.Kind = 2;
    a.Source.FileName = "Work/other.wqv";
    a.LineWidth = 3;
    // The colour is not a member of the instrument: it is passed in here and handed back as the
    // result of InstrumentFromText.
    const std::string text = a.InstrumentToText(0x00FF00);
    TSmallTickArray1 b;
    EXPECT_EQ(b.InstrumentFromText(text), 0x00FF00u);
    EXPECT_EQ(b.Source, a.Source);
    EXPECT_EQ(b.LineWidth, 3);
    const std::string source = TickSourceToText(a.Source);
    // The hex escape ends before x and y, which are no hex digits, so the two fields after the
    // source read "x" and "y". Neither is a number, and both fall back to their defaults.
    EXPECT_EQ(b.InstrumentFromText(source + "\x04x\x04y"), DefaultInstrumentColour);
    // b still had width 3 from the first reading, so 1 shows that a damaged field resets the width
    // and does not keep the old value.
    EXPECT_EQ(b.LineWidth, 1);
    // The source alone, with no further fields, is a valid text too.
    EXPECT_EQ(b.InstrumentFromText(source), DefaultInstrumentColour);
    EXPECT_EQ(b.Source, a.Source);
}

TEST_F(Intermarket, AlignmentAndTheWindowOfBars)
{
    const auto h = MakeHistory(Wander(300));
    // Times far from the history: every entry -1, nothing accepted.
    TSmallTickArray1 away = InstrumentOf(*h, Wander(300, 3), -5000 * OneDayJC);
    for (int i = 0; i < away.BarIndex.Count(); ++i)
        ASSERT_EQ(away.BarIndex.GetItem(i), -1);
    TIntermarketSettings s;
    CalculateIntermarket({&away}, *h, s);
    EXPECT_EQ(away.LagResults.Count(), 0);
    EXPECT_EQ(away.BestLags.Count(), 0);
    EXPECT_TRUE(ResultLines(away).empty());
    // Items on the bars align to them.
    TSmallTickArray1 same = InstrumentOf(*h, Closes(*h));
    // BarIndex is indexed by item from 0 but holds bar numbers from 1, so item 0 is on bar 1 and
    // item 299 on bar 300.
    EXPECT_EQ(same.BarIndex.GetItem(0), 1);
    EXPECT_EQ(same.BarIndex.GetItem(299), 300);
    // "LBC" at bar 100 with W = 250: s = 1.
    s.UseLbc = true;
    s.LbcBar = 100;
    // 100 - 250 would be bar -150, so the start is held at the first bar.
    EXPECT_EQ(IntermarketRangeOf(*h, s).S, 1);
    EXPECT_EQ(IntermarketRangeOf(*h, s).E, 100);
    s.UseLbc = false;
    // Without "LBC" the range ends at the last bar, 300, and starts at 300 - 250 = 50.
    EXPECT_EQ(IntermarketRangeOf(*h, s).S, 50);
    EXPECT_EQ(IntermarketRangeOf(*h, s).Lmax, 250);
}

TEST_F(Intermarket, AnInstrumentWithoutALagIsToldWhy)
{
    const auto h = MakeHistory(Wander(400, 5));
    TIntermarketSettings s;
    s.MaxLag = 5;
    // With 400 bars and W = 250 the compared bars are 150 to 400, the two dates in the span text
    // below.
    const TIntermarketRange range = IntermarketRangeOf(*h, s);
    const std::string span = "the compared span, " +
                             h->DateTimeText(0, false, h->Bar(150)->Time, false, false, 0) + " to " +
                             h->DateTimeText(0, false, h->Bar(400)->Time, false, false, 0) + ".";
    // Ending years before the compared bars, ending inside them, and flat.
    TSmallTickArray1 old = InstrumentOf(*h, Wander(400, 3), -5000 * OneDayJC);
    // Items on bars 1 to 240 only. Of these, bars 150 to 240 lie in the compared span, which makes
    // 91, fewer than the 126 pairs that W = 250 needs.
    TSmallTickArray1 early = InstrumentOf(*h, std::vector<double>(Wander(240, 3)));
    TSmallTickArray1 flat = InstrumentOf(*h, std::vector<double>(400, 5));
    TSmallTickArray1 same = InstrumentOf(*h, Closes(*h));
    CalculateIntermarket({&old, &early, &flat, &same}, *h, s);
    EXPECT_EQ(IntermarketNoLagReason(old, *h, s, range), "has no bars in " + span);
    // The full stop of the span is cut off because this sentence goes on after it.
    EXPECT_EQ(IntermarketNoLagReason(early, *h, s, range), "has only 91 bars in " +
                                                               span.substr(0, span.size() - 1) +
                                                               "; a lag needs more than 125 pairs.");
    EXPECT_EQ(IntermarketNoLagReason(flat, *h, s, range),
              "correlates with the history at no lag by more than 0.1 in " + span);
    // An instrument that has a lag gets an empty reason.
    EXPECT_EQ(IntermarketNoLagReason(same, *h, s, range), "");
}

TEST_F(Intermarket, AnIdenticalInstrumentScoresByTheCriteria)
{
    const auto h = MakeHistory(Wander(600));
    TSmallTickArray1 same = InstrumentOf(*h, Closes(*h));
    TIntermarketSettings s;
    s.MaxLag = 20;
    // The same perfect match, r = 1 at lag 0, is scored differently by each criterion: a tenth of
    // r for Leading, 101 for Coincide and r itself for MostCorrelated.
    struct Case
    {
        TIntermarketCriterion Criterion;
        double Score;
        const char* Line;
    };
    for (const Case c : {Case{TIntermarketCriterion::Leading, 0.1, "coinside (lag=0)  r=0.100"},
                         Case{TIntermarketCriterion::Coincide, 101, "coinside (lag=0)  r=101.000"},
                         Case{TIntermarketCriterion::MostCorrelated, 1, "coinside (lag=0)  r=1.000"}}) {
        SCOPED_TRACE(static_cast<int>(c.Criterion));
        s.Criterion = c.Criterion;
        // One instrument serves all three criteria, so each run has to replace the best lags of
        // the run before.
        CalculateIntermarket({&same}, *h, s);
        ASSERT_GT(same.BestLags.Count(), 0);
        int lag = 99;
        double score = 0;
        // The lag-0 entry of pass 1 is the best of L >= 0 with r > 0.1.
        bool found = false;
        // The entry is looked up by its lag because its place in BestLags is not assumed.
        // ResultLines has the same order, so the index i fits both.
        for (int i = 0; i < same.BestLags.Count(); ++i)
            if (same.BestLags.GetItem(i).Int1 == 0) {
                found = GetSelectedLag(same, i, lag, score);
                EXPECT_EQ(ResultLines(same)[static_cast<std::size_t>(i)], c.Line);
            }
        ASSERT_TRUE(found);
        EXPECT_NEAR(score, c.Score, 1e-9);
    }
    int lag = 0;
    double score = 0;
    // The two indexes just outside the list, one at each end, are refused.
    EXPECT_FALSE(GetSelectedLag(same, -1, lag, score));
    EXPECT_FALSE(GetSelectedLag(same, same.BestLags.Count(), lag, score));
}

TEST_F(Intermarket, AnInvertedLeaderAndThePairRule)
{
    // The instrument at item j is minus the history's value 3 bars later: it leads by 3, inverted.
    const auto h = MakeHistory(Wander(600, 11));
    const std::vector<double> c = Closes(*h);
    std::vector<double> v(c.size());
    for (std::size_t j = 0; j < c.size(); ++j)
        v[j] = j + 3 < c.size() ? 1000 - c[j + 3] : 1000 - c.back();
    TSmallTickArray1 lead = InstrumentOf(*h, v);
    TIntermarketSettings s;
    s.MaxLag = 10;
    s.Criterion = TIntermarketCriterion::Leading;
    CalculateIntermarket({&lead}, *h, s);
    ASSERT_GT(lead.BestLags.Count(), 0);
    EXPECT_EQ(lead.BestLags.GetItem(0).Int1, 3);
    // The stored value keeps its sign, while the text line shows the size of r and marks the sign
    // with "[inverted]".
    EXPECT_NEAR(lead.BestLags.GetItem(0).Value, -1, 1e-9);
    EXPECT_EQ(ResultLines(lead)[0], "leading (lag=3) [inverted]  r=1.000");
    // W = 250 needs 126 pairs: over bars 350..600 a lag of -L pairs only 251 - L items, so lags
    // below -125 are not accepted, while every positive lag keeps its 251 pairs.
    s.MaxLag = 200;
    s.Parts = 1;
    TSmallTickArray1 shortOne = InstrumentOf(*h, v);
    CalculateIntermarket({&shortOne}, *h, s);
    // Lags -125 to 200 make 125 + 1 + 200 = 326 entries, in ascending order.
    ASSERT_EQ(shortOne.LagResults.Count(), 326);
    EXPECT_EQ(shortOne.LagResults.GetItem(0).Int1, -125);
    EXPECT_EQ(shortOne.LagResults.GetItem(325).Int1, 200);
    // LagInfo runs parallel to LagResults, one line for each accepted lag.
    ASSERT_EQ(static_cast<int>(shortOne.LagInfo.size()), shortOne.LagResults.Count());
    EXPECT_EQ(shortOne.LagInfo[0].substr(0, 10), "lag=-125  ");
    // The last two columns are the first and last bar paired. At lag -125 bar 475 needs the item
    // of bar 600, the newest one, so the pairs end there.
    EXPECT_EQ(shortOne.LagInfo[0].substr(shortOne.LagInfo[0].size() - 10), "  350  475"); // 126 pairs
    EXPECT_EQ(shortOne.LagTableLines()[0], "LAG  CORRELATION");
    // The same results with 1, 2 and 7 parts.
    for (const int parts : {2, 7}) {
        // A new instrument for each number of parts, so no result can be left over from an earlier
        // run.
        TSmallTickArray1 again = InstrumentOf(*h, v);
        s.Parts = parts;
        CalculateIntermarket({&again}, *h, s);
        EXPECT_EQ(Results(again.LagResults), Results(shortOne.LagResults));
        EXPECT_EQ(Results(again.BestLags), Results(shortOne.BestLags));
        EXPECT_EQ(again.LagInfo, shortOne.LagInfo);
    }
}

TEST_F(Intermarket, WeakOrTiedCorrelations)
{
    // A constant instrument: no correlation at any lag.
    const auto h = MakeHistory(Wander(400));
    // Constant values have no variance, so no lag can reach the 0.1 that a best lag must exceed.
    TSmallTickArray1 flat = InstrumentOf(*h, std::vector<double>(400, 5));
    TIntermarketSettings s;
    s.MaxLag = 5;
    CalculateIntermarket({&flat}, *h, s);
    EXPECT_EQ(flat.BestLags.Count(), 0);
    // Equal r keep the smaller lag.
    TSmallTickArray1 tied;
    // Entries are value, lag and line index. Lags 4 and 2 tie at 0.5, 0.05 is too weak, and -0.3
    // is the only candidate below lag 0, so one best lag comes from each side.
    tied.LagResults.Add(0.5, 4, 0);
    tied.LagResults.Add(0.5, 2, 1);
    tied.LagResults.Add(0.05, 1, 2);
    tied.LagResults.Add(-0.3, -2, 3);
    ChooseBestLags(tied, TIntermarketCriterion::MostCorrelated);
    ASSERT_EQ(tied.BestLags.Count(), 2);
    EXPECT_EQ(tied.BestLags.GetItem(0).Int1, 2);
    EXPECT_EQ(tied.BestLags.GetItem(1).Int1, -2);
    // The word "lagging" carries the sign of the lag, so -2 is printed as 2.
    EXPECT_EQ(ResultLines(tied)[1], "lagging (lag=2) [inverted]  r=0.300");
    // Only ChooseBestLags has run on this instrument, so the flag does not depend on a full
    // calculation.
    EXPECT_TRUE(tied.Computed);
}

TEST_F(Intermarket, ProjectionCarriesTheNewestItemsPastTheLastBar)
{
    const auto h = MakeHistory(Wander(100));
    TSmallTickArray1 a = InstrumentOf(*h, Wander(100, 5));
    // Needed before the projection on the time axis below, which takes its values from the
    // oscillator and not from the items.
    a.MakeOscillator(10);
    const int L = 5;
    const auto points = ProjectInstrument(a, *h, L, 1, 1, 1000, false);
    // Items 0..94 on the bars of items 5..99; the newest 5 on bars 101..105.
    ASSERT_EQ(points.size(), 100u);
    // X is the bar drawn on and Own the item's own bar: bar 1 plus lag 5 gives 6, and bar 100
    // gives 105.
    EXPECT_EQ(points.front().X, 6);
    EXPECT_EQ(points.front().Own, 1);
    EXPECT_EQ(points.back().X, 105);
    EXPECT_EQ(points.back().Own, 100);
    EXPECT_EQ(points.back().Y, a.Items.back().Value);
    // Time axis: the bar-time entries; the visible range cuts.
    const auto timed = ProjectInstrument(a, *h, L, 0, 50, 60, true);
    // The range 50 to 60 applies to the target bars, both ends included, which makes 11 points.
    // Target 50 comes from own bar 45, that is item 44.
    ASSERT_EQ(timed.size(), 11u);
    EXPECT_EQ(timed.front().X, h->BarTimes.GetItem(50));
    EXPECT_EQ(timed.front().Own, a.Items[44].Time);
    EXPECT_EQ(timed.front().Y, a.Oscillator.GetItem(44));
    // An item without its own bar is never projected (nor is item 94, whose target it was).
    a.BarIndex.SetItem(99, -1);
    const auto cut = ProjectInstrument(a, *h, L, 1, 1, 1000, false);
    // Of the 100 points, those of items 99 and 94 are gone. The last one left is item 98, from bar
    // 99 to bar 104.
    EXPECT_EQ(cut.size(), 98u);
    EXPECT_EQ(cut.back().X, 104);
    EXPECT_EQ(cut.back().Own, 99);
}

TEST_F(Intermarket, TheModelFilesInstruments)
{
    // Declared first and so destroyed last, after the ini objects that use a file in it.
    testsupport::ScratchFolder folder;
    const std::string file = (folder.path() / "m.intermarket").string();
    {
        TSpecIniFile ini(file);
        ini.WriteString("OLD", "X", "1");
        ini.UpdateFile();
    }
    TSmallTickArray1 a;
    a.Source.Kind = 2;
    a.Source.FileName = "w.wqv";
    {
        TSpecIniFile ini(file);
        WriteIntermarketInstruments(ini, {});
        ini.UpdateFile();
    }
    {
        const TSpecIniFile ini(file);
        // The fallback -1 differs from the expected 0, so the key must really have been written,
        // even for an empty list. The same goes for "none" below.
        EXPECT_EQ(ini.ReadInteger("OPTIONS", "COUNT", -1), 0);
        EXPECT_EQ(ini.ReadString("OPTIONS", "MODELS", "none"), "");
        // Here the fallback itself is expected: writing the instruments has removed the "OLD"
        // section.
        EXPECT_EQ(ini.ReadString("OLD", "X", "gone"), "gone");
        EXPECT_TRUE(ReadIntermarketInstruments(ini).empty());
    }
    {
        TSpecIniFile ini(file);
        WriteIntermarketInstruments(ini, {a.InstrumentToText(0xFF0000)});
        // "COUNT" 2 without "C1".
        ini.WriteInteger("OPTIONS", "COUNT", 2);
        ini.UpdateFile();
    }
    const TSpecIniFile ini(file);
    const auto lines = ReadIntermarketInstruments(ini);
    // "COUNT" decides how many lines are read, and an absent entry becomes an empty line, so later
    // instruments would keep their positions.
    ASSERT_EQ(lines.size(), 2u);
    TSmallTickArray1 b;
    EXPECT_EQ(b.InstrumentFromText(lines[0]), 0xFF0000u);
    EXPECT_EQ(b.Source, a.Source);
    EXPECT_EQ(lines[1], "");
}

TEST_F(Intermarket, TheLagCorrelationAgreesWithAHandComputation)
{
    // Main closes 101..200; the instrument is the close + 3 on even bars and - 1 on odd ones. W = 50
    // gives the bars 50..100. At lag 0 the 51 pairs have Sxx = Sxy = 11050 and
    // Syy = 11050 + (26 x 9 + 25 x 1 - 53^2 / 51) = 11253.92, so r = sqrt(11050 / 11253.92) = 0.990899;
    // lag 2 pairs the same values; lag -20 keeps 31 pairs (r = 0.975924); lag -26 keeps 25, not more
    // than W div 2, and is not accepted.
    std::vector<double> closes(100);
    for (int b = 1; b <= 100; ++b)
        closes[static_cast<std::size_t>(b - 1)] = 100.0 + b;
    const auto h = MakeHistory(closes);
    std::vector<double> v(closes.size());
    // The offset depends on whether the bar is even, so the instrument follows the closes closely
    // without matching them exactly.
    for (int b = 1; b <= 100; ++b)
        v[static_cast<std::size_t>(b - 1)] = closes[static_cast<std::size_t>(b - 1)] + (b % 2 == 0 ? 3 : -1);
    TSmallTickArray1 other = InstrumentOf(*h, v);
    TIntermarketSettings s;
    s.W = 50;
    s.MaxLag = 30;
    s.Criterion = TIntermarketCriterion::MostCorrelated;
    CalculateIntermarket({&other}, *h, s);
    std::map<int, double> r;
    for (const auto& [value, lag, line] : Results(other.LagResults))
        r[lag] = value;
    EXPECT_NEAR(r.at(0), 0.990899, 1e-6);
    // An even lag pairs even bars with even items, so the offsets fall as at lag 0, and the
    // constant shift of 2 in price does not change r.
    EXPECT_NEAR(r.at(2), 0.990899, 1e-6);
    EXPECT_NEAR(r.at(-20), 0.975924, 1e-6);
    // Lag -25 keeps 51 - 25 = 26 pairs, just more than 50 div 2 = 25.
    EXPECT_EQ(r.count(-25), 1u);
    EXPECT_EQ(r.count(-26), 0u);
    // With lag 0 alone "Leading index" scores a tenth of r: a price correlation of 0.99 reads 0.099.
    s.MaxLag = 0;
    s.Criterion = TIntermarketCriterion::Leading;
    CalculateIntermarket({&other}, *h, s);
    ASSERT_EQ(other.BestLags.Count(), 1);
    EXPECT_EQ(ResultLines(other)[0], "coinside (lag=0)  r=0.099");
}
