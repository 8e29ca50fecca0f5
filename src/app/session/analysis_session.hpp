#pragma once
// The analysis the main window shows: the astro series object with its price history, the single
// events, the price events over that history, the events list, the knowledge base, the LBC profile,
// the viewed interval and its history. The session owns them, runs the analysis commands (calculate
// the events model, move the LBC, change the view, adopt a history, release the data, apply changed
// settings) with their inputs as arguments, and tells its listeners each change as a notice. The
// program makes one session for its run (ProgramSession); the windows of every layer are its views.
#include "app/view/intervals_stack.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/geometry/rect.hpp"

#include <array>
#include <cstddef>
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
    ObjectsMade,      // the single events, the astro series object, the price events, the events list
    ObjectsFreed,     // the same four, freed
    KnowledgeMade,    // the knowledge base
    KnowledgeFreed,   //
    LbcProfileMade,   // the LBC profile over the astro series object
    LbcProfileFreed,  //
    View,             // the viewed interval or its history
    LbcMoved,         // the LBC profile's LBC
    EventsCalculated, // the events model was calculated (Events tells how it went)
    HistoryAdopted,   // a price history became the analysed one (view and LBC placed)
    DataReleased,     // the loaded data are going away or being replaced (Reason)
    SettingsChanged,  // the program's options changed
};

// How the windows hear an LBC move (the window messages the adapter sends, in order): the model
// windows only (1374/1001); the model windows, then a repaint (1349/1001); a repaint (1349/1001),
// then the model windows; a plain repaint (1349/0), then the model windows; no message (only the
// session's views follow).
enum class TLbcNotice {
    ModelWindows,
    ModelWindowsThenRepaint,
    RepaintThenModelWindows,
    PlainRepaintThenModelWindows,
    ViewsOnly
};

// What "Calculate" of the events model came to: no item to calculate, the formula computed, or
// not computed (broken off or failed).
enum class TEventsOutcome { NoItems, Computed, NotComputed };

// The captions of the events model's items: at most 60 characters each.
inline constexpr std::size_t EventCaptionLength = 60;

// One change as the listeners hear it; the fields after Change belong to the change named.
struct TSessionNotice
{
    TSessionChange Change = TSessionChange::View;
    TLbcNotice Lbc = TLbcNotice::ModelWindows;       // LbcMoved
    TEventsOutcome Events = TEventsOutcome::NoItems; // EventsCalculated
    int Reason = 1;                                  // DataReleased: the window messages' WParam
    operator TSessionChange() const { return Change; }
};

// Who hears a change: the views first, in the order they were added, then the messenger that turns
// notices into window messages (so a window hears a message after every view has followed).
enum class TListenerRole { View, Messenger };

class TAnalysisSession;

// A window's hold on its listening to a session (AddWindowListener): its end takes the listener out,
// unless the session is gone before it.
class TSessionListening
{
public:
    TSessionListening() = default;
    TSessionListening(TAnalysisSession& Session, int Id);
    TSessionListening(TSessionListening&& Other) noexcept;
    TSessionListening& operator=(TSessionListening&& Other) noexcept;
    ~TSessionListening();
    // The session listened to (nullptr: none, or gone).
    TAnalysisSession* Session() const;
    void Stop();

private:
    TAnalysisSession* session_ = nullptr;
    std::weak_ptr<void> alive_;
    int id_ = 0;
};

class TAnalysisSession
{
public:
    using Listener = std::function<void(TAnalysisSession&, const TSessionNotice&)>;

    TAnalysisSession();
    TAnalysisSession(const TAnalysisSession&) = delete;
    TAnalysisSession& operator=(const TAnalysisSession&) = delete;
    // Frees whatever is still made, in the order FreeAll gives.
    ~TAnalysisSession();

