// The found-events window: filled on show and on 1341 while shown, its glyphs drawn as glyphs,
// emptied by Clear; "Info" holds
// the lines it is given; the cursor window's values, moment and chart; the classes registered by
// the chart's install function.
#include "chart/ui/chart_figure_services.hpp"
#include "chart/ui/views/cursor_information_window.hpp"
#include "chart/ui/views/information_windows.hpp"
#include "chart/views/view_rules.hpp"
#include "core/settings/bar_count.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/simple_event.hpp"
#include "events/lists/single_events_list.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace qv;

TEST(InformationWindows, TheFoundEventsFillTheListOnShowAndOnTheirMessage)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    TSingleEventsList events;
    TSS_S3 w;
    w.Events = &events;
    TSimpleEvent e;
    e.Kind = 1;
    ASSERT_TRUE(events.Add(e));
    w.show();
    const int one = w.ListBox1->count();
    EXPECT_EQ(one, 1) << "filled on show";
    ASSERT_TRUE(events.Add(e));
    w.Perform(FoundEventsChangedMessage, 0, 0);
    EXPECT_EQ(w.ListBox1->count(), 2) << "1341 refills";
    // An aspect of the Sun and the Moon shows their glyphs, not the symbol font's codes.
    TSimpleEvent aspect;
    aspect.Kind = EventKind::Aspect;
    aspect.Aspect.A1 = 0; // the Sun
    aspect.Aspect.A2 = 1; // conjunction
    aspect.Aspect.A4 = 1; // the Moon
    ASSERT_TRUE(events.Add(aspect));
    w.Perform(FoundEventsChangedMessage, 0, 0);
    ASSERT_EQ(w.ListBox1->count(), 3);
    const QString shown = w.ListBox1->item(2)->text();
    EXPECT_TRUE(shown.contains(QChar(0x2609)) && shown.contains(QChar(0x263D))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1Char('[')) || shown.contains(QLatin1Char('_'))) << shown.toStdString();
    w.Clear();
    EXPECT_EQ(w.ListBox1->count(), 0);
    w.hide();
    w.Perform(FoundEventsChangedMessage, 0, 0);
    EXPECT_EQ(w.ListBox1->count(), 0) << "not while hidden";
    EXPECT_EQ(w.Heading->text(), QStringLiteral("Super Search"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Information Window"));

    TWW_Hint hint;
    hint.SetLines({"Sun 10Ar", "Moon 5Ta"});
    ASSERT_EQ(hint.ListBox1->count(), 2);
    EXPECT_EQ(hint.ListBox1->item(1)->text(), QStringLiteral("Moon 5Ta"));
    EXPECT_EQ(hint.windowTitle(), QStringLiteral("Info"));

    InstallInformationWindows();
    EXPECT_TRUE(platform::FormClassRegistered("TSS_S3"));
    EXPECT_TRUE(platform::FormClassRegistered("TWW_Hint"));
}

TEST(InformationWindows, TheCursorWindowShowsTheBarUnderTheCursor)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    testsupport::SettingGuard<double> moment(ChartCursorMoment), price(MousePrice);
    testsupport::SettingGuard<std::int32_t> capacity(BarCapacity);
    BarCapacity = 1000; // whatever an earlier test left
    TFindDynamic fd;
    ASSERT_GE(fd.TimeSet.Capacity(), 30);
    for (int b = 1; b <= 30; ++b) {
        auto* bar = seriestest::AddBar(fd.TimeSet, seriestest::At(2022, 1, 3) + b * seriestest::Day, 100 + b,
                                       102 + b, 99 + b, 101 + b, 1000 * b);
        if (b == 10) bar->Values[5] = seriestest::E; // no open interest on the cursor's bar
    }
    fd.TimeSet.CalcTimeBounds();
    fd.TimeSet.CalcRanges();
    auto* w = new TSS_S18;
    w->FindDynamic = &fd;
    w->resize(200, 300);
    w->show();
    ChartCursorMoment = seriestest::At(2022, 1, 3) + 10 * seriestest::Day;
    MousePrice = 1e9; // above the range: no price line
    w->Perform(platform::WM_CURSOR_MOMENT, 0, 0);
    EXPECT_EQ(w->Grid->item(0, 1)->text(), QStringLiteral("Value"));
    EXPECT_EQ(w->Grid->item(4, 1)->text(), QStringLiteral("111.00")) << "the Close of bar 10";
    EXPECT_EQ(w->Grid->item(6, 0)->text(), QString()) << "slot 5 empty: row 6 empty";
    EXPECT_EQ(w->Grid->item(6, 1)->text(), QString());
    EXPECT_FALSE(w->PanelMoment->text().isEmpty());
    EXPECT_EQ(w->SpinW->value(), 7);
    // The cursor line in the middle of the chart box; no price line above the range.
    w->SpinW->setValue(2);
    const QImage image = w->ChartBox->grab().toImage();
    const int middle = w->ChartBox->width() / 2;
    EXPECT_EQ(image.pixelColor(middle, 5), QColor(0xFF, 0xA1, 0xA1));
    int row = 0;
    EXPECT_FALSE(CursorPriceRow(1e9, 100, 130, 0, 100, row));
    EXPECT_TRUE(CursorPriceRow(115, 100, 130, 0, 100, row));
    EXPECT_EQ(row, 50);
    EXPECT_FALSE(CursorPriceRow(EmptyValue, 100, 130, 0, 100, row));
    w->close(); // frees itself
}
