/*
 * Turns one chosen item of an events model into list lines and derives the export texts from the
 * result. BuildEventDocument checks the item, empties the document and runs one of five builder
 * cases, which write into that document. Two of them, all culminations and a single instantaneous
 * event, also fill Sorted, the source of the calendar and workbook rows. Item texts carry a NUL
 * inside the string between moment and event text, so they must be handled by length and not as C
 * strings.
 */
#include "eventcalc/documents/event_document.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/glyphs/formula_texts.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"

#include <algorithm>

namespace qv {

namespace {

const CharSet& NulDelimiter()
{
    // The length 1 is given explicitly, since a view made from the bare literal would end at the
    // NUL and be empty.
    static const CharSet set = MakeCharSet(std::string_view("\0", 1));
    return set;
}

std::string Cut(std::string Text, std::size_t Length)
{
    if (Text.size() > Length) Text.resize(Length);
    return Text;
}

// A line of a case that marks its lines cut: to 255, then to 150 characters.
std::string CutLine(const std::string& Text)
{
    return Cut(Cut(Text, DocumentLineCut), DocumentTextCut);
}

// The moments of the bars and what the cases share.
class DocumentBuilder
{
public:
    DocumentBuilder(const EventDocumentSource& Source, EventDocument& Document, const WorkMonitor* Monitor)
        : source_(Source), series_(*Source.Series), document_(Document), monitor_(Monitor)
    {
        // A negative bar count becomes 0, so the loops over 1..n_ do not run and the bar vector's
        // size stays valid.
        n_ = std::max(0, series_.BarCount());
    }

    void ConditionPeriods(); // case A
    void ConditionMoments(); // case B
    void AllCulminations();  // case C
    void InstantEvent();     // case D
    void LastingEvent();     // case E

private:
    // Bars count from 1: bar 1 lies at TMin and bar n_ at TMax. With TMin 100, TMax 110 and 11
    // bars, T(4) is 103.
    double T(int i) const { return static_cast<double>(LinearInterp(series_.TMin, series_.TMax, 1, n_, i)); }
    // A line added while the list has room; false when it has none.
    bool AddLine(std::string Line)
    {
        if (static_cast<int>(document_.Lines.size()) >= DocumentLineCapacity) return false;
        document_.Lines.push_back(std::move(Line));
        return true;
    }
    std::string P(double t, bool Weekday) const
    {
        return DocumentMomentText(series_.TimeSet, t, false, Weekday);
    }
    std::string M(double t, bool Weekday) const
    {
        return DocumentMomentText(series_.TimeSet, t, true, Weekday);
    }
    // A finder supplied by the source takes precedence over ComputeEventSeries. With ClearFirst
    // false, the moments of several events can be gathered in one list.
    void Moments(const TEventDef& Definition, TSingleEventsList& List, const WorkMonitor* Monitor,
                 bool ClearFirst, TPrice_Ev_Abstract* PriceEvents) const
    {
        if (source_.FindMoments)
            source_.FindMoments(Definition, List, Monitor, ClearFirst, PriceEvents);
        else
            ComputeEventSeries(series_, Definition, List, Monitor, ClearFirst, PriceEvents);
    }
    static std::string MomentEventText(const TSimpleEvent& Moment)
    {
        TEventDef d{};
        SimpleEventToEvent(Moment, d);
        return Cut(EventText(d), DocumentTextCut);
    }
    // The text of a sorted item: the moment (form M), NUL, five blanks and the event text.
    std::string ItemText(const TSimpleEvent& Moment, bool Weekday) const
    {
        // A moment without a value gives the bare event text with no NUL, so DocumentItemTail
        // would return nothing for it. Callers therefore test the value before they ask for the
        // tail.
        const std::string event = MomentEventText(Moment);
        if (Moment.Value == EmptyValue) return CutLine(event);
        return CutLine(M(Moment.Value, Weekday) + std::string(1, '\0') + "     " + event);
    }
    // Periods over 1..N where Present(i) holds, closed by the first bar where it does not; false when
    // none was listed.
    template <class Present> bool Periods(Present present, bool Weekday)
    {
        // If bars 3 to 5 are on and bar 6 is off, the line runs from T(3) to T(6). A run that is
        // still open at bar n_ adds no line and does not count as listed.
        bool open = false, listed = false;
        double begin = 0;
        for (int i = 1; i <= n_; ++i) {
            const bool on = present(i);
            if (!open && on) {
                open = true;
                begin = T(i);
            } else if (open && !on) {
                open = false;
                if (AddLine(P(begin, Weekday) + " - " + P(T(i), Weekday))) listed = true;
            }
        }
        return listed;
    }
    // An index outside the stored values reads as 0, which the callers take as "condition not
    // met".
    float CurveValue(int Curve, int i) const
    {
        const auto& values = series_.Curves[static_cast<std::size_t>(Curve)].Values;
        return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)]
                                                                     : 0.0f;
    }

