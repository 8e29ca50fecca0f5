/*
 * Lists the astrological events of one or more days and keeps alarms and interpretation texts for
 * them. ComputeDailyAspects first samples the moving chart on an even time grid, then runs the
 * definitions from DailyDefinitions over windows of four neighbouring samples, and finally sorts,
 * formats and trims the events found. The alarm functions work on that list through flag arrays
 * with the same indices, so ResetDailyFlags has to follow each new list before CheckDailyAlarm or
 * ToggleDailyAlarm is used. TMemoInfo loads a text file that DailyInterpretation searches for
 * aspects between a transit and a natal body. The settings can be read from and written to an ini
 * file.
 */
#include "chartdata/dailyaspects/daily_aspects.hpp"

#include "astro/bodyvalues/rise_set.hpp"
#include "astro/chart/chart_compute.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/settings/event_options.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/bartable/bar_table.hpp"
#include "eventcalc/series/event_series.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/evaluation/bar_positions.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "events/lists/single_events_list.hpp"
#include "platform/file_bytes.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace qv {

namespace {

constexpr const char* Section = "OPTIONS";

// True when the set holds one of the slots that need the finer grid of DailyGridSize, among them
// the Ascendant (18) and the MC (27). Slot 37 does not count, though its neighbours do.
bool HasFastPoint(const TByteSet& Transit)
{
    for (int slot = 18; slot <= 29; ++slot)
        if (Transit[static_cast<std::size_t>(slot)]) return true;
    return Transit[35] || Transit[36] || Transit[38] || Transit[39];
}

// Starts from the default aspect definition, so whatever is not set here follows the defaults.
// Natal tells whether the second set belongs to the natal chart or to the moving one.
// DailyDefinitions passes coordinate 0 with the longitude aspects and 5 with the declination ones.
TEventDef AspectDefinition(const TByteSet& Transit, const TByteSet& Second, bool Natal,
                           const TByteSet& Aspects, std::uint8_t Coordinate)
{
    TEventDef d = DefaultEventDefs()[EventKind::Aspect];
    d._CM = 1;
    TAspectParams& a = d.Aspect;
    a.A0 = 1;
    a.A1 = Transit;
    a.A2 = Aspects;
    a.A3 = Natal ? 0 : 1;
    a.A4 = Second;
    a.A5 = MakeSmallSet({0, 1});
    a.A6 = 6.0;
    a.V7 = Coordinate;
    a.A9 = 1;
    return d;
}

} // namespace

int DailyGridSize(const TByteSet& Transit, int Days)
{
    Days = std::clamp(Days, 1, 30);
    if (!HasFastPoint(Transit)) return Days * 60;
    return Days < 5 ? Days * 600 : Days * 300;
}

// I = 1 is the start and I = N the end of the period. Indices outside 1..N continue the same line:
// 0 lies one step before the start, N + 2 two steps after the end.
double DailyGridMoment(double T0, int Days, int N, int I)
{
    return static_cast<double>(LinearInterp(T0, T0 + Days * OneDayT, 1, N, I));
}

// Each entry carries its category, by which ComputeDailyAspects switches it on or off; the entries
// are built for all categories regardless.
std::vector<DailyDefinition> DailyDefinitions(const DailyAspectsSettings& s)
{
    std::vector<DailyDefinition> out;
    TByteSet longitude = s.Aspects;
    longitude.reset(22);
    longitude.reset(23);
    // Aspects 22 and 23 are taken out of the longitude search and select the declination search
    // instead. Either one alone switches on the same set {1, 12}; with neither the set is empty.
    const TByteSet declination = s.Aspects[22] || s.Aspects[23] ? MakeByteSet({1, 12}) : TByteSet{};
    out.push_back({DailyTransitTransit, AspectDefinition(s.Transit, s.Transit, false, longitude, 0)});
    out.push_back({DailyTransitTransit, AspectDefinition(s.Transit, s.Transit, false, declination, 5)});
    out.push_back({DailyNatalTransit, AspectDefinition(s.Transit, s.Natal, true, longitude, 0)});
    out.push_back({DailyNatalTransit, AspectDefinition(s.Transit, s.Natal, true, declination, 5)});
    TEventDef sign = DefaultEventDefs()[EventKind::ZodiacPosition];
    sign._CM = 1;
    sign.ZodiacPosition.P0 = 1;
    sign.ZodiacPosition.P1 = s.Transit;
    sign.ZodiacPosition.P3 = ByteSetRange(1, 12);
    out.push_back({DailySignIngress, sign});
    // Begins as a copy of the sign definition, so a change made to that one above also reaches the
    // houses.
    TEventDef house = sign;
    house.ZodiacPosition.P3.reset();
    house.ZodiacPosition.P2 = ByteSetRange(1, 12);
    house.ZodiacPosition.P5 = 1; // the transit chart's own cusps
    out.push_back({DailyHouseIngress, house});
    TEventDef motion = DefaultEventDefs()[EventKind::Motion];
    motion._CM = 1;
    motion.Motion.V0 = 1;
    // Limits the motion search to slots 0 to 9, whatever else is selected for transit.
    motion.Motion.V1 = s.Transit & ByteSetRange(0, 9);
    motion.Motion.V4 = MakeSmallSet({0, 1});
    out.push_back({DailyDirection, motion});
    // Seven definitions, one for each planet 0 to 6, share a single category and are therefore
    // switched together.
    for (int planet = 0; planet <= 6; ++planet) {
        TEventDef hour;
        InitPlanetaryHourEvent(MakeByteSet({planet}), 1, hour);
        out.push_back({DailyPlanetaryHours, hour});
    }
    return out;
}

