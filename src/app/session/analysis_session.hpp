#pragma once
// The analysis the main window shows: the astro series object with its price history, the single
// events, the price events over that history, the events list, the knowledge base, the LBC profile,
// the viewed interval and its history. The session owns them, mirrors them into the program-wide
// pointers the other layers read, and tells its listeners when they are made, freed or changed.
#include "app/view/intervals_stack.hpp"
#include "app/view/viewed_interval.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace qv {

class KnowledgeSeriesSource;
class TEventsList;
class TFindDynamic;
class TKnowledgeDB;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
class TSingleEventsList;

// What changed in a session.
enum class TSessionChange {
    ObjectsMade,     // the single events, the astro series object, the price events, the events list
    ObjectsFreed,    // the same four, freed
    KnowledgeMade,   // the knowledge base
    KnowledgeFreed,  //
    LbcProfileMade,  // the LBC profile over the astro series object
    LbcProfileFreed, //
    View,            // the viewed interval or its history
};

class TAnalysisSession
{
public:
    using Listener = std::function<void(TAnalysisSession&, TSessionChange)>;

    TAnalysisSession();
    TAnalysisSession(const TAnalysisSession&) = delete;
    TAnalysisSession& operator=(const TAnalysisSession&) = delete;
    // Frees whatever is still made, in the order FreeAll gives.
    ~TAnalysisSession();

    // Listeners are told in the order they were added; the id removes one again. A listener may
    // add or remove listeners while it is told; those take part from the next change on.
    int AddListener(Listener OnChange);
    void RemoveListener(int Id);
    void Announce(TSessionChange Change);

    // The single events (ProgramSingleEvents), the astro series object (FindDynamicInstance), the
    // price events over its price history and the events list (ProgramEventsList), made in that
    // order; what was made before is freed first.
    void MakeObjects();
    // The reverse: the price events, the events list, the astro series object, the single events.
    // A program-wide pointer that points at the freed object is cleared; one set elsewhere stays.
    void FreeObjects();
    // The knowledge base over Series (ProgramKnowledgeBase), not yet loaded.
    TKnowledgeDB& MakeKnowledge(KnowledgeSeriesSource* Series);
    void FreeKnowledge();
    // The LBC profile over the astro series object (none made: over none).
    void MakeLbcProfile();
    void FreeLbcProfile();
    // The LBC profile, the knowledge base, then the objects.
    void FreeAll();

    std::unique_ptr<TSingleEventsList> SingleEvents;
    std::unique_ptr<TFindDynamic> FindDynamic;
    std::unique_ptr<TPrice_Ev_TTime_Set> PriceEvents; // over FindDynamic's price history
    std::unique_ptr<TEventsList> EventsList;
    std::unique_ptr<TKnowledgeDB> Knowledge;
    std::unique_ptr<TPredictorProfile> LbcProfile;
    TViewedInterval View;
    TIntervalsStack ViewHistory;

private:
    struct Entry
    {
        int Id = 0;
        Listener OnChange;
    };
    std::vector<Entry> Listeners;
    int NextListenerId = 1;
};

// The program's session (the main window's), or nullptr while there is none.
TAnalysisSession* ProgramSession();
void SetProgramSession(TAnalysisSession* Session);

} // namespace qv
