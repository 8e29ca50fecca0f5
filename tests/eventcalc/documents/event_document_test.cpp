// The events document over a small daily grid: the five cases of an item (the condition as periods or
// values and as moments, "ALL CULMINATIONS", an instantaneous and a lasting event), the count panel,
// the text-file, calendar and spreadsheet forms, and the workbook file.
#include "core/base/empty_value.hpp"
#include "core/lists/byte_set.hpp"
#include "eventcalc/documents/document_workbook.hpp"
#include "eventcalc/documents/event_document.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/definition/event_def.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::T0;

TEventDef Event(std::uint8_t Mode, std::uint8_t Aspect = 0)
{
    TEventDef d{};
    d._T = EventKind::Aspect;
    d._CM = Mode;
    d.Aspect.A9 = Aspect;
    return d;
}

class Document : public testing::Test
{
protected:
    void Grid(int N)
    {
        grid.DailyHistory(std::vector<double>(static_cast<std::size_t>(N), 100.0));
        for (auto& c : grid->Curves)
            c.SetSize(N);
        source.Series = &*grid;
        source.Events = &events;
        source.FindMoments = [this](const TEventDef& d, TSingleEventsList& list, const WorkMonitor*,
                                    bool clear, TPrice_Ev_Abstract*) {
            if (clear) list.Clear();
            for (double t : moments[d.Aspect.A9]) {
                TSimpleEvent e{};
                e.Kind = d._T;
                e.Mode = 1;
                e.Value = t;
                list.Add(e);
            }
        };
    }
    void Condition(std::initializer_list<float> Values)
    {
        int i = 1;
        for (float v : Values)
            grid->Curves[FormulaResultCurve].Values[static_cast<std::size_t>(i++)] = v;
    }
    std::string P(int Bar, bool Weekday = false)
    {
        return DocumentMomentText(grid->TimeSet, T0 + (Bar - 1) * Day, false, Weekday);
    }
    std::string M(double T, bool Weekday) { return DocumentMomentText(grid->TimeSet, T, true, Weekday); }
    EventDocument Build(int Item)
    {
        EventDocument d;
        BuildEventDocument(source, Item, d);
        return d;
    }

    gridtest::Grid grid;
    TEventsList events;
    EventDocumentSource source;
    std::map<int, std::vector<double>> moments; // by the event's aspect number
};

TEST_F(Document, ConditionPeriodsCloseOnZeroAndAnOpenPeriodIsNotListed)
{
    Grid(5);
    events.AddEvent(Event(0), true);
    source.Condition = "L1";
    Condition({0, 1, 1, 0, 1});
    const EventDocument d = Build(1);
    EXPECT_EQ(d.SelectedIndex, DocumentConditionIndex);
    EXPECT_FALSE(d.Instant);
    ASSERT_EQ(d.Lines.size(), 2u);
    EXPECT_EQ(d.Lines[0], "L1");
    EXPECT_EQ(d.Lines[1], P(2) + " - " + P(4));
    EXPECT_EQ(d.Sorted.Count(), 0);

    // Never 0: no period closes, so the bars' values are listed (the empty value left out).
    Condition({2, 3.5f, static_cast<float>(EmptyValue), 1, 1});
    const EventDocument v = Build(1);
    ASSERT_EQ(v.Lines.size(), 5u);
    EXPECT_EQ(v.Lines[1], M(T0, false) + " 2.0");
    EXPECT_EQ(v.Lines[2], M(T0 + Day, false) + " 3.5");
    EXPECT_EQ(v.Lines[3], M(T0 + 3 * Day, false) + " 1.0");
}

