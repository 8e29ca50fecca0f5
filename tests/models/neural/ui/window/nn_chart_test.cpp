// The panel's chart painter: bands with and without volume, the training and test shading around the
// LBC, the "Highlight" colours, the numbered test bars of "M", the unstable-model warning, and the
// forecast-direction label of output 0.
#include "../../panel/panel_fixture.hpp"
#include "core/lists/double_list.hpp"
#include "core/settings/trader_settings.hpp"
#include "models/neural/panel/nn_chart.hpp"
#include "prices/series/time_set.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <utility>
#include <vector>

using namespace qv;
using paneltest::PanelResults;

namespace {

TNNChartOptions Bare()
{
    TNNChartOptions o;
    o.ShowPriceChart = false;
    o.Ticked = {false, false};
    return o;
}

platform::TColor TrainingShade()
{
    return platform::RGBColor(LearningColorRed, LearningColorGreen, LearningColor_Blue);
}
platform::TColor TestShade()
{
    return platform::RGBColor(TestColor_Red, TestColorGreen, TestColorBlue);
}

} // namespace

class NNChart : public PanelResults
{
protected:
    NNChart()
    {
        panel_.ViewFirst = 1;
        panel_.ViewLast = 220;
        panel_.RangeFirst = 0;
        panel_.RangeLast = 219;
    }
};

TEST_F(NNChart, TheBandsFollowTheVolumeSlot)
{
    for (const bool volume : {true, false}) {
        TTime_Set& s = series_.TimeSet;
        if (volume)
            s.ShownSlots.set(4);
        else
            s.ShownSlots.reset(4);
        painttest::Picture p(400, 200);
        TRect area{};
        DrawNNChart(panel_, Bare(), p.c(), TRect{0, 0, 400, 200}, true, &area);
        EXPECT_EQ(area.Top, 0);
        EXPECT_EQ(area.Bottom, volume ? 100 : 150) << volume;
        EXPECT_EQ(area.Right, 400);
    }
}

TEST_F(NNChart, TheShadingSplitsAtTheLBCAndTakesTheTestShadeBeforeTheView)
{
    // The volume band holds no volume line here, so it shows the shading alone.
    series_.TimeSet.ShownSlots.set(4);
    {
        painttest::Picture p(400, 200);
        DrawNNChart(panel_, Bare(), p.c(), TRect{0, 0, 400, 200}, true);
        p.Finish();
        EXPECT_EQ(p.At(5, 120), NNChartBlend(platform::clWhite, TrainingShade(), 0.7));
        EXPECT_EQ(p.At(395, 120), NNChartBlend(platform::clWhite, TestShade(), 0.6));
    }
    panel_.ViewFirst = 170; // the LBC (bar 151) lies before the view
    {
        painttest::Picture p(400, 200);
        DrawNNChart(panel_, Bare(), p.c(), TRect{0, 0, 400, 200}, true);
        p.Finish();
        EXPECT_EQ(p.At(5, 120), NNChartBlend(platform::clWhite, TestShade(), 0.7));
        EXPECT_EQ(p.At(395, 120), NNChartBlend(platform::clWhite, TestShade(), 0.7));
    }
    panel_.ViewFirst = 1;
    panel_.ViewLast = 100; // after the view
    {
        painttest::Picture p(400, 200);
        DrawNNChart(panel_, Bare(), p.c(), TRect{0, 0, 400, 200}, true);
        p.Finish();
        EXPECT_EQ(p.At(395, 120), NNChartBlend(platform::clWhite, TrainingShade(), 0.7));
    }
}

