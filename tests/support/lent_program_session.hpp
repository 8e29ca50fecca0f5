#pragma once
// The program's session for a test's scope, over objects the test owns: they are lent to a fresh
// session (which never frees them) made the program's session; at the end the session gives them
// back and the previous program session returns.
#include "app/session/analysis_session.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/lists/events_list.hpp"

namespace testsupport {

class LentProgramSession
{
public:
    explicit LentProgramSession(qv::TFindDynamic* Series = nullptr, qv::TEventsList* Events = nullptr,
                                qv::TKnowledgeDB* Knowledge = nullptr)
        : before_(qv::ProgramSession())
    {
        Session.FindDynamic.reset(Series);
        Session.EventsList.reset(Events);
        Session.Knowledge.reset(Knowledge);
        qv::SetProgramSession(&Session);
    }
    ~LentProgramSession()
    {
        (void)Session.FindDynamic.release();
        (void)Session.EventsList.release();
        (void)Session.Knowledge.release();
        qv::SetProgramSession(before_);
    }
    LentProgramSession(const LentProgramSession&) = delete;
    LentProgramSession& operator=(const LentProgramSession&) = delete;

    qv::TAnalysisSession Session;

private:
    qv::TAnalysisSession* before_;
};

} // namespace testsupport