TEST_F(Document, ConditionMomentsSkipTheFirstBarAndMomentsOutsideTheCondition)
{
    Grid(6);
    events.AddEvent(Event(1, 1), true);
    events.AddEvent(Event(1, 2), true);
    grid->Curves[0].Definition._CM = 1;
    grid->Curves[1].Definition._CM = 1;
    grid->Curves[FormulaResultCurve].Definition._CM = 1;
    Condition({0, 0, 0, 1, 0, 0});
    moments[1] = {T0 + 0.2 * Day, T0 + 2.5 * Day, T0 + 3.5 * Day};
    moments[2] = {T0 + 4.5 * Day, EmptyValue};
    const EventDocument d = Build(2);
    EXPECT_EQ(d.SelectedIndex, DocumentConditionIndex);
    EXPECT_TRUE(d.Instant);
    // IndexOfTClamped puts the moments on bars 1, 4, 5, 6: bar 1 is never listed, bar 6 has 0 at
    // itself and at bar 5, bars 4 and 5 touch the condition.
    ASSERT_EQ(d.Lines.size(), 2u);
    TEventDef shown{};
    TSimpleEvent e{};
    e.Kind = EventKind::Aspect;
    e.Mode = 1;
    SimpleEventToEvent(e, shown);
    EXPECT_EQ(d.Lines[0], EventText(shown) + "  " + M(T0 + 2.5 * Day, false));
    EXPECT_EQ(d.Lines[1], EventText(shown) + "  " + M(T0 + 3.5 * Day, false));
    EXPECT_EQ(d.Sorted.Count(), 0); // "Report" stays disabled
}

TEST_F(Document, AllCulminationsIsOfferedOnlyWithAnInstantEventAndListsTheMomentsInOrder)
{
    Grid(10);
    events.AddEvent(Event(0, 3), true);
    EXPECT_EQ(DocumentItems(events, "L1").size(), 2u);
    EXPECT_EQ(DocumentOpeningItem(events), 0);

    events.AddEvent(Event(1, 1), true);
    events.AddEvent(Event(1, 2), true);
    const std::vector<std::string> items = DocumentItems(events, "L2 OR L3");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[3], "L2 OR L3");
    EXPECT_EQ(items[4], AllCulminationsItem);
    EXPECT_EQ(DocumentOpeningItem(events), 4);

    moments[1] = {T0 + 5.25 * Day, T0 + 1.5 * Day};
    moments[2] = {T0 + 3.75 * Day};
    const EventDocument d = Build(4);
    EXPECT_EQ(d.SelectedIndex, DocumentAllCulminationsIndex);
    ASSERT_EQ(d.Sorted.Count(), 3);
    const double order[] = {T0 + 1.5 * Day, T0 + 3.75 * Day, T0 + 5.25 * Day};
    ASSERT_EQ(d.Lines.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(d.Sorted.GetItem(k).Value, order[k]);
        const std::string& text = d.Sorted.GetItem(k).Text;
        EXPECT_EQ(text.substr(0, text.find('\0')), M(order[k], false));
        const std::string tail = DocumentItemTail(text);
        EXPECT_EQ(tail.substr(0, 5), "     ");
        EXPECT_EQ(d.Lines[static_cast<std::size_t>(k)], M(order[k], true) + "   " + tail);
    }
    EXPECT_NE(M(order[0], true), M(order[0], false)); // the weekday is there

    // The text file: the moment, a tab, three blanks and the event text.
    const std::string line = DocumentTextFileLine(d.Lines[0]);
    EXPECT_EQ(line, M(order[0], true) + "\t   " + DocumentItemTail(d.Sorted.GetItem(0).Text).substr(5));
    // The calendar: the moment 19 wide with 15 decimals, code 1, the tail.
    const std::vector<std::string> calendar = DocumentCalendarLines(d.Sorted);
    ASSERT_EQ(calendar.size(), 3u);
    EXPECT_EQ(calendar[1].size(), 19u + 1 + DocumentItemTail(d.Sorted.GetItem(1).Text).size());
    EXPECT_NEAR(std::stod(calendar[1].substr(0, 19)), order[1], 1e-14);
    EXPECT_EQ(calendar[1][19], '\x01');
    // The spreadsheet: row i the moment with weekday and the tail.
    const std::vector<DocumentWorkbookRow> rows = DocumentWorkbookCells(d.Sorted, grid->TimeSet, false);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].Moment, M(order[2], true));
    EXPECT_EQ(rows[2].Event, DocumentItemTail(d.Sorted.GetItem(2).Text));
}

