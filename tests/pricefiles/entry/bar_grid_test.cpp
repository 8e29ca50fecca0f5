// The grid of bars of the "View" window: rows, headings, cell texts and typed values.
#include "entry_fixture.hpp"
#include "pricefiles/entry/bar_grid.hpp"

#include <gtest/gtest.h>

namespace {

using namespace entrytest;

TEST(BarGrid, ShowsAtMost35000BarsAndTheHeadings)
{
    // Column and row counts start at the heading: row 0 holds the headings, so BarGridBarRows
    // counts bars without it and is 0 for a series that has none.
    auto empty = Closes({});
    EXPECT_EQ(qv::BarGridBarRows(*empty), 0) << "the heading row alone";
    auto s = Closes({});
    // 40,000 bars are more than the grid shows, so the count has to stop at 35,000. The last shown
    // bar sits in row 35,000, and row 35,001 gives an empty text although the series does hold a
    // bar of that number.
    for (int i = 0; i < 40'000; ++i) {
        auto* b = s->NewBar();
        b->Time = i * qv::OneDayJC;
    }
    EXPECT_EQ(qv::BarGridBarRows(*s), 35'000);
    EXPECT_EQ(qv::BarGridCellText(*s, qv::BarGridFormats(*s), 35'001, 1), "") << "bars beyond are not shown";

    // Column 0 is the date, so the name in slot i heads column i + 1: "Open" is column 1 and
    // "OpenInt", slot 5, is column 6. "RSI(14)" in slot 6 would be column 7.
    s->SlotNames = {"Open", "High", "Low", "Close", "Volume", "OpenInt", "RSI(14)"};
    EXPECT_EQ(qv::BarGridHeading(*s, 0), "Date");
    EXPECT_EQ(qv::BarGridHeading(*s, 1), "Open");
    EXPECT_EQ(qv::BarGridHeading(*s, 6), "OpenInt");
    EXPECT_EQ(qv::BarGridHeading(*s, 7), "") << "the slot after the six is no column";
}

TEST(BarGrid, CellsInTheSlotsFormatsAndEmptyValues)
{
    const MonthFirstDates dates;
    auto s = Closes({100, 101.25});
    s->Bar(2)->Values[5] = E;
    s->Bar(1)->Values[4] = 0.5;
    // Closes worked out the ranges before the two values above were changed, so they are worked
    // out again before the formats are taken.
    s->CalcRanges();
    const qv::TBarGridFormats f = qv::BarGridFormats(*s);
    EXPECT_EQ(f[3], "%8.4f") << "closes within 10 of each other";
    EXPECT_EQ(qv::BarGridCellText(*s, f, 1, 0), "01.02.2024  16:00 GMT") << "date, time and offset";
    EXPECT_EQ(qv::BarGridCellText(*s, f, 2, 4), "101.2500");
    EXPECT_EQ(qv::BarGridCellText(*s, f, 1, 5), "        0.50")
        << "volumes 0.5 and 1000: %12.2f keeps its width";
    EXPECT_EQ(qv::BarGridCellText(*s, f, 2, 6), "****");
}

TEST(BarGrid, TypedNumbersGoIntoTheBarOthersChangeNothing)
{
    auto s = Closes({100});
    struct Case
    {
        const char* text;
        bool stored;
        double value;
    };
    // The cases run in order on one cell, High of bar 1. The refused texts come last and expect
    // -3, the value the last accepted text left there.
    for (const Case c : {Case{"1,5", true, 1.5}, Case{"2.25", true, 2.25}, Case{"-3", true, -3},
                         Case{"abc", false, -3}, Case{"", false, -3}, Case{"1.5x", false, -3}}) {
        EXPECT_EQ(qv::StoreBarGridText(*s, 1, 2, c.text), c.stored) << c.text;
        EXPECT_EQ(s->Bar(1)->Values[1], c.value) << c.text;
    }
    EXPECT_FALSE(qv::StoreBarGridText(*s, 1, 0, "5")) << "the moments are not edited";
    EXPECT_FALSE(qv::StoreBarGridText(*s, 2, 1, "5")) << "no such bar";
    // Open is still the fixture's 100 + 1, as both refused calls left the bar alone.
    EXPECT_EQ(s->Bar(1)->Values[0], 101);
}

} // namespace
