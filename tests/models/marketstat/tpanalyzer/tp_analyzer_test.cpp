/*
 * Runs the turning-point analyzer on made-up daily histories, from the search for a swing height
 * through the ratio sample and its forecast profile to zones, chart pictures and the zigzag
 * tables. Swings builds a repeatable history, Recalculate turns it into turning points, ratios and
 * a profile, and the zone and drawing calls work from that result, so they need a recalculated
 * model. Pictures are checked mainly by counting pixels of a given colour, at a scale where prices
 * fall on known rows. Histories and point lists are handed over as plain pointers and have to
 * outlive their users.
 */
#include "models/marketstat/tpanalyzer/tp_analyzer.hpp"
#include "models/marketstat/tpanalyzer/tp_analyzer_drawing.hpp"
#include "models/marketstat/tpanalyzer/zigzag_statistic.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/time_set.hpp"
#include "support/paint_test_support.hpp"
#include "support/program_folders.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <numeric>

namespace {

using namespace qv;

// A daily history running straight between bottoms and tops 3..9 bars apart; the tops and bottoms
// vary a little so that the ratios differ.
std::unique_ptr<TTime_Set> Swings(int Count, double Low = 100, double High = 120)
{
    // Each leg is a straight line of closes, so the direction can turn only at its ends. With the
    // default limits the tops fall in 120..124.95 and the bottoms in 97.525..100; the first bar is
    // exactly Low.
    auto s = seriestest::Series(1);
    double price = Low;
    bool up = true;
    int bar = 0;
    const auto add = [&](double p) {
        seriestest::AddClose(*s, seriestest::At(2000, 1, 3) + bar * seriestest::Day, p);
        ++bar;
    };
    add(price);
    std::uint32_t state = 12345;
    for (int k = 0; k < Count; ++k) {
        // The fixed seed and wrapping unsigned arithmetic give the same history on each run. Bits
        // 16 and up choose the gap of 3..9 bars, bits 8 and up the wobble of 0.00..0.99, so one
        // state serves both.
        state = state * 1103515245u + 12345u;
        const int gap = 3 + static_cast<int>((state >> 16) % 7);
        const double wobble = static_cast<double>((state >> 8) % 100) / 100.0;
        const double target = up ? High + wobble * (High - Low) / 4 : Low - wobble * (High - Low) / 8;
        for (int j = 1; j <= gap; ++j)
            add(price + (target - price) * j / gap);
        // price stays at the start of the leg while the loop above interpolates, and moves on only
        // here; changing it inside the loop would bend the line. At j = gap the last bar lands on
        // target.
        price = target;
        up = !up;
    }
    s->CalcRanges();
    return s;
}

TEST(TPAnalyzerScale, SliderRangesAndLabel)
{
    // Height grows evenly with the slider position. In range 3 a step is 0.5 / 400 = 0.00125,
    // which puts 0.1 at position 80; in range 1 it is 5 / 200 = 0.025, which puts 5 back at 200.
    EXPECT_DOUBLE_EQ(SwingHeightAt(3, 400), 0.5);
    EXPECT_DOUBLE_EQ(SwingHeightAt(0, 1), 0.05);
    EXPECT_DOUBLE_EQ(SwingHeightAt(1, 200), 5);
    EXPECT_EQ(SwingHeightText(0.5), " 0.500%");
    EXPECT_EQ(SwingRangeFor(5, 0), 1);
    EXPECT_EQ(SwingRangeFor(0.25, 0), 3);
    EXPECT_EQ(SwingRangeFor(7, 0), 0);
    EXPECT_EQ(SwingSliderFor(1, 5), 200);
    EXPECT_EQ(SwingSliderFor(3, 0.1), 80);
}

TEST(TPAnalyzerModel, AutomaticHeightKeepsFivePercentWithAFullSampleAndStopsAtTheSixthTry)
{
    const auto many = Swings(400);
    TTPAnalyzerModel m;
    TTPAnalyzerSettings s;
    std::vector<double> tried;
    const auto apply = [&](const TTime_Set& h) {
        // hp copies the address of the history, so the returned callback does not depend on the
        // parameter of apply, which is gone by the time it runs. The callback records each height
        // and recalculates, but does not pass Height on to Recalculate.
        return [&, hp = &h](double Height) {
            tried.push_back(Height);
            m.Recalculate(*hp, s);
        };
    };
    // The first try, 5 %, already finds enough ratios, so the search ends with a single entry in
    // tried.
    EXPECT_TRUE(m.ChooseFirstSwingHeight(apply(*many)));
    EXPECT_EQ(tried, std::vector<double>{5});
    EXPECT_GT(m.Sample.Ratios.Count(), 50);
    EXPECT_DOUBLE_EQ(m.SwingHeight, 5);

    // Swings of 0.15 %: no height above 0.1 % finds them.
    const auto small = Swings(40, 100, 100.15);
    tried.clear();
    // Legs here measure between 0.15 and about 0.21 %, less than the 0.25 of the fifth try. The
    // sixth, 0.1, is still tried before the search gives up and returns false.
    EXPECT_FALSE(m.ChooseFirstSwingHeight(apply(*small)));
    EXPECT_EQ(tried, (std::vector<double>{5, 2, 1, 0.5, 0.25, 0.1}));
}

TEST(TPAnalyzerModel, RecalculationBuildsTheSampleRangeAndProfile)
{
    const auto h = Swings(400);
    TTPAnalyzerModel m;
    TTPAnalyzerSettings s;
    m.Recalculate(*h, s);
    // Stops the test before an empty list could turn the index Count() - 1 below into a negative
    // one.
    ASSERT_GT(m.TPList.Count(), 50);
    ASSERT_TRUE(m.HasInfo());
    EXPECT_GE(m.InRangeCount, 10);
    EXPECT_EQ(m.Profile.Count(), 12 * 100); // 12 points per bin
    EXPECT_LT(m.ValueMin, m.ValueMax);
    // Every profile point is the forecast of its ratio at the last turning point.
    const TDoubleAndDouble& first = m.Profile.GetItem(0);
    EXPECT_DOUBLE_EQ(first.X, m.TPList.ForecastValue(m.Def, m.TPList.Count() - 1, m.RatioMin));
    EXPECT_EQ(m.LeadMin, 1e10);
    s.Bins = 20;
    s.Cumulative = true;
    // The same model is used again, and exactly 20 points show that the profile is rebuilt, not
    // appended to. A cumulative profile has one point per bin instead of 12.
    m.Recalculate(*h, s);
    EXPECT_EQ(m.Profile.Count(), 20);

    // A short history: fewer than 10 ratios in the trimmed range fall back to the plain range.
    const auto few = Swings(14);
    // Back to the default settings, since the cumulative choice with 20 bins would otherwise carry
    // over.
    s = {};
    m.Recalculate(*few, s);
    double lo = 0, hi = 0;
    m.Sample.Ratios.MinMax(lo, hi);
    ASSERT_LT(m.Sample.Ratios.Count(), 10);
    EXPECT_DOUBLE_EQ(m.RatioMin, lo);
    EXPECT_DOUBLE_EQ(m.RatioMax, hi);
    // The plain range includes both extremes, so in the fallback the whole sample counts as in
    // range.
    EXPECT_EQ(m.InRangeCount, m.Sample.Ratios.Count());
}

TEST(TPAnalyzerModel, ZonesAreOrderedAndCountTheSample)
{
    const auto h = Swings(200);
    TTPAnalyzerModel m;
    m.Recalculate(*h, TTPAnalyzerSettings{});
    ASSERT_TRUE(m.HasInfo());
    const TRect tick{10, 0, 110, 10};
    // A drag of 2 pixels is too short and gives no zone.
    EXPECT_FALSE(ZoneOfDrag(m, tick, 50, 52, 0));
    // A last argument of 0 reads the pixels on the ratio scale, 1 (further down) on the value
    // scale. Although the drag runs backwards, Value1 and Value2 come back in rising order.
    const auto z = ZoneOfDrag(m, tick, 100, 20, 0); // right to left
    ASSERT_TRUE(z);
    EXPECT_LE(z->Value1, z->Value2);
    int inside = 0;
    for (int k = 0; k < m.Sample.Ratios.Count(); ++k) {
        const double r = m.Sample.Ratios.GetItem(k);
        // The product is zero or negative exactly when r lies between the two ratios, ends
        // included, whichever of them is larger. With 2 and 1 as limits, r = 1.5 gives -0.5 * 0.5
        // = -0.25 and is counted.
        inside += (r - z->Ratio1) * (r - z->Ratio2) <= 0;
    }
    EXPECT_EQ(z->Count, inside);
    EXPECT_DOUBLE_EQ(z->Percent, inside * 100.0 / m.Sample.Ratios.Count());
    EXPECT_EQ(z->LastTopBottom, m.TPList.LastTopBottom);
    // On the value scale too.
    const auto v = ZoneOfDrag(m, tick, 90, 30, 1);
    ASSERT_TRUE(v);
    EXPECT_LE(v->Value1, v->Value2);
}

TEST(TPAnalyzerModel, ChartRangeWidensOnlyForZonesOrTheProfile)
{
    const auto h = Swings(200);
    TTPAnalyzerModel m;
    m.Recalculate(*h, TTPAnalyzerSettings{});
    h->CalcRangesInPeriod(false, h->Bar(1)->Time, h->Bar(h->Count())->Time, 10000.0);
    // Kept for comparison after the call: with no zones and a last argument of false, the ranges
    // must come out unchanged.
    const auto min = h->VisibleMin, max = h->VisibleMax, smin = h->SlotMin;
    ExtendChartRange(*h, m, false);
    EXPECT_EQ(h->VisibleMin, min);
    EXPECT_EQ(h->VisibleMax, max);
    EXPECT_EQ(h->SlotMin, smin);
    TLine_Type z;
    // The closes of this history stay within 97.5..125, so 10 and 500 have to push out the lower
    // and the upper limit.
    z.Value1 = 10, z.Value2 = 500;
    m.Zones.push_back(z);
    ExtendChartRange(*h, m, false);
    EXPECT_EQ(h->VisibleMin[3], 10);
    EXPECT_EQ(h->VisibleMax[3], 500);
    EXPECT_EQ(h->SlotMax[3], 500);
}

TEST(TPAnalyzerRatios, TableFileAndFullTable)
{
    TStandardRatioTable t = DefaultStandardRatios();
    EXPECT_DOUBLE_EQ(t[0].Value, 0.382);
    EXPECT_DOUBLE_EQ(t[8].Value, 4.236);
    EXPECT_EQ(t[9].Value, EmptyRatioSlot);
    const auto folder = testsupport::FreshFolder("tp_ratios");
    LoadStandardRatios(t, folder / "missing.ini"); // a missing file keeps the table
    EXPECT_DOUBLE_EQ(t[8].Value, 4.236);
    // The standard ratios fill slots 0 to 8, so the new one goes into slot 9, the first empty one.
    EXPECT_TRUE(AddStandardRatio(t, 0.707));
    t[2].Enabled = false;
    SaveStandardRatios(t, folder / TPZigzagIniName);
    // Starts without the default ratios or the changes made to t, so 0.707 and the disabled slot 2
    // can come only from the file.
    TStandardRatioTable back{};
    LoadStandardRatios(back, folder / TPZigzagIniName);
    EXPECT_DOUBLE_EQ(back[9].Value, 0.707);
    EXPECT_TRUE(back[9].Enabled);
    EXPECT_FALSE(back[2].Enabled);
    EXPECT_EQ(back[10].Value, EmptyRatioSlot);
    // Fills the remaining slots and ends when the call returns false. Equal ratios are accepted,
    // otherwise the loop would stop after the first 1.5 and slot 29 would stay empty.
    while (AddStandardRatio(t, 1.5)) {
    }
    const TStandardRatioTable full = t;
    EXPECT_FALSE(AddStandardRatio(t, 9));
    EXPECT_EQ(StandardRatioText(t[29].Value), "1.5000");
    // The refused 9 must not have replaced a ratio that was already there.
    for (int k = 0; k < StandardRatioSlots; ++k)
        EXPECT_EQ(t[static_cast<std::size_t>(k)].Value, full[static_cast<std::size_t>(k)].Value);
}

TEST(TPAnalyzerRatioPool, TrimsInPairsAndCountsPriceSamples)
{
    TOrvuDoubleList twenty, thousand;
    for (int k = 1; k <= 20; ++k)
        twenty.Add(k);
    for (int k = 1; k <= 1000; ++k)
        thousand.Add(k);
    double lo = 0, hi = 0;
    // Of the twenty values two are cut at each end, which leaves 3..18; of the thousand 50 are cut
    // at each end, which leaves 51..950.
    ASSERT_TRUE(PoolRange(twenty, lo, hi));
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(hi, 18);
    ASSERT_TRUE(PoolRange(thousand, lo, hi));
    EXPECT_EQ(lo, 51);
    EXPECT_EQ(hi, 950);
    TOrvuDoubleList same;
    same.Add(2);
    same.Add(2);
    // Two equal ratios span no range: the call returns false and overwrites lo with 1e10, so the
    // 51 from the call before does not linger.
    EXPECT_FALSE(PoolRange(same, lo, hi));
    EXPECT_EQ(lo, 1e10);

    TRatioPool pool;
    TProportion_2Terms price, time;
    // Kind 0 feeds the price ratios and kind 2 the time ratios. The time entry does not raise
    // ZigzagCount, so two calls of Add leave it at 1.
    price.Def.Kind = 0;
    price.Ratios.Add(0.5);
    time.Def.Kind = 2;
    time.Ratios.Add(1.5);
    time.Ratios.Add(2.5);
    pool.Add(price);
    pool.Add(time);
    EXPECT_EQ(pool.ZigzagCount, 1);
    EXPECT_EQ(pool.PriceRatios.Count(), 1);
    EXPECT_EQ(pool.TimeRatios.Count(), 2);
    pool.Clear();
    // Counts cannot be negative, so a sum of 0 means that each of the three is 0.
    EXPECT_EQ(pool.ZigzagCount + pool.PriceRatios.Count() + pool.TimeRatios.Count(), 0);
}

// --- the pictures -----------------------------------------------------------------------------------

class TPAnalyzerPictures : public ::testing::Test
{
protected:
    // frame_ holds a plain pointer to this history, so the fixture has to keep it alive for as
    // long as anything is drawn.
    std::unique_ptr<TTime_Set> history_ = Swings(200);
    TTPAnalyzerModel model_;
    TAnalyzerChartFrame frame_;
    TAnalyzerChartOptions options_;
    void SetUp() override
    {
        model_.Recalculate(*history_, TTPAnalyzerSettings{});
        frame_.History = history_.get();
        // Price p falls on row 200 - p: 160 on row 40 and 150 on row 50. The pixel rows in the
        // zone test rest on this.
        frame_.PriceLo = 100, frame_.PriceHi = 200; // 1 pixel = 1 price on a plot of 100 rows
        frame_.TLeft = history_->Bar(1)->Time, frame_.TRight = history_->Bar(history_->Count())->Time;
        frame_.FirstBar = 1, frame_.LastBar = history_->Count();
    }
    TLine_Type Zone(double A, double B, int Kind = 0)
    {
        TLine_Type z;
        z.Def.Kind = Kind;
        // Value and time limits get the same pair, so the helper serves price zones as well as
        // time zones, where A and B are dates.
        z.Value1 = z.Time1 = A;
        z.Value2 = z.Time2 = B;
        z.LastTopBottom = -1; // a top forecast: red
        return z;
    }
};

TEST_F(TPAnalyzerPictures, ZonesAreHatchedFilledOrLinesAndTheSelectedOneIsLime)
{
    const TRect r{0, 0, 100, 100};
    // Captures by reference, so each call paints the zones and options as they stand at that
    // moment. Finish has to come before the pixels are read.
    const auto draw = [&] {
        painttest::Picture p(100, 100);
        DrawZonesOnMainChart(p.c(), r, model_, options_, frame_);
        p.Finish();
        return p;
    };
    model_.Zones = {Zone(150, 160)};
    const painttest::Picture wide = draw();
    // The zone covers rows 40 to 50. The counted area leaves out its upper edge and the outermost
    // columns, which makes 98 * 9 = 882 pixels; solid filling would colour them all.
    const int inBand = wide.CountColor(TRect{1, 41, 99, 50}, TopColor);
    EXPECT_GT(inBand, 0);
    EXPECT_LT(inBand, 98 * 9); // hatched, not filled
    model_.Zones = {Zone(150, 151)};
    const painttest::Picture thin = draw();
    EXPECT_EQ(thin.CountColor(TRect{0, 49, 100, 50}, TopColor), 100); // one row filled
    // 0.2 of price is a fifth of a pixel, yet the zone still takes one full row instead of
    // vanishing.
    model_.Zones = {Zone(150, 150.2)};
    const painttest::Picture line = draw();
    EXPECT_EQ(line.CountColor(r, TopColor), 100); // a line of one row
    options_.SelectedZone = 0;
    model_.Zones = {Zone(150, 160)};
    const painttest::Picture selected = draw();
    // Row 40 is the upper edge of the zone, at price 160.
    EXPECT_GT(selected.CountColor(TRect{0, 40, 100, 41}, Lime), 90); // its outline
    // A time zone before the visible range does not appear.
    options_.SelectedZone = -1;
    // Kind 2 makes the limits dates; the zone ends ten days before the left edge of the chart.
    model_.Zones = {Zone(frame_.TLeft - 20 * seriestest::Day, frame_.TLeft - 10 * seriestest::Day, 2)};
    EXPECT_EQ(draw().Ink(r), 0);
}

TEST_F(TPAnalyzerPictures, TheStripIsReservedForPriceKindsAndOnlyTheFirstDrawsAScale)
{
    painttest::Picture p(400, 200);
    EXPECT_EQ(ProfileStripWidth(p.c(), 400, false, false), 0);
    EXPECT_EQ(ProfileStripWidth(p.c(), 400, true, true), 0);
    EXPECT_GT(ProfileStripWidth(p.c(), 400, true, false), 0);
    // On a plot 400 pixels wide the strip takes at most a tenth.
    EXPECT_LE(ProfileStripWidth(p.c(), 400, true, false), 40);
    frame_.PriceLo = 90, frame_.PriceHi = 160;
    // With these two switched off, the pixel checks see the strip and its labels without other
    // drawing on top.
    options_.PointLastTP = options_.Zigzag = false;
    const TRect strip{300, 0, 360, 150};
    const auto draw = [&](int Number) {
        painttest::Picture q(400, 200);
        DrawProfileOnMainChart(q.c(), strip, false, Number, TRect{0, 0, 300, 150}, model_, options_, frame_);
        q.Finish();
        return q;
    };
    const painttest::Picture first = draw(0), second = draw(1);
    // The scale's labels: the only dark pixels of the strip.
    const auto dark = [](const painttest::Picture& P) {
        int n = 0;
        // Stays one pixel inside the strip, which spans x 300..360 and y 0..150, so that its
        // border is not counted as text.
        for (int y = 1; y < 149; ++y)
            for (int x = 301; x < 359; ++x) {
                const QColor c = P.image.pixelColor(x, y);
                // The comparison adds 1 for a pixel whose three channels are all below 100, and 0
                // otherwise.
                n += c.red() < 100 && c.green() < 100 && c.blue() < 100;
            }
        return n;
    };
    EXPECT_GT(dark(first), 0);
    EXPECT_EQ(dark(second), 0);
    // "Top" or "Bottom" under the strip in the forecast colour.
    EXPECT_GT(first.CountColor(TRect{300, 151, 360, 160}, model_.TPList.ForecastColor(Teal)), 0);
    options_.ViewProfile = false;
    // Looks at the whole picture, so the word under the strip has to disappear together with the
    // profile.
    EXPECT_EQ(draw(0).Ink(TRect{0, 0, 400, 200}), 0);
}

TEST_F(TPAnalyzerPictures, TheDistributionWithoutInfoIsTheSilverBox)
{
    TDistributionOptions o;
    painttest::Picture p(200, 100);
    EXPECT_NE(PaintDistribution(p.c(), TRect{0, 0, 200, 100}, model_, o).Right, 0);
    // Two ratios in range are too few for a distribution. The tick area returned then has no
    // width, while the call above gave a real one.
    model_.InRangeCount = 2;
    painttest::Picture none(200, 100);
    const TRect tick = PaintDistribution(none.c(), TRect{0, 0, 200, 100}, model_, o);
    none.Finish();
    EXPECT_EQ(tick.Right - tick.Left, 0);
    EXPECT_EQ(none.At(2, 2), 0xC0C0C0u);
}

TEST_F(TPAnalyzerPictures, TheSmallPicturesKeepTheHistorysRangesAndBeginAtTheFirstBar)
{
    // Closes near 100 never produce a range of -3..3, so a painter that sets its own ranges and
    // does not put these back is caught by the comparison below.
    for (std::size_t k = 0; k < static_cast<std::size_t>(ValueSlotCount); ++k)
        history_->VisibleMin[k] = -3, history_->VisibleMax[k] = 3;
    const auto min = history_->VisibleMin, max = history_->VisibleMax;
    painttest::Picture swings(200, 120), view(200, 120), longer(200, 120);
    PaintLastSwings(model_.TPList, *history_, swings.c(), model_.Def, TRect{0, 0, 200, 120});
    model_.CursorPrice = 130;
    PaintAnalyzerView(view.c(), TRect{0, 0, 200, 120}, model_, *history_, 50);
    EXPECT_EQ(history_->VisibleMin, min);
    EXPECT_EQ(history_->VisibleMax, max);
    EXPECT_GE(LastSwingsShown, 3);
    // More bars asked for than the history has: the picture begins at the first bar, as with all.
    painttest::Picture all(200, 120);
    PaintAnalyzerView(longer.c(), TRect{0, 0, 200, 120}, model_, *history_, 100000);
    // 200 swings make at most 1801 bars, so 100000 reaches past the beginning. It must be cut down
    // to the picture that Count() - 1 gives, pixel for pixel.
    PaintAnalyzerView(all.c(), TRect{0, 0, 200, 120}, model_, *history_, history_->Count() - 1);
    longer.Finish();
    all.Finish();
    EXPECT_EQ(longer.image, all.image);
    view.Finish();
    EXPECT_GT(
        view.CountColor(TRect{40, 0, 200, 120}, model_.TPList.LastTopBottom == 1 ? 0xFF0000u : 0x0000FFu),
        100);
}

TEST_F(TPAnalyzerPictures, ATimeZoneShowsOnlyOnTheTimeScale)
{
    TTPAnalyzerSettings s;
    s.Kind = 2;
    model_.Recalculate(*history_, s);
    // Without info the picture would be the silver box, and the silver pixels counted below would
    // say nothing about the zone.
    ASSERT_TRUE(model_.HasInfo());
    // Runs from a quarter to half of the value range, so the zone lies well inside the scale.
    TLine_Type z = model_.MakeZone(model_.ValueMin + (model_.ValueMax - model_.ValueMin) / 4,
                                   model_.ValueMin + (model_.ValueMax - model_.ValueMin) / 2, true);
    ASSERT_EQ(z.Def.Kind, 2);
    model_.Zones = {z};
    // Paints the distribution on the given scale and counts silver, the colour in which the zone
    // shows up.
    const auto silver = [&](int Scale) {
        TDistributionOptions o;
        o.Scale = Scale;
        o.History = history_.get();
        painttest::Picture p(300, 150);
        PaintDistribution(p.c(), TRect{0, 0, 300, 150}, model_, o);
        p.Finish();
        return p.CountColor(TRect{0, 0, 300, 150}, 0xC0C0C0);
    };
    EXPECT_EQ(silver(0), 0); // the "Ratio" scale leaves time zones out
    EXPECT_GT(silver(1), 0); // "TP Time"
}

// --- "Zigzag Statistic" ----------------------------------------------------------------------------

TTurnPoint_Info_List Points(const TTime_Set& H, const std::vector<int>& Bars)
{
    // The kinds alternate from -1 whatever the closes do, so the second, fourth and later even
    // points have kind 1. Bars are numbered from 1 and must exist in H; the list owns its points.
    TTurnPoint_Info_List l;
    int kind = -1;
    for (const int b : Bars) {
        auto p = std::make_unique<TTurnPoint_Info>();
        p->BarIndex = b;
        p->Time = H.Bar(b)->Time;
        p->Price = H.Bar(b)->Close();
        p->TopBottom = kind;
        kind = -kind;
        l.Items.push_back(std::move(p));
    }
    return l;
}

TEST(ZigzagStatistic, DistancesTablesAndCounts)
{
    // 40 swings of at least 3 bars make 121 bars or more, so the bar numbers used below, up to 33,
    // exist.
    const auto h = Swings(40);
    TZigzagStatistic s;
    s.History = h.get();
    const TTurnPoint_Info_List two = Points(*h, {5, 6});
    // The list is handed over by pointer and must stay alive. Each CalcStatistic call works out
    // the lines and tables anew from the list set before it.
    s.TPList = &two;
    s.CalcStatistic({});
    EXPECT_EQ(s.Caption, "Zigzag Statistic: 2 turning points");
    ASSERT_EQ(s.DistanceLines.size(), 1u);
    EXPECT_EQ(s.DistanceLines[0].substr(0, 9), "2 bar    "); // neighbours count 2
    EXPECT_EQ(s.TableRows(), 1);
    EXPECT_EQ(s.TableColumns(), 1);
    EXPECT_EQ(s.Cell(1, 1), "***");

    const TTurnPoint_Info_List three = Points(*h, {5, 9, 12});
    s.TPList = &three;
    s.CalcStatistic({});
    // Three points enclose two distances, so the table has two rows where two points gave one.
    EXPECT_EQ(s.TableRows(), 2);
    EXPECT_EQ(s.Cell(1, 1), "5"); // 5 .. 9, both ends counted
    EXPECT_EQ(s.Cell(2, 1), "***");
    EXPECT_EQ(s.Cell(1, 2), "***");
    EXPECT_EQ(s.Cell(1, 0), "1");

    // A daily history: weekdays only, and "Tops Only" counts add up to the tops.
    const TTurnPoint_Info_List many = Points(*h, {3, 7, 12, 15, 21, 24, 30, 33});
    s.TPList = &many;
    TZigzagStatisticChoice c;
    c.TopsBottoms = 1;
    // Kind 1 falls on bars 7, 15, 24 and 33, four of the eight points, which is the sum expected
    // below.
    s.CalcStatistic(c);
    const auto& d = s.DatesLines;
    EXPECT_EQ(std::count(d.begin(), d.end(), "Hourly statistic (military time)"), 0);
    int sum = 0;
    // Entry 0 is passed over and entries 1 to 7 are the weekdays. The count begins after the first
    // four characters, and stoi skips the blanks before it.
    for (int k = 1; k <= 7; ++k)
        sum += std::stoi(d[static_cast<std::size_t>(k)].substr(4));
    EXPECT_EQ(sum, 4);
    // The average text compares with the swing height.
    EXPECT_EQ(s.AverageText.substr(0, 8), "Average=");
    // No swing height is set on s in this test, so 5.00% is what the object starts with.
    EXPECT_NE(s.AverageText.find("Zigzag=5.00%"), std::string::npos);
}

} // namespace