// Returns false as soon as Progress does, and Out then keeps its former content, since the new
// list is moved into it at the very end. An empty Progress is allowed.
bool ComputeDailyAspects(const DailyAspectsSettings& Settings, int Year, int Month, int Day,
                         const DailyPlace& Place, const TChartRecord& Natal,
                         const TChartRecord& TransitTemplate, const ChartComputeOptions& Options,
                         std::vector<DailyEvent>& Out, const std::function<bool(int)>& Progress)
{
    // The clamped days and the reduced natal set stay in this copy; the caller's settings are not
    // changed.
    DailyAspectsSettings s = Settings;
    s.Days = std::clamp(s.Days, 1, 30);
    // Natal bodies the natal chart does not compute are left out.
    for (int slot = 0; slot < ChartSlotCount; ++slot)
        if (Natal.BodyOn[static_cast<std::size_t>(slot)] == 0) s.Natal.reset(static_cast<std::size_t>(slot));
    const int N = DailyGridSize(s.Transit, s.Days);

    TChartRecord chart = TransitTemplate;
    chart.Year = Year;
    chart.Month = Month;
    chart.Day = Day;
    chart.Time = 12.0;
    chart.Zone = Place.Zone;
    chart.Latitude = Place.Latitude;
    chart.Longitude = Place.Longitude;
    SetChartBodyFlags(chart, s.Transit, TBodySet{});
    // Takes time 0 of the day, not the 12.0 given to the chart, so that the grid starts at local
    // midnight.
    DateTimePlaceRecord day{Year, Month, Day, 0, Place.Zone, "", Place.Latitude, Place.Longitude, 0};
    const double T0 = LocalDateToJC(day);
    const double lat = DmsToDecimal(Place.Latitude), lon = DmsToDecimal(Place.Longitude);

    // The window at step i reaches from i - 1 to i + 2 with i from 1 to N, which needs the indices
    // 0 to N + 2: 63 records for N = 60.
    std::vector<TBarPositions> records(static_cast<std::size_t>(N + 3));
    for (int i = 0; i <= N + 2; ++i) {
        TBarPositions& r = records[static_cast<std::size_t>(i)];
        ClearBarPositions(r);
        chart.T = DailyGridMoment(T0, s.Days, N, i);
        // When the chart cannot be computed, the record stays cleared but still gets its time on
        // the next line.
        if (ChartCompute(chart, 1, Options)) FillBarRecordFromChart(chart, r);
        r.T = chart.T;
        // Worked out for this category alone, as it costs a calculation per sample. Current counts
        // from 1, hence the - 1 in the index.
        if (s.Categories[DailyPlanetaryHours]) {
            const PlanetaryHoursResult hours = ComputePlanetaryHours(lon, lat, chart.T);
            if (hours.Ok && hours.Current >= 1) {
                r.HourRuler = hours.Hours[static_cast<std::size_t>(hours.Current - 1)].Ruler;
                r.HourBegin = hours.Hours[static_cast<std::size_t>(hours.Current - 1)].Start;
            }
        }
        // Sampling takes the first half of the progress, ending at 50. The evaluation below adds
        // 50 and with N = 60 ends at 48 + 50 = 98.
        if (Progress && !Progress(static_cast<int>(Round(i * 100.0 / (2 * (N + 2)))))) return false;
    }

    CulminationSearchOrb = 14; // the evaluator's Moon setting for this window (it stays so)
    const std::vector<DailyDefinition> definitions = DailyDefinitions(s);
    // N samples enclose N - 1 intervals, so this must agree with the spacing of DailyGridMoment.
    const double step = static_cast<double>(s.Days) / (N - 1); // the grid's spacing in days
    const double tz = DmsToDecimal(Place.Zone);
    TSingleEventsList found;
    for (int i = 1; i <= N; ++i) {
        const double t = DailyGridMoment(T0, s.Days, N, i);
        for (const DailyDefinition& d : definitions) {
            if (!s.Categories[d.Category]) continue;
            // Four successive samples of the moving chart are set against the natal chart, which
            // is given four times because it stands still.
            const EvaluationContext context{records[static_cast<std::size_t>(i - 1)],
                                            records[static_cast<std::size_t>(i)],
                                            records[static_cast<std::size_t>(i + 1)],
                                            records[static_cast<std::size_t>(i + 2)],
                                            Natal,
                                            Natal,
                                            Natal,
                                            Natal,
                                            step,
                                            1.0,
                                            t,
                                            Natal.T,
                                            tz,
                                            true,
                                            false,
                                            lat,
                                            lon,
                                            nullptr,
                                            nullptr};
            SeriesResult result;
            // The events gather in found across all steps; result is made anew for each call and
            // not read here.
            EvaluateEventSeries(d.Definition, context, &found, result);
        }
        if (Progress && !Progress(static_cast<int>(Round(i * 100.0 / (2 * (N + 2)))) + 50)) return false;
    }
    // Sorting has to come before the texts are made, because lines[i] is paired with Item(i)
    // below.
    found.SortByValue();
    std::vector<std::string> lines;
    found.FillStringsWithMoments(lines, s.Days == 1 ? 5 : 3, tz);
    // The grid's last steps reach past midnight: an event found there belongs to the next day's list.
    const double end = DailyGridMoment(T0, s.Days, N, N);
    std::vector<DailyEvent> events;
    events.reserve(static_cast<std::size_t>(found.Count()));
    for (int i = 0; i < found.Count(); ++i) {
        const TSimpleEvent& e = found.Item(i);
        // The period includes T0 and excludes its end, so an event exactly at the closing midnight
        // is left to the next day. Events with another mode or without a time skip this test and
        // stay in the list.
        if (e.Mode == 1 && !IsEmptyValue(e.Value) && !(e.Value >= T0 && e.Value < end)) continue;
        events.push_back({e, lines[static_cast<std::size_t>(i)]});
    }
    Out = std::move(events);
    return true;
}