    const EventDocumentSource& source_;
    const TFindDynamic& series_;
    EventDocument& document_;
    const WorkMonitor* monitor_;
    int n_ = 0;
};

// The condition text heads the list. If no period was closed, the bars with a non-zero value are
// listed one by one with that value, which includes a run that lasts to the final bar.
void DocumentBuilder::ConditionPeriods()
{
    AddLine(Cut(source_.Condition, DocumentTextCut));
    const bool listed = Periods([this](int i) { return CurveValue(FormulaResultCurve, i) != 0; }, false);
    if (listed) return;
    for (int i = 1; i <= n_; ++i) {
        const double v = CurveValue(FormulaResultCurve, i);
        if (v != 0 && v != EmptyValue) AddLine(M(T(i), false) + " " + FloatToCompactText(false, v));
    }
}

void DocumentBuilder::ConditionMoments()
{
    const TEventsList& events = *source_.Events;
    // One list collects the moments of all instantaneous events. It is not sorted, so the lines
    // follow the order in which the events were computed.
    TSingleEventsList moments;
    for (int k = 0; k < events.Count(); ++k)
        if (series_.Curves[static_cast<std::size_t>(k)].Definition._CM == 1)
            Moments(events.Event(k), moments, nullptr, false, nullptr);
    for (int k = 0; k < moments.Count(); ++k) {
        const TSimpleEvent& moment = moments.Item(k);
        if (moment.Value == EmptyValue) continue;
        const int bar = series_.IndexOfTClamped(moment.Value);
        // A moment on bar 1 is left out; the test below also looks at the bar before.
        if (bar == 1) continue;
        // With several events a moment stays if the condition's curve is non-zero at its bar or at
        // the one before: a moment on bar 8 needs a value at 7 or 8. With a single event this test
        // is skipped.
        if (events.Count() > 1 && CurveValue(FormulaResultCurve, bar) == 0 &&
            CurveValue(FormulaResultCurve, bar - 1) == 0)
            continue;
        AddLine(CutLine(MomentEventText(moment) + "  " + M(moment.Value, false)));
    }
}

// Moments of the separate events are first pooled in Sorted and sorted together; the lines are
// written after that, so they follow the sorted order. The stored texts have no weekday, so a line
// is rebuilt from the item's moment, now with weekday, and the tail of its text.
void DocumentBuilder::AllCulminations()
{
    const TEventsList& events = *source_.Events;
    for (int k = 0; k < events.Count(); ++k) {
        if (events.Event(k)._CM != 1) continue;
        TSingleEventsList moments;
        Moments(events.Event(k), moments, monitor_, true, source_.PriceEvents);
        for (int m = 0; m < moments.Count(); ++m) {
            const TSimpleEvent& moment = moments.Item(m);
            document_.Sorted.Add(ItemText(moment, false), 0, moment.Value, 0, 0, 0);
        }
    }
    document_.Sorted.Sort(-1, monitor_);
    for (int k = 0; k < document_.Sorted.Count(); ++k) {
        const TDoubleAndString& item = document_.Sorted.GetItem(k);
        // An item without a moment keeps its bare event text.
        if (item.Value == EmptyValue)
            AddLine(item.Text);
        else
            AddLine(M(item.Value, true) + "   " + DocumentItemTail(item.Text));
    }
}