// A filled chart shows nothing of what was in its rectangle before, with the LBC inside, before and
// after the view, and leaves everything around the rectangle as it was.
TEST_F(NNChart, AFilledChartHidesWhatWasThereAndNothingAround)
{
    const TRect R{10, 5, 390, 195};
    for (const auto& [first, last] : {std::pair{1, 220}, std::pair{170, 220}, std::pair{1, 100}}) {
        SCOPED_TRACE(testing::Message() << first << ".." << last);
        panel_.ViewFirst = first;
        panel_.ViewLast = last;
        const auto draw = [&](Qt::GlobalColor before) {
            painttest::Picture p(400, 200);
            p.image.fill(before);
            DrawNNChart(panel_, Bare(), p.c(), R, true);
            return p.Finish().copy();
        };
        const QImage onWhite = draw(Qt::white), onBlack = draw(Qt::black);
        EXPECT_EQ(onWhite.copy(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top),
                  onBlack.copy(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top));
        EXPECT_EQ(onBlack.pixel(R.Left - 1, 100), qRgb(0, 0, 0));
        EXPECT_EQ(onBlack.pixel(R.Right, 100), qRgb(0, 0, 0));
        EXPECT_EQ(onBlack.pixel(200, R.Bottom), qRgb(0, 0, 0));
    }
}

TEST_F(NNChart, TradeMarksBuyOnTheBottomSellOnTheTopOfThePriceArea)
{
    const auto marks = [&](bool withMarks) {
        panel_.TradeMarks.Clear();
        if (withMarks) {
            panel_.TradeMarks.Add(1, 1, 50);    // a won buy at axis index 50
            panel_.TradeMarks.Add(-1, -1, 150); // a lost sell
            panel_.TradeMarks.Add(1, 1, 5000);  // beyond the axis: left out
        }
        painttest::Picture p(440, 200);
        TRect area{};
        DrawNNChart(panel_, Bare(), p.c(), TRect{0, 0, 440, 200}, true, &area);
        p.Finish();
        return std::pair{
            p.CountColor(TRect{0, area.Bottom - 16, 440, area.Bottom}, platform::clLime),
            p.CountColor(TRect{0, area.Top, 440, area.Top + 16}, platform::RGBColor(255, 146, 133))};
    };
    const auto [noBuy, noSell] = marks(false);
    const auto [buy, sell] = marks(true);
    EXPECT_EQ(noBuy, 0);
    EXPECT_EQ(noSell, 0);
    EXPECT_GT(buy, 40);
    EXPECT_GT(sell, 40);
}

TEST(NNChartColours, HighlightKeepsTheColourNearTheLBCAndFadesTheRest)
{
    const platform::TColor c = platform::RGBColor(200, 0, 40);
    struct Case
    {
        int H, i;
        double w; // 0: the colour itself
    };
    for (const Case k : {Case{0, 3, 0}, Case{0, 90, 0}, Case{3, 10, 0}, Case{3, 13, 0}, Case{3, 14, 0.24},
                         Case{3, 9, 0.24}, Case{4, 14, 0}, Case{4, 15, 0.32}, Case{-1, 10, 0.24}}) {
        const platform::TColor want = k.w == 0 ? c : NNChartBlend(platform::clSilver, c, k.w);
        EXPECT_EQ(NNSegmentColour(c, k.H, 10, k.i), want) << k.H << " " << k.i;
    }
    // Blend truncates every channel: 192 + 0.24 (200 - 192) = 193.92 -> 193, 192 - 0.24 x 192 = 145.92 ->
    // 145.
    EXPECT_EQ(NNChartBlend(platform::clSilver, c, 0.24), platform::RGBColor(193, 145, 155));
}

