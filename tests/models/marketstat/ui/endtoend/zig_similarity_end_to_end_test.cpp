// The program end to end, offscreen: a daily history opened, the "Zigzag Similarity" button pressed,
// the window searches at once and the main chart paints its overlay; releasing the history closes it.
#include "app/ui/predictor/serve_panel.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/marketstat/ui/zigsimilarity/zig_similarity_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QCheckBox>
#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace qv;

std::vector<TMM_ZigSimilarity1*> ZigSimilarityWindows()
{
    std::vector<TMM_ZigSimilarity1*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TMM_ZigSimilarity1*>(f); w && w->isVisible() && !w->Closing)
            windows.push_back(w);
    return windows;
}

// 400 daily bars running straight between bottoms (100) and tops (120), 3..9 bars apart.
void WriteSwings(const std::filesystem::path& File)
{
    std::ofstream out(File);
    out << "//NONINTRADAY\n";
    QDate day(2020, 1, 2);
    double price = 100;
    bool up = true;
    std::uint32_t state = 12345;
    int bars = 0;
    while (bars < 400) {
        state = state * 1103515245u + 12345u;
        const int gap = 3 + static_cast<int>((state >> 16) % 7);
        const double from = price, to = up ? 120 : 100;
        for (int k = 1; k <= gap && bars < 400; ++k, ++bars) {
            price = from + (to - from) * k / gap;
            char line[96];
            std::snprintf(line, sizeof line, "%02d/%02d/%04d,%.2f,%.2f,%.2f,%.2f,1000\n", day.month(),
                          day.day(), day.year(), price, price, price, price);
            out << line;
            day = day.addDays(1);
        }
        up = !up;
    }
}

void Session(TForm1& Form)
{
    const std::filesystem::path data = testsupport::FreshFolder("zig_similarity_data");
    WriteSwings(data / "swings.txt");
    testsupport::OpenPriceHistory(Form, data.string(), "swings.txt", 40);
    Form.BitBtn1Click(); // the astro series object, which the button waits for
    Form.RefreshCommandStates();
    ASSERT_TRUE(Form.BitBtn20->isEnabled());
    Form.BitBtn20->click();
    QCoreApplication::processEvents();
    const std::vector<TMM_ZigSimilarity1*> windows = ZigSimilarityWindows();
    ASSERT_EQ(windows.size(), 1u);
    TMM_ZigSimilarity1& w = *windows[0];
    ASSERT_NE(w.History, nullptr);
    ASSERT_NE(w.ViewPlotRect, nullptr);
    ASSERT_NE(w.ServePanel, nullptr);
    // Searched when shown.
    ASSERT_GT(w.ListBox1->count(), 0);
    EXPECT_EQ(w.ListBox1->currentRow(), 0);
    EXPECT_EQ(platform::FromUnicode(w.windowTitle()), "Zigzag Similarity (5.00%)");
    // "Calculate" with another swing height names it.
    w.NumInp1->setValue(4);
    w.BitBtn1Click();
    ASSERT_GT(w.ListBox1->count(), 0);
    EXPECT_EQ(platform::FromUnicode(w.windowTitle()), "Zigzag Similarity (4.00%)");
    // The main chart paints with the window's overlay in its separate panel.
    EXPECT_EQ(w.MainView.View(), static_cast<qv::TMainWindowView*>(&Form));
    const auto paint = [&Form] {
        QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
        platform::Canvas canvas(&image);
        Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
        return image;
    };
    const QImage with = paint();
    // Painted again, the chart is the same picture: the overlay leaves the history's ranges alone.
    EXPECT_EQ(paint(), with);
    with.save(QString::fromStdString((testsupport::TestHome() / "zig_similarity_chart.png").string()));
    w.ServePanel->ShowBox->setChecked(false);
    const QImage without = paint();
    EXPECT_NE(with, without);
    // The window reads the visible closes from the history's ranges and leaves them as the main chart
    // set them: the chart's price scale right of the plot is the same with the overlay and without.
    const TRect plot = *w.ViewPlotRect;
    ASSERT_LT(plot.Right + 1, with.width());
    const QRect scale(plot.Right + 1, plot.Top, with.width() - plot.Right - 1, plot.Bottom - plot.Top);
    EXPECT_EQ(with.copy(scale), without.copy(scale));

    // The history released (as before another is read) closes the window.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ZigSimilarityWindows().empty());
}

} // namespace

TEST(ZigSimilarityEndToEnd, TheButtonOpensTheWindowWhichSearchesAndDrawsOnTheMainChart)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
