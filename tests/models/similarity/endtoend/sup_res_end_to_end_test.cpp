// The Support/Resistance Line Analyzer in a whole program run, offscreen, through what a user clicks:
// "Tools" opens the one window with its notations; "Calculate" tests the weekly pivot against every
// bar and draws the average path in teal, the separate paths with "Separate"; a formula of a
// covered-interval keyword finds no event; a new price history closes the window.
#include "app/ui/mainwindow/main_window.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/similarity/ui/supportresistance/sup_res_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

// Writes Count calendar days from 2 January 2023, weekends included, on a sine of amplitude 20
// around 100. One swing takes 2 pi x 9, about 57 days, so 200 rows hold some three and a half
// swings and prices cross their earlier levels in both directions. The stream closes on return, so
// the file is complete before the program opens it.
void WriteDailyFile(const fs::path& File, int Count)
{
    std::ofstream out(File);
    out << "//NONINTRADAY\n";
    for (int i = 0; i < Count; ++i) {
        const QDate d = QDate(2023, 1, 2).addDays(i);
        // Row 0 reads 100.00, 102.00, 98.00, 100.50: the second price is the row's highest and the
        // third its lowest, as 2 is more than the 0.5 added to the last.
        const double close = 100 + 20 * std::sin(i / 9.0);
        char line[128];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d,%.2f,%.2f,%.2f,%.2f,1000\n", d.month(), d.day(),
                      d.year(), close, close + 2, close - 2, close + 0.5);
        out << line;
    }
}

int CountColour(const QImage& Image, QRgb Colour)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += Image.pixel(x, y) == Colour;
    return n;
}

// Runs the whole story in one window, in a fixed order: each Calculate replaces the Result that
// the next checks read, and the release of the history comes last because it ends the window.
void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("supres_data");
    WriteDailyFile(data / "daily.txt", 200);
    testsupport::OpenPriceHistory(Form, data.string(), "daily.txt", 50);
    ASSERT_TRUE(Form.RunCommand("SupportResistanceLineAnalyzer1Click"));
    ASSERT_TRUE(Form.RunCommand("SupportResistanceLineAnalyzer1Click"));
    // A QPointer, since the window may be deleted before the last check; a plain pointer would
    // then dangle.
    QPointer<TWWQV_Sup_Res> w = dynamic_cast<TWWQV_Sup_Res*>(platform::FindFormOfClass(SupResClass));
    ASSERT_TRUE(w);
    int open = 0;
    for (platform::Form* f : platform::ApplicationForms())
        open += dynamic_cast<TWWQV_Sup_Res*>(f) != nullptr;
    EXPECT_EQ(open, 1) << "one program-wide window";
    EXPECT_EQ(w->windowTitle(), "Support/Resistance Line Analyzer");
    EXPECT_EQ(w->Edit1->text(), "CURR_WEEK_HLC");
    EXPECT_TRUE(w->RichEdit1->isReadOnly());
    EXPECT_TRUE(w->RichEdit1->toPlainText().startsWith("H - Highest high for covered interval"));
    EXPECT_EQ(w->RichEdit1->textCursor().position(), 0) << "the help shows from its first line";
    EXPECT_EQ(w->SpinEdit1->value(), 10);
    EXPECT_EQ(w->SpinEdit2->value(), 10);
    // A fixed size before the first rendering, because the checks below count pixels.
    w->resize(800, 500);

    const QRgb teal = qRgb(0, 128, 128), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    EXPECT_EQ(CountColour(w->PaintBox1->RenderPicture(), teal), 0) << "nothing before Calculate";
    w->BitBtn1->click();
    ASSERT_FALSE(w->Result.Curves.empty());
    EXPECT_EQ(w->Result.Average.size(), 10u);
    EXPECT_EQ(w->Result.Average[0], 1);
    const QImage plain = w->PaintBox1->RenderPicture();
    EXPECT_GT(CountColour(plain, teal), 50);
    EXPECT_EQ(CountColour(plain, red), 0);
    // No new Calculate here: the box alone changes how the Result already held is painted.
    w->CheckBox1->setChecked(true);
    const QImage separate = w->PaintBox1->RenderPicture();
    EXPECT_GT(CountColour(separate, red), 0) << "the last event in red";
    EXPECT_GT(CountColour(separate, blue), 0) << "the first event in blue";

    // A Calculate that finds nothing says why.
    {
        // The answer is set up before the click that brings up the message; Remaining() of 0 then
        // proves that the message did appear.
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "gives no level on any bar");
        w->Edit1->setText("HLC");
        w->BitBtn1->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // The curves of the earlier successful run must be gone too, so a failed run leaves no old
    // path on the picture.
    EXPECT_TRUE(w->Result.Curves.empty()) << "covered-interval keywords stay undefined";
    EXPECT_EQ(CountColour(w->PaintBox1->RenderPicture(), teal), 0);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "too few bars");
        // The working formula is put back, so that the 1000 set next, against a file of 200 days,
        // is the only reason left for failing.
        w->Edit1->setText("CURR_WEEK_HLC");
        w->SpinEdit2->setValue(1000);
        w->BitBtn1->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }

    platform::BroadcastToForms(platform::WM_PRICE_RECORDS_ADDED, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isNull()) << "1389 is ignored";
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    // Deletions asked for with deleteLater can stay queued after processEvents, so they are
    // delivered explicitly before the pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST(SupResEndToEnd, ToolsOpensTheAnalyzerWhichDrawsThePathsAfterEachCrossing)
{
    // On true the test ends here and the session is not run by this process.
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}

} // namespace