// The range of a line equals the one of a plain pass over its entries, for every length and period
// around the runs read together, with empty values either side of 1e10, infinities and NaNs.
TEST(NNLineRange, EqualsAPlainPass)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    const double odd[] = {1e10, -1e10, 2e10, 9.999e9, -9.999e9, inf, -inf, nan, -0.0, 0.0};
    std::mt19937 rng(5);
    // Lines with odd values among a few entries, and long ones with them now and then (blocks of
    // plain values among others).
    std::uniform_int_distribution<int> pick(0, 19), rare(0, 399);
    for (const int n : {0, 1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 31, 40, 63, 64, 65, 200, 333}) {
        TOrvuDoubleList line;
        for (int i = 0; i < n; ++i) {
            const int r = n > 64 ? (rare(rng) < 10 ? pick(rng) / 2 : 10 + pick(rng) / 2) : pick(rng);
            line.Add(r < 10 ? odd[r] : (r - 14) * 0.25 + i * 1e-3);
        }
        for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, n - 1},
                                                                       {-3, n + 5},
                                                                       {1, n - 2},
                                                                       {3, 3},
                                                                       {5, 2},
                                                                       {n / 2, n - 1},
                                                                       {7, 7 + 8},
                                                                       {3, n - 4}}) {
            SCOPED_TRACE(testing::Message() << n << " entries, " << from << ".." << to);
            double lo = 1e300, hi = -1e300;
            for (int i = std::max(0, from); i <= std::min(n - 1, to); ++i) {
                const double v = line.GetItem(i);
                if (std::isnan(v) || std::abs(v) >= 1e10) continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            double a = 0, b = 0;
            EXPECT_EQ(NNLineRange(line, from, to, a, b), lo <= hi);
            EXPECT_EQ(a, lo);
            EXPECT_EQ(b, hi);
        }
    }
}

