// The edits of the Charting Tool's pages on a figure, without the dialog.
#include "chart/figures/primitive.hpp"
#include "chart/tool/figure_edits.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/price_settings.hpp"
#include "core/text/number_text.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <tuple>

using namespace qv;
using namespace seriestest;

namespace {

// Gives each test its own program folder and an empty daily series. The folder is declared before
// the series, so it is there first and goes last. Make builds figures on that same series, so bars
// added to it later in a test are the ones the figures search.
class FigureEdits : public ::testing::Test
{
protected:
    testsupport::OwnProgramFolder home_;
    std::unique_ptr<TTime_Set> series_ = Series(Day);
    std::unique_ptr<TPrimitive> Make(int Kind) { return TPrimitive::Create(Kind, 0, *series_, 0); }
};

// Reads up to the count of used entries, so whatever stands in the free entries does not enter a
// comparison.
std::vector<double> Values(const TFigureLevels& R)
{
    std::vector<double> v;
    for (int i = 0; i < FibRatioCount(R); ++i)
        v.push_back(R[i].Value);
    return v;
}

} // namespace

TEST_F(FigureEdits, FibonacciTableAddsDeletesAndCompacts)
{
    // A zeroed table would hold ratios of 0, so each entry gets EmptyFibRatio, the mark of a free
    // one.
    TFigureLevels r{};
    for (auto& e : r)
        e.Value = EmptyFibRatio;
    ASSERT_TRUE(AddFibRatio(r, 38.2));
    ASSERT_TRUE(AddFibRatio(r, 50));
    ASSERT_TRUE(AddFibRatio(r, 61.8));
    // The colour tags the entry with 50; once entry 0 is deleted, the tag must turn up at index 0.
    r[1].PenColor = 0xFF;
    DeleteFibRatio(r, 0);
    EXPECT_EQ(Values(r), (std::vector<double>{50, 61.8}));
    EXPECT_EQ(r[0].PenColor, 0xFF); // the entries move whole
    EXPECT_EQ(r[0].Visible, 1);

    // The start index is read once, when two entries are left, so the loop adds the values 2, 3
    // and so on until the table is full.
    for (int i = FibRatioCount(r); i < FigureLevelCount; ++i)
        ASSERT_TRUE(AddFibRatio(r, i));
    const TFigureLevels full = r;
    EXPECT_FALSE(AddFibRatio(r, 23.6));
    EXPECT_EQ(Values(r), Values(full));
    EXPECT_EQ(FibRatiosFullMessage(), "Nor more than 142 retracements!");
}

TEST_F(FigureEdits, ZonesGoInWholeOrNotAtAll)
{
    EXPECT_EQ(FibZoneText(12.5, 37.25, 255), "12.50,37.25,255");
    std::string zones;
    ASSERT_TRUE(AddFibZone(zones, FibZoneText(12.5, 37.25, 255)));
    EXPECT_EQ(zones, "12.50,37.25,255;");
    // Each round adds 23 characters, the closing semicolon included. The loop ends because
    // AddFibZone refuses a zone that does not fit as a whole, so the text never ends in half a
    // zone.
    while (AddFibZone(zones, FibZoneText(-100, 200, 8191995)))
        ;
    const std::string before = zones;
    EXPECT_LE(zones.size(), FibZonesCapacity);
    EXPECT_FALSE(AddFibZone(zones, FibZoneText(-100, 200, 8191995)));
    EXPECT_EQ(zones, before);
    // The last semicolon closes an item and does not begin another, so two zones give two items
    // and no empty third.
    EXPECT_EQ(FibZoneItems("1.00,2.00,3;4.00,5.00,6;"),
              (std::vector<std::string>{"1.00,2.00,3", "4.00,5.00,6"}));
}

TEST_F(FigureEdits, AnchorsMoveByStepsAndTakeADateInTheSeriesZone)
{
    auto f = Make(0);
    // Anchor 1 is t_min with price_min and anchor 2 is t_max with price_max. MoveAnchor counts
    // anchors from 1 and takes the price step before the time step.
    f->t_min = 10, f->price_min = 100, f->t_max = 20, f->price_max = 110;
    // "1/2 pix" at 0.1 price per pixel
    MoveAnchor(*f, 1, 0.5 * 0.1, 0);
    EXPECT_NEAR(f->price_min, 100.05, 1e-12);
    MoveAnchor(*f, 2, 0, 0.5 * 0.002);
    EXPECT_NEAR(f->t_max, 20.001, 1e-12);
    const double p1 = f->price_min, t1 = f->t_min;
    MoveAnchor(*f, 6, 1, 1); // a sixth anchor does not exist
    SetAnchorPrice(*f, 6, 5);
    EXPECT_EQ(f->price_min, p1);
    EXPECT_EQ(f->t_min, t1);

    // No zone period: the exchange default, New York standard time.
    const double saved = DefaultExchangeOffset;
    // The offset is a global setting, so the test keeps the old value and puts it back. At -5,
    // noon on the exchange is 17:00 in universal time.
    DefaultExchangeOffset = -5;
    EXPECT_NEAR(AnchorTimeOfDate(*f, 2020, 1, 15, 12, 0, 0), At(2020, 1, 15, 17), 1e-12);
    DefaultExchangeOffset = saved;

    for (int i = 0; i < 5; ++i)
        AddClose(*series_, At(2020, 1, 10 + i), 100);
    auto bars = TPrimitive::Create(0, 1, *series_, 0);
    ASSERT_EQ(bars->TimeBar, 1);
    // Midnight at the exchange is 05:00 universal time. For a figure on bars that moment is then
    // turned into a position in the series.
    EXPECT_NEAR(AnchorTimeOfDate(*bars, 2020, 1, 12, 0, 0, 0), series_->TimeToPosition(At(2020, 1, 12, 5)),
                1e-9);
}

