// The grid search over buy/sell settings: its tries, its result texts, tries without trades, the
// same sorted list for any number of parts, and a stop between batches.
#include "models/neural/bsssearch/bss_editor_view.hpp"
#include "models/neural/bsssearch/bss_grid_search.hpp"
#include "prices/series/series_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// A history of waves of several lengths, the line following the close.
struct Waves
{
    std::unique_ptr<TTime_Set> Series = seriestest::Series(seriestest::Day);
    TOrvuDoubleList Axis, Line;
    explicit Waves(int Bars, bool Flat = false)
    {
        for (int i = 0; i < Bars; ++i) {
            const double c =
                Flat ? 100.0 : 100.0 + 10 * std::sin(i / 6.0) + 4 * std::sin(i / 2.3) + (i % 2 ? 1.5 : -1.5);
            seriestest::AddClose(*Series, seriestest::At(2020, 1, 1) + i * seriestest::Day, c);
            Axis.Add(seriestest::At(2020, 1, 1) + i * seriestest::Day);
            Line.Add(Flat ? 0.5 : 0.5 + 0.04 * std::sin(i / 6.0) + 0.016 * std::sin(i / 2.3));
        }
    }
};

bool Same(const std::vector<TAlg_Info>& A, const std::vector<TAlg_Info>& B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (A[i].Text != B[i].Text || A[i].Algorithm.MinWing != B[i].Algorithm.MinWing ||
            A[i].Algorithm.ConfirmMin != B[i].Algorithm.ConfirmMin ||
            A[i].Algorithm.ConfirmMax != B[i].Algorithm.ConfirmMax)
            return false;
    return true;
}

} // namespace

TEST(BSSGridSearch, TriesByKind)
{
    TBSSAlgorithmRec base;
    base.ConfirmKind = 1;
    base.ConfirmPeriod = 9;
    const std::vector<TBSSAlgorithmRec> tries = GridSearchTries(base);
    ASSERT_EQ(tries.size(), 1331u);
    EXPECT_DOUBLE_EQ(tries.front().MinWing, 2.0);
    EXPECT_DOUBLE_EQ(tries.back().MinWing, 50.0);
    EXPECT_DOUBLE_EQ(tries[1].ConfirmMax, 54.0); // the last loop runs innermost
    EXPECT_DOUBLE_EQ(tries[11].ConfirmMin, 14.0);
    EXPECT_DOUBLE_EQ(tries.back().ConfirmMin, 50.0);
    EXPECT_DOUBLE_EQ(tries.back().ConfirmMax, 90.0);
    EXPECT_EQ(tries.back().ConfirmPeriod, 9);
    base.ConfirmKind = 2;
    EXPECT_EQ(GridSearchTries(base).size(), 1331u);
    base.ConfirmKind = 0;
    const std::vector<TBSSAlgorithmRec> plain = GridSearchTries(base);
    ASSERT_EQ(plain.size(), 49u);
    EXPECT_DOUBLE_EQ(plain.back().MinWing, 50.0);
}

TEST(BSSGridSearch, ResultTextAndSort)
{
    EXPECT_EQ(GridResultText(12.345, 7, 3, 70.0), "Pofit=12.35%  +7/-3  (70.0% win)");
    EXPECT_EQ(GridResultText(-4.5, 1, 2, 100.0 / 3), "Pofit=-4.50%  +1/-2  (33.3% win)");
    std::vector<TAlg_Info> r(4);
    const double profits[] = {1, 5, 5, 3}, shares[] = {90, 10, 20, 50};
    for (int i = 0; i < 4; ++i) {
        r[static_cast<std::size_t>(i)].Profit = profits[i];
        r[static_cast<std::size_t>(i)].WinShare = shares[i];
        r[static_cast<std::size_t>(i)].Text = std::to_string(i);
    }
    SortGridResults(r, 0);
    EXPECT_EQ(r.front().Profit, 5);
    EXPECT_EQ(r.back().Text, "0");
    SortGridResults(r, 1);
    EXPECT_EQ(r.front().Text, "0");
    EXPECT_EQ(r.back().WinShare, 10);
}

