// Network targets, the colour key and the signal markers, probed pixel by pixel.
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/double_list.hpp"
#include "models/neural/drawing/neural_drawing.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/signals/bss.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/time_set.hpp"
#include "support/paint_test_support.hpp"

#include <QImage>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace seriestest;
using platform::TColor;

namespace {

constexpr TColor Red = 255, Blue = 16711680, Target = 0x00AA00;

struct Image
{
    QImage image{80, 40, QImage::Format_RGB32};
    std::unique_ptr<platform::Canvas> canvas;
    Image()
    {
        painttest::EnsureGuiApp();
        image.fill(Qt::white);
        canvas = std::make_unique<platform::Canvas>(&image);
    }
    TColor At(int x, int y)
    {
        canvas.reset();
        return platform::FromQColor(image.pixelColor(x, y));
    }
    int CountInColumn(int x, TColor c)
    {
        canvas.reset();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += platform::FromQColor(image.pixelColor(x, y)) == c ? 1 : 0;
        return n;
    }
};

bool NearColour(TColor A, TColor B)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((A >> shift) & 0xFF) - static_cast<int>((B >> shift) & 0xFF)) > 0x40)
            return false;
    return true;
}

// Daily bars of these closes at these day numbers.
std::unique_ptr<qv::TTime_Set> History(const std::vector<double>& Closes, const std::vector<int>& Days)
{
    auto s = Series(Day);
    for (std::size_t i = 0; i < Closes.size(); ++i)
        AddBar(*s, At(2020, 1, 1) + Days[i] * Day, Closes[i], Closes[i] + 1, Closes[i] - 1, Closes[i]);
    s->CalcTimeBounds();
    return s;
}

qv::TOutputDefinition CloseOutput(std::uint8_t OutKind)
{
    qv::TOutputDefinition d;
    d.OutKind = OutKind;
    d.Indicator.Kind = 0;
    d.Indicator.ValueKind = 3;
    d.Target_Line_Color = static_cast<std::int32_t>(Target);
    return d;
}

