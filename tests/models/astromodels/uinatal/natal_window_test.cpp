/*
 * Checks the natal chart window on one made-up chart: its text size, the wheel's pixels, both
 * lists, the saved picture and the repaint messages. The window reads the global ChartRecords[0]
 * and the aspect table in the work areas, so a test changes those and then paints, shows or
 * refreshes the window. The fixture allocates the work areas before it uses them and frees them
 * after the window is deleted.
 */
#include "app/startup/work_areas.hpp"
#include "core/chart/chart_records.hpp"
#include "core/settings/chart_view_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/astromodels/ui/natal/natal_window.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;

class NatalWindow : public ::testing::Test
{
protected:
    NatalWindow()
    {
        AllocateWorkAreas();
        // A white sky keeps the background out of the dark pixel counts below.
        ColorsColor_SkyColor = 0xFFFFFF;
        TChartRecord& chart = ChartRecords[0];
        chart = TChartRecord{};
        chart.Year = 2001;
        chart.Month = 3;
        chart.Day = 4;
        chart.ChartName = "NATAL";
        chart.BodyOn[0] = 1;
        chart.BodyOn[1] = 1;
        chart.Lon[0] = 10;
        chart.Lon[1] = 130;
        window = new TSS_Natal;
        window->resize(599, 482);
    }
    ~NatalWindow() override
    {
        // Goes before FreeWorkAreas, since the window reads data held there. The QPointer turns
        // null if the window is already gone, and deleting null does nothing.
        delete window;
        FreeWorkAreas();
    }
    QImage Paint(int Width, int Height)
    {
        QImage image(Width, Height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope destroys the painter, which ends the painting, before the image is
            // returned.
            QPainter painter(&image);
            platform::Canvas canvas(&painter);
            window->PaintChart(canvas, {0, 0, Width, Height});
        }
        return image;
    }
    // Dark pixels of rows Top..Bottom - 1 in the leftmost 200 columns.
    static int DarkPixels(const QImage& Image, int Top, int Bottom)
    {
        int n = 0;
        for (int y = Top; y < Bottom; ++y)
            for (int x = 0; x < 200; ++x)
                if (qGray(Image.pixel(x, y)) < 128) ++n;
        return n;
    }
    QPointer<TSS_Natal> window;
};