TEST_F(FigureEdits, AnAnchorsMomentReadsBackAsTheDateAndTimeThatSetIt)
{
    const double saved = DefaultExchangeOffset;
    DefaultExchangeOffset = -5;
    auto f = Make(0);
    f->t_min = At(2020, 1, 15, 17.5); // 12:30 in New York
    // The offset stays at -5 in June too: with an hour of summer time this would read 20:00.
    f->t_max = At(2021, 6, 30, 0);    // 19:00 the day before
    f->price_min = f->price_max = 1;
    struct Case
    {
        int anchor;
        TAnchorDate date;
    } cases[] = {{1, {2020, 1, 15, 12, 30, 0}}, {2, {2021, 6, 29, 19, 0, 0}}};
    for (const Case& c : cases) {
        TAnchorDate d;
        ASSERT_TRUE(AnchorDateOfTime(*f, c.anchor, d)) << c.anchor;
        EXPECT_EQ(
            std::make_tuple(d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second),
            std::make_tuple(c.date.Year, c.date.Month, c.date.Day, c.date.Hour, c.date.Minute, c.date.Second))
            << c.anchor;
        EXPECT_NEAR(AnchorTimeOfDate(*f, d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second),
                    f->PointTimeValue(c.anchor), 1e-12);
    }
    // The six odd values let the test see that a refused call leaves its output alone.
    TAnchorDate untouched{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(AnchorDateOfTime(*f, 6, untouched)) << "a sixth anchor does not exist";
    f->t_min = EmptyValue;
    EXPECT_FALSE(AnchorDateOfTime(*f, 1, untouched));
    EXPECT_EQ(untouched.Year, 1);

    // A bar figure's anchor is a bar position: its bar's moment.
    for (int i = 0; i < 5; ++i)
        AddClose(*series_, At(2020, 1, 10 + i, 14.5), 100);
    series_->BuildBarTimes(At(2020, 1, 14, 14.5));
    auto bars = TPrimitive::Create(0, 1, *series_, 0);
    // Positions count from 1: the bars begin on 10 January, so position 3 is 12 January. Its 14:30
    // less five hours reads 9:30.
    bars->t_min = 3;
    TAnchorDate d;
    ASSERT_TRUE(AnchorDateOfTime(*bars, 1, d));
    EXPECT_EQ(std::make_tuple(d.Year, d.Month, d.Day, d.Hour, d.Minute), std::make_tuple(2020, 1, 12, 9, 30));
    DefaultExchangeOffset = saved;
}

TEST_F(FigureEdits, InclineIsPricePerDayOrPerBar)
{
    auto f = Make(0);
    // A rise of 20 over 10 days gives 2 a day. Applying -0.5 keeps point 1 and moves point 2 to
    // 100 - 0.5 * 10 = 95.
    f->t_min = 1.0, f->price_min = 100, f->t_max = 1.0 + 10 * Day, f->price_max = 120;
    double v = -1;
    ASSERT_TRUE(InclineValue(*f, v));
    EXPECT_NEAR(v, 2.0, 1e-9);
    EXPECT_EQ(InclineCaption(*f), "Incline $/day");
    ApplyIncline(*f, -0.5);
    EXPECT_NEAR(f->price_max, 95, 1e-9);

    f->TimeBar = 1;
    // On bars the divisor is the difference in positions: 8 over 4 bars gives 2 a bar.
    f->t_min = 3, f->t_max = 7, f->price_max = 108;
    ASSERT_TRUE(InclineValue(*f, v));
    EXPECT_DOUBLE_EQ(v, 2);
    EXPECT_EQ(InclineCaption(*f), "Incline $/bar");

    // With both points at one time there is no span to divide by, so the call returns false and v
    // keeps its 42.
    f->t_max = f->t_min;
    v = 42;
    EXPECT_FALSE(InclineValue(*f, v));
    EXPECT_EQ(v, 42);
}

TEST_F(FigureEdits, Figure128ShapeAndSnap)
{
    auto f = Make(4);
    // 15 lies halfway between the outer prices 10 and 20. The halfway price still counts as a high
    // middle point; just below it the shape turns over.
    f->price_min = 10, f->price_max = 20, f->price_grid = 15;
    EXPECT_EQ(Figure128Shape(*f), "Low-High-Low");
    f->price_grid = 14.999;
    EXPECT_EQ(Figure128Shape(*f), "High-Low-High");

    // Lows 9 at day 2 and day 8, high 30 at day 5.
    const double lows[] = {12, 9, 12, 13, 20, 13, 12, 9, 12};
    for (int i = 0; i < 9; ++i)
        AddBar(*series_, At(2020, 3, 1 + i), 15, i == 4 ? 30 : 16, lows[i], 15);
    series_->CheckPriceHistory();
    // At 25 the middle point lies above both outer ones, so the outer points look for lows and the
    // middle one for a high. Each outer point starts one day inside its low of 9, within the reach
    // of 1.
    f->price_grid = 25;
    f->t_min = At(2020, 3, 3), f->t_max = At(2020, 3, 7), f->t_grid = At(2020, 3, 5);
    Snap128(*f, 1);
    EXPECT_EQ(f->price_min, 9);
    EXPECT_EQ(f->t_min, At(2020, 3, 2));
    EXPECT_EQ(f->price_max, 9);
    EXPECT_EQ(f->t_max, At(2020, 3, 8));
    EXPECT_EQ(f->price_grid, 30);
}

TEST_F(FigureEdits, PitchforkSpinsModifiesAndUndoes)
{
    auto f = Make(5);
    f->t_min = 0, f->price_min = 100, f->t_max = 10, f->price_max = 120, f->t_grid = 20, f->price_grid = 80;
    // Points 2 and 3 move apart by a hundredth of their distance: 10 in time gives 0.1, and -40 in
    // price gives 0.4 each way.
    PitchforkSpin(*f, true);
    EXPECT_DOUBLE_EQ(f->t_grid, 20.1);
    EXPECT_DOUBLE_EQ(f->t_max, 9.9);
    EXPECT_DOUBLE_EQ(f->price_grid, 79.6);
    EXPECT_DOUBLE_EQ(f->price_max, 120.4);

    TPointUndoList undo;
    f->t_max = 10, f->price_max = 120;
    // Mode 1 moves point 1 half of the way to point 2 in time and price: 0 to 5, and 100 to 110.
    PitchforkModify(*f, 1, 50, undo);
    EXPECT_DOUBLE_EQ(f->t_min, 5);
    EXPECT_DOUBLE_EQ(f->price_min, 110);
    // Mode 0 leaves the time alone; half of the 10 left between 110 and 120 gives 115.
    PitchforkModify(*f, 0, 50, undo); // half the price range up, towards point 2
    EXPECT_DOUBLE_EQ(f->price_min, 115);
    EXPECT_DOUBLE_EQ(f->t_min, 5);
    // Each change put one step on the list, so it takes two undos to get back to 0 and 100, and a
    // third finds nothing.
    ASSERT_TRUE(PitchforkUndo(*f, undo));
    ASSERT_TRUE(PitchforkUndo(*f, undo));
    EXPECT_EQ(f->t_min, 0);
    EXPECT_EQ(f->price_min, 100);
    EXPECT_FALSE(PitchforkUndo(*f, undo));
}

TEST_F(FigureEdits, NearestExtremeMarksTheTextAndPointTwo)
{
    const double highs[] = {11, 12, 15, 12, 11};
    // The highs peak at 15 on 4 March, while the lows alternate between 9 and 8.
    for (int i = 0; i < 5; ++i)
        AddBar(*series_, At(2020, 3, 2 + i), 10, highs[i], 9 - i % 2, 10);
    series_->CheckPriceHistory();
    auto f = Make(9);
    f->t_max = At(2020, 3, 3), f->price_max = 11;
    NearestExtremeMark(*f, true, 1, 2);
    const std::string date = series_->DateTimeText(0, false, At(2020, 3, 4), false, false, 0);
    EXPECT_EQ(f->Text_Text, "H: " + FloatToShortText(15) + "  " + date);
    EXPECT_EQ(f->t_max, At(2020, 3, 4));
    EXPECT_EQ(f->price_max, 15);
    EXPECT_EQ(f->Text_VerticalAlignment, 0);
    // Colours keep red in the lowest byte, so 0x0000FF is red for a high and 0xFF0000 below is
    // blue for a low.
    EXPECT_EQ(f->Text_Color, 0x0000FF);
    // Point 2 now stands on 4 March. With no reach the mark takes that bar's own low of 9,
    // although both neighbours have 8, and adds no date.
    NearestExtremeMark(*f, false, 0, 0);
    EXPECT_EQ(f->Text_Text, "L: " + FloatToShortText(9));
    EXPECT_EQ(f->Text_VerticalAlignment, 1);
    EXPECT_EQ(f->Text_Color, 0xFF0000);

    auto lone = TPrimitive::Create(9, 0, *Series(Day), 0);
    // The series made for this figure is gone once its statement ends, so the pointer is cleared
    // before a search could follow it.
    lone->Series = nullptr;
    lone->Text_Text = "Text";
    NearestExtremeMark(*lone, true, 3, 0);
    EXPECT_EQ(lone->Text_Text, "Text") << "nothing found: the text stays";
    EXPECT_EQ(lone->Text_Color, 0x0000FF);
}
