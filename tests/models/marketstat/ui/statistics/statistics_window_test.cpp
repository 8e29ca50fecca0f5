// "Statistics" from the "Tools" row in a whole program run over the daily fixture: the Close of every
// bar in "Data" and the two panels, a histogram on white, the "N" curve in red, a drag either way over
// the interval strip giving one interval (clamped at the edges) and "All" the whole history again, and
// the matrix of three ticked kinds.
#include "app/ui/mainwindow/main_window.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/ui/statistics/statistics_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;

int Pixels(const QImage& Image, QRgb Colour)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += Image.pixel(x, y) == Colour;
    return n;
}

void Session(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 20);
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    ASSERT_EQ(history.Count(), 249);
    const double first = history.Bar(1)->Time, last = history.Bar(history.Count())->Time;
    Form.Timer1Timer();
    int answered = 0;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& W) {
        auto& w = dynamic_cast<TWWQV_Stat&>(W);
        ++answered;
        EXPECT_EQ(w.windowTitle().toStdString(), "Statistics");
        EXPECT_EQ(w.ComboBox1->count(), 111);
        EXPECT_EQ(w.ComboBox1->currentIndex(), 3); // Close
        EXPECT_EQ(w.IntervalFrom, first);
        EXPECT_EQ(w.IntervalTo, last);
        EXPECT_EQ(w.ListBox1->count(), 249);
        EXPECT_TRUE(w.Panel3->text().startsWith("Sample=249  Mean=")) << w.Panel3->text().toStdString();
        EXPECT_FALSE(w.Panel3->text().contains("positive/")) << "closes are all positive";
        EXPECT_TRUE(w.Panel2->text().startsWith("  Skewness="));
        EXPECT_LT(w.Result.RangeLow, w.Result.RangeHigh);

        w.resize(553, 600);
        w.PaintBox1->resize(400, 300);
        const QImage plain = w.PaintBox1->RenderPicture();
        EXPECT_GT(Pixels(plain, qRgb(0, 0, 0)), 100) << "the histogram";
        EXPECT_EQ(Pixels(plain, qRgb(255, 0, 0)), 0);
        w.CheckBox1->click();
        EXPECT_GT(Pixels(w.PaintBox1->RenderPicture(), qRgb(255, 0, 0)), 50) << "the bell curve";
        w.CheckBox1->click();
        // "Max Fuzzy Grade" 3 over a kind around 0 ("%Close-Prev Close"): the bands, the centre
        // boundary a teal line 3 pixels wide.
        w.ComboBox1->setCurrentIndex(21);
        w.Calculate();
        const QImage plain21 = w.PaintBox1->RenderPicture();
        w.SpinEdit1->setValue(3);
        const QImage bands = w.PaintBox1->RenderPicture();
        int teal = 0;
        for (int x = 0; x < bands.width(); ++x)
            teal += bands.pixel(x, bands.height() / 3) == qRgb(0, 128, 128);
        EXPECT_EQ(teal, 3) << "the centre line";
        EXPECT_LT(Pixels(bands, qRgb(255, 255, 255)), Pixels(plain21, qRgb(255, 255, 255)) / 2) << "bands";
        w.SpinEdit1->setValue(1);
        EXPECT_EQ(w.PaintBox1->RenderPicture(), plain21) << "grade 1: no band";
        w.ComboBox1->setCurrentIndex(3);
        w.Calculate();

        // The interval strip: right to left as left to right; beyond the edges clamps.
        w.PaintBox2->resize(500, 150);
        w.PaintBox2MouseDown(100, 20);
        w.PaintBox2MouseMove(300, 40, true);
        w.PaintBox2MouseUp(300, 40);
        const double from = w.IntervalFrom, to = w.IntervalTo;
        EXPECT_GT(from, first);
        EXPECT_LT(to, last);
        const int inside = w.ListBox1->count();
        EXPECT_LT(inside, 249);
        EXPECT_GT(inside, 50);
        w.PaintBox2MouseDown(300, 20);
        w.PaintBox2MouseUp(100, 40);
        EXPECT_DOUBLE_EQ(w.IntervalFrom, from);
        EXPECT_DOUBLE_EQ(w.IntervalTo, to);
        w.PaintBox2MouseDown(-50, 20);
        w.PaintBox2MouseUp(900, 40);
        EXPECT_EQ(w.IntervalFrom, first);
        EXPECT_EQ(w.IntervalTo, last);
        w.PaintBox2MouseDown(100, 20);
        w.PaintBox2MouseUp(300, 20);
        w.BitBtn2Click(); // "All"
        EXPECT_EQ(w.IntervalFrom, first);
        EXPECT_EQ(w.IntervalTo, last);
        EXPECT_EQ(w.ListBox1->count(), 249);

        // Three ticked kinds: a 4 x 4 grid, values only below the diagonal.
        EXPECT_TRUE(w.StringGrid1->isHidden());
        EXPECT_TRUE(w.GroupBox3->isHidden());
        for (int k : {0, 1, 3}) // Open, High, Close
            w.CheckListBox1->item(k)->setCheckState(Qt::Checked);
        w.BitBtn1Click();
        EXPECT_EQ(w.StringGrid1->rowCount(), 4);
        EXPECT_EQ(w.StringGrid1->columnCount(), 4);
        EXPECT_EQ(w.StringGrid1->item(1, 1)->text(), "***");
        EXPECT_EQ(w.StringGrid1->item(1, 2)->text(), "***");
        EXPECT_NE(w.StringGrid1->item(2, 1)->text(), "***") << "open and high move together";
        EXPECT_GE(w.ListBox2->count(), 1);
        EXPECT_FALSE(w.StringGrid1->isHidden());
        EXPECT_FALSE(w.GroupBox3->isHidden());
        return platform::mrOk;
    });
    ASSERT_TRUE(Form.RunCommand(StatisticsCommand));
    EXPECT_EQ(answered, 1);
}

TEST(StatisticsWindow, FromTheToolsRowOverTheLoadedHistory)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder home;
    testsupport::RunProgramWith(Session);
}

} // namespace
