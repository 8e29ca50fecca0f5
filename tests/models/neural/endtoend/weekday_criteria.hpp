#pragma once
// The criteria file the Neural Net end-to-end sessions read: one calendar criterion a weekday,
// Monday to Friday, in "weekdays.hyp" of the program's "Lib" folder.
#include "core/programpaths/program_paths.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"

#include <string>

namespace nnendtoend {

inline std::string WeekdayCriteriaFile()
{
    return qv::ProgramPath(qv::ProgramFolder("Lib") + "weekdays.hyp").string();
}

// Writes the weekday criteria to File; whether they were saved.
inline bool SaveWeekdayCriteria(const std::string& File)
{
    qv::TEvList criteria;
    for (int day = 1; day <= 5; ++day) {
        qv::TEventDef d;
        d._T = qv::EventKind::Calendar;
        d.Calendar.DAY1 = 0;
        d.Calendar.DAY2 = qv::MakeByteSet({day});
        criteria.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
    }
    return criteria.SaveToFile(File, "");
}

} // namespace nnendtoend