TEST_F(Document, AnInstantEventIsOrderedByFiveBubblePassesOnlyAndListsTheMomentAlone)
{
    Grid(20);
    events.AddEvent(Event(1, 1), true);
    // The last item belongs six places earlier: five passes move it five places.
    moments[1] = {T0 + 2 * Day, T0 + 3 * Day, T0 + 4 * Day, T0 + 5 * Day,
                  T0 + 6 * Day, T0 + 7 * Day, T0 + Day};
    const EventDocument d = Build(0);
    EXPECT_EQ(d.SelectedIndex, 0);
    ASSERT_EQ(d.Lines.size(), 7u);
    EXPECT_EQ(d.Lines[0], M(T0 + 2 * Day, true));
    EXPECT_EQ(d.Lines[1], M(T0 + Day, true));
    EXPECT_EQ(d.Lines[6], M(T0 + 7 * Day, true));
    ASSERT_EQ(d.Sorted.Count(), 7);
    EXPECT_FALSE(DocumentItemTail(d.Sorted.GetItem(0).Text).empty()); // the exports carry the event
}

TEST_F(Document, ALastingEventListsItsPeriodsWithWeekdays)
{
    Grid(14); // from Monday 2000-01-03
    TEventDef d{};
    d._T = EventKind::Calendar;
    d._CM = 0;
    d.Calendar.DAY1 = 0;
    d.Calendar.DAY2 = MakeByteSet({2, 3}); // Tuesday and Wednesday
    events.AddEvent(d, true);
    const EventDocument doc = Build(0);
    EXPECT_FALSE(doc.Instant);
    ASSERT_EQ(doc.Lines.size(), 3u);
    EXPECT_EQ(doc.Lines[0], EventText(events.Event(0)).substr(0, 150));
    EXPECT_EQ(doc.Lines[1], P(2, true) + " - " + P(4, true));
    EXPECT_EQ(doc.Lines[2], P(9, true) + " - " + P(11, true));
    EXPECT_EQ(doc.Sorted.Count(), 0);
    // Each bar at its own zone offset: at 5 hours west the bars of 0h UT fall on the evening before,
    // so Tuesday and Wednesday are the bars of Wednesday and Thursday.
    grid->TimeSet.DefaultOffset = -5;
    const EventDocument west = Build(0);
    ASSERT_EQ(west.Lines.size(), 3u);
    EXPECT_EQ(west.Lines[1], P(3, true) + " - " + P(5, true));
}

TEST(DocumentTexts, CountPanelTailsAndCuts)
{
    EXPECT_EQ(DocumentCountText(580000), "Too many Events");
    EXPECT_EQ(DocumentCountText(579999), "579999 lines");
    EXPECT_EQ(DocumentCountText(0), "0 lines");
    EXPECT_EQ(DocumentItemTail("no delimiter"), "");
    EXPECT_EQ(DocumentItemTail(std::string("a\0     b c", 10)), "     b c");
    EXPECT_EQ(DocumentVisibleLine(std::string("a\0b", 3)), "a");
    EXPECT_EQ(DocumentTextFileLine(std::string(300, 'x')).size(), 255u);
    EXPECT_EQ(DocumentTextFileLine("a     b     c"), "a\tb     c");
}

TEST(DocumentWorkbook, WritesAZipWithItsSheetAndLeavesNoPartFile)
{
    testsupport::ScratchFolder folder;
    const std::filesystem::path file = folder.path() / "doc.xlsx";
    std::string error;
    ASSERT_TRUE(
        WriteDocumentWorkbook({{"03.01.2000 Mon", "     Sun"}, {"04.01.2000 Tue", "x"}}, true, file, error))
        << error;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 2), "PK");
    EXPECT_NE(bytes.find("xl/worksheets/sheet1.xml"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "doc.xlsx.part"));
    EXPECT_FALSE(WriteDocumentWorkbook({}, false, folder.path() / "missing" / "\0bad", error));
}

} // namespace
