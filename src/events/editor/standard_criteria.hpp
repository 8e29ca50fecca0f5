#pragma once
// The ready-made event settings of the 'Standart Criteria' window: four lists of named settings, one
// for each of the kinds 0 (signs), 1 (motion), 2 (eclipses and declination aspects) and 31 (distance,
// latitude and declination turns). Applying a line writes its fields into a page definition of the
// list's kind; every other field stays as it was.
#include "events/definition/event_def.hpp"

#include <string>
#include <vector>

namespace qv {

inline constexpr int StandardCriteriaPageCount = 4;

// The caption of list Page (0..3), or empty.
std::string StandardCriteriaPageCaption(int Page);
// The kind of page definition list Page writes into (0, 1, 2, 31), or -1.
int StandardCriteriaKind(int Page);
// The lines of list Page in their order; empty for another page.
const std::vector<std::string>& StandardCriteriaLines(int Page);
// Line Line of list Page written into Def; false (Def untouched) when there is no such line.
bool ApplyStandardCriteria(int Page, int Line, TEventDef& Def);

} // namespace qv
