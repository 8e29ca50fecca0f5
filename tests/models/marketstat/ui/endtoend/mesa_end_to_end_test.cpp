// The program end to end, offscreen: a daily history opened, "Mesa Wavelet" opened by its command,
// its forecast drawn past the LBC on the main chart; a new history leaves it open and moves the
// forecast onto the new bars.
#include "app/ui/predictor/serve_panel.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/ui/mesa/mesa_window.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QCheckBox>
#include <QDate>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Windows that are hidden or already marked Closing are left out, even while AllForms still lists
// them. The pointers are borrowed from the form list, so fetch them again after any step that may
// close a window.
std::vector<TMM_Mesa*> MesaWindows()
{
    std::vector<TMM_Mesa*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TMM_Mesa*>(f); w && w->isVisible() && !w->Closing) windows.push_back(w);
    return windows;
}

// Calls the chart's paint handler directly on an image the size of the paint box, so the result
// shows the form's state at the moment of the call. Two such images can be compared pixel by pixel
// as long as the box keeps its size.
QImage Paint(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

// 300 daily closes from 2021 on: a wave of three cycles over a rising base.
void WriteWaves(const std::filesystem::path& File)
{
    std::ofstream out(File);
    out << "//NONINTRADAY\n";
    QDate day(2021, 3, 1);
    // Day and bar number advance together, so bar 1 is 1 March 2021 and bar 300 is 25 December
    // 2021. For t = 1 the price is 100 + 0.05 + 0.9816 + 0.5549 = 101.5865, written in all four
    // price columns.
    for (int t = 1; t <= 300; ++t, day = day.addDays(1)) {
        const double p = 100 + 0.05 * t + 3 * std::sin(t / 3.0) + std::sin(t / 1.7);
        char line[96];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d,%.4f,%.4f,%.4f,%.4f,1000\n", day.month(), day.day(),
                      day.year(), p, p, p, p);
        out << line;
    }
}

// The steps build on each other's state, so their order matters. A failed ASSERT returns from this
// function at once, which is why it returns void.
void Session(TForm1& Form)
{
    const std::string fixtures = std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    Form.BitBtn1Click();
    // The LBC is set before the window opens; the check of LbcBar against the bar count below
    // relies on it.
    Form.SetLbcAtLastBar();
    ASSERT_TRUE(Form.RunCommand("SpeedButtonMesaClick"));
    QCoreApplication::processEvents();
    std::vector<TMM_Mesa*> windows = MesaWindows();
    ASSERT_EQ(windows.size(), 1u);
    TMM_Mesa& w = *windows[0];
    ASSERT_NE(w.ServePanel, nullptr);
    EXPECT_TRUE(w.ServePanel->SeparateButton->isChecked());
    ASSERT_EQ(w.Forecast.size(), 15u);
    const int count = Form.Session.FindDynamic->TimeSet.Count();
    EXPECT_EQ(w.LbcBar, count);
    // The axis must run on past the last bar, because the forecast needs moments there. It counts
    // from 0 while bars count from 1, so its front belongs to Bar(1).
    ASSERT_GT(static_cast<int>(w.TimeAxis.size()), count);
    EXPECT_DOUBLE_EQ(w.TimeAxis.front(), Form.Session.FindDynamic->TimeSet.Bar(1)->Time);

    // Drawn, in red; the "<" box takes it off again.
    Form.Session.View.ViewTMin = Form.Session.FindDynamic->TMin;
    Form.Session.View.ViewTMax = Form.Session.FindDynamic->TMax;
    const QImage with = Paint(Form);
    with.save(QString::fromStdString((testsupport::TestHome() / "mesa_chart.png").string()));
    w.ServePanel->ShowBox->setChecked(false);
    const QImage without = Paint(Form);
    EXPECT_NE(with, without);
    // A pixel counts only if it changed when the box was unticked and has full red with no green.
    // Red that the chart shows in both images therefore cannot pass for the forecast.
    bool red = false;
    for (int y = 0; y < with.height() && !red; ++y)
        for (int x = 0; x < with.width() && !red; ++x)
            red = with.pixel(x, y) != without.pixel(x, y) && qRed(with.pixel(x, y)) == 255 &&
                  qGreen(with.pixel(x, y)) == 0;
    EXPECT_TRUE(red);
    w.ServePanel->ShowBox->setChecked(true);

    // A smaller order follows at once.
    w.SpinEdit1->setValue(6);
    EXPECT_EQ(w.Forecast.size(), 6u);

    // A new history: the window stays open and its forecast stands on the new bars' moments.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    // Pending events run before the count, so a close that was merely queued would show up here as
    // a missing window.
    QCoreApplication::processEvents();
    ASSERT_EQ(MesaWindows().size(), 1u);
    const std::filesystem::path data = testsupport::FreshFolder("mesa_data");
    WriteWaves(data / "waves.txt");
    // The window is kept open through the close-all that follows a new history.
    w.KeepOpen = 1;
    {
        // The answers are queued before the command runs, because its dialogs open and must be
        // answered inside RunCommand.
        platform::DialogScript script;
        script.AnswerMessage(platform::mrYes, "Do you want to close strategies?");
        script.AnswerModal([&](QWidget& window) {
            // A cast to a reference throws if some other window appears, so a wrong dialog cannot
            // be filled in unnoticed.
            auto& open = dynamic_cast<TFF_Open&>(window);
            open.SetFolder(data.string());
            EXPECT_TRUE(open.SelectFile("waves.txt"));
            open.FileListBox1Click();
            open.SpinEdit1Bars->setValue(40);
            open.CheckBox5->setChecked(true);
            open.BitBtn1Click();
            EXPECT_TRUE(open.Loaded);
            open.BitBtn2Click();
            return open.ModalResult();
        });
        Form.RunCommand("OpenProject1Click");
        // Nothing remaining proves that both the question and the Open File window really
        // appeared.
        EXPECT_EQ(script.Remaining(), 0u);
    }
    Form.BitBtn1Click();
    Form.SetLbcAtLastBar();
    // The list is read again because the pointers taken before the new history may no longer be
    // valid.
    windows = MesaWindows();
    ASSERT_EQ(windows.size(), 1u);
    TMM_Mesa& again = *windows[0];
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    // Exactly 300 bars shows that the generated file has replaced the first history, so the axis
    // checks below compare against the new bars.
    ASSERT_EQ(history.Count(), 300);
    ASSERT_GT(again.TimeAxis.size(), 300u);
    EXPECT_DOUBLE_EQ(again.TimeAxis.front(), history.Bar(1)->Time);
    EXPECT_DOUBLE_EQ(again.TimeAxis[299], history.Bar(300)->Time);
    EXPECT_EQ(again.LbcBar, 300);
    // Still 6 points and not the initial 15: the order chosen earlier survives the change of
    // history.
    EXPECT_EQ(again.Forecast.size(), 6u);
    again.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(MesaWindows().empty());
}

} // namespace

TEST(MesaEndToEnd, TheCommandOpensTheWindowWhichDrawsItsForecastAndFollowsANewHistory)
{
    // A true result ends the test body here; otherwise the session runs in the current process.
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