// "Mark Points" places the net's values on the net line's scale also while the line is hidden.
TEST_F(NNChart, MarkPointsWithoutTheNetLineKeepItsScale)
{
    panel_.RangeNNLine[0].Clear();
    for (int i = 0; i < panel_.TimeAxis.Count(); ++i)
        panel_.RangeNNLine[0].Add(0.5 + 0.4 * std::sin(i / 3.0));
    TNNChartOptions o = Bare();
    o.Ticked = {true, false};
    o.ShowTarget = false;
    o.ShowLinear = false;
    o.MarkPoints = true;
    const auto dots = [&](bool net) {
        o.ShowNN = net;
        painttest::Picture p(300, 200);
        DrawNNChart(panel_, o, p.c(), TRect{0, 0, 300, 200}, true);
        const QImage image = p.Finish().copy();
        std::vector<int> rows; // the first dot row of each column
        for (int x = 0; x < 300; ++x)
            for (int y = 20; y < 150; ++y)
                if (platform::FromQColor(image.pixelColor(x, y)) == platform::clYellow) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    const std::vector<int> alone = dots(false);
    EXPECT_GT(alone.size(), 50u);
    EXPECT_EQ(alone, dots(true));
}

TEST_F(NNChart, MNumbersTheTestBarsOnlyBelow58AndTheWarningNeedsElevenResets)
{
    TNNChartOptions o = Bare();
    o.MarkBars = true;
    const TRect R{0, 0, 660, 200};
    const platform::TColor teal = platform::RGBColor(0, 128, 128);
    // Teal pixels beyond those of the LBC line (drawn teal as well).
    const auto numberedWith = [&](int last) {
        panel_.RangeLast = last;
        int counts[2] = {0, 0};
        for (const bool m : {false, true}) {
            TNNChartOptions with = o;
            with.MarkBars = m;
            painttest::Picture p(660, 200);
            DrawNNChart(panel_, with, p.c(), R, true);
            p.Finish();
            counts[m] = p.CountColor(TRect{0, 125, 660, 150}, teal); // below the LBC dot
        }
        return counts[1] - counts[0];
    };
    ASSERT_EQ(panel_.LBCIndex(), 150);
    EXPECT_EQ(numberedWith(219), 0) << "67 test bars";
    EXPECT_EQ(numberedWith(150 + 58 + 1), 0) << "58 test bars";
    EXPECT_GT(numberedWith(150 + 57 + 1), 0) << "57 test bars";

    const auto redInCorner = [&](int resets) {
        panel_.LinearResets = resets;
        painttest::Picture p(660, 200);
        DrawNNChart(panel_, Bare(), p.c(), R, true);
        p.Finish();
        return p.CountColor(TRect{0, 0, 200, 18}, platform::clRed);
    };
    EXPECT_EQ(redInCorner(10), 0);
    EXPECT_GT(redInCorner(11), 0);
}

TEST_F(NNChart, TheForecastLabelNamesTheDirectionAndWhatFollowed)
{
    TOutputDefinition d;
    d.OutKind = 2; // "Price Indices" of the one-bar change in per cent
    d.Indicator.Kind = 0;
    d.Indicator.ValueKind = 61;
    d.FullName = "change";
    TTime_Set& s = series_.TimeSet;
    panel_.Outputs[0] = std::make_unique<TStockEventStruct>(s, d, panel_.TimeAxis.Count());
    const TOutputDefinition& def = panel_.Outputs[0]->Definition();
    ASSERT_LT(def.RangeLow, 0);
    ASSERT_GT(def.RangeHigh, 0);

    const int i = 151; // the bar of the LBC, entry 150
    const double c = s.Bar(i)->Values[3], r = s.Bar(i + 1)->Values[3];
    const std::string reality = r > c ? " (in reality up)" : r == c ? " (no change)" : " (in reality down)";
    const std::string up = NNForecastDirectionText(panel_, 1.0, i);
    EXPECT_NE(up.find(") up-> "), std::string::npos) << up;
    EXPECT_EQ(up.substr(up.size() - reality.size()), reality);
    const std::string down = NNForecastDirectionText(panel_, 0.0, i);
    EXPECT_NE(down.find(") down-> "), std::string::npos) << down;

    // No next bar: no suffix; an empty value or a bar outside the history: nothing.
    const std::string last = NNForecastDirectionText(panel_, 1.0, s.Count());
    EXPECT_EQ(last.find("(in reality"), std::string::npos);
    EXPECT_NE(last.find(" up-> "), std::string::npos);
    EXPECT_EQ(NNForecastDirectionText(panel_, 1e10, i), "");
    EXPECT_EQ(NNForecastDirectionText(panel_, 1.0, s.Count() + 1), "");

    // Written red for a rise, at the right of x but inside R.
    painttest::Picture p(600, 100);
    DrawForecastDirections(panel_, p.c(), TRect{0, 0, 600, 100}, 1.0, i, 10);
    p.Finish();
    EXPECT_GT(p.CountColor(TRect{0, 15, 600, 40}, platform::clRed), 0);
}

TEST_F(NNChart, ALongRangeDrawnByColumnsSetsThePixelsOfTheSegments)
{
    // 220 entries in 60 columns, faded before and after the highlighted bars of the LBC, a gap.
    panel_.RangeNNLine[0].Clear();
    for (int i = 0; i < panel_.TimeAxis.Count(); ++i)
        panel_.RangeNNLine[0].Add(i == 80 ? 1e10 : 0.5 + 0.4 * std::sin(i / 3.0));
    panel_.LBCAxisIndex = 150;
    TNNChartOptions o = Bare();
    o.Ticked = {true, false};
    o.ShowTarget = false;
    o.ShowLinear = false;
    o.Highlight = 3;
    const TRect R{0, 0, 60, 200};
    const auto draw = [&](bool bySegment) {
        o.SegmentBySegment = bySegment;
        painttest::Picture p(60, 200);
        DrawNNChart(panel_, o, p.c(), R, true);
        return p.Finish().copy();
    };
    const QImage columns = draw(false), segments = draw(true);
    const platform::TColor c = static_cast<platform::TColor>(panel_.Outputs[0]->NNLineColor);
    const platform::TColor faded = NNSegmentColour(c, 3, 150, 0);
    const auto isLine = [&](const QImage& image, int x, int y) {
        const platform::TColor p = platform::FromQColor(image.pixelColor(x, y));
        return p == c || p == faded;
    };
    int missing = 0, extra = 0, lineInk = 0;
    for (int y = 20; y < 150; ++y) // below the legend, inside the price area
        for (int x = 0; x < 60; ++x) {
            const bool bySegment = isLine(segments, x, y), byColumn = isLine(columns, x, y);
            lineInk += bySegment;
            missing += bySegment && !byColumn;
            extra += byColumn && !bySegment;
        }
    EXPECT_GT(lineInk, 100);
    EXPECT_LE(extra, 60) << "at most an end pixel per column";
    EXPECT_EQ(missing, 0) << lineInk << " " << extra;
}

// The one-pixel lines drawn by columns are held and written each pixel once: the picture is the one
// of each line written over the ones before it, with line targets, legends, "Highlight", wide pens,
// the dash-dot lines and dots of "M" and "Mark Points", the arrow, and views where the entries lie
// several columns apart (the joins then need the painter) or many share a column.
TEST_F(NNChart, HeldLinesGiveThePictureOfLinesDrawnOneOverTheOther)
{
    TTime_Set& s = series_.TimeSet;
    for (int k = 0; k < 4; ++k) {
        TOutputDefinition d;
        d.OutKind = 2; // a line target
        d.Indicator.Kind = 0;
        d.Indicator.ValueKind = 61;
        d.FullName = "line" + std::to_string(k);
        panel_.Outputs.push_back(std::make_unique<TStockEventStruct>(s, d, panel_.TimeAxis.Count()));
        panel_.Outputs.back()->FullName = d.FullName;
        panel_.Outputs.back()->NNLineColor = 0x2020C0 + 0x300000 * k;
        panel_.Outputs.back()->BBLineColor = 0x00A000 + 0x40 * k;
        panel_.Outputs.back()->TargetLineColor = 0xA00000 + 0x3000 * k;
    }
    for (std::size_t k = 0; k < panel_.Outputs.size(); ++k) {
        panel_.RangeNNLine[k].Clear();
        panel_.RangeLinLine[k].Clear();
        for (int i = 0; i < panel_.TimeAxis.Count(); ++i) {
            panel_.RangeNNLine[k].Add(i == 90 ? 1e10
                                              : 0.5 + 0.4 * std::sin(i / (2.0 + static_cast<double>(k))));
            panel_.RangeLinLine[k].Add(0.5 + 0.3 * std::cos(i / (3.0 + static_cast<double>(k))));
        }
    }
    panel_.LBCAxisIndex = 150;
    struct Case
    {
        const char* Name;
        int Width, Thick, Highlight;
        bool Marks;
    };
    for (const Case c : {Case{"plain", 70, 1, 0, false}, Case{"highlight", 90, 1, 4, false},
                         Case{"sparse entries", 700, 1, 2, false}, Case{"wide pens", 90, 2, 4, false},
                         Case{"marks and dots", 90, 1, 4, true}, Case{"dense entries", 24, 1, 4, false},
                         Case{"dense entries, plain", 24, 1, 0, false}}) {
        SCOPED_TRACE(c.Name);
        TNNChartOptions o;
        o.ShowPriceChart = false;
        o.ForecastThick = c.Thick;
        o.PriceWidth = c.Thick;
        o.Highlight = c.Highlight;
        o.NextBarArrow = c.Marks;
        o.MarkPoints = c.Marks;
        o.MarkBars = c.Marks;
        const auto draw = [&](bool forward) {
            o.ForwardColumns = forward;
            painttest::Picture p(c.Width, 240);
            DrawNNChart(panel_, o, p.c(), TRect{0, 0, c.Width, 240}, true);
            return p.Finish().copy();
        };
        const QImage held = draw(false), forward = draw(true);
        EXPECT_EQ(held, forward);
        int ink = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < c.Width; ++x)
                ink += platform::FromQColor(held.pixelColor(x, y)) ==
                       static_cast<platform::TColor>(panel_.Outputs[5]->NNLineColor);
        EXPECT_GT(ink, 20) << "the last output's line shows";
    }
}

