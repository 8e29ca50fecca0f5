// The program end to end, offscreen: a daily history opened, "Turning Points Astro Indicator" opened by
// its command, the status rules of the sample size, an events file loaded, "Calculate", "OK", the
// curve over the whole bar-time list drawn on the main chart, the missing standard model and the
// separate panel's label.
#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/default_event_defs.hpp"
#include "models/marketstat/ui/tpstats/tp_astro_indicator_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/setting_guard.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace qv;

std::vector<TWWQV_Stat_TP*> IndicatorWindows()
{
    std::vector<TWWQV_Stat_TP*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TWWQV_Stat_TP*>(f); w && w->isVisible() && !w->Closing)
            windows.push_back(w);
    return windows;
}

QImage Paint(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

// 1200 daily bars from 2015 on: a random walk of about 1 % a day, so the zigzag turns often.
void WriteWalk(const std::filesystem::path& File)
{
    std::ofstream out(File);
    out << "//NONINTRADAY\n";
    QDate day(2015, 1, 5);
    std::uint32_t state = 2027;
    double p = 100;
    for (int t = 1; t <= 1200; ++t, day = day.addDays(1)) {
        state = state * 1103515245u + 12345u;
        p *= 1 + (static_cast<double>((state >> 8) % 2001) - 1000) / 50000.0;
        char line[128];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d,%.4f,%.4f,%.4f,%.4f,1000\n", day.month(), day.day(),
                      day.year(), p, p * 1.004, p * 0.996, p);
        out << line;
    }
}

