/*
 * These tests open the zigzag dialog as the program does, through EditZigzagIndicator, and act as
 * its user from inside a scripted answer. The dialog computes a preview on the history while it is
 * open, writes the descriptor back on OK and leaves it alone on Cancel, although the global zigzag
 * settings keep the preview's values. Prices are a regular triangle wave, so turning points are
 * known to exist. The later tests cover the charts, the magnifier with its mouse handling, and
 * saving turning points to a file.
 */
#include "astro/chartbase/tsj_record.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/view_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace qv;

namespace {

constexpr double E = EmptyValue;

// Swings of 20 % every ten days.
std::vector<double> Waves(int N)
{
    std::vector<double> v;
    for (int i = 0; i < N; ++i) {
        // A triangle of 20 bars: phase 0 gives 100, phase 10 gives 120 and phase 19 gives 102.
        const int phase = i % 20;
        v.push_back(100 + 2.0 * (phase < 10 ? phase : 20 - phase));
    }
    return v;
}

struct History
{
    explicit History(int Bars = 125) : grid(Bars)
    {
        // The application object has to exist before a widget is created, and each test builds its
        // History first.
        testsupport::Application();
        grid.DailyHistory(Waves(Bars));
        auto& s = grid->TimeSet;
        const char* names[] = {"Open", "High", "Low", "Close"};
        // Slots 0 to 3 get names; a slot without a name counts as free, which is how the dialog
        // finds slot 7 for its preview.
        for (int k = 0; k < 4; ++k)
            s.SlotNames[static_cast<std::size_t>(k)] = names[k];
        s.Loaded = 1;
        // The ranges are worked out from the bars, so this comes after the history is filled.
        s.CalcRanges();
    }
    TTime_Set& Series() { return grid->TimeSet; }
    gridtest::Grid grid;
    // The dialog changes the global settings even when it is cancelled, so they are guarded for as
    // long as a History lives.
    testsupport::SettingGuard<TIndicatorDescriptor> settings{ZigzagSettings};
    testsupport::SettingGuard<std::uint8_t> interpolation{ZigzagInterpolationMode};
};

TIndicatorDescriptor Zigzag(double Percent)
{
    TIndicatorDescriptor d = MakeDefaultZigzagSettings();
    d.ZzPercent = Percent;
    // The remaining fields that matter are fixed here, so the tests differ by the percentage
    // alone; field 3 is the close.
    d.ZzHighLow = 1;
    d.ZzField = 3;
    d.ZzTailPercent = 100;
    return d;
}

void Mouse(QWidget* W, QEvent::Type Type, QPoint At)
{
    // Qt reports no button as the cause of a move and no button as still held on a release, so the
    // two arguments differ by event type.
    const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(Type, QPointF(At), W->mapToGlobal(QPointF(At)), button,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the effect can be checked on the next line.
    QCoreApplication::sendEvent(W, &event);
}

// The dialog's answer inside EditZigzagIndicator.
template <class F>
bool Edit(TIndicatorDescriptor& D, TFindDynamic* Astro, F Answer, TTempArray* Out = nullptr)
{
    platform::DialogScript script;
    // The cast to a reference throws if some other dialog opens, so a wrong dialog cannot go
    // unnoticed.
    script.AnswerModal([&](QWidget& w) { return Answer(dynamic_cast<TII_I3&>(w)); });
    const bool ok = EditZigzagIndicator(QFont(), D, Astro, Out);
    // An answer left over would mean that the dialog did not open and the checks inside it did not
    // run.
    EXPECT_EQ(script.Remaining(), 0u);
    return ok;
}

} // namespace

TEST(ZigzagDialog, OpensOnTheDescriptorAndWritesItBackOnOk)
{
    History h;
    // A negative percentage is accepted: the dialog shows its absolute value, and OK writes back
    // 3.
    TIndicatorDescriptor d = Zigzag(-3);
    d.Kind = 3;
    d.ZzExtendTail = 2; // only 1 ticks "Force"
    d.ZzMode = 0;
    TTempArray out;
    const bool ok = Edit(
        d, &*h.grid,
        [](TII_I3& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Filtered Wave (Zigzag)"));
            EXPECT_DOUBLE_EQ(w.CriticalChange, 3);
            EXPECT_EQ(w.ComboBox2->currentIndex(), 1);
            EXPECT_EQ(w.ScrollBar1->value(), 120);
            EXPECT_EQ(w.Label2->text(), QStringLiteral("Waves greater than  3.000%"));
            EXPECT_FALSE(w.CheckBox8->isChecked());
            EXPECT_GE(w.ComboBox1->count(), 4);
            EXPECT_EQ(w.ComboBox1->currentIndex(), 3);
            EXPECT_TRUE(w.Panel5->text().endsWith(QStringLiteral(" turnings")));
            // At least one turning must be found, or the preview checks would be about an empty
            // result.
            EXPECT_FALSE(w.Panel5->text().startsWith(QStringLiteral("0 ")));
            EXPECT_FALSE(w.Panel10->text().isEmpty()) << "the mean swing";
            EXPECT_EQ(w.FreeSlot, 7);
            w.CheckBox8->setChecked(true);
            w.BitBtn1->click();
            // The click on OK has set the modal result, and handing it back ends the dialog as a
            // user's click would.
            return w.ModalResult();
        },
        &out);
    ASSERT_TRUE(ok);
    // OK stores a kind of its own, 5, in place of the 3 set above.
    EXPECT_EQ(d.Kind, 5);
    EXPECT_DOUBLE_EQ(d.ZzPercent, 3);
    // The descriptor came in with 2, which leaves the box unticked; ticking it stores 1.
    EXPECT_EQ(d.ZzExtendTail, 1);
    EXPECT_EQ(d.ZzField, 3);
    EXPECT_GT(out.Count(), 0) << "the output array holds the series last shown";
    // The preview is written into the history's own bars, not into a copy.
    EXPECT_NE(h.Series().Bar(30)->Values[7], E) << "the preview's free slot";
}

TEST(ZigzagDialog, CancelAndNoSeriesLeaveTheDescriptor)
{
    History h;
    TIndicatorDescriptor d = Zigzag(0.25);
    d.ZzExtendTail = 1;
    const TIndicatorDescriptor before = d;
    EXPECT_FALSE(Edit(d, &*h.grid, [](TII_I3& w) {
        // 0.25 still belongs to the narrowest range and stands at step 200 of the scroll bar.
        EXPECT_EQ(w.ComboBox2->currentIndex(), 3);
        EXPECT_EQ(w.ComboBox2->currentText(), QStringLiteral("0%- 0.5%"));
        EXPECT_EQ(w.ScrollBar1->value(), 200);
        EXPECT_TRUE(w.CheckBox8->isChecked());
        w.ScrollBar1->setValue(400);
        EXPECT_DOUBLE_EQ(w.CriticalChange, 0.625);
        EXPECT_EQ(w.Label2->text(), QStringLiteral("Critical change= 0.625%"));
        w.BitBtn2->click();
        // Cancel turns the sign of CriticalChange, so a negative value marks a refused answer.
        EXPECT_DOUBLE_EQ(w.CriticalChange, -0.625);
        return w.ModalResult();
    }));
    // The descriptor has to be equal in all compared fields, although the preview moved on to
    // 0.625.
    EXPECT_EQ(d, before);
    EXPECT_DOUBLE_EQ(ZigzagSettings.ZzPercent, 0.625) << "the preview's settings stay";

    // 0.2501 takes the next range.
    TIndicatorDescriptor e = Zigzag(0.2501);
    Edit(e, &*h.grid, [](TII_I3& w) {
        EXPECT_EQ(w.ComboBox2->currentText(), QStringLiteral("0% - 2% "));
        // 0.2501 stands at step 50 of the wider range, where 0.25 stood at step 200 of the
        // narrowest, so a scroll position has meaning only together with the range.
        EXPECT_EQ(w.ScrollBar1->value(), 50);
        return platform::mrCancel;
    });

    // Without a history there is no series to follow: no answer, the descriptor kept.
    TIndicatorDescriptor f = Zigzag(5);
    const TIndicatorDescriptor kept = f;
    EXPECT_FALSE(Edit(f, nullptr, [](TII_I3& w) {
        EXPECT_EQ(w.ComboBox1->currentIndex(), -1);
        EXPECT_EQ(w.Preview.LastTPTime, E);
        // Painting has to work without any series as well.
        w.PaintBox1->RenderPicture();
        // Even OK counts as no answer here, since EditZigzagIndicator returns false without a
        // series.
        w.BitBtn1->click();
        return w.ModalResult();
    }));
    EXPECT_EQ(f, kept);
}

TEST(ZigzagDialog, WithoutAFreeSlotNoSlotIsWritten)
{
    History h;
    // Naming slots 7 to 15 leaves no slot for the preview, which the dialog reports as -1.
    for (int k = 7; k <= 15; ++k)
        h.Series().SlotNames[static_cast<std::size_t>(k)] = "taken " + std::to_string(k);
    // A snapshot of all 16 slots of each bar, compared after the dialog has closed. Bars count
    // from 1 and the snapshot from 0, hence the i - 1 below.
    std::vector<std::array<double, 16>> before;
    for (int i = 1; i <= h.Series().Count(); ++i) {
        std::array<double, 16> v{};
        for (int k = 0; k < 16; ++k)
            v[static_cast<std::size_t>(k)] = h.Series().Bar(i)->Values[static_cast<std::size_t>(k)];
        before.push_back(v);
    }
    TIndicatorDescriptor d = Zigzag(5);
    Edit(d, &*h.grid, [](TII_I3& w) {
        EXPECT_EQ(w.FreeSlot, -1);
        // Going through the modes and moving the scroll bar makes the dialog recalculate, each
        // time with a chance to write to a slot.
        for (int mode = 0; mode < 5; ++mode)
            w.ComboBox4->setCurrentIndex(mode);
        w.ScrollBar1->setValue(50);
        EXPECT_GT(w.Preview.Output.Count(), 0) << "painted from the dialog's own array";
        w.PaintBox1->RenderPicture();
        w.PaintBox2->RenderPicture();
        w.BitBtn2->click();
        return w.ModalResult();
    });
    for (int i = 1; i <= h.Series().Count(); ++i)
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(h.Series().Bar(i)->Values[static_cast<std::size_t>(k)],
                      before[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k)])
                << i << " " << k;
}

