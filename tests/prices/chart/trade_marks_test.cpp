// The trade marks: a buy points up from its base in lime with a green edge, a sell down in light red
// with a red edge, both kept inside the bounds; a lost trade is framed in black; the close of an
// existing bar is written beside the mark and none for a bar past the history.
#include "prices/chart/trade_marks.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Three bars closing at 123.5.
struct History : TTime_Set
{
    History() : TTime_Set(10, 1.0)
    {
        for (int i = 0; i < 3; ++i) {
            auto* b = NewBar();
            b->Time = 1.0 + i;
            b->Values.fill(0);
            b->Values[3] = 123.5;
        }
    }
};

int Black(painttest::Picture& p, const TRect& r)
{
    return p.CountColor(r, platform::clBlack);
}

// Pixels that are not white (the text is smoothed).
int Inked(painttest::Picture& p, const TRect& r)
{
    return (r.Right - r.Left) * (r.Bottom - r.Top) - p.CountColor(r, platform::clWhite);
}

} // namespace

TEST(TradeMarks, BuyUpSellDownInsideTheBounds)
{
    const History s;
    const TRect bounds{0, 0, 200, 100};
    painttest::Picture p(200, 100);
    DrawBuyTradeMark(p.c(), 50, 100, false, 0, s, 15, bounds);   // base on the bottom edge
    DrawSellTradeMark(p.c(), 150, -20, false, 0, s, 15, bounds); // above the bounds: moved in
    p.Finish();
    EXPECT_EQ(p.At(50, 94), platform::clLime) << "inside the buy, just above its base";
    EXPECT_EQ(p.At(50, 80), platform::clWhite) << "above its apex";
    EXPECT_EQ(p.At(150, 5), platform::RGBColor(255, 146, 133)) << "inside the sell, below its base";
    EXPECT_EQ(p.At(150, 20), platform::clWhite) << "below its apex";
    EXPECT_GT(p.CountColor(TRect{35, 80, 66, 100}, platform::clGreen), 10) << "the buy's edge";
    EXPECT_GT(p.CountColor(TRect{135, 0, 166, 20}, platform::clRed), 10) << "the sell's edge";
    EXPECT_EQ(Black(p, bounds), 0) << "no frame, no price without a bar";
}

TEST(TradeMarks, ALostTradeIsFramedAndAnExistingBarShowsItsClose)
{
    const History s;
    const TRect bounds{0, 0, 200, 100};
    painttest::Picture lost(200, 100), won(200, 100), past(200, 100);
    DrawBuyTradeMark(lost.c(), 50, 60, true, 0, s, 15, bounds);
    DrawBuyTradeMark(won.c(), 50, 60, false, 2, s, 15, bounds);
    DrawBuyTradeMark(past.c(), 50, 60, false, 4, s, 15, bounds);
    lost.Finish();
    won.Finish();
    past.Finish();
    const TRect left{30, 40, 45, 65};
    EXPECT_GT(Black(lost, left), 10) << "the frame";
    EXPECT_EQ(Black(won, left), 0);
    const TRect beside{62, 35, 200, 60};
    EXPECT_GT(Inked(won, beside), 20) << "the close";
    EXPECT_EQ(Inked(past, beside), 0) << "no bar 4";
}