// On the same scale the linear line and the target keep the net line's range also while the net
// line is hidden: their pixels stay where they are.
TEST_F(NNChart, HiddenNetLineKeepsTheScaleOfTheOthers)
{
    TTime_Set& s = series_.TimeSet;
    TOutputDefinition d;
    d.OutKind = 2; // a line target
    d.Indicator.Kind = 0;
    d.Indicator.ValueKind = 61;
    panel_.Outputs[0] = std::make_unique<TStockEventStruct>(s, d, panel_.TimeAxis.Count());
    panel_.Outputs[0]->NNLineColor = 0x2020C0;
    panel_.Outputs[0]->BBLineColor = 0x00A000;
    panel_.Outputs[0]->TargetLineColor = 0xA00000;
    panel_.RangeNNLine[0].Clear();
    panel_.RangeLinLine[0].Clear();
    for (int i = 0; i < panel_.TimeAxis.Count(); ++i) {
        panel_.RangeNNLine[0].Add(3 + 2 * std::sin(i / 5.0)); // wider than the others
        panel_.RangeLinLine[0].Add(0.5 + 0.3 * std::cos(i / 4.0));
    }
    for (const bool target : {true, false}) {
        SCOPED_TRACE(target ? "the target" : "the linear line");
        const platform::TColor colour = target ? 0xA00000 : 0x00A000;
        const auto pixels = [&](bool net) {
            TNNChartOptions o = Bare();
            o.Ticked = {true, false};
            o.ShowNN = net;
            o.ShowTarget = target;
            o.ShowLinear = !target;
            painttest::Picture p(300, 200);
            DrawNNChart(panel_, o, p.c(), TRect{0, 0, 300, 200}, true);
            const QImage image = p.Finish().copy();
            std::vector<std::pair<int, int>> at;
            for (int y = 20; y < 150; ++y)
                for (int x = 0; x < 300; ++x)
                    if (platform::FromQColor(image.pixelColor(x, y)) == colour) at.emplace_back(x, y);
            return at;
        };
        const auto alone = pixels(false);
        EXPECT_GT(alone.size(), 100u);
        EXPECT_EQ(alone, pixels(true));
    }
}