TEST(ZigzagDialog, ChartsLastSwingsTimerAndBreakKey)
{
    History h;
    TIndicatorDescriptor d = Zigzag(5);
    Edit(d, &*h.grid, [&](TII_I3& w) {
        w.resize(900, 640);
        // The last turning point decides the last-swings box.
        const bool down = w.Preview.LastTPKind == 1;
        EXPECT_EQ(w.GroupBox4->title(),
                  down ? QStringLiteral("Last Swings (Downtrend)") : QStringLiteral("Last Swings (Uptrend)"));
        EXPECT_EQ(w.PaintBox4->Color,
                  down ? platform::RGBColor(221, 221, 255) : platform::RGBColor(255, 221, 221));
        // The main chart shows the zigzag in red and the last turning point's circle.
        const QImage main = w.PaintBox1->RenderPicture();
        int red = 0;
        // Only pure red is counted, so blended edge pixels are left out; more than 50 is enough to
        // tell a drawn line from stray dots.
        for (int y = 0; y < main.height(); ++y)
            for (int x = 0; x < main.width(); ++x)
                if (main.pixel(x, y) == qRgb(255, 0, 0)) ++red;
        EXPECT_GT(red, 50);
        EXPECT_FALSE(w.PaintBox3->RenderPicture().isNull());
        w.PaintBox4->RenderPicture();

        // "High/Low" off: the wave box goes at the next tick; the statistics with it.
        w.CheckBox2->setChecked(false);
        // The timer's handler is called directly, so the test does not have to wait for a tick.
        w.Timer1Timer();
        EXPECT_TRUE(w.ComboBox5->isHidden());
        EXPECT_TRUE(w.Panel10->text().isEmpty());
        w.CheckBox2->setChecked(true);
        w.Timer1Timer();
        EXPECT_FALSE(w.ComboBox5->isHidden());

        // The break flag is shared by the whole program: it is cleared before the key so that the
        // check proves something, and afterwards so that later work is not interrupted.
        platform::ClearBreakFlag();
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&w, &x);
        EXPECT_TRUE(platform::BreakRequested());
        platform::ClearBreakFlag();
        return platform::mrCancel;
    });
}