// The list shows just the moment, because the visible line ends at the NUL, while the full text
// with the event goes into Sorted for the exports. A moment without a value appears in the list as
// bare event text and is kept out of Sorted.
void DocumentBuilder::InstantEvent()
{
    TSingleEventsList moments;
    Moments(document_.Selected, moments, monitor_, true, source_.PriceEvents);
    moments.SortByValuePasses(5);
    const int n = moments.Count();
    for (int k = 0; k < n; ++k) {
        const TSimpleEvent& moment = moments.Item(k);
        const std::string text = ItemText(moment, true);
        AddLine(DocumentVisibleLine(text));
        if (moment.Value != EmptyValue) document_.Sorted.Add(text, 0, moment.Value, 0, 0, 0);
        // The integer division makes whole percent steps: with three moments the monitor hears
        // 0.33, 0.66 and 1.0.
        if (monitor_) monitor_->Progress(static_cast<double>((k + 1) * 100 / n) / 100.0);
    }
}

void DocumentBuilder::LastingEvent()
{
    const TEventDef& d = document_.Selected;
    AddLine(Cut(EventText(d), DocumentTextCut));
    // One evaluation per bar, at the bar's moment and the zone offset in force then.
    std::vector<BarEvaluation> bars(static_cast<std::size_t>(n_) + 1);
    // The place is worked out once and passed to the evaluation of each bar. The vector has n_ + 1
    // elements so that the bar number is the index; element 0 stays unused.
    const EvaluationPlace place = SeriesPlace(series_);
    for (int i = 1; i <= n_; ++i)
        bars[static_cast<std::size_t>(i)] = EvaluateAtBar(series_, d, i, T(i), nullptr, nullptr,
                                                          ChartRecords[0], std::nullopt, nullptr, &place);
    // Presence is decided by Occurs, not by Value. As the results are stored, the fallback below
    // can list single bars with their values without evaluating again.
    const bool listed =
        Periods([&bars](int i) { return bars[static_cast<std::size_t>(i)].Occurs > 0; }, true);
    if (listed) return;
    for (int i = 1; i <= n_; ++i) {
        const BarEvaluation& b = bars[static_cast<std::size_t>(i)];
        const double v = static_cast<double>(b.Value);
        if (b.Occurs > 0 && v != EmptyValue) AddLine(P(T(i), true) + " " + FloatToCompactText(false, v));
    }
}

} // namespace

// The order is a contract with BuildEventDocument, which reads the item number back: events first,
// then the condition, then the culminations entry if there is one.
std::vector<std::string> DocumentItems(const TEventsList& Events, const std::string& Condition)
{
    std::vector<std::string> items;
    Events.FillStrings(items, true);
    items.push_back(Condition);
    if (DocumentHasInstants(Events)) items.emplace_back(AllCulminationsItem);
    return items;
}

bool DocumentHasInstants(const TEventsList& Events)
{
    return Events.HasInstantEvent();
}

int DocumentOpeningItem(const TEventsList& Events)
{
    return DocumentHasInstants(Events) ? Events.Count() + 1 : 0;
}

