/*
 * Keeps the analysis objects and reports each change of them to the listeners. A command changes
 * an object or the view and then calls Announce, which passes the notice to Tell at once or queues
 * it while a NoticeHold is alive. Tell reaches the ordinary listeners; window listeners are
 * reached through TellWindow. MakeObjects must run before a calculation or a change of view that
 * reads the series, while the LBC commands return false without a profile. Objects built over
 * others are freed before them.
 */
#include "app/session/analysis_session.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/time_zone.hpp"
#include "eventcalc/formulaseries/formula_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "prices/events/price_events.hpp"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

// Not owned: whoever made the session deletes it, and its destructor sets this back to nullptr.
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

// The pointer is good until the session's objects are freed or made anew, so ask again after such
// a change rather than keep it.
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
    // Emptied before FreeAll, so the notices sent while freeing reach no view or window that may
    // itself be closing.
    Listeners.clear();
    WindowListeners.clear();
    FreeAll();
    // Another session may have been installed meanwhile; its pointer must stay.
    if (CurrentSession == this) CurrentSession = nullptr;
}

int TAnalysisSession::AddListener(Listener OnChange, TListenerRole Role)
{
    const int id = NextListenerId++;
    // The views stand before the messengers.
    auto at = Listeners.end();
    // With V1, V2 and messenger M in the list, a new view V3 goes before M: V1, V2, V3, M. Without
    // a messenger the search gives the end, so the view is appended.
    if (Role == TListenerRole::View)
        at = std::find_if(Listeners.begin(), Listeners.end(),
                          [](const Entry& e) { return e.Role == TListenerRole::Messenger; });
    Listeners.insert(at, {id, std::move(OnChange), Role});
    return id;
}

// Both lists draw their ids from NextListenerId, so an id stands in one of them at most. Ids start
// at 1, and an unknown one removes nothing.
void TAnalysisSession::RemoveListener(int Id)
{
    std::erase_if(Listeners, [Id](const Entry& e) { return e.Id == Id; });
    std::erase_if(WindowListeners, [Id](const WindowEntry& e) { return e.Id == Id; });
}

// The result must be kept as long as the window listens: dropping it removes the listener at once.
// Window serves just as a key and is not dereferenced.
TSessionListening TAnalysisSession::AddWindowListener(const void* Window, WindowListener OnChange)
{
    const int id = NextListenerId++;
    WindowListeners.push_back({id, Window, std::move(OnChange)});
    return TSessionListening(*this, id);
}

// Finds the first entry for Window, so a second listener added for the same address is not told
// while the first remains.
bool TAnalysisSession::TellWindow(const void* Window, const TSessionNotice& Notice, int Step)
{
    const auto it = std::find_if(WindowListeners.begin(), WindowListeners.end(),
                                 [Window](const WindowEntry& e) { return e.Window == Window; });
    if (it == WindowListeners.end()) return false;
    // A copy: the window may stop listening, or be deleted, while it is told.
    const WindowListener told = it->OnChange;
    if (told) told(Notice, Step);
    return true;
}

TSessionListening::TSessionListening(TAnalysisSession& Session, int Id)
    : session_(&Session), alive_(Session.alive_), id_(Id)
{
}

// The source is left with no session and id 0, so its destructor removes nothing and the listener
// has one holder.
TSessionListening::TSessionListening(TSessionListening&& Other) noexcept
    : session_(std::exchange(Other.session_, nullptr)), alive_(std::move(Other.alive_)),
      id_(std::exchange(Other.id_, 0))
{
}

TSessionListening& TSessionListening::operator=(TSessionListening&& Other) noexcept
{
    if (this != &Other) {
        // Ends the listening held so far before taking over the other one; otherwise its entry
        // would stay in the session with no holder to remove it.
        Stop();
        session_ = std::exchange(Other.session_, nullptr);
        alive_ = std::move(Other.alive_);
        id_ = std::exchange(Other.id_, 0);
    }
    return *this;
}

TSessionListening::~TSessionListening()
{
    Stop();
}

// The raw pointer says nothing about whether the session still exists; alive_ expires with it. A
// default or moved-from object has an empty alive_, which counts as expired too.
TAnalysisSession* TSessionListening::Session() const
{
    return alive_.expired() ? nullptr : session_;
}

// May be called repeatedly: after the first call Session() gives nullptr and nothing is removed.
void TSessionListening::Stop()
{
    if (TAnalysisSession* s = Session()) s->RemoveListener(id_);
    session_ = nullptr;
    alive_.reset();
    id_ = 0;
}

void TAnalysisSession::Announce(const TSessionNotice& Notice)
{
    if (Holds > 0)
        Held.push_back(Notice);
    else
        Tell(Notice);
}

TAnalysisSession::NoticeHold::NoticeHold(TAnalysisSession& Session) : session_(Session)
{
    ++session_.Holds;
}