TEST(ZigzagDialog, MagnifierBandsAndZoomButtons)
{
    History h;
    TIndicatorDescriptor d = Zigzag(5);
    Edit(d, &*h.grid, [&](TII_I3& w) {
        w.resize(900, 640);
        // A fixed size ties the pixel positions below to the plot rectangle computed for 600 x
        // 220.
        w.PaintBox1->resize(600, 220);
        const double first = h.Series().Bar(1)->Time, last = h.Series().Bar(h.Series().Count())->Time;
        EXPECT_EQ(w.Magnified.Start, first);
        // Bar 100 of the program's 125 on the line through the first and the last bar.
        EXPECT_DOUBLE_EQ(w.Magnified.End, first + (last - first) * 99 / 124);
        // This button moves the end of the magnified interval to the last bar and keeps the start.
        w.SpeedButton8->click();
        EXPECT_EQ(w.Magnified.End, last);
        const TRect plot = TII_I3::MainPlotRect(TRect{0, 0, 600, 220});
        // A band of one pixel is narrower than a bar: nothing changes, the drag ends.
        Mouse(w.PaintBox1, QEvent::MouseButtonPress, QPoint(plot.Left + 100, 50));
        // At most 600 pixels cover 124 days, so one pixel is at least 0.2 of a day; the band is
        // far narrower than a daily bar.
        Mouse(w.PaintBox1, QEvent::MouseMove, QPoint(plot.Left + 101, 60));
        Mouse(w.PaintBox1, QEvent::MouseButtonRelease, QPoint(plot.Left + 101, 60));
        EXPECT_EQ(w.Magnified.End, last);
        // An x of -10000 means that no drag is in progress.
        EXPECT_EQ(w.MainPress.x(), -10000);
        // A band over the left half of the plot.
        const int mid = (plot.Left + plot.Right) / 2;
        Mouse(w.PaintBox1, QEvent::MouseButtonPress, QPoint(plot.Left, 50));
        Mouse(w.PaintBox1, QEvent::MouseMove, QPoint(mid, 60));
        EXPECT_FALSE(w.PaintBox1->RenderPicture().isNull()) << "the band is drawn over the chart";
        Mouse(w.PaintBox1, QEvent::MouseButtonRelease, QPoint(mid, 60));
        EXPECT_EQ(w.Magnified.Start, first);
        // The middle is rounded to a whole pixel, so the end may be off by a fraction of a bar;
        // the tolerance is 124 / 500, about a quarter of a day.
        EXPECT_NEAR(w.Magnified.End, (first + last) / 2, (last - first) / 500);
        // Shifting left past the start shortens the interval.
        const double end = w.Magnified.End;
        w.SpeedButton11->click();
        // The start is already at the first bar and stays there, while the end still moves left.
        EXPECT_EQ(w.Magnified.Start, first);
        EXPECT_LT(w.Magnified.End, end);
        w.SpeedButton8->click();
        EXPECT_EQ(w.Magnified.End, last);
        w.SpeedButton7->click();
        EXPECT_EQ(w.Magnified.Start, first);
        EXPECT_EQ(w.Magnified.End, last) << "zooming out of the whole history";
        // The magnifier reads the moment under the mouse.
        w.PaintBox2->resize(600, 160);
        Mouse(w.PaintBox2, QEvent::MouseMove, QPoint(300, 50));
        EXPECT_FALSE(w.Panel7->text().isEmpty());
        EXPECT_FALSE(w.SpeedButton1->isEnabled()) << "daily bars have no trading sessions to magnify";
        return platform::mrCancel;
    });
}

