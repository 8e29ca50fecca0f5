#pragma once
// The condition on a price change that the price events carry (points, percent, a fuzzy grade up or
// down, or the value itself; the record and ChangeConditionUsed are the price events' own), its INI
// text form and description, the fuzzy grade words, and the fuzzy membership of a value in a range.
#include "prices/eventdef/price_event_def.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// FuzzyGradeWords[n][g - 1]: the name of grade g on a scale of n = 2..9 grades; empty beyond n.
extern const std::array<std::array<const char*, 9>, 10> FuzzyGradeWords;

// -1, 0 or 1: the sign of Value (modes 0, 1; not a number counts as negative) or of Grade (mode 2);
// 0 for the other modes.
int ChangeConditionSign(const TChangeCondition& c);
// Equal modes and, for modes 0 and 1, equal values, for mode 2 equal grades and scales. Conditions of
// the modes 3 and 4 are never equal, not even to themselves: price events with such a condition are
// each their own event.
bool ChangeConditionsEqual(const TChangeCondition& a, const TChangeCondition& b);

// "No Changes" for grade 0; above 9 grades the grade as a rounded percentage of the scale ("15%");
// otherwise the grade's word. Grades outside the word table give the empty text.
std::string ChangeGradeText(std::int32_t maxGrade, std::int32_t grade);
// The description: "1.5 pt.", "2.0 %", "Value Itself", or for a grade the up or down word, a blank
// and " GRADE(<grade>)" (style 0), " (<grade>)" (style 1) or nothing (other styles); a grade of 0
// is "No Changes". Modes 3 and others give the empty text.
std::string ChangeConditionText(const TChangeCondition& c, std::string_view upWord, std::string_view downWord,
                                std::uint8_t style);

// "Mode;Value;Grade;MaxGrade", the value as a compact number text.
std::string ChangeConditionToStr(const TChangeCondition& c);
// The four words of that form; a missing or unreadable word gives mode 0, value 1.0, grade 1 and
// 2 grades respectively (the mode keeps the low byte of the number read).
TChangeCondition ChangeConditionFromStr(std::string_view text);

// The degree 0..1 to which X belongs to the range [Low, High], by the program's membership figure
// (QV_Fuzzy_Membership_Function): 0 Gaussian around the middle, shifted by Shift half-widths and
// narrowed by Sharpness; 1 triangle, 1 at the middle and 0 at the ends; 2 rectangle. An empty range
// (Low = High) and any computation that does not give a finite number give 1; other figures are
// taken as the rectangle.
double FuzzyMembership(double Low, double High, double X, double Shift, double Sharpness);

} // namespace qv
