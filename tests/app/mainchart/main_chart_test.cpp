// The main chart's layout (panel weights, the scale column and the right margin, "Price Chart Only"),
// the LBC background, line and verifying zone, the overbought and oversold bands, the trade-days
// warning, the model windows' lines and the slope and interval texts (pixel probes and rectangles).
#include "app/mainchart/chart_models.hpp"
#include "app/mainchart/main_chart.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"

#include <QImage>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using gridtest::Day;
using gridtest::Grid;
using gridtest::T0;
using painttest::Picture;
using platform::TColor;
using qv::TRect;
using testsupport::SettingGuard;

constexpr TColor Learning = 0xFFFFF7, Testing = 0xFFF3FF, Verifying = 0xFFF7FD; // 16777207, 16774143
constexpr TColor Teal = 0x808000, Red = 0x0000FF, Blue = 0xFF0000;
constexpr TColor Overbought = 0x8588FF, Oversold = 0xFE8888; // RGB(255, 136, 133), RGB(136, 136, 254)
constexpr int RsiSlot = 7;

std::vector<int> Edges(const TRect& r)
{
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// A model window that asks for a panel of its own (or draws in the main panel) and keeps where it drew.
class FakeModel : public qv::TChartModel
{
public:
    FakeModel(bool Separate, int Percent) : separate_(Separate), percent_(Percent) {}
    bool IsShownOnChart() const override { return true; }
    bool IsInSeparatePanel() const override { return separate_; }
    int GetSeparatePanelPercent() const override { return percent_; }
    void DrawOnChart(platform::Canvas&, const TRect& R, const TRect& ScaleR, bool, bool, int) override
    {
        Drawn.push_back(R);
        Scales.push_back(ScaleR);
    }
    std::vector<TRect> Drawn, Scales;

private:
    bool separate_;
    int percent_;
};

class MainChartTest : public ::testing::Test
{
protected:
    SettingGuard<std::int32_t> position_{qv::Screen_Proportions_Digits_Position};
    SettingGuard<std::int32_t> digits_{qv::Screen_Proportions_Left_Digits};
    SettingGuard<std::int32_t> zur_{qv::ZUR_In_Main_Window};
    SettingGuard<bool> bars_{qv::PriceBarsShown};
    SettingGuard<qv::ChartModelSource> models_{qv::ChartModels};

    Grid g;
    qv::TPredictorProfile profile{&*g};
    qv::TMainChartView view;

    // Bars daily bars (Closes 10, 11, ...; 21 bars 10..30), the whole grid in view; Loaded as given.
    void History(bool Loaded, int Bars = 21)
    {
        std::vector<double> closes;
        for (int i = 0; i < Bars; ++i)
            closes.push_back(10 + i);
        g.DailyHistory(closes);
        auto& s = g->TimeSet;
        s.Loaded = Loaded ? 1 : 0;
        s.BuildTimeList(s.LastTime);
        view.FindDynamic = &*g;
        view.Profile = &profile;
        view.ViewTMin = T0;
        view.ViewTMax = T0 + (Bars - 1) * Day;
        view.ViewFirstIdx = 1;
        view.ViewLastIdx = Bars;
        view.ViewFirstBar = 1;
        view.ViewLastBar = Bars;
    }
    // Slot Slot shown as an indicator of this kind in its own panel, with these values bar by bar.
    void Indicator(int Slot, int Kind, int Panel, double From, double To)
    {
        auto& s = g->TimeSet;
        const auto k = static_cast<std::size_t>(Slot);
        s.SlotNames[k] = "Ind";
        s.Indicators[k].Kind = Kind;
        s.SlotStyle[k] = 0;
        s.SlotPanel[k] = Panel;
        s.ShownSlots.set(k);
        for (int i = 1; i <= s.Count(); ++i)
            s.Bar(i)->Values[k] = static_cast<float>(From + (To - From) * (i - 1) / 20);
    }
    void Volume()
    {
        auto& s = g->TimeSet;
        s.SlotNames[4] = "Volume";
        s.ShownSlots.set(4);
        for (int i = 1; i <= s.Count(); ++i)
            s.Bar(i)->Values[4] = static_cast<float>(100 + i);
    }
    Picture Paint(qv::TMainChart& chart, int W = 1000, int H = 600)
    {
        Picture p(W, H);
        chart.DrawMainChart(p.c(), {0, 0, W, H});
        p.Finish();
        return p;
    }
};

TEST_F(MainChartTest, PanelWeightsShareThePriceArea)
{
    History(true);
    Volume();
    Indicator(7, 8, 1, 20, 80);
    Indicator(8, 10, 2, 10, 50);
    qv::TMainChart chart(view);
    Picture p(1000, 600);
    chart.Layout(p.c(), {0, 0, 1000, 600});
    const TRect price = chart.PriceRect();
    ASSERT_EQ(chart.Panels().size(), 3u);
    const auto y = [&](int w) { return qv::ValueToPixel(price.Top, price.Bottom, 0, 600, w); };
    EXPECT_EQ(chart.PanelRect(100).Bottom, y(300)); // half
    for (int k = 0; k < 3; ++k) {                   // a sixth each, inset a little
        const TRect r = chart.PanelRect(k);
        EXPECT_GE(r.Top, y(300 + 100 * k)) << k;
        EXPECT_LE(r.Bottom, y(400 + 100 * k)) << k;
        EXPECT_GT(r.Bottom - r.Top, (y(400) - y(300)) * 9 / 10) << k;
        EXPECT_EQ(chart.PanelScaleRect(k).Left, chart.ScaleColumn().Left);
    }

    // A model window with a panel of weight 50 % of Screen_Heights_Solutions.
    FakeModel model(true, 50);
    qv::ChartModels = [&] { return std::vector<qv::TChartModel*>{&model}; };
    chart.Layout(p.c(), {0, 0, 1000, 600});
    ASSERT_EQ(chart.Panels().size(), 4u);
    EXPECT_EQ(chart.Panels()[3].Weight, 50);
    EXPECT_EQ(chart.PanelRect(100).Bottom, qv::ValueToPixel(price.Top, price.Bottom, 0, 650, 300));

    // "Price Chart Only": no sub-panel, and the model draws nowhere.
    view.PriceChartOnly = true;
    chart.Layout(p.c(), {0, 0, 1000, 600});
    EXPECT_TRUE(chart.Panels().empty());
    EXPECT_EQ(chart.PanelRect(100).Bottom, price.Bottom);
    Paint(chart);
    EXPECT_TRUE(model.Drawn.empty());
}

TEST_F(MainChartTest, ModelLinesGoIntoTheirPanelOrTheMainPanel)
{
    History(true);
    FakeModel own(true, 50), main(false, 0);
    qv::ChartModels = [&] { return std::vector<qv::TChartModel*>{&own, &main}; };
    qv::TMainChart chart(view);
    Paint(chart);
    ASSERT_EQ(own.Drawn.size(), 1u);
    ASSERT_EQ(main.Drawn.size(), 1u);
    EXPECT_EQ(Edges(own.Drawn[0]), Edges(chart.PanelRect(0)));
    EXPECT_EQ(own.Scales[0].Left, chart.ScaleColumn().Left);
    EXPECT_EQ(Edges(main.Drawn[0]), Edges(chart.PanelRect(100)));
    EXPECT_EQ(Edges(view.ChartRect), Edges(chart.PanelRect(100)));
}

TEST_F(MainChartTest, ScaleSideSetsTheRightEdge)
{
    History(true);
    qv::TMainChart chart(view);
    Picture p(1000, 600);
    qv::Screen_Proportions_Digits_Position = 1;
    chart.Layout(p.c(), {0, 0, 1000, 600});
    EXPECT_EQ(chart.PriceRect().Right, chart.ScaleColumn().Left);
    EXPECT_EQ(chart.PanelRect(100).Bottom, chart.PriceRect().Bottom); // no sub-panel: the whole rectangle

    qv::Screen_Proportions_Digits_Position = 0;
    chart.Layout(p.c(), {0, 0, 1000, 600});
    EXPECT_EQ(chart.PriceRect().Right, 1000 - 12);
    EXPECT_EQ(chart.PriceRect().Left, chart.ScaleColumn().Right);

    qv::Screen_Proportions_Digits_Position = 2;
    chart.Layout(p.c(), {0, 0, 1000, 600});
    EXPECT_EQ(chart.ScaleColumn().Right - chart.ScaleColumn().Left, 0);
}

// A right-hand column of a fixed width (as the TP Analyzer's strip takes).
class FixedColumn : public qv::TChartColumn
{
public:
    explicit FixedColumn(int Width) : width_(Width) {}
    void PrepareColumn() override {}
    int ColumnWidth(platform::Canvas&, int) override { return width_; }
    void DrawColumn(platform::Canvas&, int, int, const TRect&, const TRect&) override {}

private:
    int width_;
};

// The time axis follows the plot: the red tick of every labelled day on the axis stands in the column
// of that day's bar, with no right-hand column (the scale's margin) and with a strip of 250 pixels.
TEST_F(MainChartTest, TheTimeAxisTicksStandAboveTheirBarsWithAndWithoutStrips)
{
    History(true);
    SettingGuard<std::function<std::vector<qv::TChartColumn*>()>> columns{qv::MainChartHooks().RightColumns};
    FixedColumn strip(250);
    for (const int width : {0, 250}) {
        qv::MainChartHooks().RightColumns = [&] {
            return width > 0 ? std::vector<qv::TChartColumn*>{&strip} : std::vector<qv::TChartColumn*>{};
        };
        qv::TMainChart chart(view);
        const Picture p = Paint(chart);
        const TRect main = chart.PanelRect(100), axis = chart.TimeAxisRect();
        EXPECT_EQ(axis.Left, main.Left) << width;
        EXPECT_EQ(axis.Right, main.Right) << width;
        std::vector<int> ticks, bars;
        for (int x = 0; x < 1000; ++x)
            if (p.At(x, axis.Top + 1) == Red) ticks.push_back(x);
        for (int i = 1; i <= g->TimeSet.Count(); ++i)
            bars.push_back(qv::ValueToPixel(main.Left, main.Right, view.ViewTMin, view.ViewTMax,
                                            g->TimeSet.Bar(i)->Time));
        ASSERT_GE(ticks.size(), 5u) << width;
        for (const int x : ticks) // the first column whose moment reaches the day: the bar's or the next
            EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [x](int b) { return x == b || x == b + 1; }))
                << "a tick at " << x << " above no bar, strip " << width;
    }
}

