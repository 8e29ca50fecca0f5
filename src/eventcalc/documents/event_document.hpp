#pragma once
// The events document: what the document designer lists for one item of an events model (an event
// L1..Ln, the logical condition or "ALL CULMINATIONS") over the evaluated bars of the astro series
// object, and the forms the document is exported in (the text file, the calendar lines, the
// spreadsheet's cells).
//
// The list of a lasting item is its periods (the bars where its curve is not 0, or the event is
// present), of an instantaneous item its moments; the moments of instantaneous events are also kept
// as sorted items (text and moment), which the spreadsheet and calendar exports write. An item text
// of such a moment is the moment, one NUL, five blanks and the event text; its tail (DocumentItemTail)
// is what follows the NUL.
#include "core/lists/pair_lists.hpp"
#include "events/definition/event_def.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qv {

class TEventsList;
class TFindDynamic;
class TPrice_Ev_Abstract;
class TSingleEventsList;
class TTime_Set;
struct WorkMonitor;

// The selected index of the logical condition and of "ALL CULMINATIONS".
inline constexpr int DocumentConditionIndex = 301;
inline constexpr int DocumentAllCulminationsIndex = -1;
inline constexpr const char* AllCulminationsItem = "ALL CULMINATIONS";
// The list's capacity (the moment list's) and the line count from which no curve is painted.
inline constexpr int DocumentLineCapacity = 580000;
inline constexpr int DocumentCurveLineLimit = 50000;
// Cuts of the texts: event and condition texts, whole lines, the lines marked cut.
inline constexpr std::size_t DocumentTextCut = 150;
inline constexpr std::size_t DocumentLineCut = 255;

// The moments of one event into List (ClearFirst empties it), as the astro series object finds them;
// Monitor and PriceEvents may be nil. The default is ComputeEventSeries.
using DocumentMomentFinder =
    std::function<void(const TEventDef& Definition, TSingleEventsList& List, const WorkMonitor* Monitor,
                       bool ClearFirst, TPrice_Ev_Abstract* PriceEvents)>;

// What a document is made of: the evaluated series, the model's events, the condition text.
struct EventDocumentSource
{
    const TFindDynamic* Series = nullptr;
    const TEventsList* Events = nullptr;
    TPrice_Ev_Abstract* PriceEvents = nullptr; // may be nil
    std::string Condition;                     // at most 255 characters
    DocumentMomentFinder FindMoments;          // empty: ComputeEventSeries
};

// The items of the item choice: one line per event ("L", the number, three blanks, the event text),
// the condition text, and "ALL CULMINATIONS" when an event is instantaneous. Opening selects the last
// item when that was added, else the first (DocumentOpeningItem).
std::vector<std::string> DocumentItems(const TEventsList& Events, const std::string& Condition);
bool DocumentHasInstants(const TEventsList& Events);
int DocumentOpeningItem(const TEventsList& Events);

struct EventDocument
{
    int SelectedIndex = 0; // the event's index, 301 the condition, -1 "ALL CULMINATIONS"
    TEventDef Selected{};  // the chosen event's definition (an event item only)
    bool Instant = false;  // the item lists moments
    std::vector<std::string> Lines;
    TOrvuDoubleAndStringList Sorted; // text (moment, NUL, five blanks, event text) and moment
};

// Builds the document of item Item (an index into DocumentItems) in the five cases: the condition as
// periods or values (A), the condition's moments (B), "ALL CULMINATIONS" (C), an instantaneous event
// (D), a lasting event (E). The monitor hears the moment computations and the sort of case C. An item
// outside the items builds nothing.
void BuildEventDocument(const EventDocumentSource& Source, int Item, EventDocument& Document,
                        const WorkMonitor* Monitor = nullptr);

// The moment T as the document writes it: with time of day when Full (form M) or when the bars are at
// most half a day long (form P), in the time set's own zone, with the weekday when asked.
std::string DocumentMomentText(const TTime_Set& TimeSet, double T, bool Full, bool Weekday);
// What follows the NUL of an item text (the five blanks and the event text); empty without a NUL.
std::string DocumentItemTail(const std::string& Text);
// A list line as the list shows it: up to its NUL.
std::string DocumentVisibleLine(const std::string& Line);
// The count panel: "Too many Events" at exactly 580,000 lines, else the count and " lines".
std::string DocumentCountText(int Lines);

// The text file's line of a list line: its first run of five blanks turned into one tab, cut to 255.
std::string DocumentTextFileLine(const std::string& Line);
// The calendar's lines: per sorted item its moment 19 wide with 15 decimals, the character 1, its
// tail.
std::vector<std::string> DocumentCalendarLines(const TOrvuDoubleAndStringList& Sorted);

// The spreadsheet's rows: per sorted item the moment with weekday (form M) and its tail (cut to 255,
// spelled out by FormulaToText when AsText).
struct DocumentWorkbookRow
{
    std::string Moment;
    std::string Event;
};
std::vector<DocumentWorkbookRow> DocumentWorkbookCells(const TOrvuDoubleAndStringList& Sorted,
                                                       const TTime_Set& TimeSet, bool AsText);

} // namespace qv
