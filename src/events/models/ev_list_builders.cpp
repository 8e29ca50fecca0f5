// The events model's listings, orb windows, group sums, grouping by body pair and the builders of
// standard families of events.
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_record.hpp"
#include "core/settings/event_options.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/definition/event_text.hpp"
#include "events/definition/ruler_condition.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "events/evaluation/event_helpers.hpp"
#include "events/evaluation/orb_kernels.hpp"
#include "events/evaluation/wave_terms.hpp"
#include "events/lists/event_bodies.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/model_services.hpp"

#include <cmath>

namespace qv {

namespace {

constexpr std::size_t LineCapacity = 255;
constexpr std::string_view HiddenEventLine = "******";
// 65280 is 255 x 256, so the middle colour byte is full and the other two are zero.
constexpr std::uint32_t BuilderGreen = 65280;
// Body loops run over 0..39 and ignore higher bits of a set. BodyTitle indexes ChartSlotNames up
// to this bound, so the table must have at least this many names.
constexpr int BodySlots = 40;

// "%f": two decimals.
std::string TwoDecimals(double Value)
{
    return FloatToFixedText(0, 2, Value);
}

// The program's default definition of the kind, lag 0 and `_CM` 0.
TEventDef DefaultOfKind(std::uint8_t Kind)
{
    // A copy, so a builder can change the fields freely without touching the program's table of
    // defaults.
    TEventDef d = DefaultEventDefs()[Kind];
    d._Lag = 0;
    d._CM = 0;
    return d;
}

// The values 0, Step, 2 Step, ... below Limit: each value is used, the next one is taken while it
// stays below Limit. A step that is not positive (or not a number) gives 0 alone.
template <class Visit> void ForAngleSteps(double Step, double Limit, Visit visit)
{
    // Each angle is the previous one plus Step. With Step 90 and Limit 360 the visits are 0, 90,
    // 180 and 270; the next value, 360, is not below the limit.
    double a = 0;
    for (;;) {
        visit(a);
        const double next = a + Step;
        // Both tests are negated so that a NaN, for which every comparison is false, ends the
        // loop. The second one also stops a zero or negative step, which would otherwise never
        // reach Limit.
        if (!(next < Limit) || !(next > a)) break;
        a = next;
    }
}

// The name of a body slot in group titles; a slot without a name gives its number.
std::string BodyTitle(int Slot)
{
    // Group titles may need a slot of 40 or more, because BuildBodyPairGroups looks at bodies up
    // to 250; such a slot must not index the name table.
    if (Slot >= 0 && Slot < BodySlots) return ChartSlotNames[static_cast<std::size_t>(Slot)];
    return std::to_string(Slot);
}

} // namespace

// AddEvent stores a copy of the definition, which lets the builders go on changing one local
// definition between calls.
void TEvList::AppendBuilt(const TEventDef& Def)
{
    AddEvent(Def, "", 1, EmptyValue, EmptyValue, DefaultItemSharpness);
}

void TEvList::FillStrings(std::vector<std::string>& Lines, char Mode) const
{
    Lines.clear();
    if (Protected) {
        // Still one line per item, so that a line's position remains the item's index.
        Lines.assign(items_.size(), std::string(HiddenEventLine));
        return;
    }
    for (const std::unique_ptr<TEvListItem>& item : items_) {
        std::string text = EventText(item->Event, true, "MAXORB");
        if (Mode == 'd') {
            // Both start empty, so a period that is not filled in adds no text. An event can show
            // a duration, a number of bars, both or neither.
            double periodT = EmptyValue, periodBars = EmptyValue;
            EventCyclePeriod(item->Event, periodT, periodBars);
            if (!IsEmptyValue(periodT))
                text += " (PERIOD " + UpperCaseAscii(DurationToText(0, periodT / OneDayJC)) + ")";
            if (!IsEmptyValue(periodBars))
                text += " (PERIOD " + FloatToCompactText(false, periodBars) + " BARS)";
        }
        // The cut comes after the periods are added, so a very long description can lose part or
        // all of its period text.
        Lines.push_back(CutToCapacity(text, LineCapacity));
    }
}

std::string TEvList::ItemOrbText(const TEvListItem& Item)
{
    // Orb 1.5 with Shift 0 gives "ORB 1.50 SHIFT 0.00": a shift of 0 is a real value and is shown.
    // With a shift alone the text starts with the space.
    std::string text;
    if (!IsEmptyValue(Item.Orb)) text += "ORB " + TwoDecimals(Item.Orb);
    if (!IsEmptyValue(Item.Shift)) text += " SHIFT " + TwoDecimals(Item.Shift);
    return CutToCapacity(text, LineCapacity);
}

void TEvList::CopyWeightedText() const
{
    std::vector<std::string> lines;
    for (const std::unique_ptr<TEvListItem>& item : items_) {
        std::string line = Protected ? std::string(HiddenEventLine) : EventText(item->Event, true, "MAXORB");
        if (!IsEmptyValue(item->Weight)) line += "  W:" + TwoDecimals(item->Weight);
        lines.push_back(std::move(line));
    }
    ModelServices().CopyLinesToClipboard(lines);
}

void TEvList::SetOrbFields(int Mode)
{
    // Rejecting other modes here lets each else branch below stand for mode 1.
    if (Mode != 0 && Mode != 1) return;
    for (const std::unique_ptr<TEvListItem>& item : items_) {
        const TEventDef& d = item->Event;
        if (EventHasOrb(d)) {
            if (Mode == 0) {
                // Sharpness keeps its value. It has no effect while the window is empty, since
                // OccurrenceFactor then does not call the kernel.
                item->Orb = item->Shift = EmptyValue;
            } else {
                // A coefficient of 0 or less (only a damaged file has one) counts as 100.
                const double coefficient = d._COF > 0 ? d._COF : 100;
                // An orb of 2 with `_COF` 50 becomes 2 x 100 / 50 = 4; with `_COF` 100 it stays 2.
                item->Orb = EventOrb(d) * 100 / coefficient;
                // Must be 0 and not empty: OccurrenceFactor uses the window only when both Orb and
                // Shift are set.
                item->Shift = 0;
                item->Sharpness = OrbFigureCoef;
            }
        }
        // A separate test, not an else: if an event satisfies both predicates, the values set here
        // replace those set above.
        if (EventIsPriceRangeKind(d)) {
            if (Mode == 0) {
                item->Orb = item->Shift = EmptyValue;
            } else {
                // Zeros are not the empty value 1e10, so these items still go through OrbInfluence
                // in OccurrenceFactor.
                item->Orb = item->Shift = item->Sharpness = 0;
            }
        }
    }
}

// Each occurrence leads by ItemIndex to its item, and the item's GrInd chooses the sum. An item of
// weight 2 in group 1 whose factor is 0.5 adds 1 to Sums[1].
void TEvList::SumEventStrengths(const std::vector<TEvInfoElementAbout>& Occurrences,
                                std::span<double> Sums) const
{
    std::fill(Sums.begin(), Sums.end(), 0.0);
    for (const TEvInfoElementAbout& o : Occurrences) {
        if (o.ItemIndex < 0 || o.ItemIndex >= Count()) continue;
        const TEvListItem& item = *items_[static_cast<std::size_t>(o.ItemIndex)];
        const std::int32_t g = item.Event.GrInd;
        // GrInd is not tied to the size of the caller's span, so both ends are checked before it
        // is used as an index.
        if (g < 0 || static_cast<std::size_t>(g) >= Sums.size()) continue;
        const double f = OccurrenceFactor(o);
        // The factor is tested before the multiplication. A weight of 0.001 would turn the marker
        // 1e10 into 1e7, which would be summed like a real strength.
        AddSkippingEmpty(Sums[static_cast<std::size_t>(g)], IsEmptyValue(f) ? EmptyValue : item.Weight * f);
    }
}

double TEvList::OccurrenceFactor(const TEvInfoElementAbout& o) const
{
    if (o.ItemIndex < 0 || o.ItemIndex >= Count()) return EmptyValue;
    const TEvListItem& item = *items_[static_cast<std::size_t>(o.ItemIndex)];
    // One empty field of the two is enough to switch the window off.
    if (IsEmptyValue(item.Orb) || IsEmptyValue(item.Shift)) return o.Value; // an empty value stays empty
    // With a window the strength comes from the distance alone; the occurrence's Value plays no
    // part.
    return OrbInfluence(OrbFigureKind, item.Orb, item.Shift, item.Sharpness, o.Distance);
}

// Works in two passes: the first collects item indices per group and leaves the items alone, the
// second rewrites the group texts and every item's GrInd. Group numbers follow the order of first
// appearance, so reordering the items can renumber the groups. A model without items ends with no
// groups and empty texts.
void TEvList::BuildBodyPairGroups()
{
    struct Group
    {
        int First;
        int Second;
        TByteSet Bodies;
        std::vector<std::size_t> Items;
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        TByteSet natal, transit;
        EventBodySets(items_[i]->Event, true, natal, transit);
        // The union drops which side a body stands on, so Sun to Moon and Moon to Sun fall into
        // one group.
        const TByteSet bodies = natal | transit;
        bool found = false;
        for (Group& g : groups)
            if (g.Bodies == bodies) {
                g.Items.push_back(i);
                found = true;
                break;
            }
        if (found) continue;
        // 255 means "not found yet"; the scan ends at 250, so no body can be mistaken for it.
        int first = 255, second = 255;
        for (int m = 0; m <= 250; ++m)
            if (bodies.test(static_cast<std::size_t>(m))) {
                if (first == 255)
                    first = m;
                else if (second == 255)
                    second = m;
            }
        if (first == 255) continue; // no body: the item goes to the group of the others
        // A single body is paired with itself, giving a title such as "Sun - Sun". The set built
        // from the two equal numbers holds one body, so later items with that body alone match
        // this group.
        if (second == 255) second = first;
        groups.push_back(Group{first, second, MakeByteSet({first, second}), {i}});
    }

    Zuvo_CountGroups = static_cast<std::int32_t>(groups.size());
    Zuvo_Headers.clear();
    Zuvo_Weights.clear();
    Zuvo_UseWeights.clear();
    Zuvo_WeightsMin.clear();
    Zuvo_WeightsMax.clear();
    // -1 marks an item as not yet placed; whatever still carries it after the pair groups are
    // numbered belongs to "OTHER".
    for (const std::unique_ptr<TEvListItem>& item : items_)
        item->Event.GrInd = -1;
    // The five texts are lists matched by position, so each group must add exactly one entry to
    // every one of them.
    auto addGroupTexts = [&](const std::string& title) {
        Zuvo_Headers += title + "@";
        Zuvo_Weights += "1;";
        Zuvo_UseWeights += "1;";
        Zuvo_WeightsMin += "-10;";
        Zuvo_WeightsMax += "+10;";
    };
    for (std::size_t k = 0; k < groups.size(); ++k) {
        for (const std::size_t i : groups[k].Items)
            items_[i]->Event.GrInd = static_cast<std::int32_t>(k);
        addGroupTexts(BodyTitle(groups[k].First) + " - " + BodyTitle(groups[k].Second));
    }
    bool others = false;
    for (const std::unique_ptr<TEvListItem>& item : items_)
        if (item->Event.GrInd == -1) {
            // The count is still that of the pair groups and so is the next free number. With
            // three pairs, numbered 0 to 2, these items get 3 and the count then becomes 4.
            item->Event.GrInd = Zuvo_CountGroups;
            others = true;
        }
    if (others) {
        ++Zuvo_CountGroups;
        addGroupTexts("OTHER");
    }
}

bool TEvList::EnsurePlainNumericEvent()
{
    for (const std::unique_ptr<TEvListItem>& item : items_)
        if (IsPlainNumericEvent(item->Event)) return false;
    TEventDef d = DefaultOfKind(EventKind::NumericSeries);
    d.NumericSeries.NEV1 = 0;
    AppendBuilt(d);
    return true;
}

void TEvList::AddBodyDegreeEvents(const TByteSet& Bodies, std::uint8_t Mode, double Step)
{
    // Items come body by body in ascending order, each with its full run of angles: two bodies
    // with Step 120 give six items.
    for (int b = 0; b < BodySlots; ++b)
        if (Bodies.test(static_cast<std::size_t>(b)))
            AddPairDegreeEvents(static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(b), Mode, Step);
}

void TEvList::AddPairDegreeEvents(std::uint8_t First, std::uint8_t Second, std::uint8_t Mode, double Step)
{
    // Step serves both as the distance between angles and as the orb of each event.
    ForAngleSteps(Step, 360, [&](double a) {
        TEventDef d;
        InitAngleEvent(First, Second, Mode, d, BuilderGreen, Step, a);
        AppendBuilt(d);
    });
}

namespace {

// The aspect events of both aspect builders: Sides 1 appends each (a, b, n) once, 2 front and back.
template <class Append>
void ForAspectEvents(const TByteSet& A, const TByteSet& B, const TByteSet& Aspects, double Orb,
                     double MoonOrb, std::uint8_t Coordinate, const std::vector<std::int32_t>& Lags,
                     Append append)
{
    // One definition is reused for all events. The fields set before the loops are common to them;
    // only the lag, orb, bodies and aspect change inside.
    TEventDef d = DefaultOfKind(EventKind::Aspect);
    TAspectParams& p = d.Aspect;
    p.A0 = 1;
    ClearRulerCondition(p.A11);
    ClearRulerCondition(p.A44);
    p.A5 = 0;
    p.V7 = Coordinate;
    p.A8 = 0;
    p.A9 = 1;
    p.A55 = 0;
    p.A57 = 0;
    constexpr int Moon = 1;
    constexpr std::uint8_t Heliocentric = 2;
    // Lags are the outermost loop, so all events of one lag stand together. Two lags, three
    // selected pairs and four aspects give 24 events, or 48 with front and back; an empty list of
    // lags gives none.
    for (const std::int32_t lag : Lags) {
        d._Lag = lag;
        for (int a = 0; a < BodySlots; ++a)
            for (int b = 0; b < BodySlots; ++b) {
                if (!BodyPairSelected(a, A, b, B, 0)) continue;
                const bool moon = a == Moon || b == Moon;
                for (int n = 1; n <= 100; ++n) {
                    if (!Aspects.test(static_cast<std::size_t>(n))) continue;
                    if (moon && Coordinate == Heliocentric) continue;
                    p.A6 = moon ? MoonOrb : Orb;
                    p.A1 = MakeByteSet({a});
                    p.A4 = MakeByteSet({b});
                    p.A2 = MakeByteSet({n});
                    append(d);
                }
            }
    }
}

} // namespace

void TEvList::AddAspectEvents(const TByteSet& A, const TByteSet& B, const TByteSet& Aspects, double Orb,
                              double MoonOrb, std::uint8_t Coordinate, const std::vector<std::int32_t>& Lags)
{
    ForAspectEvents(A, B, Aspects, Orb, MoonOrb, Coordinate, Lags,
                    [&](const TEventDef& d) { AppendBuilt(d); });
}

void TEvList::AddAspectEventsFrontBack(const TByteSet& A, const TByteSet& B, const TByteSet& Aspects,
                                       double Orb, double MoonOrb, std::uint8_t Coordinate,
                                       const std::vector<std::int32_t>& Lags)
{
    // The definition is taken by value: setting A8 changes a copy, and the shared one in
    // ForAspectEvents keeps its 0.
    ForAspectEvents(A, B, Aspects, Orb, MoonOrb, Coordinate, Lags, [&](TEventDef d) {
        d.Aspect.A8 = 1;
        AppendBuilt(d);
        d.Aspect.A8 = 2;
        AppendBuilt(d);
    });
}

void TEvList::AddCalendarDayEvents()
{
    TEventDef d = DefaultOfKind(EventKind::Calendar);
    TCalendarParams& p = d.Calendar;
    p.DAY1 = 0;
    p.DAY3.reset();
    p.DAY4.reset();
    p.DAY5 = 0;
    p.DAY6 = 59;
    // DAY2 is replaced by a set of one day each time, 1 for Monday up to 7 for Sunday; the other
    // fields stay as set above.
    for (int day = 1; day <= 7; ++day) {
        p.DAY2 = MakeByteSet({day});
        AppendBuilt(d);
    }
}

void TEvList::AddTowardsAngleEvents(std::uint8_t Body, std::uint8_t Target, double Step,
                                    std::int32_t Harmonic)
{
    TEventDef d = DefaultOfKind(EventKind::TowardsFrom);
    TTowardsFromParams& p = d.TowardsFrom;
    p.CT0 = 0;
    p.CT1 = 1;
    p.CT2 = MakeByteSet({Body});
    p.CT3 = 1;
    p.CT4 = Target;
    p.CT5 = 0;
    p.CT7 = Harmonic;
    // With Step 30 the angles are 0, 15, 30, 60, 90, 120 and 150, seven items; the extra "Version
    // 2" item makes eight.
    ForAngleSteps(Step, 180, [&](double a) {
        p.CT6 = a;
        AppendBuilt(d);
        // Leaves only this visit; ForAngleSteps goes on with the next angle.
        if (a != 0) return;
        p.CT6 = Step / 2;
        AppendBuilt(d);
        if (DynamicModelVersion == 1) { // "Version 2"
            // A copy that already holds Step / 2. Setting CT5 in d itself would carry over to all
            // later angles.
            TEventDef towards = d;
            towards.TowardsFrom.CT5 = 1;
            AppendBuilt(towards);
        }
    });
    // Applies to the whole model, including items that were in it before the call.
    Protected = true;
}

void TEvList::AddSynodicWaveEvents(std::uint8_t First, std::uint8_t Second, std::uint8_t Coordinate, int N,
                                   double Minimum)
{
    std::uint8_t waveCoordinate;
    // The wave events number the coordinates differently, and 7 and 8 map in reverse order (3 and
    // 2). SynodicPeriod below takes the original number, InitPairWaveEvent the translated one.
    switch (Coordinate) {
    case 0:
        waveCoordinate = 0;
        break;
    case 2:
        waveCoordinate = 1;
        break;
    case 7:
        waveCoordinate = 3;
        break;
    case 8:
        waveCoordinate = 2;
        break;
    default:
        return;
    }
    const double synodic = SynodicPeriod(First, Second, Coordinate);
    // Must come before the division: the empty marker divided by OneDayJC would look like a huge
    // period and pass the Minimum test.
    if (IsEmptyValue(synodic)) return; // the pair has no period in this coordinate
    const double periodDays = synodic / OneDayJC;
    for (int h = 1; h <= N; ++h) {
        // A period of 120 days with Minimum 30 and N 6 keeps harmonics 1 to 4 (120, 60, 40 and 30
        // days); 5 gives 24 and is skipped, as is 6.
        if (!(periodDays / h >= Minimum)) continue;
        TEventDef d;
        InitPairWaveEvent(h, First, Second, d, false, waveCoordinate);
        AppendBuilt(d);
        InitPairWaveEvent(h, First, Second, d, true, waveCoordinate);
        AppendBuilt(d);
    }
}

TByteSet TEvList::PriceValueKinds() const
{
    TByteSet kinds;
    for (const std::unique_ptr<TEvListItem>& item : items_) {
        const int kind = EventPriceValueKind(item->Event);
        // A number outside the set's range is dropped; several items of one kind leave a single
        // entry.
        if (kind >= 0 && kind <= 255) kinds.set(static_cast<std::size_t>(kind));
    }
    return kinds;
}

bool TEvList::HasCycleTermMemory() const
{
    for (const std::unique_ptr<TEvListItem>& item : items_)
        if (CycleTermHasMemory(item->Event)) return true;
    return false;
}

} // namespace qv