TEST_F(MainChartTest, LbcBackgroundLineAndVerifyingZone)
{
    History(false); // no data: the LBC part alone
    qv::TMainChart chart(view);
    {
        Picture p = Paint(chart);
        EXPECT_EQ(p.Ink({0, 0, 1000, 600}), 0); // an empty LBC draws nothing
    }
    profile.LBC = T0;
    profile.TestBorder = T0;
    {
        Picture p = Paint(chart);
        const TRect r = chart.PriceRect();
        EXPECT_EQ(p.At(r.Left, (r.Top + r.Bottom) / 2), Teal);
        EXPECT_EQ(p.At(r.Left + 2, r.Top + 7), Red);
        EXPECT_EQ(p.At(r.Left + 1, r.Bottom - 5), Testing); // neither "train" nor "test"
        EXPECT_EQ(p.CountColor({r.Left + 6, r.Top, r.Right, r.Bottom}, Testing),
                  (r.Right - r.Left - 6) * (r.Bottom - r.Top));
    }
    profile.LBC = T0 + 8 * Day;
    profile.TestBorder = T0 + 12 * Day;
    {
        Picture p = Paint(chart);
        const TRect r = chart.PriceRect();
        const int x = qv::ValueToPixel(r.Left, r.Right, T0, T0 + 20 * Day, profile.LBC);
        const int xt = qv::ValueToPixel(r.Left, r.Right, T0, T0 + 20 * Day, profile.TestBorder);
        const int mid = (r.Top + r.Bottom) / 2;
        EXPECT_EQ(p.At(r.Left + 5, mid), Learning);
        EXPECT_EQ(p.At(x - 10, mid), Learning);
        EXPECT_EQ(p.At(x + 10, mid), Verifying);
        EXPECT_EQ(p.At(xt - 10, mid), Verifying);
        EXPECT_EQ(p.At(xt + 10, mid), Testing);
        EXPECT_EQ(p.At(x, mid), Teal);
        EXPECT_EQ(p.At(x + 2, r.Top + 7), Red);
        EXPECT_EQ(p.At(x - 2, r.Top + 7), Blue);
    }
    profile.LBC = T0 - 5 * Day; // the whole view after the LBC
    profile.TestBorder = T0 - 5 * Day;
    {
        Picture p = Paint(chart);
        const TRect r = chart.PriceRect();
        EXPECT_GT(p.Ink({r.Left, r.Bottom - 20, r.Left + 40, r.Bottom}) -
                      p.CountColor({r.Left, r.Bottom - 20, r.Left + 40, r.Bottom}, Testing),
                  0); // "test"
    }
}

