// The Price Patterns Finder in a whole program run, offscreen, through what a user clicks: "Price
// Patterns Finder" opens the one window, "Calculate" lists the key charts with their lines, the price
// chart lays three chosen key charts in red over the black latest chart, the similarity chart shows
// the curve, "BT" steps the anchor after the LBC, and a new price history closes the window.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/similarity/ui/patterns/analogy_window.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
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
    double close = 100;
    std::uint32_t seed = 17;
    testsupport::WriteDailyPriceFile(File, QDate(2020, 1, 2), Count, [&](int i) {
        seed = seed * 1664525u + 1013904223u;
        close += 2 * static_cast<double>(seed >> 8) / 16777216.0 - 1.0 + 3 * std::sin(i / 9.0) * 0.3;
        return close;
    });
}

int Pixels(const QImage& Image, QRgb Colour)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += Image.pixel(x, y) == Colour;
    return n;
}

QImage Picture(TFlickerFreePaintBox* Box)
{
    return Box->RenderPicture().convertToFormat(QImage::Format_RGB32);
}

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("analogy_data");
    WriteDailyFile(data / "daily.txt", 900);
    testsupport::OpenPriceHistory(Form, data.string(), "daily.txt", 100);
    ASSERT_TRUE(Form.RunCommand("AnalogyFinder1Click"));
    QPointer<TTQV_W_Analogy> w = dynamic_cast<TTQV_W_Analogy*>(platform::FindFormOfClass(AnalogyClass));
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->windowTitle(), "Price Patterns Finder");
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(Form.RunCommand("AnalogyFinder1Click"));
    EXPECT_EQ(platform::FindFormOfClass(AnalogyClass), w.data()) << "one window";
    w->resize(900, 700);

    // The minutes tolerance belongs to "Find Similar Day (intraday)" only.
    EXPECT_TRUE(w->SpinEdit6->isHidden());
    w->ComboBox3->setCurrentIndex(2);
    EXPECT_FALSE(w->SpinEdit6->isHidden());
    EXPECT_FALSE(w->Label10->isHidden());
    EXPECT_EQ(w->Label11->text(), "min");
    w->ComboBox3->setCurrentIndex(0);
    EXPECT_TRUE(w->Label10->isHidden());

    // Nothing found yet: both charts stay white.
    EXPECT_EQ(Pixels(Picture(w->FlickerFreePaintBox1), qRgb(255, 255, 255)),
              w->FlickerFreePaintBox1->width() * w->FlickerFreePaintBox1->height());
    EXPECT_EQ(Pixels(Picture(w->PaintBox1), qRgb(255, 255, 255)),
              w->PaintBox1->width() * w->PaintBox1->height());

    w->SpinEditL->setValue(40);
    w->SpinEditR->setValue(30);
    w->SpinEdit3->setValue(60);
    w->Edit1->setText(QStringLiteral("1.0 2"));
    w->BitBtn1->click(); // "Calculate"
    ASSERT_GE(w->ListBox1->count(), 3);
    EXPECT_EQ(w->ListBox1->currentRow(), 0);
    EXPECT_TRUE(w->ListBox1->item(0)->text().startsWith("Key Chart: "));
    EXPECT_TRUE(w->ListBox1->item(0)->text().contains("    Correlation="));
    EXPECT_TRUE(w->ListBox1->item(0)->text().contains("%   Time Lag="));
    // After the last bar nothing tests the forecast: no r; every lag in days.
    for (int i = 0; i < w->ListBox1->count(); ++i) {
        const QString line = w->ListBox1->item(i)->text();
        EXPECT_FALSE(line.contains("forecast r=")) << line.toStdString();
        EXPECT_TRUE(QRegularExpression("Time Lag=\\d+ d$").match(line).hasMatch()) << line.toStdString();
    }
    EXPECT_GT(w->SimilarityCurve.Count(), 100);
    // A line of factor 2 names its stretch; factor 1 lines do not.
    for (int i = 0; i < w->Matches.Count(); ++i)
        EXPECT_EQ(w->ListBox1->item(i)->text().contains(" stretch=2"),
                  AnalogStretch(w->Matches.GetItem(i)) == 2);
    w->Edit1->setText(QStringLiteral("2"));
    w->SpinEdit3->setValue(30);
    w->BitBtn1->click();
    ASSERT_GE(w->ListBox1->count(), 1);
    EXPECT_TRUE(w->ListBox1->item(0)->text().contains(" stretch=2"));
    w->Edit1->setText(QStringLiteral("1.0 2"));
    w->SpinEdit3->setValue(60);
    w->BitBtn1->click();
    ASSERT_GE(w->ListBox1->count(), 3);

    // View "Bar": the black latest chart with the red key chart.
    ASSERT_EQ(w->ComboBoxViewTime->currentText(), "Bar");
    {
        const QImage bars = Picture(w->FlickerFreePaintBox1);
        EXPECT_GT(Pixels(bars, qRgb(255, 0, 0)), 50);
        // Columns with black in the chart strip below the legend: the latest chart's, not just the
        // anchor line's.
        int columns = 0;
        for (int x = 0; x < bars.width(); ++x)
            for (int y = 16; y < bars.height() / 2 - 2; ++y)
                if (bars.pixel(x, y) == qRgb(0, 0, 0)) {
                    ++columns;
                    break;
                }
        EXPECT_GT(columns, bars.width() / 4) << "the latest chart";
    }
    // View "Time": three chosen lines, three red key charts over the black latest chart.
    w->ComboBoxViewTime->setCurrentIndex(0);
    w->ListBox1->item(1)->setSelected(true);
    w->ListBox1->item(2)->setSelected(true);
    const QImage three = Picture(w->FlickerFreePaintBox1);
    EXPECT_GT(Pixels(three, qRgb(255, 0, 0)), 100);
    EXPECT_GT(Pixels(three, qRgb(0, 0, 0)), 100);
    w->ListBox1->clearSelection();
    const QImage one = Picture(w->FlickerFreePaintBox1);
    EXPECT_LT(Pixels(one, qRgb(255, 0, 0)), Pixels(three, qRgb(255, 0, 0)));
    // The similarity chart: the curve in red and blue.
    const QImage curve = Picture(w->PaintBox1);
    EXPECT_GT(Pixels(curve, qRgb(255, 0, 0)) + Pixels(curve, qRgb(0, 0, 255)), 100);

    // "Variance Min/Max": the lines give the magnitude.
    w->ComboBox2->setCurrentIndex(1);
    w->SpinEdit3->setValue(20);
    w->BitBtn1->click();
    if (w->ListBox1->count() > 0) EXPECT_TRUE(w->ListBox1->item(0)->text().contains("    Variance="));

    // "BT" from the LBC: one "LBC: " line per step and the counts in the caption.
    w->ComboBox2->setCurrentIndex(0);
    w->SpinEdit3->setValue(60);
    w->ComboBox1->setCurrentIndex(1);
    w->Timer1Timer();
    EXPECT_TRUE(w->BitBtn3->isEnabled());
    Form.Session.LbcProfile->SetLBC(Form.Session.FindDynamic->TimeSet.Bar(800)->Time);
    w->SpinEdit1->setValue(20);
    w->BitBtn3->click();
    ASSERT_GE(w->ListBox2->count(), 3);
    EXPECT_TRUE(w->ListBox2->item(0)->text().startsWith("LBC: "));
    EXPECT_TRUE(w->windowTitle().startsWith("Back Testing +"));
    w->ListBox2->setCurrentRow(1);
    EXPECT_EQ(w->Shown, &w->BackTests[1]->Matches);
    if (w->ListBox1->count() > 0) EXPECT_TRUE(w->ListBox1->item(0)->text().contains(" forecast r="));
    EXPECT_EQ(w->AnchorBar, w->BackTests[1]->LbcBar);

    // A new price history closes the window.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(AnalogyEndToEnd, ToolsOpensTheFinderWhichFindsKeyChartsAndBackTests)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}

} // namespace