// Returns a reference to the one shared clock, so assigning to the result replaces the time
// source. While it is empty, DailyPresent uses the system clock.
PresentClock& DailyPresentClock()
{
    static PresentClock clock;
    return clock;
}

double DailyPresent()
{
    if (DailyPresentClock()) return DailyPresentClock()();
    const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count() /
                         1000.0;
    // Converts seconds since the start of 1970 into the time scale of the events: 43200 seconds
    // add half of OneDayT.
    return JulianCenturies1900(1970, 1, 1, 0) + seconds / 86400.0 * OneDayT;
}

// Sizes both arrays to the list and drops every alarm set before. An event without a time, or
// exactly at Present, does not count as future.
void ResetDailyFlags(const std::vector<DailyEvent>& Events, double Present, DailyFlags& Flags)
{
    Flags.Alarm.assign(Events.size(), 0);
    Flags.Future.assign(Events.size(), 0);
    for (std::size_t i = 0; i < Events.size(); ++i) {
        const double t = Events[i].Event.Value;
        Flags.Future[i] = !IsEmptyValue(t) && t > Present ? 1 : 0;
    }
}

// Reports at most one alarm per call, the first one due in list order, so several due together
// need repeated calls. With a lead of 10 minutes, an event 8 minutes ahead is due and reported as
// 8.
std::optional<DailyAlarm> CheckDailyAlarm(const std::vector<DailyEvent>& Events, double Present,
                                          int LeadMinutes, DailyFlags& Flags, bool* Changed)
{
    if (Changed) *Changed = false;
    const double lead = LeadMinutes / 1440.0 * OneDayT;
    for (std::size_t i = 0; i < Events.size() && i < Flags.Alarm.size(); ++i) {
        const double t = Events[i].Event.Value;
        if (Flags.Alarm[i] == 0 || IsEmptyValue(t) || !(Present + lead > t)) continue;
        // Cleared before returning, so that the same alarm is not reported again at the next
        // check.
        Flags.Alarm[i] = 0;
        const long minutes = static_cast<long>(Round((t - Present) / OneDayT * 1440));
        return DailyAlarm{static_cast<int>(i), "Event will be in " + std::to_string(minutes) + " minutes !"};
    }
    // Reached when no alarm was due. Clears the mark of events that have passed and tells the
    // caller through Changed that the display is out of date.
    for (std::size_t i = 0; i < Events.size() && i < Flags.Future.size(); ++i)
        if (Flags.Future[i] != 0 && Events[i].Event.Value < Present) {
            Flags.Future[i] = 0;
            if (Changed) *Changed = true;
        }
    return std::nullopt;
}

// Alarms can be switched for events still marked as future; otherwise the flags stay as they are
// and the result is false. The index is checked against Future alone, so Alarm must have the same
// size, as ResetDailyFlags ensures.
bool ToggleDailyAlarm(DailyFlags& Flags, int Index)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= Flags.Future.size() ||
        Flags.Future[static_cast<std::size_t>(Index)] == 0)
        return false;
    Flags.Alarm[static_cast<std::size_t>(Index)] ^= 1;
    return true;
}