// The sort keeps the plain exchange sort's order, equal keys included (they change places on every
// pass), with an odd and an even count.
TEST(BSSGridSearch, SortGivesThePlainExchangeSortsOrder)
{
    for (int n : {157, 160}) {
        std::vector<TAlg_Info> r(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            r[static_cast<std::size_t>(i)].Profit = (i * 7919) % 13;
            r[static_cast<std::size_t>(i)].WinShare = (i * 104729) % 5;
            r[static_cast<std::size_t>(i)].Text = std::to_string(i);
        }
        for (int key : {0, 1}) {
            std::vector<TAlg_Info> plain = r;
            auto k = [key](const TAlg_Info& a) { return key == 1 ? a.WinShare : a.Profit; };
            for (std::size_t pass = 0; pass < plain.size(); ++pass)
                for (std::size_t i = 0; i + 1 < plain.size(); ++i)
                    if (!(k(plain[i]) > k(plain[i + 1]))) std::swap(plain[i], plain[i + 1]);
            std::vector<TAlg_Info> fast = r;
            SortGridResults(fast, key);
            ASSERT_EQ(fast.size(), plain.size());
            for (std::size_t i = 0; i < fast.size(); ++i)
                ASSERT_EQ(fast[i].Text, plain[i].Text) << n << " " << key << " " << i;
        }
    }
}

TEST(BSSGridSearch, SameSortedListOnAnyNumberOfParts)
{
    Waves w(400);
    const TBSS_Proj_Line line(w.Line, "NN: Close");
    TBSSAlgorithmRec base;
    base.ConfirmKind = 2;
    base.ConfirmPeriod = 7;
    const std::vector<TAlg_Info> one = RunGridSearch(*w.Series, w.Axis, line, base, 0, 399, 1);
    ASSERT_FALSE(one.empty());
    EXPECT_LT(one.size(), 1331u + 1);
    EXPECT_TRUE(Same(one, RunGridSearch(*w.Series, w.Axis, line, base, 0, 399, 8)));
    for (std::size_t i = 1; i < one.size(); ++i)
        EXPECT_GE(one[i - 1].Profit, one[i].Profit);
    // Each entry is that try's own calculation.
    TBSS engine(*w.Series, w.Axis);
    engine.CalcFilterIndicator(one.front().Algorithm);
    engine.BuildTransactions(line, one.front().Algorithm, 0, 399);
    TAlg_Info again;
    ASSERT_TRUE(GridResultOf(engine, one.front().Algorithm, again));
    EXPECT_EQ(again.Text, one.front().Text);

    // A stop at the first word keeps what every try begun found: the entries of the tries before
    // some try, all of them, sorted. One part hears it after the first eleventh exactly; more parts
    // may have done more by then, or everything (when the other parts finish while the calling
    // thread's part runs a try, the only word is the last).
    const std::vector<TBSSAlgorithmRec> tries = GridSearchTries(base);
    const auto tryOf = [&](const TAlg_Info& Info) {
        for (std::size_t i = 0; i < tries.size(); ++i)
            if (tries[i].MinWing == Info.Algorithm.MinWing &&
                tries[i].ConfirmMin == Info.Algorithm.ConfirmMin &&
                tries[i].ConfirmMax == Info.Algorithm.ConfirmMax)
                return static_cast<int>(i);
        return -1;
    };
    for (int parts : {1, 2, 8}) {
        int calls = 0, told = 0;
        const std::vector<TAlg_Info> stopped =
            RunGridSearch(*w.Series, w.Axis, line, base, 0, 399, parts, [&](int Done, int Total) {
                ++calls;
                told = Done;
                EXPECT_EQ(Total, 1331);
                return false;
            });
        EXPECT_EQ(calls, 1) << parts;
        EXPECT_GE(told, 121) << parts;
        if (parts == 1) {
            EXPECT_EQ(told, 121);
            EXPECT_LT(stopped.size(), one.size());
        }
        int end = 0;
        for (const TAlg_Info& r : stopped)
            end = std::max(end, tryOf(r) + 1);
        EXPECT_GE(end, 1);
        // Those entries in try order, then the search's own sort (which orders equal profits by
        // their places).
        std::vector<TAlg_Info> before;
        for (const TAlg_Info& r : one)
            if (tryOf(r) < end) before.push_back(r);
        std::sort(before.begin(), before.end(),
                  [&](const TAlg_Info& a, const TAlg_Info& b) { return tryOf(a) < tryOf(b); });
        SortGridResults(before, 0);
        EXPECT_TRUE(Same(stopped, before)) << parts << " parts, tries before " << end;
    }
}

