// The Square of Nine in a whole program run, offscreen, through what a user clicks: "Square of Nine"
// opens a window with its service panel; the mouse reads cells off; a division mark puts lines on the
// main chart at their prices; a catch of the level mark with "No Action" only sets the transit moment;
// the planets' rays; the label at the right edge; the picture of the whole square; the square file;
// and a new price history closes the window. The turning points of the picker are checked apart.
#include "../similarity_fixture.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/similarity/ui/square9/square9_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

void WriteDailyFile(const fs::path& File, int Count)
{
    testsupport::WriteDailyPriceFile(File, QDate(2023, 1, 2), Count,
                                     [](int i) { return 100 + 20 * std::sin(i / 15.0); });
}

std::vector<TWWQV_Sq9*> Squares()
{
    std::vector<TWWQV_Sq9*> found;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TWWQV_Sq9*>(f); w && !w->Closing) found.push_back(w);
    return found;
}

int CountColour(const QImage& Image, QRgb Colour, int Y0 = 0, int Y1 = -1)
{
    int n = 0;
    for (int y = Y0; y < (Y1 < 0 ? Image.height() : Y1); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += Image.pixel(x, y) == Colour;
    return n;
}

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("sq9_data");
    WriteDailyFile(data / "daily.txt", 200);
    testsupport::OpenPriceHistory(Form, data.string(), "daily.txt", 50);
    ASSERT_TRUE(Form.RunCommand("SquareofNine1Click"));
    ASSERT_TRUE(Form.RunCommand("SquareofNine1Click"));
    ASSERT_EQ(Squares().size(), 2u) << "a new window each time";
    Squares().back()->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(Squares().size(), 1u);
    QPointer<TWWQV_Sq9> w = Squares().front();
    EXPECT_EQ(w->windowTitle(), "Square of Nine");
    ASSERT_NE(w->ServePanel, nullptr);
    EXPECT_TRUE(w->ServePanel->SeparateButton->isHidden());
    EXPECT_EQ(w->DateTimePicker1->date(), QDate(2023, 1, 2)) << "the first bar's date";
    EXPECT_FALSE(std::isnan(w->TransitMoment));
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    ASSERT_GE(history.Count(), 150);
    EXPECT_EQ(w->TransitMoment, history.Bar(history.Count())->Time);
    w->SpinEdit2->setValue(8);
    w->resize(900, 700);
    const TSquareOfNine& s = w->Square;
    EXPECT_EQ(s.Count, 17 * 17);

    // The mouse over cell 12: the read-outs and the cell's price as the current level.
    const TSq9Cell& c12 = s.Cell(12);
    w->MouseMove(c12.X + s.CellW / 2, c12.Y + s.CellH / 2);
    EXPECT_EQ(w->CurrentCell, 12);
    w->FlickerFreePaintBox1->RenderPicture();
    EXPECT_EQ(w->CurrentPrice, 12.0);
    EXPECT_TRUE(w->Panel3->text().startsWith("12  $12"));
    EXPECT_FALSE(w->Panel7->text().isEmpty());
    // "Mark 45 degrees Cells": eight lines, listed by their prices.
    w->MarkDivisions(45);
    ASSERT_EQ(w->ListBox1->count(), 8);
    EXPECT_EQ(w->ListBox1->item(0)->text(), "14.00");

    // The lines across the main chart at their rows, none outside the visible prices.
    {
        double lo = 10, hi = 30;
        w->ViewPriceLo = &lo;
        w->ViewPriceHi = &hi;
        w->CheckBox5->setChecked(false);
        QImage chart(400, 201, QImage::Format_RGB32);
        chart.fill(Qt::white);
        {
            platform::Canvas canvas(&chart);
            const TRect r{0, 0, 400, 200};
            w->DrawOnChart(canvas, r, r, true, false, 1);
        }
        // Price 14 at row 200 - 4/20 x 200 = 160, price 24 at row 60; a row between lines stays white.
        const QRgb colour = qRgb(255, 102, 97);
        EXPECT_EQ(CountColour(chart, colour, 160, 161), 400);
        EXPECT_EQ(CountColour(chart, colour, 60, 61), 400);
        EXPECT_EQ(CountColour(chart, colour, 150, 151), 0);
        hi = 12.5; // 14..24 now above the visible prices
        chart.fill(Qt::white);
        {
            platform::Canvas canvas(&chart);
            const TRect r{0, 0, 400, 200};
            w->DrawOnChart(canvas, r, r, true, false, 1);
        }
        EXPECT_EQ(CountColour(chart, colour), 400 * 2) << "only 10 and 12";
        w->ViewPriceLo = w->ViewPriceHi = nullptr;
        w->CheckBox5->setChecked(true);
    }

    // A catch with "No Action" only sets the transit moment.
    const std::size_t lines = w->Square.Lines.size();
    const double t = history.Bar(100)->Time;
    SetLevelMark(LevelMark, 100, 0, t);
    w->Perform(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
    EXPECT_EQ(w->TransitMoment, t);
    EXPECT_EQ(w->Square.Lines.size(), lines);
    // "Catch Top Price": the cell of the highest High near the mark turns red.
    w->ComboBox1->setCurrentIndex(1);
    w->Perform(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
    int red = 0;
    for (int n = 1; n <= s.Count; ++n)
        red += s.Cell(n).Color == platform::clRed;
    EXPECT_EQ(red, 1);
    w->ComboBox1->setCurrentIndex(0);

    // The planets: with "Helio" the Moon's ray never shows; H 0 draws as H 1.
    w->CheckBox2->setChecked(false);
    const auto picture = [&] {
        return w->FlickerFreePaintBox1->RenderPicture().convertToFormat(QImage::Format_RGB32);
    };
    for (int b = 0; b < 10; ++b)
        w->CheckListBox1->item(b)->setCheckState(b == 1 ? Qt::Checked : Qt::Unchecked);
    const QRgb moon = qRgb(0, 0, 255);
    w->ComboBox4->setCurrentIndex(0);
    const int geoMoon = CountColour(picture(), moon);
    w->ComboBox4->setCurrentIndex(1);
    const int helioMoon = CountColour(picture(), moon);
    EXPECT_GT(geoMoon, helioMoon);
    w->ComboBox4->setCurrentIndex(0);
    w->SpinEdit6->setValue(1);
    const QImage h1 = picture();
    w->SpinEdit6->setValue(0);
    EXPECT_EQ(picture(), h1);

    // The label at the right edge of the visible area is drawn left of its cell: the rightmost cell of
    // the centre row.
    int rightmost = 1;
    for (int n = 2; n <= s.Count; ++n)
        if (s.Cell(n).Y == s.Cell(1).Y && s.Cell(n).X > s.Cell(rightmost).X) rightmost = n;
    const TSq9Cell& edge = s.Cell(rightmost);
    w->MouseMove(edge.X + 2, edge.Y + 2);
    ASSERT_EQ(w->CurrentCell, rightmost);
    {
        const QImage labelled = picture();
        int leftRed = 0;
        for (int x = std::max(0, edge.X - 40); x < edge.X; ++x)
            leftRed += labelled.pixel(x, edge.Y + 1) == qRgb(255, 0, 0);
        EXPECT_GT(leftRed, 10) << "the red box ends at the cell's right edge";
    }

    // "Save as picture" paints the whole square, the part scrolled out of view too.
    {
        QImage whole(s.W, s.H, QImage::Format_RGB32);
        {
            platform::Canvas canvas(&whole);
            w->PaintSquare(canvas, TRect{0, 0, s.W, s.H});
        }
        // Corner cells of the outer ring carry the corner colour at both far corners.
        const TSq9Cell& corner = s.Cell(17 * 17);
        EXPECT_EQ(whole.pixel(corner.X + 1, corner.Y + s.CellH - 2), qRgb(71, 255, 255));
    }

    // The square file: marks and lines come back; a file with no lines removes them.
    const fs::path file = testsupport::FreshFolder("sq9_files") / "one.sq9";
    ASSERT_TRUE(w->WriteSquareFile(file.string()));
    w->BitBtn6->click(); // "Clear"
    EXPECT_EQ(w->ListBox1->count(), 0);
    ASSERT_TRUE(w->ReadSquareFile(file.string()));
    EXPECT_EQ(w->ListBox1->count(), 8);
    EXPECT_EQ(w->Square.Cell(14).Color, Sq9DivisionColour(45));
    w->BitBtn6->click();
    const fs::path empty = file.parent_path() / "none.sq9";
    ASSERT_TRUE(w->WriteSquareFile(empty.string()));
    {
        const TSpecIniFile ini(empty);
        EXPECT_EQ(ini.ReadInteger("SUP", "COUNT", -1), 0);
        EXPECT_TRUE(ini.ReadString("SUP", "SUP0", "none") == "none");
    }
    ASSERT_TRUE(w->ReadSquareFile(file.string()));
    ASSERT_TRUE(w->ReadSquareFile(empty.string()));
    EXPECT_EQ(w->ListBox1->count(), 0);
    // A file whose count of lines is far beyond its keys is refused with a message; the square read
    // before stays, marks and lines.
    ASSERT_TRUE(w->ReadSquareFile(file.string()));
    const fs::path damaged = file.parent_path() / "damaged.sq9";
    testsupport::WriteBytes(damaged, "[OPTIONS]\r\n[SUP]\r\nCOUNT=2147483647\r\nSUP0=100\r\n");
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "2147483647");
        EXPECT_FALSE(w->ReadSquareFile(damaged.string()));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(w->ListBox1->count(), 8);
    EXPECT_EQ(w->Square.Cell(14).Color, Sq9DivisionColour(45));

    // A new price history closes the window.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || w->Closing);
}

TEST(SquareOfNineEndToEnd, ToolsOpensTheSquareWhichMarksCellsAndDrawsTheirLines)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}