TEST_F(MainChartTest, OverboughtAndOversoldBands)
{
    struct Case
    {
        double From, To;
        bool Over, Under;
    };
    History(true);
    for (const Case& k : {Case{75, 90, false, false}, Case{20, 60, false, true}, Case{20, 90, true, true},
                          Case{50, 95, true, false}}) {
        Indicator(RsiSlot, 8, 1, k.From, k.To); // RSI: 30 and 70
        qv::TMainChart chart(view);
        Picture p = Paint(chart);
        const TRect r = chart.PanelRect(0);
        EXPECT_EQ(p.CountColor(r, Overbought) > 0, k.Over) << k.From << ".." << k.To;
        EXPECT_EQ(p.CountColor(r, Oversold) > 0, k.Under) << k.From << ".." << k.To;
    }
}

TEST_F(MainChartTest, TradeDaysWarningInYellowOnRed)
{
    History(false);
    g->TimeSet.Flags[2] = 1;
    qv::TMainChart chart(view);
    Picture p = Paint(chart);
    const TRect corner{0, 560, 400, 600};
    EXPECT_GT(p.CountColor(corner, platform::clRed), 100);
    EXPECT_GT(p.CountColor(corner, platform::clYellow), 20);
}

TEST_F(MainChartTest, SlopeAndIntervalTexts)
{
    History(true);
    qv::TMainChart chart(view);
    Paint(chart);
    EXPECT_TRUE(qv::SlopeText.ends_with("$/d")) << qv::SlopeText;
    for (const char* part : {"Price Interval=", "$ Time=", "  Slope="})
        EXPECT_NE(qv::ViewInfoText.find(part), std::string::npos) << qv::ViewInfoText;
    view.AxisMode = 1;
    Paint(chart);
    EXPECT_TRUE(qv::SlopeText.ends_with("$/bar")) << qv::SlopeText;
    EXPECT_NE(qv::ViewInfoText.find("$ Time=20 bars  Slope="), std::string::npos) << qv::ViewInfoText;
    // The visible ranges the painting computed are put back.
    EXPECT_EQ(g->TimeSet.VisibleMin[3], 0);
}

