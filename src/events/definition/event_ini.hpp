#pragma once
// Events in settings files. Every file of events (event lists, events models, the events clipboard,
// the knowledge base, hypothesis and model files) stores each event as one INI section, key by key:
// the name `_H`, the common fields, the weight, orb proportion and orb shift that the holder keeps
// beside the record, then the keys of the event's kind. EventWrite and EventRead are driven by one key
// table, so the two are exact mirrors. Also here: the text forms of the rulership condition and of the
// wave record that some keys hold, and the conversions of the one-byte small sets.
//
// Encodings: integers in decimal (signed-byte fields with their sign; "0x" hexadecimal is read too),
// Booleans "1"/"0", doubles with ten decimals, sets as their members each followed by "," ("*" for the
// empty set). The empty value 1e10 of the weight, orb proportion and orb shift, and an orb coefficient
// `_COF` of 100, are not written.
#include "core/settings/settings_file.hpp"
#include "events/definition/event_def.hpp"

#include <string>
#include <string_view>

namespace qv {

// The name EventRead gives a section without `_H`; an event of this name reads as missing.
inline constexpr std::string_view AbsentEventName = "The string absent";

// Writes the event with its name, weight, orb proportion and orb shift into the section; other keys of
// the section stay as they are. The name is written with its control characters as blanks. Files are
// always written in the current body numbering.
void EventWrite(const TEventDef& Def, TSpecIniFile& Ini, std::string_view Section, double Weight,
                std::string_view Name, double OrbProp, double OrbShift);

// Reads the section. Name always receives the `_H` text ("The string absent" when the key or the
// section is missing, which gives false and changes nothing else). Def's fields are the defaults of the
// keys whose absence leaves a field as passed; give each section a fresh EventReadDefaults copy so that
// no event inherits another's values. NObjMod is the body numbering of the file (its options key
// "NObjMod"): 1 and 2 are two older numberings whose body fields are renumbered; 0 and every other
// value keep the bodies as they stand. The result is false when the event does not fit the current
// numbering (a single body without a counterpart), when a picture aspect has no aspecting body, or when
// an interception's body has no counterpart and the body is the one intercepted. Def, Weight, OrbProp
// and OrbShift change only when the result is true.
bool EventRead(TEventDef& Def, double& Weight, const TSpecIniFile& Ini, std::string_view Section,
               std::string& Name, double& OrbProp, double& OrbShift, int NObjMod);

// The definition to pass EventRead for a section: the program's default definition of the kind that
// the section's `_T` names (kind 0 when absent), with that kind byte; for a kind above 51 a cleared
// record of that kind byte.
TEventDef EventReadDefaults(const TSpecIniFile& Ini, std::string_view Section);

// The rulership condition as codes, each written "*" + code + ",", ascending: 1..12 the signs,
// 13..24 the houses (12 + house), 25..36 the ruled houses (24 + house), 100 + HouseChart,
// 150 + RulerChart and 200 + MotionRule (always present), 210 when Combine is 1, 215 when NotRuler is 1.
// Set members outside 1..12 and codes above 250 are not written; a cleared condition is
// "*100,*150,*200,".
std::string RulerConditionToText(const TRulerCondition& Condition);
// A code is present when its piece "*" + code + "," occurs anywhere in the text. The charts are the
// first c of 0..49 whose code is present (0 when none), the motion rule the first of 0..2. An empty
// text gives the cleared condition.
TRulerCondition RulerConditionFromText(std::string_view Text);

// Separators of the wave text: every item ends with WaveItemEnd, the three numbers of a term are
// separated by WaveTermSeparator.
inline constexpr char WaveItemEnd = '\x01';
inline constexpr char WaveTermSeparator = '\x02';

// The term's A, B and k as short number texts, separated by WaveTermSeparator.
std::string WaveTermToText(const TWaveTerm& Term);
// Missing or unreadable numbers give 0, 0 and 1; numbers that no single-precision value holds too.
TWaveTerm WaveTermFromText(std::string_view Text);

// The 24 items, each followed by WaveItemEnd: time base, period (a short number text), coordinate, the
// four weights, the four bodies, the wave function, the twelve terms.
std::string WaveDefToText(const TWaveDef& Wave);
// A missing or unreadable item gives its field's default: 0 for the integers, 30 for the period, the
// empty term (0, 0, 1). Byte fields keep the low 8 bits of the number read.
TWaveDef WaveDefFromText(std::string_view Text);

// The small sets of one byte (set3: members 0..2, set2: members 0..1) and the set of 0..255 of their INI
// form. Width is 3 or 2: members from Width on are dropped both ways.
TByteSet ByteSetToMemberSet(TSmallSet Value, int Width);
TSmallSet MemberSetToByteSet(const TByteSet& Members, int Width);

} // namespace qv
