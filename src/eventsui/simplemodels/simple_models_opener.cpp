/*
 * Connects the simple-models windows to the program's general services for creating, training and
 * storing model windows. Installation registers callbacks that receive a plain form and act on it
 * only if it has the expected type. Opening from the main window, a worksheet or records goes
 * through one function, which prepares the window in stages before and after it is shown; the
 * latter two then load their stored model over it.
 */
#include "eventsui/simplemodels/simple_models_opener.hpp"

#include "app/worksheet/worksheet_records.hpp"
#include "platform/ui/form_classes.hpp"

#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

namespace qv {

std::function<SimpleModelsContext()>& SimpleModelsContextSource()
{
    // Returned by reference, so the installer assigns to the same object that worksheet openings
    // read.
    static std::function<SimpleModelsContext()> source;
    return source;
}

namespace {

std::vector<WorksheetWindowWriter> SimpleModelsWriters()
{
    std::vector<WorksheetWindowWriter> writers;
    for (platform::Form* f : platform::ApplicationForms()) {
        auto* w = dynamic_cast<TMM_ZUR1*>(f);
        // A window that is already closing is left out of the worksheet.
        if (!w || w->Closing) continue;
        // The writers run after this loop has returned, and a window may be destroyed in between;
        // QPointer then turns null and the writer does nothing.
        writers.push_back([window = QPointer<TMM_ZUR1>(w)](const WorksheetFiles& Files) {
            if (window && Files.size() >= 2) window->SaveModel(Files[0], Files[1]);
        });
    }
    return writers;
}

void OpenSimpleModelsOfWorksheet(const WorksheetFiles& Files, WorksheetOpening&)
{
    const auto& source = SimpleModelsContextSource();
    // Without a source the window opens with null events and an empty formula.
    const SimpleModelsContext context = source ? source() : SimpleModelsContext{};
    TMM_ZUR1* w = OpenSimpleModelsWindow(context.Links, context.Events, context.Formula, -1);
    // With a single file the second name is passed as an empty string; with none the window stays
    // as opened.
    if (w && !Files.empty()) w->LoadModel(Files[0], Files.size() > 1 ? Files[1] : std::string());
}

} // namespace

void ConnectSimpleModelsWindow(TMM_ZUR1& Window, const ModelWindowLinks& Links)
{
    Window.Series = Links.Series;
    Window.Profile = Links.Profile;
    Window.View = Links.View;
    Window.MainView = Links.Main;
    Window.ShowServePanel(ServiceColumnOf(Links));
}

void InstallSimpleModelsWindow()
{
    platform::RegisterFormClass(SimpleModelsClass, [] { return new TMM_ZUR1; });
    ModelKind kind;
    kind.ClassName = SimpleModelsClass;
    kind.Caption = SimpleModelsCaption;
    kind.Create = [] { return new TMM_ZUR1; };
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        if (auto* w = dynamic_cast<TMM_ZUR1*>(&f)) ConnectSimpleModelsWindow(*w, Links);
    };
    kind.Calculate = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TMM_ZUR1*>(&f)) w->BitBtn1Click();
    };
    // "Train all": a window whose first tool button is enabled recalculates its module.
    kind.CanTrain = [](const platform::Form& f) {
        const auto* w = dynamic_cast<const TMM_ZUR1*>(&f);
        return w && w->SpeedButton1 && w->SpeedButton1->isEnabled();
    };
    kind.Train = [](platform::Form& f, int) {
        if (auto* w = dynamic_cast<TMM_ZUR1*>(&f)) {
            // An earlier StopTraining leaves the flag at 1, so it is reset before the new run
            // starts.
            w->BreakFlag = 0;
            w->SpeedButton3Click();
        }
    };
    kind.StopTraining = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TMM_ZUR1*>(&f)) w->BreakFlag = 1;
    };
    RegisterModelKind(std::move(kind));
    WorksheetModelKind worksheet;
    worksheet.Prefix = std::string(SimpleModelRecordPrefix);
    worksheet.Windows = SimpleModelsWriters;
    worksheet.Open = OpenSimpleModelsOfWorksheet;
    RegisterWorksheetModelKind(std::move(worksheet));
}

TMM_ZUR1* OpenSimpleModelsWindow(const ModelWindowLinks& Links, const TEventsList* Events,
                                 const std::string& Formula, int Index, platform::TColor Colour)
{
    PredictorOpening opening;
    opening.Session = Links.Session;
    opening.ApplyColor = [Index, Colour](TPredictorForm& w, platform::TColor leastUsed) {
        static_cast<TMM_ZUR1&>(w).SetLineColor(Index == -1 ? leastUsed : Colour);
    };
    // Captures by reference, as link does below, so these callbacks may run only until this
    // function returns.
    opening.BeforeShow = [&](TPredictorForm& w) {
        auto& window = static_cast<TMM_ZUR1&>(w);
        if (Index == -1)
            window.SetEventsAndFormula(Events, Formula);
        else
            window.SetSingleEvent(Events, Index);
    };
    opening.AfterShow = [](TPredictorForm& w) { static_cast<TMM_ZUR1&>(w).BitBtn1Click(); };
    const auto link = [&Links](TPredictorForm& w) {
        ConnectSimpleModelsWindow(static_cast<TMM_ZUR1&>(w), Links);
    };
    TPredictorForm* w = OpenPredictorWindow(
        [] { return new TMM_ZUR1; }, Links.MainWindow ? Links.MainWindow->font() : QFont(), link, opening);
    // The cast relies on the factory above, which creates nothing but TMM_ZUR1; a null result
    // stays null.
    return static_cast<TMM_ZUR1*>(w);
}

TMM_ZUR1* OpenSimpleModelsFromRecords(const ModelWindowLinks& Links, const TEventsList* Events,
                                      const std::string& Formula, const SimpleModelRecords& Records)
{
    TMM_ZUR1* w = OpenSimpleModelsWindow(Links, Events, Formula, -1);
    // The records are read last, over the window already opened and calculated from Events and
    // Formula.
    if (w) LoadSimpleModels(*w, Records);
    return w;
}

} // namespace qv
