// The marks of the layout lists painted into images: grey text for a pair that did not pass, the
// lime marker with its blue outline, the red "!" of an ambiguous date item and the purple "B".
#include "pricefiles/ui/layoutmarks/layout_marks.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::TColor;
using qv::TLayoutListKind;

// Each test draws one list item into a small white image and reads its pixels back, so no window
// has to be shown. The item is measured in zones by its height: the marker's square covers x 0 to
// 15, the "B" x 16 to 31, and the text runs from x 32 to the right edge. Most tests call the
// drawing routine directly through a helper that paints on construction. The last two check how a
// row is matched to its table cell and that the delegate uses the other list's current choice.
constexpr int kWidth = 220, kHeight = 16;

// The constructor does all the painting, so a constructed object is a finished picture and the
// methods only read it.
struct Item
{
    // RGB32 has no transparency, so a pixel filled with a colour reads back as exactly that
    // colour.
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
    explicit Item(const qv::TLayoutCandidate& cell, TLayoutListKind kind = TLayoutListKind::DateList,
                  TColor textColor = platform::clBlack)
    {
        // A QImage created by size has undefined pixels; without this fill the counts of white
        // would mean nothing.
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        canvas.brush.Color = platform::clWhite;
        canvas.font.Name = "DejaVu Sans";
        canvas.font.SetSize(8);
        qv::DrawLayoutItem(canvas, qv::TRect{0, 0, kWidth, kHeight}, "MM/DD/YYYY  OHLC Vol O.I.", cell, kind,
                           textColor);
    }
    TColor At(int x, int y) const { return platform::FromQColor(image.pixelColor(x, y)); }
    // Counts exact matches over the full height, with left included and right excluded, so
    // neighbouring zones share no column. Smoothed edge pixels do not match.
    int Count(int left, int right, TColor color) const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = left; x < right; ++x)
                if (At(x, y) == color) ++n;
        return n;
    }
    // The darkest grey level of the text area (the text is drawn smoothed: its core pixels carry
    // the colour, its edges lie between it and white).
    int Darkest() const
    {
        // A pixel's level is its brightest channel and the lowest level wins: text in $808080
        // gives 128, while pure red would count as 255 and not as dark.
        int darkest = 255;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 2 * kHeight; x < kWidth; ++x) {
                const TColor c = At(x, y);
                darkest = std::min(darkest,
                                   std::max({platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)}));
            }
        return darkest;
    }
    // Ink of the text area that is neither white nor the colour given.
    int OtherInk(TColor color) const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 2 * kHeight; x < kWidth; ++x) {
                const TColor c = At(x, y);
                if (c != platform::clWhite && c != color) ++n;
            }
        return n;
    }
};

qv::TLayoutCandidate Cell(bool passed, bool ambiguous = false, bool descending = false)
{
    qv::TLayoutCandidate c;
    c.Passed = passed;
    c.Ambiguous = ambiguous;
    c.Descending = descending;
    return c;
}

TEST(LayoutMarks, AFailedPairIsGreyTextWithoutMarker)
{
    // Both other flags are set on purpose: a pair that did not pass must show neither the "!" nor
    // the "B".
    const Item item(Cell(false, true, true));
    EXPECT_EQ(item.Darkest(), 0x80) << "the text in $808080";
    EXPECT_GT(item.Count(2 * kHeight, kWidth, platform::clGray), 0);
    // The marker and "B" zones together are 32 by 16 pixels, so all 512 must still be white.
    EXPECT_EQ(item.Count(0, 2 * kHeight, platform::clWhite), 2 * kHeight * kHeight) << "no marker, no B";
}

TEST(LayoutMarks, APassingPairHasTheMarkerAndItsText)
{
    const Item item(Cell(true));
    EXPECT_EQ(item.At(kHeight / 2, kHeight / 2), platform::clLime) << "the marker's fill";
    EXPECT_EQ(item.At(kHeight / 2, 0), platform::clBlue) << "its outline at the top";
    EXPECT_EQ(item.At(0, kHeight / 2), platform::clBlue) << "and at the left";
    // The centre lies near (8, 8), so (1, 1) is about 10 pixels away, beyond the radius of 8.
    EXPECT_EQ(item.At(1, 1), platform::clWhite) << "outside the ellipse";
    EXPECT_LT(item.Darkest(), 0x40) << "the text in the colour given";
    EXPECT_GT(item.Count(2 * kHeight, kWidth, platform::clBlack), 0);
    EXPECT_EQ(item.Count(0, 2 * kHeight, platform::clRed), 0);
    EXPECT_EQ(item.Count(kHeight, 2 * kHeight, platform::clPurple), 0);

    // White text on the white ground leaves no trace, so any other ink in the text area would be
    // text drawn in a wrong colour.
    const Item selected(Cell(true), TLayoutListKind::TimeList, platform::clWhite);
    EXPECT_EQ(selected.OtherInk(platform::clWhite), 0)
        << "a selected item's text in the highlight text colour";
}