    // Listeners are told in the order they were added, the views before the messengers; the id
    // removes one again. A listener may add or remove listeners while it is told; those take part
    // from the next change on.
    int AddListener(Listener OnChange, TListenerRole Role = TListenerRole::View);
    void RemoveListener(int Id);
    // A window among the program's windows (Window is its address) that hears the session's changes
    // as its listener rather than as window messages: the messenger, as it walks the windows for
    // each message a notice gives, tells it the notice at its turn, with the message's place in the
    // notice's messages (Step, from 0), and sends it no message. It hears so exactly when, and as
    // often as, the message would have reached it; a notice that gives no message tells it nothing.
    using WindowListener = std::function<void(const TSessionNotice& Notice, int Step)>;
    TSessionListening AddWindowListener(const void* Window, WindowListener OnChange);
    // The messenger's side: Window is told Notice's message Step when it listens (true), else false.
    bool TellWindow(const void* Window, const TSessionNotice& Notice, int Step);
    void Announce(const TSessionNotice& Notice);
    void Announce(TSessionChange Change) { Announce(TSessionNotice{Change}); }
    // While a hold is alive the notices wait; the last hold to end tells them in their order. A
    // command that makes several changes (the LBC and the view around it) is heard once it is done.
    class NoticeHold
    {
    public:
        explicit NoticeHold(TAnalysisSession& Session);
        NoticeHold(const NoticeHold&) = delete;
        NoticeHold& operator=(const NoticeHold&) = delete;
        ~NoticeHold();

    private:
        TAnalysisSession& session_;
    };

    // --- the analysis commands ---
    // "Calculate" of the events model: Events becomes the session's events list (when it is another
    // list), the item captions are cleared, and with items the formula is evaluated over the series
    // in CalculationMode (0 all bars, 1 after the LBC only, 2 after the LBC and half the bars before)
    // from the LBC's bar; then EventsCalculated with the outcome. Needs the objects made.
    TEventsOutcome CalculateEvents(const std::string& Formula, int CalculationMode,
                                   const TEventsList& Events);
    // The LBC at Moment, at the history's last bar, or Bars bars on; then LbcMoved with How. False
    // (and nothing told) without an LBC profile.
    bool PlaceLbc(double Moment, TLbcNotice How = TLbcNotice::ModelWindows);
    bool PlaceLbcAtLastBar(TLbcNotice How = TLbcNotice::ModelWindowsThenRepaint);
    bool ShiftLbc(int Bars, TLbcNotice How = TLbcNotice::RepaintThenModelWindows);
    // The LBC at Percent per cent of the history.
    bool PlaceLbcAtPercent(double Percent, TLbcNotice How);
    // The LBC and the viewed interval Bars bars on (the view by as many grid indices, or list
    // entries on the bar axis, as the LBC moved); LbcMoved (a repaint, then the model windows).
    bool ShiftLbcAndView(int Bars);
    // The viewed interval becomes New; then View.
    void ChangeView(const TViewedInterval& New);
    // Change works on the viewed interval and its history; View when it says it changed them (its
    // answer is returned).
    bool ChangeView(const std::function<bool(TViewedInterval&, TIntervalsStack&)>& Change);
    // The viewed interval over the whole grid; then View.
    void ViewWholeGrid();
    // A price history became the analysed one: the whole grid viewed, the LBC at 85 % of the history
    // (then at its last bar when LbcOnLastBar); then HistoryAdopted.
    void AdoptHistory(bool LbcOnLastBar);
    // The windows let go of what they hold of the loaded data (Reason: 1 new data, 2 the view's
    // data); DataReleased.
    void ReleaseData(int Reason = 1);
    // The program's options changed; SettingsChanged.
    void ApplySettings();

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
    // The bars "Calculate" evaluates the model over (the events page's choice: 0 all, 1 after the LBC
    // only, 2 after the LBC and half the bars before): what a calculation asked elsewhere takes.
    int EventsCalculationMode = 0;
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
        TListenerRole Role = TListenerRole::View;
    };
    std::vector<Entry> Listeners;
    struct WindowEntry
    {
        int Id = 0;
        const void* Window = nullptr;
        WindowListener OnChange;
    };
    std::vector<WindowEntry> WindowListeners;
    // Alive as long as the session: the windows' holds (TSessionListening) see whether it is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    friend class TSessionListening;
    int NextListenerId = 1;
    int Holds = 0;
    std::vector<TSessionNotice> Held;
    void Tell(const TSessionNotice& Notice);
    // Move applied to the LBC profile, then LbcMoved with How; false without a profile.
    bool MoveLbc(TLbcNotice How, const std::function<void(TPredictorProfile&)>& Move);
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