TEST_F(MainChartTest, GrabbedFigureShowsTheGrabMarkAtTheBottomLeft)
{
    History(true);
    testsupport::SettingGuard<bool> hints(qv::Use_Design_Hints);
    qv::Use_Design_Hints = false;
    const QImage& mark = qv::FigureGrabImage();
    const int h = mark.height();
    const TRect corner{1, 600 - h - 1, 1 + mark.width(), 599};
    constexpr TColor Navy = 0x800000;
    qv::TMainChart chart(view);
    EXPECT_EQ(Paint(chart).CountColor(corner, Navy), 0);
    qv::TPrimitiveAbstract figure;
    view.GrabbedFigure = &figure;
    Picture p = Paint(chart);
    EXPECT_GT(p.CountColor(corner, Navy), 20);
    EXPECT_EQ(p.CountColor(TRect{20, 0, 1000, 600}, Navy), 0);
}

// A paint reads the bars without writing them: the block summaries of the visible ranges stay for
// the next paint, which gives the same picture.
TEST_F(MainChartTest, PaintingKeepsTheRangeSummaries)
{
    History(true, 3 * qv::TTime_Set::RangeBlockBars);
    Volume();
    Indicator(RsiSlot, 8, 1, 20, 90);
    qv::PriceBarsShown = true;
    auto& s = g->TimeSet;
    qv::TMainChart chart(view);
    const Picture first = Paint(chart);
    EXPECT_TRUE(s.HoldsRangeBlocks());
    const Picture second = Paint(chart);
    EXPECT_TRUE(s.HoldsRangeBlocks());
    EXPECT_TRUE(first.image == second.image);
}

} // namespace

// The figure loop: every shown figure of the series in passes 0, 3 and 1, a hidden one never; the
// figure being placed once in each of passes 0 and 1 after pass 0 and once more after pass 1, not
// in the figure-edit state.
TEST_F(MainChartTest, TheFigureLoopDrawsShownFiguresAndTheNewOneOncePerPass)
{
    History(true);
    struct Call
    {
        const qv::TPrimitiveAbstract* Figure;
        int Pass;
        bool Editing;
    };
    std::vector<Call> calls;
    auto& hook = qv::MainChartHooks().DrawFigure;
    const auto saved = hook;
    hook = [&](qv::TPrimitiveAbstract& F, platform::Canvas&, const qv::TFigurePass& P) {
        calls.push_back({&F, P.Pass, P.Editing});
    };
    auto& s = g->TimeSet;
    s.Figures.push_back(std::make_unique<qv::TPrimitiveAbstract>());
    s.Figures.push_back(std::make_unique<qv::TPrimitiveAbstract>());
    s.Figures[1]->Use = false;
    qv::TPrimitiveAbstract placed;
    view.DrawnFigure = &placed;
    view.FigureEditing = true;
    qv::TMainChart chart(view);
    Paint(chart);
    hook = saved;
    std::vector<int> shown, newOne;
    for (const Call& c : calls) {
        EXPECT_NE(c.Figure, s.Figures[1].get()) << "a hidden figure is not drawn";
        if (c.Figure == s.Figures[0].get()) {
            shown.push_back(c.Pass);
            EXPECT_TRUE(c.Editing);
        }
        if (c.Figure == &placed) {
            newOne.push_back(c.Pass);
            EXPECT_FALSE(c.Editing);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(newOne, (std::vector<int>{0, 1, 1}));
}
