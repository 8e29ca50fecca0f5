#pragma once
// The rules the Events Model Editor applies while it shows a definition on its pages and reads the
// pages back, where they need no control: the order of ranges and the instant flag they give, the FAM
// page's flags, the orbit and pattern orbs, the calendar's minutes, the angle-difference functions that
// are moments, the asteroid slots and the picture aspect's pair of charts.
#include "events/definition/event_def.hpp"

#include <string>
#include <vector>

namespace qv {

// A range read from "from" and "to" edits: swapped when From > To; the instant flag is 1 when the two
// are equal, else 0 ("Position", "Speed", "Speed Differ.").
void OrderRange(double& From, double& To, std::uint8_t& Instant);
// The range rule applied to the definition of its page (kinds 4, 5 and 6; other kinds unchanged).
void ApplyRangeRule(TEventDef& Def);

// The item of the FAM page's motion list for AN8: 0 "It doesn't matter" (no flag or both), 1
// "Applying", 2 "Separating".
int FamMotionItem(TSmallSet AN8);
// The FAM page read: the instant flag is 1 exactly when the orb AN6 is 0; AN8 from the motion item (0
// no flag, 1 applying, 2 separating), no flag whenever the flag is 1.
void ApplyFamRule(TEventDef& Def, int MotionItem);

// The "Orbit" page read: an orb of 0 sets the instant flag; another orb leaves it.
void ApplyOrbitRule(TEventDef& Def);

// The "Pl. Patterns" page's orb: at least 0.2 degrees.
inline constexpr double LeastPatternOrb = 0.2;
double PatternOrb(double Orb);

// Minutes of the day of a time in decimal hours, truncated toward zero.
std::int32_t MinutesOfDay(double Hours);

// The smallest digit 0..9 of the calendar's year-digit set, -1 when it holds none.
int SmallestYearDigit(const TByteSet& DAY7);

// The "Angle Diff./Orbit" functions that give a moment: "Max", "Min", "Extremum", the three
// "Value=0", the three "Out of Bound + Max", "Reaches Max North" and "Reaches Max South".
bool AngleFunctionIsInstant(int NUMANGL6);

// The asteroid numbers of an event as the text of a number set ("1..3,433"); empty slots are skipped.
std::string AsteroidListText(const TAsteroidList& Slots);
// The asteroid slots from lines of numbers and ranges: every slot cleared, then the numbers present
// put in ascending order. False when there were more than AsteroidListSize numbers: the smallest ones
// are kept.
bool AsteroidListFromLines(const std::vector<std::string>& Lines, TAsteroidList& Slots);
// "No more than 70 in one event!"
std::string AsteroidLimitMessage();

// The "Pl. Picture Asp." page's pair of charts (0 natal, 1 transit) as PT9: natal and natal 3, natal
// and transit 1, transit and natal 0, transit and transit 2; -1 for any other pair.
int PictureChartsCode(int First, int Second);
// The pair of a PT9 code; false for codes outside 0..3.
bool PictureChartsOfCode(int Code, int& First, int& Second);

} // namespace qv
