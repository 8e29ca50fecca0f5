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

// Painters that mark where they are asked to draw: the axis grey, the bars green, the Close curve a
// red line across its rectangle.
class PreviewPaintersScope
{
public:
    PreviewPaintersScope()
    {
        qv::TPreviewPainters p;
        p.DrawTimeScale = [this](const qv::TTime_Set&, platform::Canvas& c, const qv::TRect& r, double,
                                 double) {
            ++axis;
            c.brush.Color = platform::clGray;
            c.FillRect(r.Left, r.Bottom - 3, r.Right, r.Bottom);
        };
        p.PaintField = [this](const qv::TTime_Set&, platform::Canvas& c, const qv::TRect& r, double, double) {
            ++bars;
            c.brush.Color = platform::clGreen;
            c.FillRect(r.Left, r.Top, r.Left + 3, r.Bottom);
        };
        p.PaintSelectedSlots = [this](const qv::TTime_Set&, platform::Canvas& c, const qv::TRect& r, int Slot,
                                      platform::TColor Color, double Scale, double, double) {
            ++curves;
            slot = Slot;
            scale = Scale;
            c.pen.Color = Color;
            c.MoveTo(r.Left, (r.Top + r.Bottom) / 2);
            c.LineTo(r.Right, (r.Top + r.Bottom) / 2);
        };
        qv::SetPreviewPainters(p);
    }
    ~PreviewPaintersScope() { qv::SetPreviewPainters({}); }
    int axis = 0, bars = 0, curves = 0, slot = -1;
    double scale = 0;
};

std::unique_ptr<qv::TTime_Set> Bars(int Count)
{
    auto s = Series(Day);
    for (int i = 0; i < Count; ++i)
        AddClose(*s, At(2000, 1, 1, 12) + i * Day, 100 + i % 7);
    s->CalcTimeBounds();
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
    PreviewPaintersScope painters;
    auto empty = Series(Day);
    for (const qv::TTime_Set* s : std::initializer_list<const qv::TTime_Set*>{nullptr, empty.get()}) {
        painttest::Picture pic(W, H);
        qv::PaintOpenFilePreview(pic.c(), W, H, s, {}, "Daily");
        pic.Finish();
        EXPECT_EQ(pic.CountColor({0, 0, W, H}, qv::PreviewBackground), W * H);
    }
    EXPECT_EQ(painters.axis + painters.bars + painters.curves, 0);
}

TEST(OpenFilePreview, TheCloseCurveIsDrawnBelowFiftyThousandBars)
{
    struct Case
    {
        int Count;
        bool Curve;
    };
    for (const Case c : {Case{49999, true}, Case{50000, false}}) {
        PreviewPaintersScope painters;
        auto s = Bars(c.Count);
        painttest::Picture pic(W, H);
        qv::PaintOpenFilePreview(pic.c(), W, H, s.get(), {s->FirstTime, s->LastTime + 10 * Day}, "Daily");
        pic.Finish();
        EXPECT_EQ(painters.axis, 1);
        EXPECT_EQ(painters.bars, 1);
        EXPECT_EQ(pic.At(100, 29) == platform::clRed, c.Curve) << c.Count;
        EXPECT_EQ(painters.curves, c.Curve ? 1 : 0);
        if (c.Curve) {
            EXPECT_EQ(painters.slot, 3);
            EXPECT_EQ(painters.scale, 10000.0);
        }
        EXPECT_EQ(pic.At(1, 30), platform::clGreen);  // bars in the chart area
        EXPECT_EQ(pic.At(100, 98), platform::clGray); // axis at the bottom
        EXPECT_EQ(pic.At(150, 80), qv::PreviewBackground);
        // The data kind in black near the upper left corner.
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