void Session(TForm1& Form)
{
    const std::filesystem::path data = testsupport::FreshFolder("tp_astro_data");
    WriteWalk(data / "walk.txt");
    testsupport::OpenPriceHistory(Form, data.string(), "walk.txt", 40);
    Form.BitBtn1Click();
    Form.SetLbcAtLastBar();
    testsupport::SettingGuard<TIndicatorDescriptor> zigzagSettings(ZigzagSettings);
    ZigzagSettings.ZzPercent = 7;
    ASSERT_TRUE(Form.RunCommand("P1Click"));
    QCoreApplication::processEvents();
    std::vector<TWWQV_Stat_TP*> windows = IndicatorWindows();
    ASSERT_EQ(windows.size(), 1u);
    TWWQV_Stat_TP& w = *windows[0];
    ASSERT_NE(w.ServePanel, nullptr);
    EXPECT_TRUE(w.ServePanel->SeparateButton->isChecked());
    EXPECT_EQ(w.ZigzagDescriptor.ZzMode, 1);
    // Few turning points: the window starts at the largest sample size that "Calculate" takes.
    ASSERT_LT(w.SampleSizeLimit(), 21);
    ASSERT_GT(w.SampleSizeLimit(), 6);
    EXPECT_EQ(w.SpinEdit1->value(), w.SampleSizeLimit() - 1);
    EXPECT_EQ(w.BitBtn1->toolTip().toStdString(), "Load or create a list of events first");

    // Small swings give enough turning points for the sample sizes.
    TIndicatorDescriptor zigzag = w.ZigzagDescriptor;
    zigzag.ZzPercent = 1.0;
    zigzag.ZzMode = 0;
    w.ZigzagChanged(zigzag);
    EXPECT_EQ(w.ZigzagDescriptor.ZzMode, 1);
    w.UpdateStatus();
    const int points = w.TurningPointCount;
    ASSERT_GE(points / 2, 7) << "the history's zigzag has too few turning points";
    EXPECT_EQ(w.Label1->text().toStdString(), "Min Sample Size (5.." + std::to_string(points / 2) + ")");
    EXPECT_FALSE(w.BitBtn1->isEnabled()) << "no events";
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    w.ComboBox1->setCurrentIndex(TurnPoints);
    EXPECT_EQ(w.Label1->text().toStdString(), "Min Sample Size (5.." + std::to_string(points) + ")");
    w.ComboBox1->setCurrentIndex(TurnTopBottom);

    // A missing standard model is said with its full path and changes nothing.
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Can not find file ");
        EXPECT_FALSE(w.LoadStandardModel("no_such_model.hyp"));
        ASSERT_EQ(script.Seen().size(), 1u);
        EXPECT_NE(script.Seen()[0].text.find("no_such_model.hyp"), std::string::npos);
    }
    EXPECT_EQ(w.Events.Count(), 0);
    // The standard models come with the program: Mercury to Pluto in three speed classes, the Moon too.
    EXPECT_TRUE(w.LoadStandardModel(GradedSpeedNoMoonModelFile));
    EXPECT_EQ(w.Events.Count(), 24);
    w.PlanetsMon1->trigger();
    EXPECT_EQ(w.Events.Count(), 27);
    EXPECT_EQ(w.ListBox1->count(), 27);
    // The bodies are drawn as their glyphs: the Moon's line shows the Moon's sign, no code letter.
    {
        bool moon = false;
        for (int i = 0; i < w.ListBox1->count(); ++i)
            moon = moon || w.ListBox1->item(i)->text().contains(QChar(0x263D));
        EXPECT_TRUE(moon) << w.ListBox1->item(26)->text().toStdString();
    }
    w.SpeedButton3->click();

    // A model of every default event kind, saved and loaded again; a ".txt" file loads as empty.
    const std::filesystem::path folder = testsupport::FreshFolder("tp_astro_events");
    for (const TEventDef& d : DefaultEventDefs())
        w.Events.AddEvent(d, "", 1.0, 1e10, 1e10, 2.7);
    ASSERT_TRUE(w.SaveEventsTo((folder / "all.hyp").string()));
    EXPECT_TRUE(w.LoadEventsFile((folder / "all.txt").string()));
    EXPECT_EQ(w.Events.Count(), 0);
    EXPECT_TRUE(w.LoadEventsFile((folder / "all.hyp").string()));
    // (a default record that does not read back as an event is skipped by the model file)
    ASSERT_GT(w.Events.Count(), 40);
    EXPECT_EQ(w.ListBox1->count(), w.Events.Count());
    EXPECT_FALSE(w.Calculated);
    // The graded-speed model is the one calculated: its events hold on some bars and not on others.
    w.PlanetsMon1->trigger();
    const int count = w.Events.Count();

    // "Calculate" enabled below half the turning points, not at it.
    w.SpinEdit1->setValue(points / 2 - 1);
    EXPECT_TRUE(w.BitBtn1->isEnabled());
    w.SpinEdit1->setValue(points / 2);
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    w.SpinEdit1->setValue(5);
    ASSERT_TRUE(w.BitBtn1->isEnabled());

    w.BitBtn1->click();
    EXPECT_TRUE(w.Calculated);
    EXPECT_TRUE(w.BitBtn2->isEnabled());
    EXPECT_FALSE(w.Gauge1->isVisible());
    const int entries = Form.Session.FindDynamic->TimeSet.BarTimes.Count();
    ASSERT_EQ(static_cast<int>(w.IndicatorCurve.size()), entries);
    ASSERT_EQ(static_cast<int>(w.EventBits.size()), count);
    ASSERT_EQ(static_cast<int>(w.EventStats.size()), count);
    EXPECT_GT(entries, Form.Session.FindDynamic->TimeSet.Count()) << "the forecast horizon";
    for (int j = 1; j < entries; ++j)
        ASSERT_LT(w.IndicatorCurve[static_cast<std::size_t>(j)], 1e10) << j;
    // Every line carries its result before the event's text.
    for (int i = 0; i < w.ListBox1->count(); ++i) {
        const std::string line = w.ListBox1->item(i)->text().toStdString();
        EXPECT_TRUE(line.rfind("NOT ACTIVE", 0) == 0 || line.rfind("  ", 0) == 0) << line;
    }
    EXPECT_EQ(w.ListBox2->count(), w.SignificantEvents.Count());
    int active = 0;
    for (const TEventTurnStat& st : w.EventStats)
        active += st.ActiveCount > 0 && st.ActiveCount < st.BarCount;
    EXPECT_GT(active, 5);

    // "St": the curve from 0 to 1; an all-zero curve gives an element without points.
    {
        auto element = w.IndicatorElement(TurningPointIndicatorCaption);
        ASSERT_NE(element, nullptr);
        const std::vector<double> kept = w.IndicatorCurve;
        std::fill(w.IndicatorCurve.begin() + 1, w.IndicatorCurve.end(), 0.0);
        auto flat = w.IndicatorElement(TurningPointIndicatorCaption);
        ASSERT_NE(flat, nullptr);
        EXPECT_EQ(dynamic_cast<TCurveTScaleElement&>(*flat).Points.Count(), 0);
        w.IndicatorCurve = kept;
    }

    // A new zigzag keeps the bits and shows the bare texts until "OK".
    w.ZigzagChanged(w.ZigzagDescriptor);
    EXPECT_TRUE(w.Calculated);
    EXPECT_TRUE(w.EventStats.empty());
    EXPECT_EQ(w.ListBox2->count(), 0);
    w.BitBtn2->click();
    EXPECT_EQ(static_cast<int>(w.EventStats.size()), count);

    // The curve on the main chart, then the separate panel's label.
    Form.Session.View.ViewTMin = Form.Session.FindDynamic->TMin;
    Form.Session.View.ViewTMax = Form.Session.FindDynamic->TMax;
    const QImage with = Paint(Form);
    w.ServePanel->ShowBox->setChecked(false);
    const QImage without = Paint(Form);
    w.ServePanel->ShowBox->setChecked(true);
    EXPECT_NE(with, without) << "at least the label of the separate panel";

    // Clearing the events discards the results.
    w.SpeedButton3->click();
    EXPECT_EQ(w.Events.Count(), 0);
    EXPECT_FALSE(w.Calculated);
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    // Any other 1374 refreshes the status line; the close-all one (101) closes it with the others.
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 1, 0);
    EXPECT_EQ(IndicatorWindows().size(), 1u);
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 101, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(IndicatorWindows().empty());
}

} // namespace

TEST(TurningPointsAstroIndicatorEndToEnd, TheCommandOpensTheWindowWhichTestsAModelAndDrawsItsIndicator)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
