#pragma once
// The analysis the main window shows: the astro series object with its price history, the single
// events, the price events over that history, the events list, the knowledge base, the LBC profile,
// the viewed interval and its history. The session owns them and tells its listeners when they are
// made, freed or changed. The program makes one session for its run (ProgramSession); the windows of
// every layer read its objects through it.
#include "app/view/intervals_stack.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/geometry/rect.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class KnowledgeSeriesSource;
class TEventsList;
class TFindDynamic;
class TKnowledgeDB;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
class TSingleEventsList;
class T_TZ;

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

    // The single events, the astro series object, the price events over its price history and the
    // events list, made in that order; what was made before is freed first.
    void MakeObjects();
    // The reverse: the price events, the events list, the astro series object, the single events.
    void FreeObjects();
    // The knowledge base over Series, not yet loaded.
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
    // The main chart's scales as its last painting left them: the price area, the viewed prices and
    // the price axis; the price marker (1e10: none).
    TRect ChartRect{};
    double ViewPriceLo = 0, ViewPriceHi = 0;
    double PriceAxisLo = 0, PriceAxisHi = 0;
    double PriceMarker = 0;
    // The events model's state: 1 once the events page's "Calculate" has computed it; the page's mode
    // (0 no curves, 2 the summary row and the item strips); the captions of its 302 items as of the
    // last successful "Calculate".
    std::uint8_t EventsCalculated = 0;
    std::uint8_t EventsViewMode = 0;
    std::array<std::string, 302> EventItemCaptions;
    // "Calculate" of the astro series was broken off: nothing of the run is kept.
    bool CalculationCancelled = false;
    // The history's other time zone (none: the exchange's own).
    std::unique_ptr<T_TZ> AlternativeTimeZone;
    // Chart 0's moment when the main window was first shown; the worksheet last opened or saved; the
    // search file (program folder + "Search.fin").
    double ChartZeroStartMoment = 0;
    std::string LastWorksheetName;
    std::string SearchFileName;

private:
    struct Entry
    {
        int Id = 0;
        Listener OnChange;
    };
    std::vector<Entry> Listeners;
    int NextListenerId = 1;
};

// The program's session (the one the main window shows), or nullptr while there is none.
TAnalysisSession* ProgramSession();
void SetProgramSession(TAnalysisSession* Session);
// The program session's astro series object, events list and knowledge base: nullptr while there is
// no session or it has not made the object.
TFindDynamic* ProgramSeries();
TEventsList* ProgramEvents();
TKnowledgeDB* ProgramKnowledge();

} // namespace qv
