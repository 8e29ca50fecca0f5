#pragma once
// The astrological events of one day (or up to 30) at a place: aspects between transit bodies and
// natal ones, aspects among the transit bodies, ingresses into signs and houses, changes of
// direction and planetary hours, each with its exact moment, found by the event evaluator over a
// time grid from one step before the first day to two steps after the last; an event is listed
// when its moment lies inside the days (from the first day's local midnight up to the midnight after
// the last), so that the events just past midnight go to the next day's list alone.
//
// Grid: N = days x 60 (24-minute steps) unless the transit bodies hold a fast point (house cusps
// 18..29, the Parts 35 and 36, slots 38 and 39): then days x 600 below 5 days, else days x 300.
// Moment i (0 .. N + 2) is T0 + (i - 1) D / (N - 1) with D the days; the evaluator's step is the
// grid's spacing D / (N - 1). The present moment comes from a universal-time clock the caller may
// replace (tests set the present).
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"
#include "events/definition/event_def.hpp"
#include "events/evaluation/simple_event.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

enum DailyCategory : int {
    DailyNatalTransit = 0,
    DailyTransitTransit = 1,
    DailySignIngress = 2,
    DailyHouseIngress = 3,
    DailyDirection = 4,
    DailyPlanetaryHours = 5,
};
inline constexpr int DailyCategoryCount = 6;

struct DailyAspectsSettings
{
    TByteSet Natal = ByteSetRange(0, 9);
    TByteSet Transit = ByteSetRange(0, 9);
    TByteSet Aspects = ByteSetRange(1, 5);
    bool Categories[DailyCategoryCount] = {true, true, true, true, true, false};
    int Days = 1; // 1..30
};

// The place: zone (H.MMSS, east positive), latitude and longitude (D.MMSS, north and east positive).
struct DailyPlace
{
    double Zone = 0, Latitude = 0, Longitude = 0;
};

int DailyGridSize(const TByteSet& Transit, int Days);
double DailyGridMoment(double T0, int Days, int N, int I);

// The definitions of the categories in evaluation order, each with its category.
struct DailyDefinition
{
    int Category = 0;
    TEventDef Definition;
};
std::vector<DailyDefinition> DailyDefinitions(const DailyAspectsSettings& Settings);

// One found event with its list line: its text, two blanks and its local date and time (code 5 for
// one day, 3 otherwise); the text alone without a moment.
struct DailyEvent
{
    TSimpleEvent Event;
    std::string Line;
};

// The calculation: the day (local calendar date), the place, the natal chart (chart 0), the
// template of the transit chart (chart 2). Progress hears 0..100 and may ask for a break by
// returning false. False on a break (Out is then left as it was).
bool ComputeDailyAspects(const DailyAspectsSettings& Settings, int Year, int Month, int Day,
                         const DailyPlace& Place, const TChartRecord& Natal,
                         const TChartRecord& TransitTemplate, const ChartComputeOptions& Options,
                         std::vector<DailyEvent>& Out, const std::function<bool(int)>& Progress = {});

// The present moment (universal time, T units): the computer's clock read in UTC; tests replace it.
using PresentClock = std::function<double()>;
PresentClock& DailyPresentClock();
double DailyPresent();

// The flags of a list, one per event: future (its moment is later than the present) and armed.
struct DailyFlags
{
    std::vector<std::uint8_t> Future, Alarm;
};
// Sized with the events; alarms cleared; future := moment > present.
void ResetDailyFlags(const std::vector<DailyEvent>& Events, double Present, DailyFlags& Flags);
// The alarm check: the first armed event with present + lead minutes later than its moment is
// disarmed and its index and text ("Event will be in 5 minutes !") returned; otherwise the events
// that have passed lose their future flag (Changed says whether any did).
struct DailyAlarm
{
    int Index = -1;
    std::string Text;
};
std::optional<DailyAlarm> CheckDailyAlarm(const std::vector<DailyEvent>& Events, double Present,
                                          int LeadMinutes, DailyFlags& Flags, bool* Changed = nullptr);
// A double click: toggles the alarm of a future event; false for a past one.
bool ToggleDailyAlarm(DailyFlags& Flags, int Index);

// The interpretations of "Daytr.lst": a line "c1 c2 a 'text'" carries the text of aspect code a
// between transit body c1 and natal body c2.
class TMemoInfo
{
public:
    explicit TMemoInfo(const std::string& FileName);
    TMemoInfo() = default;
    std::vector<std::string> Lines;
    // The text of the aspect row between the transit and the natal body; false without a code or line.
    bool FindText(int TransitBody, int AspectRow, std::string& Text, int NatalBody) const;
};
// The body code (Sun 1 .. Pluto 10, North Node 11, Ascendant 12, MC 13; 0 none) and the aspect code
// (rows 1..5: 1, 5, 4, 3, 2; 0 none).
int DailyBodyCode(int Slot);
int DailyAspectCode(int Row);
// The interpretation of an event (one blank and the text), empty when none.
std::string DailyInterpretation(const TMemoInfo& Texts, const TSimpleEvent& Event);

// "DayAspects.ini", section OPTIONS: RadixSet, UseTrans, UseAspects, CheckBox1..CheckBox5, SpinEdit2.
void ReadDailySettings(const std::string& FileName, DailyAspectsSettings& Settings);
void WriteDailySettings(const std::string& FileName, const DailyAspectsSettings& Settings);

} // namespace qv
