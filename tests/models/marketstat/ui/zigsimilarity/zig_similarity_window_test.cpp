#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "models/marketstat/ui/zigsimilarity/zig_similarity_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/long_work.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/single_time_set.hpp"
#include "support/paint_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace qv;

constexpr platform::TColor Red = 0x0000FF;
constexpr platform::TColor Grey = 0xEEEEEE;

// A daily history running straight between bottoms (100) and tops (120), the turning points 3..9 bars
// apart from a fixed little generator.
std::unique_ptr<TTime_Set> Swings(int Count)
{
    auto s = seriestest::Series(1);
    double price = 100;
    bool up = true;
    int bar = 0;
    const auto add = [&](double p) {
        seriestest::AddClose(*s, seriestest::At(2000, 1, 1) + bar * seriestest::Day, p);
        ++bar;
    };
    add(price);
    std::uint32_t state = 12345;
    for (int k = 0; k < Count; ++k) {
        state = state * 1103515245u + 12345u;
        const int gap = 3 + static_cast<int>((state >> 16) % 7);
        const double target = up ? 120 : 100;
        for (int j = 1; j <= gap; ++j)
            add(price + (target - price) * j / gap);
        price = target;
        up = !up;
    }
    return s;
}

class ZigSimilarityWindowTest : public ::testing::Test
{
protected:
    std::unique_ptr<TTime_Set> history_;
    TViewedInterval view_;
    TRect plot_{0, 0, 400, 200};
    std::unique_ptr<QComboBox> axis_;
    TMM_ZigSimilarity1* window = nullptr;

    void TearDown() override { delete window; }

    // The view: the last 100 bars and 50 days (bars) past the last one.
    void Open(int Swings_)
    {
        painttest::EnsureGuiApp();
        history_ = Swings(Swings_);
        axis_ = std::make_unique<QComboBox>();
        axis_->addItems({"Time", "Bar"});
        const int n = history_->Count();
        view_.ViewFirstBar = std::max(1, n - 100);
        view_.ViewLastBar = n + 50;
        view_.ViewTMin = history_->Bar(view_.ViewFirstBar)->Time;
        view_.ViewTMax = history_->Bar(n)->Time + 50 * seriestest::Day;
        history_->BuildTimeList(view_.ViewTMax); // the bar positions the main chart lays out
        window = new TMM_ZigSimilarity1;
        window->History = history_.get();
        window->View = &view_;
        window->ViewPlotRect = &plot_;
        window->ViewTimeChoice = [this] { return axis_->currentIndex(); };
        window->CreateServicePanel(nullptr);
        window->ApplyLineColor(Red);
        window->show();
    }
    painttest::Picture Draw(bool Separate = false)
    {
        window->ServePanel->SeparateButton->setChecked(Separate);
        painttest::Picture p(400, 200);
        window->DrawOnChart(p.c(), plot_, plot_, true, axis_->currentIndex() == 1, 1);
        p.Finish();
        return p;
    }
    std::string Caption() const { return platform::FromUnicode(window->windowTitle()); }
};

TEST_F(ZigSimilarityWindowTest, OpensWithItsPagesAndSettings)
{
    Open(60);
    ASSERT_EQ(window->PageControl1->count(), 3);
    EXPECT_EQ(window->PageControl1->tabText(0), "Model");
    EXPECT_EQ(window->PageControl1->tabText(1), "View");
    EXPECT_EQ(window->PageControl1->tabText(2), "Algorithm");
    EXPECT_DOUBLE_EQ(window->NumInp1->value(), 5);
    EXPECT_EQ(window->SpinEdit1->value(), 4);
    EXPECT_FALSE(window->CheckBox3->isChecked());
    EXPECT_EQ(window->SpinEdit3->value(), 70);
    EXPECT_EQ(window->ComboBox1->currentText(), "Normal");
    EXPECT_EQ(window->TrackBar1->value(), 300);
    EXPECT_EQ(window->SpinEdit2->value(), 2);
    EXPECT_TRUE(window->CheckBox1->isChecked() && window->CheckBox2->isChecked() &&
                window->CheckBox4->isChecked());
    EXPECT_FALSE(window->ProgressBar1->isVisible());
    EXPECT_TRUE(window->IsInSeparatePanel()); // the separate panel is chosen at creation
}