TEST(ZigzagDialog, SavesTheTurningPointsAsChartRecords)
{
    History h;
    // The bar count is a global setting, so it is guarded before being matched to this history.
    testsupport::SettingGuard<std::int32_t> bars{GlobalBarCount};
    GlobalBarCount = h.Series().Count();
    const std::filesystem::path folder = testsupport::TestHome() / "zigzag_tsj";
    std::filesystem::create_directories(folder);
    const std::string chosen = (folder / "points.txt").string();
    // Opens the dialog, saves with the given choice and returns the file's bytes: 0 for all
    // turning points, 1 for the highs, 2 for the bottoms.
    auto save = [&](int Choice) {
        TIndicatorDescriptor d = Zigzag(5);
        std::size_t records = 0;
        Edit(d, &*h.grid, [&](TII_I3& w) {
            // A second script inside the first one's answer, since the save dialog and the file
            // dialog open while the zigzag dialog is still running.
            platform::DialogScript script;
            script.AnswerModal([Choice](QWidget& add) {
                auto& a = dynamic_cast<TII_I3_Add&>(add);
                EXPECT_EQ(a.windowTitle(), QStringLiteral("Save to File"));
                EXPECT_TRUE(a.RadioButton3->isChecked());
                (Choice == 1   ? a.RadioButton1
                 : Choice == 2 ? a.RadioButton2
                               : a.RadioButton3)
                    ->setChecked(true);
                a.BitBtn1->click();
                return a.ModalResult();
            });
            script.AnswerFile(platform::DialogKind::SaveFile, chosen);
            w.BitBtn_Save->click();
            // The count is copied out here because the dialog is gone once Edit returns.
            records = static_cast<std::size_t>(w.Preview.Turnings);
            return platform::mrCancel;
        });
        // The program puts its own ending in place of .txt, so points.TSJ is read, and the check
        // below expects no points.txt.
        std::ifstream in(folder / "points.TSJ", std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (Choice == 0) EXPECT_EQ(data.size(), TsjRecordSize * records);
        return data;
    };
    const std::string both = save(0), high = save(1), bottom = save(2);
    EXPECT_FALSE(std::filesystem::exists(folder / "points.txt"));
    ASSERT_FALSE(both.empty());
    // Highs and bottoms together make up the full set. This also shows that each save replaces the
    // file, as appended records would break the sum.
    EXPECT_EQ(high.size() + bottom.size(), both.size());
    EXPECT_EQ(TsjToChartRecord(reinterpret_cast<const std::uint8_t*>(both.data())).Name, "Turning Point");
    EXPECT_EQ(TsjToChartRecord(reinterpret_cast<const std::uint8_t*>(high.data())).Name, "High");
    EXPECT_EQ(TsjToChartRecord(reinterpret_cast<const std::uint8_t*>(bottom.data())).Name, "Bottom");

    // Cancel in "Save to File" writes nothing.
    std::filesystem::remove(folder / "points.TSJ");
    TIndicatorDescriptor d = Zigzag(5);
    Edit(d, &*h.grid, [&](TII_I3& w) {
        platform::DialogScript script;
        // No file answer is queued, because a cancelled choice must not get as far as the file
        // dialog.
        script.AnswerModal([](QWidget&) { return platform::mrCancel; });
        w.BitBtn_Save->click();
        return platform::mrCancel;
    });
    EXPECT_FALSE(std::filesystem::exists(folder / "points.TSJ"));
}

TEST(ZigzagDialog, AFailedSaveNamesTheErrorAndKeepsTheOldFile)
{
    History h;
    testsupport::SettingGuard<std::int32_t> bars{GlobalBarCount};
    GlobalBarCount = h.Series().Count();
    const std::filesystem::path folder = testsupport::TestHome() / "zigzag_tsj_fail";
    std::filesystem::create_directories(folder);
    // A file where the folder should be: nothing can be written below it.
    {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the dialog tries to write.
        std::ofstream(folder / "blocked") << "x";
    }
    const std::string chosen = (folder / "blocked" / "points.txt").string();
    TIndicatorDescriptor d = Zigzag(5);
    Edit(d, &*h.grid, [&](TII_I3& w) {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& add) {
            return dynamic_cast<TII_I3_Add&>(add).RadioButton3->isChecked() ? platform::mrOk
                                                                            : platform::mrCancel;
        });
        script.AnswerFile(platform::DialogKind::SaveFile, chosen);
        // The failed write is expected to raise a message box, and this answer closes it.
        script.AnswerMessage(platform::mrOk);
        w.BitBtn_Save->click();
        EXPECT_EQ(script.Remaining(), 0u) << "the error is shown";
        return platform::mrCancel;
    });
    std::ifstream in(folder / "blocked");
    std::string content;
    in >> content;
    // The file standing in the way still holds its one letter, so the failed save did not replace
    // it.
    EXPECT_EQ(content, "x");
}

