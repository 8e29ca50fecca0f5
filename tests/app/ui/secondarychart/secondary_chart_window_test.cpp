// The "Chart" window: silver before a load, its line on the main chart only while "Main" is ticked,
// and the broadcast that makes the main window repaint when the box changes.
#include "app/mainchart/main_chart.hpp"
#include "app/ui/secondarychart/secondary_chart_window.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "prices/series/time_set.hpp"
#include "support/paint_test_support.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using painttest::Picture;

// A form that keeps the messages it is sent.
class Listener : public platform::Form
{
public:
    std::vector<int> Messages;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override { Messages.push_back(message); }
};

// Daily Closes into the window's history, as a load leaves it.
void Load(qv::TWWMulti_W& w)
{
    auto& s = *w.History;
    for (int k = 0; k < 10; ++k) {
        auto* b = s.NewBar();
        b->Time = 100 + k * qv::OneDayJC;
        b->Values.fill(qv::EmptyValue);
        for (int slot = 0; slot < 4; ++slot)
            b->Values[static_cast<std::size_t>(slot)] = static_cast<float>(50 + k % 3);
    }
    s.SlotNames[3] = "Close";
    s.Loaded = 1;
    s.CalcTimeBounds();
    w.FileName = "Second.txt";
    w.View.SeriesFirst = s.FirstTime;
    w.View.SeriesLast = s.LastTime;
    w.View.Maximise();
}

TEST(SecondaryChartWindowTest, SilverBeforeALoad)
{
    testsupport::Application();
    qv::TWWMulti_W w;
    w.resize(300, 200);
    w.FlickerFreePaintBox1->resize(300, 150);
    const QImage picture = w.FlickerFreePaintBox1->RenderPicture();
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(192, 192, 192));
    EXPECT_EQ(picture.pixelColor(picture.width() - 5, picture.height() - 5), QColor(192, 192, 192));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Chart"));
}

TEST(SecondaryChartWindowTest, MainBoxDecidesTheLineOnTheMainChart)
{
    testsupport::Application();
    Listener listener;
    auto* w = new qv::TWWMulti_W;
    Load(*w);
    const auto& hook = qv::MainChartHooks().DrawSecondaryCharts;
    ASSERT_TRUE(hook);
    // The main chart's view, kept for the drawing after the window is gone.
    const double left = w->View.ViewLeft, right = w->View.ViewRight;
    auto drawn = [&] {
        Picture p(200, 100);
        hook(p.c(), {0, 0, 200, 100}, left, right);
        p.Finish();
        return p.CountColor({0, 0, 200, 100}, platform::clRed);
    };
    EXPECT_GT(drawn(), 50);
    w->CheckBox1->click(); // unticked
    EXPECT_EQ(drawn(), 0);
    listener.Messages.clear();
    w->CheckBox1->click(); // ticked again: the main window is told to repaint
    EXPECT_EQ(
        std::count(listener.Messages.begin(), listener.Messages.end(), qv::SecondaryChartChangedMessage), 1);
    EXPECT_GT(drawn(), 50);
    delete w;
    EXPECT_EQ(drawn(), 0); // a closed window draws nothing
}

} // namespace
