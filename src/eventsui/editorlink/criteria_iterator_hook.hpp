#pragma once
// The program's one entry to the criteria iterator ('Choices of Criteria'), for every window that
// generates candidate events: the hypothesis test, "Simple Models", the fast view and the later
// model windows. The iterator's window installs the routine at start; until then none is installed
// and a call produces nothing.
#include "core/lists/byte_set.hpp"
#include "events/models/iter_request.hpp"

#include <QFont>
#include <functional>

namespace qv {

class TEvList;
class TFindDynamic;

// Appends the generated definitions to ResultList (they stay there also when the user cancels) and
// is true when the window closed with OK. Kinds: the event kinds whose pages are shown (empty: all).
using CriteriaIteratorRoutine =
    std::function<bool(const QFont& Font, TEvList& ResultList, TFindDynamic* Series, bool PreferNatal,
                       bool RestrictPickers, TIterRequest* Request, const TByteSet& Kinds)>;

inline CriteriaIteratorRoutine& CriteriaIteratorHook()
{
    static CriteriaIteratorRoutine routine;
    return routine;
}

// The installed routine; false with nothing appended when none is installed.
inline bool RunCriteriaIteratorHook(const QFont& Font, TEvList& ResultList, TFindDynamic* Series,
                                    bool PreferNatal, bool RestrictPickers, TIterRequest* Request,
                                    const TByteSet& Kinds)
{
    const CriteriaIteratorRoutine& run = CriteriaIteratorHook();
    return run ? run(Font, ResultList, Series, PreferNatal, RestrictPickers, Request, Kinds) : false;
}

} // namespace qv
