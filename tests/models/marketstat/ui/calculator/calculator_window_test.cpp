/*
 * Drives the calculator window over ten fixed closes through its own controls and checks the memo
 * text and the two painted boxes. Inputs are set first, a run follows, and only then are the memo
 * and pictures read. A second case checks that the window goes away when its history is released.
 */
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/marketstat/ui/calculator/calculator_window.hpp"
#include "models/marketstat/ui/economics/economic_frame.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/application.hpp"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace qv;

namespace {

std::unique_ptr<TTime_Set> Rising()
{
    auto s = seriestest::Series(1);
    const double closes[] = {100, 102, 101, 105, 104, 108, 107, 111, 110, 115};
    for (int k = 0; k < 10; ++k)
        seriestest::AddClose(*s, seriestest::At(2020, 1, 1) + k * seriestest::Day, closes[k]);
    return s;
}

// Stops at the first pixel of another colour; an image without pixels counts as white.
bool AllWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

} // namespace

TEST(CalculatorWindow, CalculatesWithTheFrameAndDrawsTheDistributions)
{
    testsupport::Application();
    // The window gets a raw pointer, so the history is declared first and is destroyed after it.
    auto history = Rising();
    TWWQV_Calculator w(history.get());
    w.Seed = 5;
    EXPECT_EQ(w.windowTitle().toStdString(), "Calculator");
    EXPECT_EQ(w.FFr_Economic1->ComboBox2->currentText().toStdString(), "100%");
    EXPECT_EQ(w.FFr_Economic1->Edit8->text().toStdString(), "100.0");
    EXPECT_EQ(w.SpinEdit1->value(), 60);
    EXPECT_EQ(w.SpinEdit2->value(), 5);
    w.PaintBox1->resize(200, 120);
    w.PaintBox3->resize(200, 120);
    EXPECT_TRUE(AllWhite(w.PaintBox1->RenderPicture()));
    EXPECT_TRUE(AllWhite(w.PaintBox3->RenderPicture()));

    w.FFr_Economic1->Edit8->setText("1000");
    // At 100 % chance plays no part: $1000 becomes $1100, which is 1100 / 1000 = 110.00 %, with
    // zero variance.
    w.SpinEdit1->setValue(100);
    w.SpinEdit2->setValue(2);
    w.BitBtn1->click();
    const QStringList lines = w.Memo1->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].toStdString(), "Initial capital=$1000.00");
    EXPECT_EQ(lines[1].toStdString(), "Capital=$1100.00=110.00% (Var=0.00000%)");
    // rfind from position 0 matches only a prefix, so the rest of the line is left open.
    EXPECT_EQ(lines[3].toStdString().rfind("Total trades=4  (", 0), 0u);

    w.PaintBox3->RenderPicture(); // every run alike: one value

    // Chance spreads the results at 60 %: both histograms show something.
    w.SpinEdit1->setValue(60);
    w.SpinEdit2->setValue(1);
    w.Calculate();
    EXPECT_FALSE(AllWhite(w.PaintBox1->RenderPicture()));
    EXPECT_FALSE(AllWhite(w.PaintBox3->RenderPicture()));
}

TEST(CalculatorWindow, ANewHistoryClosesIt)
{
    testsupport::Application();
    auto history = Rising();
    QPointer<TWWQV_Calculator> w = new TWWQV_Calculator(history.get());
    w->show();
    w->Perform(platform::WM_DATA_RELEASED, 0, 0);
    // No event loop runs here, so the posted deletion must be delivered by hand before the pointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
