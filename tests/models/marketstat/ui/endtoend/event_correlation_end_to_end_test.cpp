// The program end to end, offscreen: the correlation window opened by the main window's "BitBtn3Click"
// over the formula's result curve: its panels, the bins' limit, the series choice kept in
// "Ini/Correlation_ZUR.ini" and shown again at the next opening.
#include "core/programpaths/program_paths.hpp"
#include "core/settings/view_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/ui/correlation/event_correlation_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

void Session(TForm1& Form)
{
    const std::string fixtures = std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    Form.BitBtn1Click();
    const std::filesystem::path ini = ProgramPath(TWWQV_Ev_Corr::SettingsFile());
    std::filesystem::remove(ini);
    TIndicatorDescriptor chosen = DefaultRpoDescriptor;
    chosen.RpoWin2 = 20;
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TWWQV_Ev_Corr&>(window);
            EXPECT_EQ(w.SpinEdit1->maximum(), CorrelationMaxBins);
            EXPECT_EQ(w.AstroSeries, Form.Session.FindDynamic.get());
            // The formula's curve with no model is 0 at every bar: no correlation, no t line.
            EXPECT_EQ(w.Panel4->text().toStdString(), "****");
            EXPECT_TRUE(w.Panel3->isHidden());
            EXPECT_GT(w.Result.Pairs.Count(), 100);
            // An event range without width: a white plot, no readout.
            QImage image(400, 400, QImage::Format_RGB32);
            image.fill(Qt::black);
            platform::Canvas canvas(&image);
            w.Paint(canvas, TRect{0, 0, 400, 400});
            int other = 0;
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 400; ++x)
                    other += image.pixel(x, y) != 0xFFFFFFFFu;
            EXPECT_EQ(other, 0);
            EXPECT_EQ(w.ReadoutAt(200, 200), "");
            w.Frame_Stock_Index1->SetStockIndex(chosen);
            w.close();
            return platform::mrCancel;
        });
        ASSERT_TRUE(Form.RunCommand("BitBtn3Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_TRUE(std::filesystem::exists(ini));

    // A linked pair of series: marked cells painted in their pale red and blue, points over them.
    {
        TWWQV_Ev_Corr w;
        std::vector<double> e{1e10}, a{1e10};
        for (int j = 0; j < 400; ++j) {
            const bool on = j % 2 == 0;
            e.push_back(on ? 1.0 : 0.0);
            a.push_back(((j % 10 == 1) || on ? 10.0 : 0.0) + j % 3);
        }
        EventCorrelationSettings s;
        s.Bins = 2;
        s.Critical = 1;
        s.MinSample = 10;
        s.DetrendedZigzag = true;
        w.Result = CorrelateEventWithIndicator(e, a, s);
        w.SpinEdit4->setValue(1);
        QImage image(400, 400, QImage::Format_RGB32);
        platform::Canvas canvas(&image);
        w.Paint(canvas, TRect{0, 0, 400, 400});
        int reddish = 0, bluish = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                const QRgb p = image.pixel(x, y);
                reddish += qRed(p) == 255 && qGreen(p) < 215 && qGreen(p) >= 160 && qBlue(p) < 215;
                bluish += qBlue(p) == 255 && qRed(p) < 215 && qRed(p) >= 154 && qGreen(p) < 215;
            }
        EXPECT_GT(reddish, 100);
        EXPECT_GT(bluish, 100);
        EXPECT_FALSE(w.ReadoutAt(w.PlotArea.Left + 10, w.PlotArea.Top + 10).empty());

        // The crosshair follows the mouse over the plot; a held button or key removes it, and so do
        // "Calculate" and the crosshair option turned off.
        const auto crossAt = [&](int X, int Y) {
            const auto& lines = w.Overlay->Lines();
            return lines.size() == 2 &&
                   std::count_if(lines.begin(), lines.end(), [&](const platform::OverlayLine& l) {
                       return l.vertical ? l.position == X : l.position == Y;
                   }) == 2;
        };
        const std::uint8_t option = CrosshairSetting;
        CrosshairSetting = 1;
        w.PaintBox1MouseMove(50, 60, false);
        EXPECT_TRUE(crossAt(50, 60));
        EXPECT_EQ(w.StatusBar1->text().toStdString(), w.ReadoutAt(50, 60));
        w.PaintBox1MouseMove(70, 80, false);
        EXPECT_TRUE(crossAt(70, 80)) << "moved, not drawn twice";
        w.PaintBox1MouseMove(90, 90, true);
        EXPECT_TRUE(w.Overlay->Lines().empty());
        w.PaintBox1MouseMove(70, 80, false);
        w.BitBtn1Click();
        EXPECT_TRUE(w.Overlay->Lines().empty());
        EXPECT_EQ(w.Crosshair.x, kCursorNotDrawn);
        CrosshairSetting = 0;
        w.PaintBox1MouseMove(70, 80, false);
        EXPECT_TRUE(w.Overlay->Lines().empty());
        CrosshairSetting = option;
    }
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TWWQV_Ev_Corr&>(window);
            TIndicatorDescriptor shown;
            w.Frame_Stock_Index1->GetStockIndex(shown);
            EXPECT_EQ(shown.RpoWin2, 20);
            EXPECT_EQ(w.IndicatorDescriptor.RpoWin2, 20);
            return platform::mrCancel;
        });
        ASSERT_TRUE(Form.RunCommand("BitBtn3Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

} // namespace

TEST(EventCorrelationEndToEnd, TheFormulaCurveOpensTheWindowWhichKeepsItsSeriesChoice)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