TAnalysisSession::NoticeHold::~NoticeHold()
{
    // With nested holds just the outermost one goes on to tell the queue.
    if (--session_.Holds > 0) return;
    // A notice told may start a command of its own: that one is told in turn.
    while (!session_.Held.empty() && session_.Holds == 0) {
        // Copied and taken out before it is told, because a listener may change the queue. With A
        // and B held, A's listener may open a hold and announce C: the end of that hold tells B,
        // then C, and this loop finds the queue empty. Listeners must not throw here, as this runs
        // in a destructor.
        const TSessionNotice notice = session_.Held.front();
        session_.Held.erase(session_.Held.begin());
        session_.Tell(notice);
    }
}

void TAnalysisSession::Tell(const TSessionNotice& Notice)
{
    // A copy: a listener may add or remove listeners.
    const std::vector<Entry> told = Listeners;
    for (const Entry& e : told) {
        // A listener removed by an earlier one in the same round is skipped, since what it refers
        // to may be gone. One added during the round is not in the copy and first hears the next
        // notice.
        const bool stillThere =
            std::any_of(Listeners.begin(), Listeners.end(), [&e](const Entry& l) { return l.Id == e.Id; });
        if (stillThere && e.OnChange) e.OnChange(*this, Notice);
    }
}

// --- the analysis commands ---

TEventsOutcome TAnalysisSession::CalculateEvents(const std::string& Formula, int CalculationMode,
                                                 const TEventsList& Events)
{
    // The caller may pass the session's own list, which then needs no copy. EventsList is
    // dereferenced either way, so the objects must be made.
    if (&Events != EventsList.get()) *EventsList = Events;
    // Cleared before the outcome is known, so a calculation without items or one not computed
    // leaves no captions of an earlier run.
    for (std::string& caption : EventItemCaptions)
        caption.clear();
    EventsCalculated = 0;
    TSessionNotice notice{TSessionChange::EventsCalculated};
    if (EventsList->Count() == 0) {
        EventsViewMode = 0;
        notice.Events = TEventsOutcome::NoItems;
        Announce(notice);
        return notice.Events;
    }
    // Without a profile LastUsableBar keeps its value and the reference bar is 1.
    if (LbcProfile) PriceEvents->LastUsableBar = LbcProfile->FindLastBarBeforeLBC();
    const int refBar = LbcProfile ? LbcProfile->CalcLBCIndex() : 1;
    FormulaEventSeries(*FindDynamic, *EventsList, true, Formula, PriceEvents.get(), CalculationMode, refBar);
    if (FindDynamic->FormulaComputed) {
        EventsCalculated = 1;
        // The captions go by the item's index, so the list may hold at most 302 items, the size of
        // the array. Longer texts are cut to 60 characters.
        for (int i = 0; i < EventsList->Count(); ++i)
            EventItemCaptions[static_cast<std::size_t>(i)] =
                EventText(EventsList->Event(i), true, "MAXORB").substr(0, EventCaptionLength);
        EventsViewMode = 2;
        notice.Events = TEventsOutcome::Computed;
    } else {
        EventsViewMode = 0;
        notice.Events = TEventsOutcome::NotComputed;
    }
    Announce(notice);
    return notice.Events;
}

// The shared path of the LBC commands: checks the profile, applies Move, then announces. The
// notice is sent even if the LBC ends where it was.
bool TAnalysisSession::MoveLbc(TLbcNotice How, const std::function<void(TPredictorProfile&)>& Move)
{
    if (!LbcProfile) return false;
    Move(*LbcProfile);
    TSessionNotice notice{TSessionChange::LbcMoved};
    notice.Lbc = How;
    Announce(notice);
    return true;
}

bool TAnalysisSession::PlaceLbc(double Moment, TLbcNotice How)
{
    return MoveLbc(How, [Moment](TPredictorProfile& P) { P.SetLBC(Moment); });
}

bool TAnalysisSession::PlaceLbcAtLastBar(TLbcNotice How)
{
    return MoveLbc(How, [](TPredictorProfile& P) { P.SetLBCAtLastBar(); });
}

bool TAnalysisSession::ShiftLbc(int Bars, TLbcNotice How)
{
    return MoveLbc(How, [Bars](TPredictorProfile& P) { P.MoveLBCByBars(Bars); });
}

bool TAnalysisSession::PlaceLbcAtPercent(double Percent, TLbcNotice How)
{
    return MoveLbc(How, [Percent](TPredictorProfile& P) { P.SetLBCAtPercent(Percent); });
}