// A file that cannot be read leaves no lines, and FindText then finds nothing. A last line without
// a line feed is still kept.
TMemoInfo::TMemoInfo(const std::string& FileName)
{
    const auto data = platform::ReadFileBytes(FileName);
    if (!data) return;
    std::string line;
    for (std::uint8_t b : *data) {
        if (b == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            Lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    if (!line.empty()) Lines.push_back(line);
}

// Maps a slot to the body number used in the text file, so slot 4 becomes 5. The 0 for other slots
// makes FindText give up.
int DailyBodyCode(int Slot)
{
    if (Slot >= 0 && Slot <= 9) return Slot + 1;
    if (Slot == 30) return 11; // North Node
    if (Slot == 18) return 12; // Ascendant
    if (Slot == 27) return 13; // MC
    return 0;
}

int DailyAspectCode(int Row)
{
    // The leading 0 is a filler that lets rows count from 1; row 2 becomes code 5 and row 5
    // becomes code 2.
    static const int codes[] = {0, 1, 5, 4, 3, 2};
    return Row >= 1 && Row <= 5 ? codes[Row] : 0;
}

// Transit slot 0, natal slot 1 and aspect row 2 give the key "1 2 5 ", which has to open the line.
// The closing blank keeps a longer number from matching. The first matching line decides, and Text
// is not touched when there is none.
bool TMemoInfo::FindText(int TransitBody, int AspectRow, std::string& Text, int NatalBody) const
{
    const int c1 = DailyBodyCode(TransitBody), c2 = DailyBodyCode(NatalBody), a = DailyAspectCode(AspectRow);
    if (c1 == 0 || c2 == 0 || a == 0) return false;
    const std::string key = std::to_string(c1) + " " + std::to_string(c2) + " " + std::to_string(a) + " ";
    for (const std::string& line : Lines) {
        if (line.rfind(key, 0) != 0) continue;
        const auto quote = line.find('\'');
        // Takes what follows the first quote and drops one closing quote at the end, so quotes
        // inside the text survive.
        Text = quote == std::string::npos ? std::string() : line.substr(quote + 1);
        if (!Text.empty() && Text.back() == '\'') Text.pop_back();
        return true;
    }
    return false;
}

std::string DailyInterpretation(const TMemoInfo& Texts, const TSimpleEvent& Event)
{
    if (Event.Kind != EventKind::Aspect) return {};
    const TAspectItem& a = Event.Aspect;
    if (a.A0 == a.A3) return {}; // both transit (or both natal)
    // The transit body can stand on either side of the event, while the keys of the text file
    // begin with it, so the sides are put in order first.
    const int transit = a.A0 == 1 ? a.A1 : a.A4, natal = a.A0 == 1 ? a.A4 : a.A1;
    std::string text;
    if (!Texts.FindText(transit, a.A2, text, natal)) return {};
    return " " + text;
}

// A missing file changes nothing, and each value already in s serves as the default for its own
// key. The keys count from 1, so category 0 is read from "CheckBox1". Days are clamped because the
// file may hold any number.
void ReadDailySettings(const std::string& FileName, DailyAspectsSettings& s)
{
    std::error_code error;
    if (!std::filesystem::exists(FileName, error)) return;
    TSpecIniFile ini{std::filesystem::path(FileName)};
    ini.ReadByteSet(Section, "RadixSet", s.Natal, s.Natal);
    ini.ReadByteSet(Section, "UseTrans", s.Transit, s.Transit);
    ini.ReadByteSet(Section, "UseAspects", s.Aspects, s.Aspects);
    for (int k = 0; k < 5; ++k)
        s.Categories[k] = ini.ReadBool(Section, "CheckBox" + std::to_string(k + 1), s.Categories[k]);
    s.Days = std::clamp(ini.ReadInteger(Section, "SpinEdit2", s.Days), 1, 30);
}

// Section and keys must stay the same as in ReadDailySettings; a key that differs would be read
// back as the default without notice.
void WriteDailySettings(const std::string& FileName, const DailyAspectsSettings& s)
{
    TSpecIniFile ini{std::filesystem::path(FileName)};
    ini.WriteByteSet(Section, "RadixSet", s.Natal);
    ini.WriteByteSet(Section, "UseTrans", s.Transit);
    ini.WriteByteSet(Section, "UseAspects", s.Aspects);
    for (int k = 0; k < 5; ++k)
        ini.WriteBool(Section, "CheckBox" + std::to_string(k + 1), s.Categories[k]);
    ini.WriteInteger(Section, "SpinEdit2", s.Days);
    ini.UpdateFile();
}

} // namespace qv