TEST(ZigzagDialog, ATradingSessionClickMagnifiesTheSession)
{
    History h(60);
    TTime_Set& s = h.Series();
    // Hourly bars in sessions of 4 bars (1..4) and then of 8.
    s.BarPeriod = OneDayJC / 24;
    for (int i = 1; i <= 60; ++i)
        s.Bar(i)->Time = gridtest::T0 + i * OneDayJC / 24;
    // The bars have new times, so the bounds found for the daily history no longer fit and are
    // worked out again.
    s.CalcTimeBounds();
    s.SegmentNos.assign(61, 0);
    for (int i = 1; i <= 60; ++i)
        s.SegmentNos[static_cast<std::size_t>(i)] = i <= 4 ? 1 : 2 + (i - 5) / 8;
    TIndicatorDescriptor d = Zigzag(5);
    Edit(d, &*h.grid, [&](TII_I3& w) {
        EXPECT_TRUE(w.SpeedButton1->isEnabled()) << "an intraday history";
        w.PaintBox1->resize(600, 220);
        // With this button down, a press in the main chart picks a session instead of starting a
        // band.
        w.SpeedButton1->setChecked(true);
        const TRect plot = TII_I3::MainPlotRect(TRect{0, 0, 600, 220});
        const ZigzagInterval before = w.Magnified;
        // Maps a bar to its pixel by time, the first bar at the left edge of the plot and bar 60
        // at the right.
        auto xOfBar = [&](int Bar) {
            const double t1 = s.Bar(1)->Time, t2 = s.Bar(60)->Time;
            return plot.Left +
                   static_cast<int>((s.Bar(Bar)->Time - t1) / (t2 - t1) * (plot.Right - plot.Left));
        };
        Mouse(w.PaintBox1, QEvent::MouseButtonPress, QPoint(xOfBar(2), 50));
        EXPECT_EQ(w.Magnified.Start, before.Start) << "a session of 4 bars is refused";
        EXPECT_EQ(w.Magnified.End, before.End);
        // The cast cuts off the fraction, which can land just before bar 9, so one pixel is added.
        // Bar 9 lies in the session of bars 5 to 12, and that whole session is magnified.
        Mouse(w.PaintBox1, QEvent::MouseButtonPress, QPoint(xOfBar(9) + 1, 50));
        EXPECT_EQ(w.Magnified.Start, s.Bar(5)->Time);
        EXPECT_EQ(w.Magnified.End, s.Bar(12)->Time);
        return platform::mrCancel;
    });
}