bool TAnalysisSession::ShiftLbcAndView(int Bars)
{
    if (!LbcProfile) return false;
    // Makes LbcMoved and View wait until both changes are done, so no listener sees the new LBC
    // with the old view.
    const NoticeHold hold(*this);
    // Both positions are read before the move, because the view follows the distance the LBC
    // really went, which need not be Bars.
    const int g0 = LbcProfile->CalcLBCIndex();
    const int l0 = LbcProfile->GetLBCIndex();
    ShiftLbc(Bars, TLbcNotice::RepaintThenModelWindows);
    TViewedInterval v = View;
    if (v.AxisMode == 0) {
        // At least 1, as std::clamp needs its lower limit not above the upper one. Each end is
        // limited by itself: view 900 to 990, shifted by 20 on a grid of 1000, becomes 920 to
        // 1000, so it narrows at the edge.
        const int n = std::max(1, GlobalBarCount);
        const int shift = LbcProfile->CalcLBCIndex() - g0;
        SetTimeAxisView(v, *FindDynamic, std::clamp(v.ViewFirstIdx + shift, 1, n),
                        std::clamp(v.ViewLastIdx + shift, 1, n));
    } else {
        // The grid indices of the bars' moments are limited to the grid (IndexOfTClamped).
        const int shift = LbcProfile->GetLBCIndex() - l0;
        const int lastEntry = LastViewBar(FindDynamic->TimeSet);
        SetBarAxisView(v, *FindDynamic, std::clamp(v.ViewFirstBar + shift, 1, lastEntry),
                       std::clamp(v.ViewLastBar + shift, 1, lastEntry));
    }
    ChangeView(v);
    return true;
}

void TAnalysisSession::ChangeView(const TViewedInterval& New)
{
    View = New;
    Announce(TSessionChange::View);
}

// Change works directly on the session's view and history, with no copy to go back to. It must
// leave both untouched when it answers false, or the listeners miss the change.
bool TAnalysisSession::ChangeView(const std::function<bool(TViewedInterval&, TIntervalsStack&)>& Change)
{
    if (!Change(View, ViewHistory)) return false;
    Announce(TSessionChange::View);
    return true;
}

void TAnalysisSession::ViewWholeGrid()
{
    // Starts from the current view so that what is not set below, such as AxisMode, is kept.
    TViewedInterval v = View;
    v.ViewFirstIdx = 1;
    v.ViewLastIdx = GlobalBarCount;
    v.ViewTMin = FindDynamic->TMin;
    v.ViewTMax = FindDynamic->TMax;
    v.ViewFirstBar = 1;
    // The viewed bars run from 1 to the count less one: 501 entries give 1 to 500.
    v.ViewLastBar = FindDynamic->TimeSet.BarTimes.Count() - 1;
    ChangeView(v);
}

void TAnalysisSession::AdoptHistory(bool LbcOnLastBar)
{
    // The View notice waits until the LBC is placed as well. The profile is moved directly and not
    // through PlaceLbcAtPercent, so listeners hear View and HistoryAdopted but no LbcMoved.
    const NoticeHold hold(*this);
    ViewWholeGrid();
    if (LbcProfile) {
        LbcProfile->SetLBCAtPercent(85.0);
        if (LbcOnLastBar) LbcProfile->SetLBCAtLastBar();
    }
    Announce(TSessionChange::HistoryAdopted);
}

// Frees nothing itself; it just asks the listeners to let go, so call it before the data are
// replaced.
void TAnalysisSession::ReleaseData(int Reason)
{
    TSessionNotice notice{TSessionChange::DataReleased};
    notice.Reason = Reason;
    Announce(notice);
}

void TAnalysisSession::ApplySettings()
{
    Announce(TSessionChange::SettingsChanged);
}

void TAnalysisSession::MakeObjects()
{
    // Freeing first lets listeners hear ObjectsFreed before ObjectsMade, and so drop pointers to
    // the old objects.
    if (SingleEvents || FindDynamic || PriceEvents || EventsList) FreeObjects();
    SingleEvents = std::make_unique<TSingleEventsList>();
    FindDynamic = std::make_unique<TFindDynamic>();
    // Built over FindDynamic's TimeSet, so the series object has to exist by now. MakeLbcProfile
    // likewise takes FindDynamic's address and belongs after this method.
    PriceEvents = std::make_unique<TPrice_Ev_TTime_Set>(FindDynamic->TimeSet);
    EventsList = std::make_unique<TEventsList>();
    Announce(TSessionChange::ObjectsMade);
}

void TAnalysisSession::FreeObjects()
{
    // With nothing made there is no notice, so a repeated call is silent.
    if (!SingleEvents && !FindDynamic && !PriceEvents && !EventsList) return;
    // Goes before FindDynamic, whose TimeSet it was built over. The notice follows when all four
    // pointers are already null.
    PriceEvents.reset();
    EventsList.reset();
    FindDynamic.reset();
    SingleEvents.reset();
    Announce(TSessionChange::ObjectsFreed);
}

// The reference holds until the knowledge base is freed or made again. Listeners of KnowledgeMade
// must not free it, as it is dereferenced after they are told.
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
    // A profile already there is replaced without an LbcProfileFreed notice; listeners hear just
    // LbcProfileMade.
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
    // The profile was given FindDynamic's address, so it goes before the objects. Steps with
    // nothing to free do nothing, so this works on a partly built session.
    FreeLbcProfile();
    FreeKnowledge();
    FreeObjects();
}

} // namespace qv