TEST(NatalTextSize, HeightOverThirtyTwoKeptToFiveToElevenPoints)
{
    // The expected sizes follow from height / 32 as pixels, times 3/4 for points at 96 dpi: 256
    // gives 8 pixels and 6 points, 384 gives 12 and 9. A height of 100 comes out near 2 and is
    // raised to 5; 1000 comes out near 23 and is held at 11.
    struct Case
    {
        int Height, Points;
    } cases[] = {{0, 5}, {100, 5}, {256, 6}, {384, 9}, {1000, 11}, {4000, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(NatalTextPointSize(c.Height), c.Points) << c.Height;
}

TEST_F(NatalWindow, NameAndDateOverTheWheelAndAnUnnamedChart)
{
    // A wide box keeps the wheel in the middle, clear of the texts at the top left.
    const QImage named = Paint(1400, 320);
    // A height of 320 gives 10 pixels, or 7 whole points. The name is looked for in rows 1 to 14
    // and the date in rows 15 to 28.
    const int line = 14; // a 7-point line is about 13 pixels high
    EXPECT_GT(DarkPixels(named, 1, 1 + line), 0);
    EXPECT_GT(DarkPixels(named, 1 + line, 1 + 2 * line), 0);
    ChartRecords[0].ChartName.clear();
    const QImage unnamed = Paint(1400, 320);
    // Without a name the date keeps its second line and doesn't move up. The check stops at row
    // 11, three rows early, so that a date glyph reaching slightly above its line isn't counted.
    EXPECT_EQ(DarkPixels(unnamed, 0, 1 + line - 3), 0);
    EXPECT_GT(DarkPixels(unnamed, 1 + line, 1 + 2 * line), 0);
}

TEST_F(NatalWindow, RefreshFillsThePositionsAndTheAspects)
{
    AspectListItem* item = WorkAreas()->AspectTables[0].Add();
    ASSERT_TRUE(item);
    item->Kind = AspectItemKindChart;
    item->FirstBody = 1;
    item->SecondBody = 0;
    item->Aspect = 1;
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Natal Chart"));
    EXPECT_EQ(window->ListBox1->count(), 2);
    EXPECT_EQ(window->ListBox2->count(), 1);
    // The record changes behind the window's back; Refresh has to read it again and drop the body
    // that is off.
    ChartRecords[0].BodyOn[1] = 0;
    window->Refresh();
    EXPECT_EQ(window->ListBox1->count(), 1);
}

TEST_F(NatalWindow, BothListsShowTheirLongestLinesWhole)
{
    // Every body with a position and aspects with three-letter bodies: lines wider than the lists'
    // column of a window at its first size.
    TChartRecord& chart = ChartRecords[0];
    for (int b = 0; b < 12; ++b) {
        chart.BodyOn[static_cast<std::size_t>(b)] = 1;
        // The longitudes run from 17.5 to 17.5 + 29.7 * 11 = 344.2, so they stay within the
        // circle. Every third body gets a negative speed, which makes it retrograde.
        chart.Lon[static_cast<std::size_t>(b)] = 17.5 + 29.7 * b;
        chart.Speed[static_cast<std::size_t>(b)] = b % 3 == 0 ? -0.2 : 0.5;
    }
    for (const int first : {10, 11}) {
        AspectListItem* item = WorkAreas()->AspectTables[0].Add();
        ASSERT_TRUE(item);
        item->Kind = AspectItemKindChart;
        item->FirstBody = first;
        item->SecondBody = 6;
        item->Aspect = 3;
        item->Deviation = 0.27f;
    }
    window->show();
    QApplication::processEvents();
    ASSERT_GT(window->ListBox1->count(), 10);
    ASSERT_EQ(window->ListBox2->count(), 2);
    for (const QListWidget* list : {window->ListBox1, window->ListBox2})
        for (int i = 0; i < list->count(); ++i) {
            const std::string text = platform::FromUnicode(list->item(i)->text());
            // The width is measured with the row's real height, so the list must have been shown
            // and laid out first.
            const int drawn =
                GlyphItemWidth(GlyphItemKind::ListBox, text, list->visualItemRect(list->item(i)).height());
            EXPECT_LE(drawn, list->viewport()->width()) << platform::SymbolText(text).toStdString();
        }
    // The wheel keeps the room the window had for it.
    EXPECT_GE(window->PaintBox1->width(), 400);
}

TEST_F(NatalWindow, PictureIsGifWhateverTheExtension)
{
    ScratchFolder folder;
    for (const char* name : {"wheel.png", "wheel", "wheel.gif"}) {
        // Another extension is replaced, a missing one added and ".gif" kept, so the three names
        // end in the same file. "GIF8" is the start common to both GIF signatures, which proves
        // the content and not just the name.
        const std::string written =
            window->WritePicture(0, {0, 0, 240, 200}, (folder.path() / name).string());
        EXPECT_EQ(std::filesystem::path(written).filename(), "wheel.gif") << name;
        EXPECT_EQ(ReadBytes(written).substr(0, 4), "GIF8") << name;
    }
}

TEST_F(NatalWindow, RepaintMessagesRepaintTheWheel)
{
    window->show();
    QApplication::processEvents();
    for (int message : {platform::WM_DATA_RELEASED, platform::WM_REPAINT_CHARTS, platform::WM_FULL_REPAINT}) {
        // Earlier steps have already painted the window, so each message is judged by the
        // increase. The paint may be queued, hence processEvents before the comparison.
        const int before = window->PaintCount;
        window->Perform(message, 0, 0);
        QApplication::processEvents();
        EXPECT_GT(window->PaintCount, before) << message;
    }
}

} // namespace