TEST(NetworkTargetDrawing, EventMarksOnlyStrictlyInside)
{
    // Rising closes: every bar but the last is an "Up" event at threshold 0.
    auto h = History({1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5});
    qv::TOutputDefinition d = CloseOutput(0);
    d.CriticalChange = 0;
    const qv::TStockEventStruct target(*h, d, h->Count());
    ASSERT_EQ(target.EventBars(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    Image img;
    const platform::Pen before = img.canvas->pen;
    qv::DrawTargetByIndex(target, *h, *img.canvas, {0, 0, 20, 30}, 0, 4, 0, 1, false);
    EXPECT_EQ(img.canvas->pen, before);
    EXPECT_EQ(img.CountInColumn(0, Target), 0);
    EXPECT_EQ(img.CountInColumn(20, Target), 0);
    for (int x : {5, 10, 15})
        EXPECT_GT(img.CountInColumn(x, Target), 20) << x;

    double max = 0, min = 0;
    qv::TargetRangeByIndex(target, 0, 4, max, min);
    EXPECT_EQ(max, 1e10);
    EXPECT_EQ(min, 1e10);
}

TEST(NetworkTargetDrawing, ALineIsNotJoinedAcrossAGap)
{
    // Four bars, a pause of 16 days, four more.
    auto h = History({1, 2, 3, 4, 3, 2, 3, 4}, {0, 1, 2, 3, 20, 21, 22, 23});
    const qv::TStockEventStruct target(*h, CloseOutput(2), h->Count());
    Image img;
    qv::DrawTargetByIndex(target, *h, *img.canvas, {0, 0, 70, 39}, 0, 7, 0, 1, false);
    EXPECT_GT(img.CountInColumn(25, Target), 0);
    EXPECT_EQ(img.CountInColumn(35, Target), 0);
    EXPECT_GT(img.CountInColumn(45, Target), 0);

    double max = 0, min = 0;
    qv::TargetRangeByIndex(target, 0, 7, max, min);
    EXPECT_EQ(max, target.ValueAt(3));
    qv::TargetRangeByIndex(target, 20, 30, max, min);
    EXPECT_EQ(max, -1e9);
    EXPECT_EQ(min, 1e9);
}

TEST(NetworkTargetDrawing, ALongLineByColumnsSetsThePixelsOfTheSegments)
{
    // 400 daily closes on a wave, a pause of 60 days after bar 199, drawn into 50 columns (about
    // eight entries a column) by pixel columns and segment by segment, with and without dots.
    std::vector<double> closes;
    std::vector<int> days;
    for (int i = 0; i < 400; ++i) {
        closes.push_back(50 + 40 * std::sin(i / 2.5) + (i % 7));
        days.push_back(i < 200 ? i : i + 60);
    }
    auto h = History(closes, days);
    const qv::TStockEventStruct target(*h, CloseOutput(2), h->Count());
    qv::TOrvuDoubleList axis;
    for (int d : days)
        axis.Add(At(2020, 1, 1) + d * Day);
    double max = 0, min = 0;
    qv::TargetRange(target, axis, max, min, axis.GetItem(0), axis.GetItem(399), 0, 50);
    ASSERT_LT(min, max);
    for (const bool dots : {false, true}) {
        const auto draw = [&](bool bySegment) {
            QImage image(60, 120, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                platform::Canvas canvas(&image);
                canvas.pen.Color = 0;
                qv::DrawTarget(target, *h, canvas, {0, 0, 50, 119}, axis, axis.GetItem(0), axis.GetItem(399),
                               min, max, dots, bySegment);
            }
            return image;
        };
        const QImage columns = draw(false), segments = draw(true);
        int ink = 0, missing = 0, extra = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool s = segments.pixel(x, y) != 0xFFFFFFFFu, c = columns.pixel(x, y) != 0xFFFFFFFFu;
                ink += s;
                missing += s && (!c || segments.pixel(x, y) != columns.pixel(x, y));
                extra += c && !s;
            }
        EXPECT_GT(ink, 500) << dots;
        EXPECT_EQ(missing, 0) << dots;
        EXPECT_LE(extra, 50) << "at most an end pixel per column " << dots;
        // Nothing joins the two sides of the pause.
        const int pause = (qv::ValueToPixel(0, 50, axis.GetItem(0), axis.GetItem(399), axis.GetItem(199)) +
                           qv::ValueToPixel(0, 50, axis.GetItem(0), axis.GetItem(399), axis.GetItem(200))) /
                          2;
        int inPause = 0;
        for (int y = 0; y < 120; ++y)
            inPause += columns.pixel(pause, y) != 0xFFFFFFFFu;
        EXPECT_EQ(inPause, 0) << dots;
    }
}

TEST(NetworkTargetDrawing, TrendChangesAreArrowsUpAndDown)
{
    // A top at bar 2 (+1) and a bottom at bar 4 (-1).
    auto h = History({1, 2, 5, 3, 1, 2, 4}, {0, 1, 2, 3, 4, 5, 6});
    qv::TOutputDefinition d = CloseOutput(1);
    d.SpeedButtonDown = {false, false, false, true, false};
    const qv::TStockEventStruct target(*h, d, h->Count());
    Image img;
    qv::DrawTargetByIndex(target, *h, *img.canvas, {0, 0, 60, 39}, 0, 6, 0, 1, false);
    int up = -1, down = -1;
    for (int i = 0; i < 7; ++i) {
        if (target.ValueAt(i) == 1) up = i;
        if (target.ValueAt(i) == -1) down = i;
    }
    ASSERT_GE(up, 0);
    ASSERT_GE(down, 0);
    EXPECT_EQ(img.At(up * 10, 8), Red);
    EXPECT_EQ(img.At(up * 10, 30), TColor(0xFFFFFF));
    EXPECT_EQ(img.At(down * 10, 30), Blue);
    EXPECT_EQ(img.At(down * 10, 8), TColor(0xFFFFFF));
    EXPECT_EQ(img.At(55, 19), Target); // the middle line
}

TEST(NetworkTargetDrawing, TheColourKeyWritesItsLettersInTheInverseColour)
{
    Image img;
    img.canvas->font.Name = "DejaVu Sans";
    qv::DrawColourKey(0x0000FF, 0x00FF00, 0x000000, {2, 2, 60, 18}, *img.canvas);
    EXPECT_EQ(img.canvas->font.Name, "DejaVu Sans");
    EXPECT_EQ(img.At(2, 3), TColor(0x0000FF));
    EXPECT_EQ(img.At(11, 3), TColor(0x00FF00));
    EXPECT_EQ(img.At(20, 3), TColor(0x000000));
    EXPECT_EQ(img.At(10, 3), TColor(0xFFFFFF)); // the blank between the boxes
    for (int k = 0; k < 3; ++k) {
        const TColor inverse = (k == 0 ? 0x0000FFu : k == 1 ? 0x00FF00u : 0u) ^ 0xFFFFFFu;
        int letter = 0;
        for (int x = 2 + 9 * k; x < 10 + 9 * k; ++x)
            for (int y = 2; y < 18; ++y)
                letter += NearColour(img.At(x, y), inverse) ? 1 : 0;
        // The letters are smoothed: their strokes come within a quarter of the inverse colour.
        EXPECT_GT(letter, 5) << k;
    }
}

TEST(SignalMarkers, ArrowsAndTheLossBox)
{
    Image img;
    const platform::Pen before = img.canvas->pen;
    qv::DrawSignalArrow(*img.canvas, 10, 5, 1); // a sell near the top: its picture starts at row 0
    EXPECT_EQ(img.At(9, 0), TColor(platform::clRed));
    EXPECT_EQ(img.At(9, 11), TColor(platform::clRed));
    EXPECT_EQ(img.At(9, 12), TColor(0xFFFFFF));
    EXPECT_EQ(img.At(5, 11), TColor(0xFFFFFF));
    EXPECT_EQ(img.At(5, 7), TColor(platform::clRed)); // the head's widest row

    Image buy;
    qv::DrawLossBox(*buy.canvas, 40, 20, -1);
    qv::DrawSignalArrow(*buy.canvas, 40, 20, -1);
    EXPECT_EQ(buy.canvas->pen, before);
    for (auto [x, y] : {std::pair{34, 20}, {45, 20}, {45, 32}, {34, 32}})
        EXPECT_EQ(buy.At(x, y), TColor(0)) << x << "," << y;
    EXPECT_EQ(buy.At(40, 21), TColor(platform::clGreen)); // the buy's point just below the box's top
    EXPECT_EQ(buy.At(39, 31), TColor(platform::clGreen)); // its shaft ends on the last row
    EXPECT_EQ(buy.At(40, 33), TColor(0xFFFFFF));
}

TEST(SignalMarkers, ATradeListIsMarkedOnItsLineWithItsLosses)
{
    // Buy 10, sell 12 (a win), buy 12 (equal closes: a loss), sell 13 (a win); three days apart.
    auto h = History({10, 12, 12, 13, 11}, {0, 3, 6, 9, 12});
    qv::TOrvuDoubleList axis;
    for (int d : {0, 3, 6, 9, 12})
        axis.Add(At(2020, 1, 1) + d * Day);
    qv::TBSS trades(*h, axis);
    qv::TOrvuDoubleList line;
    for (double v : {0.25, 0.75, 0.25, 0.75, 0.5})
        line.Add(v);
    trades.SimulateLine(line, qv::TBSSAlgorithm{}, 0, 4);
    ASSERT_EQ(trades.Transactions.size(), 4u);
    ASSERT_EQ(trades.Transactions[2]->Outcome(), -1);
    Image img;
    // Moments of indexes 0 and 4 onto columns 10 and 70; values 0..1 onto rows 40..0.
    qv::PaintBSSMarks(trades, *img.canvas, {10, 0, 70, 40}, 0, 4);
    EXPECT_EQ(img.At(10, 30), TColor(platform::clGreen)); // the first buy's point at (10, 30)
    EXPECT_EQ(img.At(24, 0), TColor(platform::clRed));    // the sell at (25, 10): its picture's top row
    EXPECT_EQ(img.At(40, 31), TColor(platform::clGreen)); // the losing buy at (40, 30)...
    EXPECT_EQ(img.At(34, 30), TColor(0));                 // ...in its box
    EXPECT_EQ(img.At(45, 35), TColor(0));
    EXPECT_EQ(img.At(4, 30), TColor(0xFFFFFF)); // the winning buy has none

    // A label ends 4 pixels left of its arrow and stays inside the clipping rows.
    Image label;
    const platform::Font font = label.canvas->font;
    qv::DrawSignalLabel(*label.canvas, 60, 35, "Buy", {0, 0, 80, 40}, -1);
    EXPECT_EQ(label.canvas->font.Name, font.Name);
    EXPECT_EQ(label.canvas->font.Bold, font.Bold);
    EXPECT_EQ(label.canvas->font.Color, font.Color);
    int rightmost = -1, lowest = -1;
    for (int x = 0; x < 56; ++x)
        for (int y = 0; y < 40; ++y)
            if (label.At(x, y) != TColor(0xFFFFFF)) {
                rightmost = std::max(rightmost, x);
                lowest = std::max(lowest, y);
            }
    EXPECT_GE(rightmost, 40);
    EXPECT_LT(rightmost, 56);
    EXPECT_LT(lowest, 40);
}

// A long axis, marked in parts at once, marks exactly the entries whose pixel lies in the columns:
// not the empty moments, nor those either side of the view.
TEST(NetworkTargetDrawing, TheColumnsOfALongAxisMarkTheEntriesInside)
{
    constexpr int n = 250000;
    qv::TOrvuDoubleList axis;
    for (int i = 0; i < n; ++i)
        axis.Add(i % 9973 == 5 ? 1e10 : i * 0.37);
    const double t1 = 1000 * 0.37, t2 = (n - 3000) * 0.37;
    for (const auto& [left, right] : {std::pair{0, 1920}, std::pair{-40, 7}, std::pair{300, 301}}) {
        SCOPED_TRACE(testing::Message() << left << ".." << right);
        const qv::TTargetColumns columns(axis, left, right, t1, t2, nullptr);
        const std::vector<unsigned char>& inside = columns.InsideFlags();
        ASSERT_EQ(inside.size(), static_cast<std::size_t>(n));
        int marked = 0, wrong = 0;
        for (int i = 0; i < n; ++i) {
            const double t = axis.GetItem(i);
            const int x = qv::ValueToPixel(left, right, t1, t2, t);
            const bool want = t != 1e10 && x >= left && x <= right;
            marked += want;
            wrong += want != (inside[static_cast<std::size_t>(i)] != 0);
        }
        EXPECT_GT(marked, 0);
        EXPECT_LT(marked, n);
        EXPECT_EQ(wrong, 0);
    }
}

// With a history the columns' stretches, worked out in parts, end where those of one pass from
// the back end: a stretch goes on while the next entry is in the same column, both inside and no
// gap lies between them (also across the parts' borders).
TEST(NetworkTargetDrawing, TheStretchesOfALongAxisEndAsInOnePass)
{
    // Daily bars with a pause of three weeks now and then.
    std::vector<double> closes;
    std::vector<int> days;
    for (int i = 0, day = 0; i < 30000; ++i, ++day) {
        if (i % 7001 == 3000) day += 21;
        closes.push_back(100 + i % 17);
        days.push_back(day);
    }
    const auto h = History(closes, days);
    qv::TOrvuDoubleList axis;
    for (int i = 0; i < h->Count(); ++i)
        axis.Add(i % 4999 == 7 ? 1e10 : h->Bar(i + 1)->Time);
    const double t1 = axis.GetItem(100), t2 = axis.GetItem(h->Count() - 200);
    const auto gaps = [&](int bar) {
        const std::size_t k = static_cast<std::size_t>(bar) + 1;
        return bar >= 0 && k < h->GapNos.size() ? h->GapNos[k] : 0;
    };
    for (const auto& [left, right] : {std::pair{0, 1920}, std::pair{0, 60}, std::pair{-40, 7}}) {
        SCOPED_TRACE(testing::Message() << left << ".." << right);
        const qv::TTargetColumns columns(axis, left, right, t1, t2, h.get());
        const std::vector<unsigned char>& inside = columns.InsideFlags();
        const int n = axis.Count();
        std::vector<int> want(static_cast<std::size_t>(n));
        for (int i = n - 1; i >= 0; --i) {
            const auto k = static_cast<std::size_t>(i);
            const bool joined = i + 1 < n && columns.Column(i) == columns.Column(i + 1) && inside[k] != 0 &&
                                inside[k + 1] != 0 && (gaps(i + 1) == gaps(i) || gaps(i + 1) == 0);
            want[k] = joined ? want[k + 1] : i;
        }
        ASSERT_EQ(columns.StretchEnds(), want);
    }
}

// The range of a long target, taken in blocks, is the one of a plain pass over the entries inside
// with a value: blocks wholly inside, others with entries outside the columns or without a value,
// and views that leave a few entries or none.
TEST(NetworkTargetDrawing, TheRangeOfALongTargetIsThatOfAPlainPass)
{
    std::vector<double> closes;
    std::vector<int> days;
    for (int i = 0; i < 700; ++i) {
        closes.push_back(100 + 30 * std::sin(i / 7.0) + (i % 97 == 13 ? 50 : 0));
        days.push_back(i);
    }
    const auto h = History(closes, days);
    const int entries = 760; // beyond the bars the target has no value
    const qv::TStockEventStruct target(*h, CloseOutput(2), entries);
    qv::TOrvuDoubleList axis;
    for (int i = 0; i < entries; ++i)
        axis.Add(i % 151 == 40 ? 1e10 : At(2020, 1, 1) + i * Day);
    struct View
    {
        int First, Last; // the entries at the view's ends
    };
    for (const View v :
         {View{0, entries - 1}, View{5, 690}, View{300, 301}, View{650, 759}, View{720, 759}}) {
        SCOPED_TRACE(testing::Message() << v.First << ".." << v.Last);
        const double t1 = At(2020, 1, 1) + v.First * Day, t2 = At(2020, 1, 1) + v.Last * Day;
        const qv::TTargetColumns columns(axis, 0, 1000, t1, t2, nullptr);
        double max = 0, min = 0;
        qv::TargetRange(target, columns, max, min);
        double wantMax = -1e9, wantMin = 1e9;
        const std::vector<unsigned char>& inside = columns.InsideFlags();
        for (int i = 0; i < target.SeriesCount(); ++i) {
            const double value = target.ValueAt(i);
            if (inside[static_cast<std::size_t>(i)] == 0 || value == 1e10) continue;
            wantMax = value > wantMax ? value : wantMax;
            wantMin = value < wantMin ? value : wantMin;
        }
        EXPECT_EQ(max, wantMax);
        EXPECT_EQ(min, wantMin);
    }
}

TEST(NetworkTargetDrawing, TheTimeAxisRangeTakesOnlyVisibleEntries)
{
    auto h = History({1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5});
    const qv::TStockEventStruct target(*h, CloseOutput(2), h->Count());
    qv::TOrvuDoubleList axis;
    for (int d = 0; d < 6; ++d)
        axis.Add(At(2020, 1, 1) + d * Day);
    double max = 0, min = 0;
    // Days 1..3 visible on columns 0..20.
    qv::TargetRange(target, axis, max, min, At(2020, 1, 2), At(2020, 1, 4), 0, 20);
    EXPECT_EQ(max, target.ValueAt(3));
    EXPECT_EQ(min, target.ValueAt(1));
    Image img;
    const platform::Pen pen = img.canvas->pen;
    qv::DrawTarget(target, *h, *img.canvas, {0, 0, 20, 39}, axis, At(2020, 1, 2), At(2020, 1, 4), 0, 1, true);
    EXPECT_EQ(img.canvas->pen, pen);
    EXPECT_GT(img.CountInColumn(5, Target), 0);
    EXPECT_EQ(img.CountInColumn(25, Target), 0);
}

} // namespace
