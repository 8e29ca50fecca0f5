/*
 * Opens model windows by class name. Registered commands and worksheet openings first find the
 * session and the main window, one overload gathers their parts into links, and the other does the
 * opening. That one looks up the kind, takes its opening rules from the table here or from the
 * kind itself, and turns them into callbacks that OpenPredictorWindow runs around creating and
 * showing the window. The links are plain pointers, so the session must outlive their use.
 */
#include "app/ui/modelwindows/model_openers.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/pending_events.hpp"
#include "prices/series/time_set.hpp"

#include <QFont>

namespace qv {

namespace {

struct StandardOpening
{
    const char* ClassName;
    ModelOpening Opening;
};

using C = ModelColourTarget;
using R = ModelPartReading;
using L = ModelLoadedFlag;

// Colour target, when the part is read, the loaded flag, events processed twice after showing, the
// calculation after the part, the bars needed.
const StandardOpening StandardOpenings[] = {
    {PhenomenaClass, {C::PanelOnly, R::AfterBroadcasts, L::SetWithPart, false, true, 0}},
    {TurboCyclesClass, {C::LineAndPanel, R::AfterShow, L::Untouched, false, false, 0}},
    {PlanetaryLinesClass, {C::LineAndPanel, R::AfterBroadcasts, L::SetWithPart, true, false, 0}},
    // Read after showing: its showing sets the view mode, the mouse action and the panel button.
    {EasyCycleClass, {C::LineAndPanel, R::AfterShow, L::Untouched, false, false, 0}},
    {SimilarityClass, {C::LineAndPanel, R::AfterShow, L::PartGiven, false, true, 50}},
    {ZigzagSimilarityClass, {C::LineAndPanel, R::AfterShow, L::Untouched, false, false, 0}},
    {IntermarketClass, {C::LineAndPanel, R::AfterShow, L::Untouched, false, false, 0}},
    {SpreadClass, {C::OwnField, R::AfterShow, L::Untouched, false, false, 0}},
    {TurboAstroClass, {C::LineAndPanel, R::AfterShow, L::PartGiven, false, false, 0}},
    {MarketProfileClass, {C::LineAndPanel, R::AfterShow, L::Untouched, false, false, 0}},
    {PlanetaryLinesOptimizerClass, {C::NoColour, R::AfterShow, L::Untouched, false, false, 0}},
};

} // namespace

// Null means that the class has no row, and OpenModelWindow then uses the opening registered with
// the kind. The pointer leads into a static table, so it stays valid and is not to be deleted.
const ModelOpening* StandardModelOpening(std::string_view ClassName)
{
    for (const StandardOpening& s : StandardOpenings)
        if (ClassName == s.ClassName) return &s.Opening;
    return nullptr;
}

// Checks the registration, not the bars: with 40 bars SimilarityClass, once registered with a
// Create, gives true here, yet OpenModelWindow returns null because it needs 50.
bool ModelKindCanOpen(std::string_view ClassName)
{
    const ModelKind* kind = FindModelKind(ClassName);
    return kind && kind->Create;
}

TPredictorForm* OpenModelWindow(std::string_view ClassName, const ModelWindowLinks& Links,
                                const std::string& PartFile, int LastBars)
{
    const ModelKind* found = FindModelKind(ClassName);
    if (!found || !found->Create) return nullptr;
    // A copy: the window's creation may register kinds.
    const ModelKind kind = *found;
    const ModelOpening* standard = StandardModelOpening(ClassName);
    const ModelOpening opening = standard ? *standard : kind.Opening;
    // Tested before anything is created, so a refusal leaves no window behind. With a minimum of
    // 50, a history of 49 bars or none at all is refused; a minimum of 0 lets even a null History
    // pass.
    if (opening.MinimumBars > 0 && (!Links.History || Links.History->Count() < opening.MinimumBars))
        return nullptr;
    const bool withPart = !PartFile.empty();

    // Called at three moments, but opening.Reading matches one of them, so a part is read once.
    // Without a part file nothing is read or calculated.
    auto readPart = [&](TPredictorForm& w, ModelPartReading when) {
        if (!withPart || opening.Reading != when) return;
        if (kind.ReadPart) kind.ReadPart(w, PartFile, LastBars);
        if (opening.CalculateAfterPart && kind.Calculate) kind.Calculate(w);
    };
    PredictorOpening steps;
    steps.Session = Links.Session;
    steps.ChooseColor = opening.Colour != ModelColourTarget::NoColour;
    // ApplyLineColor also sets LineColor, so the old value is kept and put back. LineAndPanel
    // leaves ApplyColor unset, and OpenPredictorWindow then applies the colour in its own way.
    if (opening.Colour == ModelColourTarget::PanelOnly)
        steps.ApplyColor = [](TPredictorForm& w, platform::TColor c) {
            const platform::TColor line = w.LineColor;
            w.ApplyLineColor(c);
            w.LineColor = line;
        };
    if (opening.Colour == ModelColourTarget::OwnField)
        steps.ApplyColor = [&kind](TPredictorForm& w, platform::TColor c) {
            if (kind.SetOwnColour) kind.SetOwnColour(w, c);
        };
    steps.BeforeShow = [&](TPredictorForm& w) {
        // PartGiven writes the flag both ways, so opening without a part clears it. SetWithPart
        // can only set it, and Untouched leaves it to the window.
        if (kind.SetLoaded) {
            if (opening.Loaded == ModelLoadedFlag::PartGiven) kind.SetLoaded(w, withPart);
            if (opening.Loaded == ModelLoadedFlag::SetWithPart && withPart) kind.SetLoaded(w, true);
        }
        readPart(w, ModelPartReading::BeforeShow);
    };
    steps.AfterShow = [&](TPredictorForm& w) {
        // Handling the first batch of events can post new ones; the second pass takes those before
        // the part is read.
        if (opening.ProcessTwiceAfterShow) {
            platform::ProcessPendingEvents();
            platform::ProcessPendingEvents();
        }
        readPart(w, ModelPartReading::AfterShow);
    };
    // A form that is not a TPredictorForm is deleted here, since nobody else would own it, and
    // null is returned.
    const auto create = [&kind]() -> TPredictorForm* {
        platform::Form* f = kind.Create();
        auto* w = dynamic_cast<TPredictorForm*>(f);
        if (!w) delete f;
        return w;
    };
    const auto link = [&](TPredictorForm& w) {
        if (kind.Connect) kind.Connect(w, Links);
    };
    TPredictorForm* window =
        OpenPredictorWindow(create, Links.MainWindow ? Links.MainWindow->font() : QFont(), link, steps);
    // These parts wait until OpenPredictorWindow has returned; the window may be null if its
    // creation failed.
    if (window) readPart(*window, ModelPartReading::AfterBroadcasts);
    return window;
}

// MainWindow is not filled in here; the overload that has a view adds it. Without a FindDynamic
// both Series and History are null, and a kind with a minimum of bars will not open.
ModelWindowLinks SessionLinks(TAnalysisSession& Session, TMainWindowView* Main)
{
    ModelWindowLinks l;
    l.Session = &Session;
    l.Main = Main;
    l.Series = Session.FindDynamic.get();
    l.History = Session.FindDynamic ? &Session.FindDynamic->TimeSet : nullptr;
    l.Profile = Session.LbcProfile.get();
    l.PriceEvents = Session.PriceEvents.get();
    l.View = &Session.View;
    l.ChartRect = &Session.ChartRect;
    return l;
}

QWidget* ServiceColumnOf(const ModelWindowLinks& Links)
{
    return Links.Main ? Links.Main->ServicePanelColumn() : nullptr;
}

TPredictorForm* OpenModelWindow(std::string_view ClassName, TAnalysisSession& Session, TMainWindowView& Main,
                                const std::string& PartFile, int LastBars)
{
    // The view gives its window; everything else is the session's or the view's operations.
    ModelWindowLinks links = SessionLinks(Session, &Main);
    links.MainWindow = &Main.Window();
    return OpenModelWindow(ClassName, links, PartFile, LastBars);
}

// Session and main window are each taken from the opening or, if missing there, from the program.
// The caller gets both or neither: a session without a main window gives false and two nulls.
bool WorksheetView(const WorksheetOpening& Opening, TAnalysisSession*& Session, TMainWindowSteps*& Main)
{
    Session = Opening.Session ? Opening.Session : ProgramSession();
    Main = Opening.Main ? Opening.Main : ProgramMainWindow();
    if (Session && Main) return true;
    Session = nullptr;
    Main = nullptr;
    return false;
}

TPredictorForm* OpenWorksheetModelWindow(std::string_view ClassName, const WorksheetOpening& Opening,
                                         const std::string& PartFile, int LastBars)
{
    TAnalysisSession* session = nullptr;
    TMainWindowSteps* main = nullptr;
    if (!WorksheetView(Opening, session, main)) return nullptr;
    return OpenModelWindow(ClassName, *session, *main, PartFile, LastBars);
}

void RegisterSessionCommand(std::string Name, SessionCommand Run, std::function<bool()> Enabled)
{
    // Session and main window are looked up at every run, not at registration, so a command can be
    // registered before they exist. If either is missing, the run does nothing.
    RegisterMainCommand(
        std::move(Name),
        [Run = std::move(Run)] {
            TAnalysisSession* session = ProgramSession();
            TMainWindowSteps* main = ProgramMainWindow();
            if (session && main) Run(*session, *main);
        },
        std::move(Enabled));
}

void RegisterModelWindowCommand(std::string Name, std::string ClassName)
{
    // The name is kept as a string inside the command, because OpenModelWindow takes a view of it
    // and the command outlives this call.
    RegisterSessionCommand(std::move(Name), [ClassName = std::move(ClassName)](TAnalysisSession& Session,
                                                                               TMainWindowSteps& Main) {
        OpenModelWindow(ClassName, Session, Main);
    });
}

} // namespace qv
