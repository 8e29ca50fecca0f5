// The program end to end, offscreen: a daily history opened, the "TP Analyzer" row pressed, the
// analyzer chooses its swing height at once, and the main chart shows its zone and its profile strip;
// the service panel's "<" box hides both.
#include "app/ui/predictor/serve_panel.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/marketstat/ui/tpanalyzer/tp_analyzer_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Skips windows that are hidden or marked Closing, so the count at the end can reach zero even if
// a closing form is still listed.
std::vector<TWW_Zigzag*> Analyzers()
{
    std::vector<TWW_Zigzag*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TWW_Zigzag*>(f); w && w->isVisible() && !w->Closing) windows.push_back(w);
    return windows;
}

// 1500 daily bars between bottoms near 100 and tops near 120, 3..9 bars apart.
void WriteSwings(const std::filesystem::path& File)
{
    std::ofstream out(File);
    out << "//NONINTRADAY\n";
    QDate day(2019, 1, 2);
    double price = 100;
    bool up = true;
    // The fixed seed and the wrapping 32-bit arithmetic give the same file on every run. The first
    // step gives gap 4 and wobble 0.57, so the first leg climbs from 100 to 122.85 and its first
    // bar is 105.71.
    std::uint32_t state = 777;
    int bars = 0;
    while (bars < 1500) {
        state = state * 1103515245u + 12345u;
        const int gap = 3 + static_cast<int>((state >> 16) % 7);
        const double wobble = static_cast<double>((state >> 8) % 100) / 100.0;
        // Both ends are fixed before the inner loop, which overwrites price. Tops lie between 120
        // and 124.95, bottoms between 97.525 and 100.
        const double from = price, to = up ? 120 + 5 * wobble : 100 - 2.5 * wobble;
        // Starting at k = 1 avoids writing the previous turning bar twice, and k = gap lands
        // exactly on the new turn. The bar limit is tested here as well, so the last leg is cut
        // short at 1500 bars.
        for (int k = 1; k <= gap && bars < 1500; ++k, ++bars) {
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

// Counts exact colour matches only; blended shades are ignored. The rectangle is clipped to the
// image, so one that reaches outside is cut rather than read out of bounds, and an empty one gives
// 0. QRect's right and bottom are inclusive, hence the <= in both loops.
int CountColor(const QImage& Image, const QRect& R, platform::TColor Color)
{
    int n = 0;
    for (int y = std::max(0, R.top()); y <= std::min(Image.height() - 1, R.bottom()); ++y)
        for (int x = std::max(0, R.left()); x <= std::min(Image.width() - 1, R.right()); ++x)
            n += platform::FromQColor(Image.pixelColor(x, y)) == Color;
    return n;
}

void Session(TForm1& Form)
{
    const std::filesystem::path data = testsupport::FreshFolder("tp_analyzer_data");
    WriteSwings(data / "swings.txt");
    testsupport::OpenPriceHistory(Form, data.string(), "swings.txt", 40);
    Form.BitBtn1Click(); // the astro series object
    // The command states are brought up to date before the row is tested. A disabled button
    // ignores click(), so the enabled check comes before it.
    Form.RefreshCommandStates();
    auto* row = Form.findChild<QPushButton*>("TPAnalyzer1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), "TP Analyzer");
    ASSERT_TRUE(row->isEnabled());
    row->click();
    QCoreApplication::processEvents();
    std::vector<TWW_Zigzag*> windows = Analyzers();
    ASSERT_EQ(windows.size(), 1u);
    TWW_Zigzag& w = *windows[0];
    EXPECT_EQ(platform::FromUnicode(w.windowTitle()), "Turning Points (TP) Analyzer");
    ASSERT_NE(w.ServePanel, nullptr);
    // The first height: 5 % holds more than 50 ratios here.
    EXPECT_DOUBLE_EQ(w.Model.SwingHeight, 5);
    EXPECT_EQ(platform::FromUnicode(w.Label2->text()), " 5.000%");
    ASSERT_TRUE(w.Model.HasInfo());

    // A zone over the middle of the ratio range.
    const double r1 = w.Model.RatioMin + 0.3 * (w.Model.RatioMax - w.Model.RatioMin);
    // The zone covers 30 % to 60 % of the range whatever the data gives: a range of 0.5 to 1.5
    // would make it 0.8 to 1.1.
    const double r2 = w.Model.RatioMin + 0.6 * (w.Model.RatioMax - w.Model.RatioMin);
    w.AddZone(w.Model.MakeZone(r1, r2, false));
    ASSERT_EQ(w.ListBox1->count(), 1);
    // The zone's colour depends on its last turn, so it is taken from the model instead of being
    // assumed.
    const platform::TColor zoneColor = w.Model.Zones[0].LastTopBottom == 1 ? BottomColor : TopColor;
    const platform::TColor stripColor =
        InterpolateColor(0xFFFFFF, w.Model.TPList.ForecastColor(Teal), 0, 100, 10);

    const auto paint = [&Form] {
        QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
        platform::Canvas canvas(&image);
        Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
        return image;
    };
    const QImage with = paint();
    // The rectangle is read after painting, because its right edge depends on whether the strip
    // was drawn. It is copied by value so that the later paint cannot change it.
    const TRect plot = *Form.ModelLinks().ChartRect;
    with.save(QString::fromStdString((testsupport::TestHome() / "tp_analyzer_chart.png").string()));
    // The sample starts 2 pixels right of the plot and leaves out 2 pixels at top and bottom,
    // keeping clear of the edges. For a plot from 10 to 410 it is 20 by 396 pixels, and more than
    // 1980 of them must have the strip's colour.
    const QRect strip(plot.Right + 2, plot.Top + 2, 20, plot.Bottom - plot.Top - 4);
    EXPECT_GT(CountColor(with, strip, stripColor), strip.width() * strip.height() / 4);
    const QRect inside(plot.Left, plot.Top, plot.Right - plot.Left, plot.Bottom - plot.Top);
    const int zoneWith = CountColor(with, inside, zoneColor);

    // The "<" box hides the zone and the strip.
    w.ServePanel->ShowBox->setChecked(false);
    // Only a new paint shows the effect of the box, and it also updates the chart rectangle read
    // next.
    const QImage without = paint();
    const TRect plain = *Form.ModelLinks().ChartRect;
    EXPECT_GT(plain.Right, plot.Right); // no strip reserved
    EXPECT_EQ(CountColor(without, QRect(0, 0, without.width(), without.height()), stripColor), 0);
    // The same rectangle is counted as before, although the plot is now wider. Fewer pixels are
    // enough, since other parts of the chart may share the zone's colour.
    EXPECT_LT(CountColor(without, inside, zoneColor), zoneWith);

    // The history released closes the window.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    // Lets a queued close finish before the count. The reference w must not be used from here on.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Analyzers().empty());
}

} // namespace

TEST(TPAnalyzerEndToEnd, TheRowOpensTheAnalyzerWhoseZoneAndStripShowOnTheMainChart)
{
    // When this returns true there is nothing left to do here; otherwise the session runs in this
    // process.
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
