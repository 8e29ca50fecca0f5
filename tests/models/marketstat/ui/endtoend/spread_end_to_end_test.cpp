// The program end to end, offscreen: a daily history opened, "Spread Analysis" opened from "Tools",
// a second history opened in the window, the spread drawn in its separate panel; a new history
// closes the window.
#include "app/ui/predictor/serve_panel.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/ui/spread/spread_window.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"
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

std::vector<TMM_Spread*> SpreadWindows()
{
    std::vector<TMM_Spread*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TMM_Spread*>(f); w && w->isVisible() && !w->Closing) windows.push_back(w);
    return windows;
}

QImage Paint(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

// A second daily history that begins later than the loaded one.
void WriteSecond(const std::filesystem::path& File)
{
    std::ofstream out(File);
    out << "//NONINTRADAY\n";
    QDate day(2023, 3, 1);
    for (int t = 1; t <= 120; ++t, day = day.addDays(1)) {
        const double p = 50 + 4 * std::sin(t / 5.0);
        char line[96];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d,%.4f,%.4f,%.4f,%.4f,1000\n", day.month(), day.day(),
                      day.year(), p, p, p, p);
        out << line;
    }
}

// The window's "open" button with the Open File window answered: loaded, or cancelled.
void OpenSecond(TMM_Spread& W, const std::string& Folder, bool Load)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) -> int {
        auto& open = dynamic_cast<TFF_Open&>(window);
        if (!Load) return platform::mrCancel;
        open.SetFolder(Folder);
        EXPECT_TRUE(open.SelectFile("second.txt"));
        open.FileListBox1Click();
        open.CheckBox5->setChecked(true);
        open.BitBtn1Click();
        EXPECT_TRUE(open.Loaded);
        open.BitBtn2Click();
        return open.ModalResult();
    });
    W.SpeedButton1Click();
    EXPECT_EQ(script.Remaining(), 0u);
}

void Session(TForm1& Form)
{
    const std::string fixtures = std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    Form.BitBtn1Click();
    ASSERT_TRUE(Form.RunCommand("SpreadAnalysis1Click"));
    QCoreApplication::processEvents();
    const std::vector<TMM_Spread*> windows = SpreadWindows();
    ASSERT_EQ(windows.size(), 1u);
    TMM_Spread& w = *windows[0];
    ASSERT_NE(w.ServePanel, nullptr);
    EXPECT_TRUE(w.ServePanel->SeparateButton->isChecked());
    // The opening's colour is the line colour.
    EXPECT_EQ(w.ServePanel->Color, w.LineColor);
    // Nothing computed before a second history.
    EXPECT_TRUE(w.SpreadValues.empty());
    const QImage before = Paint(Form);

    // A cancelled dialog changes nothing.
    OpenSecond(w, "", false);
    EXPECT_TRUE(w.SpreadValues.empty());
    EXPECT_EQ(w.SecondData->Count(), 0);
    EXPECT_TRUE(IndicatorEditingEnabled);

    const std::filesystem::path data = testsupport::FreshFolder("spread_data");
    WriteSecond(data / "second.txt");
    OpenSecond(w, data.string(), true);
    EXPECT_TRUE(IndicatorEditingEnabled);
    ASSERT_EQ(w.SecondData->Count(), 120);
    const int count = Form.Session.FindDynamic->TimeSet.Count();
    ASSERT_EQ(static_cast<int>(w.SpreadValues.size()), count + 1);
    // No spread where the second history has no bar (before 1 March 2023 and after its 120 days); the
    // first loaded bar inside it has the spread 0 and the second history's first close.
    const TTime_Set& loaded = Form.Session.FindDynamic->TimeSet;
    const double first = w.SecondData->Bar(1)->Time;
    const double end = w.SecondData->Bar(120)->Time + w.SecondData->BarPeriod;
    int inside = 0, lastInside = 0;
    for (int i = 1; i <= count; ++i) {
        const double t = loaded.Bar(i)->Time;
        const double v = w.SpreadValues[static_cast<std::size_t>(i)];
        if (t < first || t >= end) {
            EXPECT_EQ(v, EmptyValue) << i;
            continue;
        }
        if (inside++ == 0) {
            EXPECT_DOUBLE_EQ(v, 0.0) << i;
            EXPECT_DOUBLE_EQ(w.ClosePairs[static_cast<std::size_t>(i)].Y, w.SecondData->Bar(1)->Close());
        }
        lastInside = i;
    }
    EXPECT_GT(inside, 60);
    EXPECT_LT(inside, count - 60);
    const QImage with = Paint(Form);
    with.save(QString::fromStdString((testsupport::TestHome() / "spread_chart.png").string()));
    EXPECT_NE(before, with);
    // A new period takes effect with "Calculate".
    const auto at = static_cast<std::size_t>(lastInside);
    const double last = w.SpreadValues[at];
    w.SpinEdit1->setValue(2);
    EXPECT_DOUBLE_EQ(w.SpreadValues[at], last);
    w.BitBtn1Click();
    EXPECT_NE(w.SpreadValues[at], last);

    // The history released (as before another is read) closes the window.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(SpreadWindows().empty());
}

} // namespace

TEST(SpreadEndToEnd, ToolsOpensTheWindowWhichDrawsTheSpreadOfASecondHistory)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