TEST_F(ZigSimilarityWindowTest, ShowingSearchesListsTheStretchesAndNamesTheSwingHeight)
{
    Open(60);
    const TZigSimilaritySettings s = window->Settings();
    EXPECT_EQ(s.PatternLength, 4);
    EXPECT_EQ(s.AxisMode, 0);
    const std::vector<std::string> lines = window->Search.ListLines(*history_);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(window->ListBox1->count(), static_cast<int>(lines.size()));
    for (int k = 0; k < window->ListBox1->count(); ++k)
        EXPECT_EQ(platform::FromUnicode(window->ListBox1->item(k)->text()),
                  lines[static_cast<std::size_t>(k)]);
    EXPECT_EQ(window->ListBox1->currentRow(), 0);
    EXPECT_EQ(Caption(), "Zigzag Similarity (5.00%)");
    EXPECT_FALSE(window->ProgressBar1->isVisible());
}

TEST_F(ZigSimilarityWindowTest, DrawsTheOverlayGreysWhereItHasNoPastAndHidesOnAnotherAxisMode)
{
    Open(60);
    ASSERT_GT(window->ListBox1->count(), 0);
    // Pick the stretch furthest in the past: its history begins well right of the plot's left edge.
    int far = 0;
    for (int k = 0; k < window->Search.SimilarityResults.Count(); ++k) {
        const auto& e = window->Search.SimilarityResults.GetItem(k);
        const auto& f = window->Search.SimilarityResults.GetItem(far);
        const int bk =
            window->Search.VariantZigzags[static_cast<std::size_t>(e.Int2)].GetItem(e.Int1).BarIndex;
        const int bf =
            window->Search.VariantZigzags[static_cast<std::size_t>(f.Int2)].GetItem(f.Int1).BarIndex;
        if (bk < bf) far = k;
    }
    window->ListBox1->setCurrentRow(far);
    painttest::Picture all = Draw(false);
    EXPECT_GT(all.CountColor(plot_, Red), 0);
    EXPECT_GT(all.CountColor(plot_, window->SimilarityZigzagColor), 0);
    EXPECT_GT(all.CountColor(plot_, window->BasisZigzagColor), 0);
    EXPECT_GT(all.CountColor(plot_, 0x00FFFF), 0); // the stretch's markers
    EXPECT_GT(all.CountColor(plot_, 0x00FF00), 0); // the pattern's markers
    // The overlay reaches past the last bar (at x 266 of 400 in this view): the forecast.
    EXPECT_GT(all.CountColor(TRect{300, 0, 400, 200}, Red), 0);
    EXPECT_EQ(all.At(0, 100), Grey);
    // In the separate panel the colour tag stands in the top left corner.
    painttest::Picture tagged = Draw(true);
    EXPECT_EQ(tagged.At(5, 5), Red);

    // Without the three views only the grey fill and the time scale are left.
    for (QCheckBox* c : {window->CheckBox1, window->CheckBox2, window->CheckBox4})
        c->setChecked(false);
    painttest::Picture bare = Draw(false);
    EXPECT_EQ(bare.CountColor(plot_, window->SimilarityZigzagColor), 0);
    EXPECT_EQ(bare.CountColor(plot_, window->BasisZigzagColor), 0);
    EXPECT_EQ(bare.CountColor(plot_, 0x00FFFF) + bare.CountColor(plot_, 0x00FF00), 0);
    EXPECT_GT(bare.CountColor(plot_, Grey), 0);

    // Another axis mode than the search's: nothing until the next search.
    axis_->setCurrentIndex(1);
    EXPECT_EQ(Draw(true).Ink(plot_), 0);
    window->BitBtn1Click();
    EXPECT_EQ(window->Search.CalcViewMode, 1);
    window->CheckBox4->setChecked(true);
    EXPECT_GT(Draw(false).CountColor(plot_, Red), 0);
}