TEST(BSSGridSearch, TriesWithoutTradesLeaveNoEntry)
{
    Waves flat(200, true);
    const TBSS_Proj_Line line(flat.Line, "NN: Close");
    TBSSAlgorithmRec base;
    EXPECT_TRUE(RunGridSearch(*flat.Series, flat.Axis, line, base, 0, 199, 3).empty());
}

TEST(BSSEditorView, IntervalsButtonsAndDrag)
{
    EXPECT_EQ(BSSAnalysedInterval(0, 150, 219, 160), std::make_pair(150, 219));
    EXPECT_EQ(BSSAnalysedInterval(1, 150, 219, 160), std::make_pair(0, 219));
    EXPECT_EQ(BSSAnalysedInterval(2, 150, 219, 160), std::make_pair(150, 160));
    EXPECT_FALSE(BSSOffersVerifying(150, 154));
    EXPECT_TRUE(BSSOffersVerifying(150, 155));

    const std::pair<int, int> analysed{0, 200};
    // Span 8: d = 0 and zoom in changes nothing; zoom out still moves each end by 1.
    EXPECT_EQ(BSSViewAfter(TBSSView::ZoomIn, {10, 18}, analysed), std::make_pair(10, 18));
    EXPECT_EQ(BSSViewAfter(TBSSView::ZoomOut, {10, 18}, analysed), std::make_pair(9, 19));
    EXPECT_EQ(BSSViewAfter(TBSSView::ZoomIn, {0, 100}, analysed), std::make_pair(6, 94));
    EXPECT_EQ(BSSViewAfter(TBSSView::ScrollRight, {0, 100}, analysed), std::make_pair(6, 106));
    EXPECT_EQ(BSSViewAfter(TBSSView::ScrollLeft, {0, 100}, analysed), std::make_pair(0, 94));
    EXPECT_EQ(BSSViewAfter(TBSSView::ScrollRight, {150, 200}, analysed), std::make_pair(153, 200));
    EXPECT_EQ(BSSViewAfter(TBSSView::Reset, {150, 160}, analysed), analysed);
    // A result of 4 or fewer is refused.
    EXPECT_EQ(BSSViewAfter(TBSSView::ScrollRight, {195, 200}, analysed), std::make_pair(195, 200));

    EXPECT_EQ(BSSViewAfterDrag(90, 10, 10, 110, {0, 100}, analysed), std::make_pair(0, 80));
    EXPECT_EQ(BSSViewAfterDrag(10, 90, 10, 110, {0, 100}, analysed), std::make_pair(0, 80));
    EXPECT_EQ(BSSViewAfterDrag(50, 52, 10, 110, {0, 100}, analysed), std::make_pair(0, 100));
}

TEST(BSSReportChoice, ItemsOfPartsSwitchedOffCannotBeChosen)
{
    const std::vector<TBSSReportItem> items = BSSReportItems({"Close", "High"}, true, false);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Text, "Neural Net: Close");
    EXPECT_TRUE(items[0].Active);
    EXPECT_EQ(items[1].Text, "No active: Linear Model: Close");
    EXPECT_FALSE(items[1].Active);
    EXPECT_EQ(items[3].Text, "No active: Linear Model: High");
    EXPECT_EQ(BSSReportFirstActive(BSSReportItems({"Close"}, false, true)), 1);
    EXPECT_EQ(BSSReportFirstActive(BSSReportItems({"Close"}, false, false)), 0);
    EXPECT_EQ(BSSReportInterval(0, 150, 219, 160), std::make_pair(0, 219));
    EXPECT_EQ(BSSReportInterval(1, 150, 219, 160), std::make_pair(150, 219));
    EXPECT_EQ(BSSReportInterval(2, 150, 219, 160), std::make_pair(150, 160));
}
