// The preview chart of the Open File manager: its ground and areas, the series' painters it calls
// (the Close curve only below 50,000 bars), and the interval cut of a drag.
#include "pricefiles/open/open_file_preview.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using seriestest::AddClose;
using seriestest::At;
using seriestest::Day;
using seriestest::Series;

constexpr int W = 200, H = 100;

std::unique_ptr<qv::TTime_Set> Bars(int Count)
{
    auto s = Series(Day);
    for (int i = 0; i < Count; ++i)
        AddClose(*s, At(2000, 1, 1, 12) + i * Day, 100 + i % 7);
    s->CalcTimeBounds();
    s->CalcRanges();
    s->Loaded = 1;
    s->BarStyle = 0; // the bars as a black close line, so that only the Close curve is red
    return s;
}

TEST(OpenFilePreview, AreasSplitSixtyForty)
{
    const qv::TPreviewRects r = qv::PreviewRects(W, H);
    EXPECT_EQ(r.ChartRect.Top, 0);
    EXPECT_EQ(r.ChartRect.Bottom, 59);
    EXPECT_EQ(r.AxisRect.Top, 60);
    EXPECT_EQ(r.AxisRect.Bottom, 100);
    EXPECT_EQ(r.AxisRect.Right, W);
}

TEST(OpenFilePreview, WithoutDataOnlyTheYellowGround)
{
    auto empty = Series(Day);
    for (const qv::TTime_Set* s : std::initializer_list<const qv::TTime_Set*>{nullptr, empty.get()}) {
        painttest::Picture pic(W, H);
        qv::PaintOpenFilePreview(pic.c(), W, H, s, {}, "Daily");
        pic.Finish();
        EXPECT_EQ(pic.CountColor({0, 0, W, H}, qv::PreviewBackground), W * H);
    }
}

TEST(OpenFilePreview, TheRedCloseCurveIsDrawnBelowFiftyThousandBars)
{
    struct Case
    {
        int Count;
        bool Curve;
    };
    for (const Case c : {Case{49999, true}, Case{50000, false}}) {
        auto s = Bars(c.Count);
        painttest::Picture pic(W, H);
        // The history fills the left half; the forecast span the right one.
        qv::PaintOpenFilePreview(pic.c(), W, H, s.get(), {s->FirstTime, 2 * s->LastTime - s->FirstTime},
                                 "Daily");
        pic.Finish();
        const qv::TPreviewRects r = qv::PreviewRects(W, H);
        EXPECT_EQ(pic.CountColor(r.ChartRect, platform::clRed) > 0, c.Curve) << c.Count;
        EXPECT_GT(pic.CountColor(r.ChartRect, platform::clBlack), 0) << c.Count; // the bars
        // The time axis writes in its area; the ground stays where nothing is drawn.
        EXPECT_LT(pic.CountColor(r.AxisRect, qv::PreviewBackground), (W * 40) - 10);
        EXPECT_EQ(pic.CountColor({W / 2 + 10, 0, W, 59}, qv::PreviewBackground), (W / 2 - 10) * 59);
        // The data kind near the upper left corner.
        EXPECT_GT(pic.CountColor({0, 0, 60, 16}, platform::clBlack), 0);
    }
}

// A cut by a drag from column A to column B over a range of 20 days drawn 200 pixels wide.
class PreviewCut : public ::testing::Test
{
protected:
    std::unique_ptr<qv::TTime_Set> s = Bars(10);
    qv::TCalcRange range{s->FirstTime, s->FirstTime + 20 * Day};
    std::vector<double> Times() const
    {
        std::vector<double> t;
        for (int i = 1; i <= s->Count(); ++i)
            t.push_back(s->Bar(i)->Time);
        return t;
    }
};

TEST_F(PreviewCut, RightToLeftCutsAsLeftToRight)
{
    auto other = Bars(10);
    qv::TCalcRange otherRange = range;
    ASSERT_TRUE(qv::CutPreviewInterval(*s, range, 20, 70, W));
    ASSERT_TRUE(qv::CutPreviewInterval(*other, otherRange, 70, 20, W));
    EXPECT_EQ(range, otherRange);
    EXPECT_EQ(s->Count(), other->Count());
    EXPECT_LT(s->Count(), 10);
    EXPECT_EQ(s->Bar(1)->Time, other->Bar(1)->Time);
}

TEST_F(PreviewCut, PastTheLastBarKeepsUpToIt)
{
    const double last = s->LastTime;
    ASSERT_TRUE(qv::CutPreviewInterval(*s, range, 40, 190, W));
    EXPECT_EQ(s->Bar(s->Count())->Time, last);
    EXPECT_EQ(range.End, last);
    EXPECT_EQ(s->Count(), 7); // from the fourth bar (column 40 = day 4)

    auto t = Bars(10);
    qv::TCalcRange r{t->FirstTime - 5 * Day, t->FirstTime + 15 * Day};
    ASSERT_TRUE(qv::CutPreviewInterval(*t, r, 0, 120, W));
    EXPECT_EQ(r.Begin, t->Bar(1)->Time); // before the first bar: from the first bar
}

TEST_F(PreviewCut, AClickWithoutMovementLeavesTheSeries)
{
    const std::vector<double> before = Times();
    ASSERT_TRUE(qv::CutPreviewInterval(*s, range, 50, 50, W));
    EXPECT_EQ(Times(), before);
    auto empty = Series(Day);
    qv::TCalcRange r{1, 2};
    EXPECT_FALSE(qv::CutPreviewInterval(*empty, r, 10, 90, W));
    EXPECT_EQ(r, (qv::TCalcRange{1, 2}));
}

} // namespace