TEST_F(ZigSimilarityWindowTest, TheOverlaysOwnDatesAreScaledUnderItInBothAxisModes)
{
    Open(60);
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        axis_->setCurrentIndex(mode);
        window->BitBtn1Click();
        ASSERT_GT(window->ListBox1->count(), 0);
        for (QCheckBox* c : {window->CheckBox1, window->CheckBox2, window->CheckBox4})
            c->setChecked(false);
        const int row = window->ListBox1->count() - 1;
        window->ListBox1->setCurrentRow(row);
        const double left = mode == 1 ? view_.ViewFirstBar : view_.ViewTMin;
        const double right = mode == 1 ? view_.ViewLastBar : view_.ViewTMax;
        const TZigOverlay o = ComputeZigOverlay(window->Search, *history_, row, mode, left, right);
        ASSERT_TRUE(o.Valid);
        ASSERT_FALSE(o.H.empty());
        ASSERT_NE(o.Shift, 0);
        const int xf = ValueToPixel(plot_.Left, plot_.Right, left, right, o.H.front());
        const int xl = ValueToPixel(plot_.Left, plot_.Right, left, right, o.H.back());
        ASSERT_LT(xf, xl);

        // The grey fill, then the axis of the overlaid history's own dates from xf to xl.
        const auto expected = [&](double Unshift) {
            painttest::Picture p(400, 200);
            if (xf != plot_.Left) {
                p.c().brush.Color = Grey;
                p.c().FillRect(plot_.Left, plot_.Top, xf, plot_.Bottom);
            }
            const TRect scale{xf, plot_.Top, xl, plot_.Bottom};
            const double a = o.MinH - Unshift, b = o.MaxH - Unshift;
            if (mode == 1)
                DrawTimeScaleForBars(*history_, p.c(), scale, static_cast<int>(std::lround(a)),
                                     static_cast<int>(std::lround(b)), nullptr, ProgramChartLook());
            else
                DrawTimeScale(*history_, p.c(), scale, a, b, nullptr, {}, ProgramChartLook());
            p.Finish();
            return p;
        };
        const painttest::Picture drawn = Draw(false);
        EXPECT_GT(drawn.Ink(TRect{xf, plot_.Top, xl, plot_.Bottom}), 0);
        EXPECT_EQ(drawn.Ink(TRect{xl + 1, plot_.Top, plot_.Right, plot_.Bottom}), 0);
        EXPECT_EQ(drawn.image, expected(o.Shift).image);
        // Not the main chart's dates at the same columns.
        EXPECT_NE(drawn.image, expected(0).image);
    }
}

TEST_F(ZigSimilarityWindowTest, TheBasisZigzagStandsOnTheVisibleClosesAndLeavesTheHistorysRangesAsTheyWere)
{
    Open(60);
    window->CheckBox2->setChecked(false);
    window->CheckBox4->setChecked(false);
    // Ranges the main chart has set for its own paint: kept through the window's drawing.
    for (int k = 0; k < ValueSlotCount; ++k) {
        history_->VisibleMin[static_cast<std::size_t>(k)] = -7.0 - k;
        history_->VisibleMax[static_cast<std::size_t>(k)] = 7.0 + k;
    }
    const TSlotTable<double> min = history_->VisibleMin, max = history_->VisibleMax;
    const painttest::Picture p = Draw(false);
    EXPECT_EQ(history_->VisibleMin, min);
    EXPECT_EQ(history_->VisibleMax, max);

    // The visible closes run 100 .. 120 and every turning point is a 100 or a 120: the pattern's
    // markers (radius 5) are centred on the plot's top and bottom rows, none between.
    const TZigOverlay o = ComputeZigOverlay(window->Search, *history_, 0, 0, view_.ViewTMin, view_.ViewTMax);
    ASSERT_TRUE(o.Valid);
    const platform::TColor Lime = 0x00FF00;
    const int top = p.CountColor(TRect{0, 0, 400, 6}, Lime),
              bottom = p.CountColor(TRect{0, 194, 400, 200}, Lime);
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
    EXPECT_EQ(p.CountColor(TRect{0, 6, 400, 194}, Lime), 0);
    EXPECT_GT(p.CountColor(TRect{0, 6, 400, 194}, window->BasisZigzagColor), 0);
}

TEST_F(ZigSimilarityWindowTest, AShortBasisOrALongPatternListsNothingAndDrawsNothing)
{
    Open(5); // fewer than 7 turning points
    EXPECT_EQ(window->ListBox1->count(), 0);
    EXPECT_EQ(Caption(), "Zigzag Similarity");
    EXPECT_EQ(Draw(true).Ink(plot_), 0); // not even the colour tag
    delete window;
    window = nullptr;

    Open(20);
    ASSERT_GT(window->ListBox1->count(), 0);
    window->SpinEdit1->setValue(60); // above the basis count
    EXPECT_EQ(window->ListBox1->count(), 0);
    EXPECT_EQ(Draw(true).Ink(plot_), 0);
}

TEST_F(ZigSimilarityWindowTest, ARequestDuringASearchStartsNoSecondOne)
{
    Open(60);
    const int lines = window->ListBox1->count();
    ASSERT_GT(lines, 0);
    {
        platform::BusyGuard running(window);
        window->BitBtn1Click();
        window->SpinEdit1->setValue(3);
        window->CheckBox3->click();
        window->SpinEdit3->setValue(50);
        window->BitBtn2->click();
        EXPECT_EQ(window->ListBox1->count(), lines); // neither cleared nor searched again
        EXPECT_EQ(window->Search.Settings.PatternLength, 4);
    }
    window->BitBtn1Click();
    EXPECT_EQ(window->Search.Settings.PatternLength, 3);
    EXPECT_EQ(window->Search.Settings.RangeToVary, 50);
}

} // namespace
