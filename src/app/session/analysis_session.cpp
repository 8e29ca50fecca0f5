#include "app/session/analysis_session.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/time/time_zone.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "prices/events/price_events.hpp"

#include <algorithm>

namespace qv {

namespace {

TAnalysisSession* CurrentSession = nullptr;

} // namespace

TAnalysisSession* ProgramSession()
{
    return CurrentSession;
}

void SetProgramSession(TAnalysisSession* Session)
{
    CurrentSession = Session;
}

TFindDynamic* ProgramSeries()
{
    return CurrentSession ? CurrentSession->FindDynamic.get() : nullptr;
}

TEventsList* ProgramEvents()
{
    return CurrentSession ? CurrentSession->EventsList.get() : nullptr;
}

TKnowledgeDB* ProgramKnowledge()
{
    return CurrentSession ? CurrentSession->Knowledge.get() : nullptr;
}

TAnalysisSession::TAnalysisSession() = default;

TAnalysisSession::~TAnalysisSession()
{
    Listeners.clear();
    FreeAll();
    if (CurrentSession == this) CurrentSession = nullptr;
}

int TAnalysisSession::AddListener(Listener OnChange)
{
    const int id = NextListenerId++;
    Listeners.push_back({id, std::move(OnChange)});
    return id;
}

void TAnalysisSession::RemoveListener(int Id)
{
    std::erase_if(Listeners, [Id](const Entry& e) { return e.Id == Id; });
}

void TAnalysisSession::Announce(TSessionChange Change)
{
    // A copy: a listener may add or remove listeners.
    const std::vector<Entry> told = Listeners;
    for (const Entry& e : told) {
        const bool stillThere =
            std::any_of(Listeners.begin(), Listeners.end(), [&e](const Entry& l) { return l.Id == e.Id; });
        if (stillThere && e.OnChange) e.OnChange(*this, Change);
    }
}

void TAnalysisSession::MakeObjects()
{
    if (SingleEvents || FindDynamic || PriceEvents || EventsList) FreeObjects();
    SingleEvents = std::make_unique<TSingleEventsList>();
    FindDynamic = std::make_unique<TFindDynamic>();
    PriceEvents = std::make_unique<TPrice_Ev_TTime_Set>(FindDynamic->TimeSet);
    EventsList = std::make_unique<TEventsList>();
    Announce(TSessionChange::ObjectsMade);
}

void TAnalysisSession::FreeObjects()
{
    if (!SingleEvents && !FindDynamic && !PriceEvents && !EventsList) return;
    PriceEvents.reset();
    EventsList.reset();
    FindDynamic.reset();
    SingleEvents.reset();
    Announce(TSessionChange::ObjectsFreed);
}

TKnowledgeDB& TAnalysisSession::MakeKnowledge(KnowledgeSeriesSource* Series)
{
    if (Knowledge) FreeKnowledge();
    Knowledge = std::make_unique<TKnowledgeDB>(Series);
    Announce(TSessionChange::KnowledgeMade);
    return *Knowledge;
}

void TAnalysisSession::FreeKnowledge()
{
    if (!Knowledge) return;
    Knowledge.reset();
    Announce(TSessionChange::KnowledgeFreed);
}

void TAnalysisSession::MakeLbcProfile()
{
    LbcProfile = std::make_unique<TPredictorProfile>(FindDynamic.get());
    Announce(TSessionChange::LbcProfileMade);
}

void TAnalysisSession::FreeLbcProfile()
{
    if (!LbcProfile) return;
    LbcProfile.reset();
    Announce(TSessionChange::LbcProfileFreed);
}

void TAnalysisSession::FreeAll()
{
    FreeLbcProfile();
    FreeKnowledge();
    FreeObjects();
}

} // namespace qv