TEST(LayoutMarks, AmbiguousAndDescendingMarks)
{
    const Item date(Cell(true, true, true));
    // The limits here are low because smoothing leaves only part of a glyph in its pure colour.
    EXPECT_GT(date.Count(0, kHeight, platform::clRed), 3) << "the red ! over the marker";
    EXPECT_GT(date.Count(kHeight, 2 * kHeight, platform::clPurple), 5) << "the purple B after it";
    EXPECT_EQ(date.Count(0, kHeight, platform::clPurple), 0);

    // The time list shows no "!"; its B stands as in the date list.
    const Item time(Cell(true, true, true), TLayoutListKind::TimeList);
    EXPECT_EQ(time.Count(0, kHeight, platform::clRed), 0);
    EXPECT_GT(time.Count(kHeight, 2 * kHeight, platform::clPurple), 5);
}

TEST(LayoutMarks, ItemsStandForTheCellWithTheOtherListsChoice)
{
    qv::TLayoutCandidateTable table{};
    // The first index is the date layout and the second the time layout, in whichever list the
    // item stands.
    table[5][3].Passed = true;
    EXPECT_TRUE(qv::LayoutItemCell(table, TLayoutListKind::DateList, 5, 3).Passed);
    // For the time list the item is the second index: item 3 with date choice 5 reads table[5][3],
    // while item 5 with choice 3 reads table[3][5].
    EXPECT_TRUE(qv::LayoutItemCell(table, TLayoutListKind::TimeList, 3, 5).Passed);
    EXPECT_FALSE(qv::LayoutItemCell(table, TLayoutListKind::TimeList, 5, 3).Passed);
    // A combo box with nothing chosen reports index -1; the result must then be a cell that did
    // not pass.
    EXPECT_FALSE(qv::LayoutItemCell(table, TLayoutListKind::DateList, 5, -1).Passed);
    EXPECT_FALSE(qv::LayoutItemCell(table, TLayoutListKind::DateList, 22, 0).Passed);
}

TEST(LayoutMarks, TheDelegatePaintsTheListItems)
{
    QComboBox dates, times;
    for (int d = 0; d < qv::DateLayoutCount; ++d)
        dates.addItem(QString::fromStdString(qv::DateLayoutText(d, 0)));
    for (std::string_view item : qv::TimeLayoutItems)
        times.addItem(QString::fromLatin1(item.data(), static_cast<int>(item.size())));
    qv::TLayoutCandidateTable table{};
    table[5][3].Passed = true;
    table[5][3].Descending = true;
    // With time 3 chosen, date row 5 stands for the one passing cell.
    times.setCurrentIndex(3);
    auto* delegate = new qv::LayoutMarksDelegate(&dates, &times, TLayoutListKind::DateList, &table);
    dates.setItemDelegate(delegate);

    // Calls the delegate without opening the popup. The option has no selected state, and its base
    // and text colours are set so the application's palette does not decide the result.
    auto paintRow = [&](int row) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, kWidth, kHeight);
        option.palette.setColor(QPalette::Base, Qt::white);
        option.palette.setColor(QPalette::Text, Qt::black);
        delegate->paint(&painter, option, dates.model()->index(row, 0));
        // The return value is made before the painter is destroyed, so painting is ended first.
        painter.end();
        return image;
    };
    const QImage passing = paintRow(5);
    EXPECT_EQ(platform::FromQColor(passing.pixelColor(kHeight / 2, kHeight / 2)), platform::clLime);
    const QImage failing = paintRow(6);
    EXPECT_EQ(platform::FromQColor(failing.pixelColor(kHeight / 2, kHeight / 2)), platform::clWhite);
    // Only the time choice changes, and row 5 now reads table[5][0]; the delegate must look the
    // choice up at each paint and not keep the one it was created with.
    times.setCurrentIndex(0);
    const QImage otherTime = paintRow(5);
    EXPECT_EQ(platform::FromQColor(otherTime.pixelColor(kHeight / 2, kHeight / 2)), platform::clWhite)
        << "the cell of the time list's new choice did not pass";
}

} // namespace