void BuildEventDocument(const EventDocumentSource& Source, int Item, EventDocument& Document,
                        const WorkMonitor* Monitor)
{
    // This return and the one for an unknown item come before anything is cleared, so the document
    // then keeps its earlier contents.
    if (!Source.Series || !Source.Events) return;
    const TEventsList& events = *Source.Events;
    const bool instants = DocumentHasInstants(events);
    // With 3 events, one of them instantaneous, there are 5 items: 0 to 2 the events, 3 the
    // condition and 4 all culminations.
    const int count = events.Count() + 1 + (instants ? 1 : 0);
    if (Item < 0 || Item >= count) return;
    Document.Lines.clear();
    Document.Sorted.Clear();
    const int conditionItem = events.Count();
    DocumentBuilder builder(Source, Document, Monitor);
    if (Item == conditionItem) {
        Document.SelectedIndex = DocumentConditionIndex;
        // The definition stored with the formula's result curve decides whether the condition is
        // listed as moments or as periods.
        Document.Instant = Source.Series->Curves[FormulaResultCurve].Definition._CM == 1;
        if (Document.Instant)
            builder.ConditionMoments();
        else
            builder.ConditionPeriods();
    } else if (instants && Item == count - 1) {
        Document.SelectedIndex = DocumentAllCulminationsIndex;
        Document.Instant = true;
        builder.AllCulminations();
    } else {
        // Selected must be set before the builder runs, since InstantEvent and LastingEvent read
        // the definition from the document. The other items leave it as it was.
        Document.Selected = events.Event(Item);
        Document.SelectedIndex = Item;
        Document.Instant = Document.Selected._CM == 1;
        if (Document.Instant)
            builder.InstantEvent();
        else
            builder.LastingEvent();
    }
}

std::string DocumentMomentText(const TTime_Set& TimeSet, double T, bool Full, bool Weekday)
{
    return TimeSet.DateTimeText(0, Full, T, Weekday, false, 0);
}

std::string DocumentItemTail(const std::string& Text)
{
    if (Text.find('\0') == std::string::npos) return {};
    return ExtractWordAnsi(2, Text, NulDelimiter());
}

std::string DocumentVisibleLine(const std::string& Line)
{
    // Without a NUL, find gives npos and substr returns the whole line.
    return Line.substr(0, Line.find('\0'));
}

std::string DocumentCountText(int Lines)
{
    if (Lines == DocumentLineCapacity) return "Too many Events";
    return std::to_string(Lines) + " lines";
}

std::string DocumentTextFileLine(const std::string& Line)
{
    std::string text = Line;
    // The cut comes after the replacement, which shortens the text by four characters: a line of
    // 258 with such a run becomes 254 and loses nothing.
    if (const std::size_t at = text.find("     "); at != std::string::npos) text.replace(at, 5, "\t");
    return Cut(std::move(text), DocumentLineCut);
}

std::vector<std::string> DocumentCalendarLines(const TOrvuDoubleAndStringList& Sorted)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(Sorted.Count()));
    for (int k = 0; k < Sorted.Count(); ++k) {
        const TDoubleAndString& item = Sorted.GetItem(k);
        lines.push_back(FloatToFixedText(19, 15, item.Value) + '\x01' + DocumentItemTail(item.Text));
    }
    return lines;
}

std::vector<DocumentWorkbookRow> DocumentWorkbookCells(const TOrvuDoubleAndStringList& Sorted,
                                                       const TTime_Set& TimeSet, bool AsText)
{
    std::vector<DocumentWorkbookRow> rows;
    rows.reserve(static_cast<std::size_t>(Sorted.Count()));
    for (int k = 0; k < Sorted.Count(); ++k) {
        const TDoubleAndString& item = Sorted.GetItem(k);
        DocumentWorkbookRow row;
        row.Moment = DocumentMomentText(TimeSet, item.Value, true, true);
        // The cut applies to the glyph text, before FormulaToText, so a spelled-out text may be
        // longer than the limit.
        row.Event = Cut(DocumentItemTail(item.Text), DocumentLineCut);
        if (AsText) {
            std::string text;
            FormulaToText(row.Event, text);
            row.Event = std::move(text);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace qv