// The chart's two reconstruction labels: with "Reconstruction" the forecast-direction label of
// output 0 over the bar after the LBC (red for a rise, under the legend), with "Use" the caption
// "Reconstruction" in the corner; neither without its box.
TEST_F(NNChart, TheReconstructionLabelsAreDrawnWithTheirBoxes)
{
    TTime_Set& s = series_.TimeSet;
    TOutputDefinition d;
    d.OutKind = 2; // "Price Indices" of the one-bar change in per cent: a forecast turns into a price
    d.Indicator.Kind = 0;
    d.Indicator.ValueKind = 61;
    d.FullName = "change";
    panel_.Outputs[0] = std::make_unique<TStockEventStruct>(s, d, panel_.TimeAxis.Count());
    panel_.Outputs[0]->NNLineColor = 0x00A000;
    panel_.LBCAxisIndex = 150;
    panel_.RangeNNLine[0].Clear();
    for (int i = 0; i < panel_.TimeAxis.Count(); ++i)
        panel_.RangeNNLine[0].Add(i > 150 ? 1.0 : 0.3 + 0.01 * (i % 7)); // a rise after the LBC
    const auto picture = [&](bool Reconstruction, bool Caption) {
        TNNChartOptions o = Bare();
        o.Ticked = {true, false};
        o.ShowNN = true;
        o.Reconstruction = Reconstruction;
        o.ReconstructionCaption = Caption;
        painttest::Picture p(600, 300);
        DrawNNChart(panel_, o, p.c(), TRect{0, 0, 600, 300}, true);
        return p.Finish().copy();
    };
    const auto count = [](const QImage& Image, const TRect& R, platform::TColor Colour) {
        int n = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                n += platform::FromQColor(Image.pixelColor(x, y)) == Colour;
        return n;
    };
    const TRect label{0, 15, 600, 32}, corner{0, 0, 90, 14};
    const QImage plain = picture(false, false);
    EXPECT_EQ(count(plain, label, platform::clRed), 0);
    EXPECT_GT(count(picture(true, false), label, platform::clRed), 20);
    const QImage caption = picture(false, true);
    int changed = 0;
    for (int y = corner.Top; y < corner.Bottom; ++y)
        for (int x = corner.Left; x < corner.Right; ++x)
            changed += caption.pixel(x, y) != plain.pixel(x, y) && qGray(caption.pixel(x, y)) < 128;
    EXPECT_GT(changed, 20) << "dark text in the corner";
}
