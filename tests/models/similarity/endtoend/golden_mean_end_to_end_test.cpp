// Ulvaric's Golden Mean Analyzer in a whole program run, offscreen, through what a user clicks: the
// window opens from "Tools" with the first four proportions ticked; "Del" stays off for the fixed
// ones; a proportion added in one window shows in the next; "Clear" frees the user's; a swing drawn
// with the mouse puts the price lines at A (0) and B (1) and beyond (1.618), the time lines only with
// "Time Lines"; the read-outs and the cursor moment follow the mouse; the view zooms; New Moon price
// points become swing ends; the calculator's prices; the swing goes to the strategy; and a new price
// history closes the window.
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/similarity/ui/goldenmean/golden_mean_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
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

std::vector<TSS_Ulvaric*> Analyzers()
{
    std::vector<TSS_Ulvaric*> found;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TSS_Ulvaric*>(f); w && w->isVisible()) found.push_back(w);
    return found;
}

int CountInRow(const QImage& Image, int Y, QRgb Colour)
{
    int n = 0;
    for (int x = 0; x < Image.width(); ++x)
        n += Image.pixel(x, Y) == Colour;
    return n;
}

int CountInColumn(const QImage& Image, int X, QRgb Colour, int Y0, int Y1)
{
    int n = 0;
    for (int y = Y0; y < Y1; ++y)
        n += Image.pixel(X, y) == Colour;
    return n;
}

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("goldmean_data");
    WriteDailyFile(data / "daily.txt", 200);
    testsupport::OpenPriceHistory(Form, data.string(), "daily.txt", 50);
    ASSERT_TRUE(Form.RunCommand("BitBtn45Click"));
    ASSERT_EQ(Analyzers().size(), 1u);
    QPointer<TSS_Ulvaric> w = Analyzers().front();
    EXPECT_EQ(w->windowTitle(), "Ulvaric's Golden Mean Analyzer");
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    ASSERT_GE(history.Count(), 150);
    EXPECT_EQ(w->View.First, 1);
    EXPECT_EQ(w->View.Last, history.Count());
    ASSERT_EQ(w->CheckListBox1->count(), 33);
    EXPECT_EQ(w->CheckListBox1->item(0)->text(), "0.618");
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(w->CheckListBox1->item(i)->checkState() == Qt::Checked, i < 4) << i;
    EXPECT_EQ(w->ListBox1->count(), history.Count()) << "All Points on show";
    EXPECT_EQ(w->ListBox2->count(), history.Count());
    EXPECT_FALSE(w->CheckBox4->isEnabled()) << "no strategy yet";

    // "Del" is off for the fixed proportions; a proportion added shows in the next window.
    w->CheckListBox1->setCurrentRow(5);
    w->Timer1Timer();
    EXPECT_FALSE(w->BitBtn3->isEnabled());
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& add = dynamic_cast<TSS_S35Add&>(W);
            EXPECT_EQ(add.windowTitle(), "Retracement proportion");
            EXPECT_EQ(add.NumInp1->value(), 1);
            add.NumInp1->setValue(0.382);
            add.OK->click();
            return add.ModalResult();
        });
        w->BitBtn1->click();
    }
    EXPECT_EQ(w->CheckListBox1->item(18)->text(), " 0.3820");
    EXPECT_EQ(w->CheckListBox1->item(18)->checkState(), Qt::Checked);
    w->CheckListBox1->setCurrentRow(18);
    w->Timer1Timer();
    EXPECT_TRUE(w->BitBtn3->isEnabled());
    ASSERT_TRUE(Form.RunCommand("BitBtn45Click"));
    ASSERT_EQ(Analyzers().size(), 2u);
    TSS_Ulvaric* second = Analyzers().front() == w ? Analyzers().back() : Analyzers().front();
    EXPECT_EQ(second->CheckListBox1->item(18)->text(), " 0.3820");
    second->BitBtn2->click(); // "Clear"
    EXPECT_TRUE(Retracement()[18].Name.empty());
    EXPECT_EQ(Retracement()[17].Name, "1");
    EXPECT_EQ(second->CheckListBox1->item(18)->text(), "");
    second->close();
    QCoreApplication::processEvents();
    w->FillRetracementList();

    // The calculator.
    w->CheckListBox1->item(16)->setCheckState(Qt::Checked);
    w->NumInp1->setValue(200);
    w->NumInp2->setValue(100);
    w->BitBtn8->click();
    const QString memo = w->Memo1->toPlainText();
    EXPECT_TRUE(memo.contains("0.618 :    161.8000")) << memo.toStdString();
    EXPECT_TRUE(memo.contains("0 :    100.0000")) << memo.toStdString();

    // A swing on one row: the price ratio reads 0; the lines of 0 and 1 lie on A.
    w->resize(1000, 700);
    QImage picture = w->RenderPicture();
    const TRect area = w->Mapping.Area;
    const int y0 = (area.Top + area.Bottom) / 2, xa = area.Left + 200, xb = area.Left + 400;
    w->MousePress(Qt::LeftButton, xa, y0);
    w->MouseMove(Qt::LeftButton, xb, y0);
    w->MouseRelease(Qt::LeftButton, xb, y0);
    ASSERT_TRUE(w->HasSwing());
    w->MouseMove(Qt::NoButton, xa + 50, y0 - 30);
    EXPECT_EQ(w->Label3->text(), "   0.00000");
    EXPECT_EQ(w->Label5->text(), "   0.25000");
    EXPECT_NEAR(ChartCursorMoment, w->Mapping.MomentOfX(xa + 50), 1e-12);
    EXPECT_EQ(w->windowTitle().toStdString(),
              history.DateTimeTextFull(0, false, false, false, false, ChartCursorMoment));
    EXPECT_FALSE(w->Label6->text().isEmpty());

    // A swing over 100 pixels up: the price lines at A, B and beyond B; time lines with "Time Lines".
    const int ya = area.Bottom - 150, yb = ya - 100;
    w->MousePress(Qt::LeftButton, xa, ya);
    w->MouseMove(Qt::LeftButton, xb, yb);
    w->MouseRelease(Qt::LeftButton, xb, yb);
    w->MouseMove(Qt::NoButton, xa, ya);
    EXPECT_EQ(w->Label3->text(), "   0.00000");
    w->MouseMove(Qt::NoButton, xb, yb);
    EXPECT_EQ(w->Label3->text(), "   1.00000");
    EXPECT_EQ(w->Label5->text(), "   1.00000");
    // Another button moves the whole swing.
    w->MousePress(Qt::RightButton, xa + 10, ya + 10);
    w->MouseMove(Qt::RightButton, xa + 40, ya - 10);
    w->MouseRelease(Qt::RightButton, xa + 40, ya - 10);
    EXPECT_NEAR(w->A.x(), xa + 30, 1);
    EXPECT_NEAR(w->A.y(), ya - 20, 1);
    EXPECT_NEAR(w->B.x(), xb + 30, 1);
    EXPECT_NEAR(w->B.y(), yb - 20, 1);
    w->MousePress(Qt::RightButton, xa + 40, ya - 10);
    w->MouseMove(Qt::RightButton, xa + 10, ya + 10);
    w->MouseRelease(Qt::RightButton, xa + 10, ya + 10);
    w->CheckListBox1->item(17)->setCheckState(Qt::Checked);
    w->CheckBox2->setChecked(false);
    picture = w->RenderPicture();
    const QRgb blue = qRgb(0, 0, 255), black = qRgb(0, 0, 0);
    const int ay = w->A.y(), by = w->B.y();
    EXPECT_GT(CountInRow(picture, ay, blue), (area.Right - area.Left) / 3) << "ratio 0 on A";
    EXPECT_GT(CountInRow(picture, by, blue), (area.Right - area.Left) / 3) << "ratio 1 on B";
    const int beyond = static_cast<int>(std::lround(ay + 1.618 * (by - ay)));
    EXPECT_GT(CountInRow(picture, beyond, blue), (area.Right - area.Left) / 3) << "1.618 beyond B";
    EXPECT_EQ(CountInRow(picture, (ay + by) / 2, blue), 0);
    const int tx = static_cast<int>(std::lround(w->A.x() + 1.618 * (w->B.x() - w->A.x())));
    EXPECT_EQ(CountInColumn(picture, tx, black, area.Top + 5, area.Top + 60), 0) << "no time lines";
    w->CheckBox2->setChecked(true);
    picture = w->RenderPicture();
    EXPECT_GT(CountInColumn(picture, tx, black, area.Top + 5, area.Top + 60), 10) << "the time line of 1.618";
    EXPECT_GT(CountInColumn(picture, w->MouseX, qRgb(128, 0, 128), 0, picture.height()),
              picture.height() / 3);

    // "Digits": the names just above their lines at the chart's right edge.
    auto inkAbove = [&](const QImage& P, int Y) {
        int n = 0;
        for (int y = Y - 12; y < Y - 1; ++y)
            for (int x = area.Right - 40; x < area.Right; ++x)
                n += P.pixel(x, y) != qRgb(255, 255, 255) && P.pixel(x, y) != blue;
        return n;
    };
    const int plainInk = inkAbove(w->RenderPicture(), by);
    w->CheckBox3->setChecked(true);
    EXPECT_GT(inkAbove(w->RenderPicture(), by), plainInk + 5);
    w->CheckBox3->setChecked(false);

    // A = B: every line on A.
    w->CheckBox2->setChecked(false);
    w->MousePress(Qt::LeftButton, xa, ya);
    w->MouseRelease(Qt::LeftButton, xa, ya);
    picture = w->RenderPicture();
    EXPECT_GT(CountInRow(picture, w->A.y(), blue), (area.Right - area.Left) / 3);
    EXPECT_EQ(CountInRow(picture, w->A.y() - 20, blue), 0);
    EXPECT_EQ(CountInRow(picture, w->A.y() + 20, blue), 0);
    w->MousePress(Qt::LeftButton, xa, ya);
    w->MouseMove(Qt::LeftButton, xb, yb);
    w->MouseRelease(Qt::LeftButton, xb, yb);
    w->CheckBox2->setChecked(true);

    // The view: zoom in by 0.06 x 199 = 11.94 -> 12 bars each side, then the whole history.
    const int count = history.Count();
    w->SpeedButton9->click();
    EXPECT_EQ(w->View.First, 1 + static_cast<int>(std::nearbyint(0.06 * (count - 1))));
    w->SpeedButton8->click();
    EXPECT_EQ(w->View.First, 1);
    EXPECT_EQ(w->View.Last, count);

    // New Moon points; the first becomes A and is marked in yellow.
    w->PageControl1->setCurrentIndex(1);
    w->ComboBox1->setCurrentIndex(1);
    w->BitBtn5->click();
    ASSERT_GE(w->ListBox1->count(), 5);
    EXPECT_TRUE(w->ListBox1->item(0)->text().startsWith("New Moon: "));
    EXPECT_EQ(w->ListBox2->count(), w->ListBox1->count());
    w->ListBox1->setCurrentRow(0);
    w->BitBtn6->click();
    const TSingle_Time_Set* bar = history.Bar(w->Points[0].Bar);
    EXPECT_EQ(w->TimeA, bar->Time);
    EXPECT_EQ(w->PriceA, bar->Close());
    picture = w->RenderPicture();
    const int mx = w->Mapping.XOfMoment(bar->Time), my = w->Mapping.YOfPrice(bar->Close());
    EXPECT_EQ(picture.pixel(mx, my), qRgb(255, 255, 0));

    // The swing to the strategy.
    const int before = ProgramStrategyTable().Count;
    w->Timer1Timer();
    ASSERT_TRUE(w->BitBtn4->isEnabled());
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& d = dynamic_cast<TSS_S31&>(W);
            EXPECT_EQ(d.Edit1->text(), "Ulvaric Gold Mean");
            d.BitBtn1Click();
            return d.ModalResult();
        });
        w->BitBtn4->click();
    }
    ASSERT_EQ(ProgramStrategyTable().Count, before + 1);
    TUlvaricProportionElement* element = nullptr;
    for (int s = 1; s <= StrategySlotCount && !element; ++s)
        element = dynamic_cast<TUlvaricProportionElement*>(ProgramStrategyTable().Element(s));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->TimeA, w->TimeA);
    EXPECT_EQ(element->TimeB, w->TimeB);
    EXPECT_EQ(element->PriceA, w->PriceA);
    EXPECT_EQ(element->Levels[0].Proportion, 0.618);
    EXPECT_TRUE(element->LevelEnabled[17]);
    EXPECT_FALSE(element->LevelEnabled[5]);
    EXPECT_TRUE(element->ShowTimeLevels);
    EXPECT_TRUE(element->ShowPriceLevels);
    w->Timer1Timer();
    EXPECT_TRUE(w->CheckBox4->isEnabled());
    w->CheckBox4->setChecked(true); // the chart rebuilt with the strategy's elements
    EXPECT_FALSE(w->RenderPicture().isNull());
    // A full strategy table: no dialog, nothing added.
    while (FindFreeStrategySlot() > 0)
        AddStrategyElement(
            std::make_unique<TUlvaricProportionElement>("filler", Form.Session.FindDynamic.get()));
    const int full = ProgramStrategyTable().Count;
    w->BitBtn4->click();
    EXPECT_EQ(ProgramStrategyTable().Count, full);
    FreeAllStrategyElements();
    w->Timer1Timer();
    EXPECT_FALSE(w->CheckBox4->isChecked());

    // The zoom band over the middle third of the chart.
    w->SpeedButton6->click();
    const int third = (area.Right - area.Left) / 3;
    w->MousePress(Qt::LeftButton, area.Left + third, area.Top + 10);
    w->MouseMove(Qt::LeftButton, area.Left + 2 * third, area.Top + 50);
    w->MouseRelease(Qt::LeftButton, area.Left + 2 * third, area.Top + 50);
    EXPECT_NEAR(w->View.First, 1 + (count - 1) / 3.0, 2);
    EXPECT_NEAR(w->View.Last, 1 + 2 * (count - 1) / 3.0, 2);

    // A new price history closes the window.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST(GoldenMeanEndToEnd, ToolsOpensTheAnalyzerWhichDrawsTheSwingsProportions)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}

} // namespace