// The picker's turning points: a flat stretch gives none, the ends of the zigzag never are (their
// outer neighbour is unset), a top gives +High and a bottom -Low, a price of 0 is a bottom.
TEST(SquareOfNinePicker, TurningPointsOfTheZigzag)
{
    auto history = similaritytest::MakeHistory({10, 11, 12, 11, 11, 11, 10, 9, 10, 0, 5});
    TTempArray z(20);
    z.SetCount(11);
    const double values[] = {1e10, 11, 12, 11, 11, 11, 10, 9, 10, 0, 5};
    for (int b = 1; b <= 11; ++b)
        z[b] = values[b - 1];
    TOrvuDoubleAndDoubleList points;
    ZigzagTurningPoints(*history, z, points);
    ASSERT_EQ(points.Count(), 4);
    EXPECT_EQ(points.GetItem(0).X, history->Bar(3)->Time);
    EXPECT_EQ(points.GetItem(0).Y, history->Bar(3)->High());
    EXPECT_EQ(points.GetItem(1).Y, -history->Bar(8)->Low());
    EXPECT_EQ(points.GetItem(2).Y, history->Bar(9)->High());
    EXPECT_EQ(points.GetItem(3).Y, -history->Bar(10)->Low());
    // Bar 2 has an unset neighbour (bar 1), bars 4..6 are flat, bar 11 is the last.
    TSquareOfNine square;
    TSq9Params p;
    p.Cycles = 5;
    square.Build(p, 20, 10);
    square.ColourPrice(-points.GetItem(3).Y, platform::clBlue); // the bar's Low: 0 - 1 = -1, no cell
    for (int n = 1; n <= square.Count; ++n)
        EXPECT_FALSE(square.Cell(n).Marked());
}

} // namespace
