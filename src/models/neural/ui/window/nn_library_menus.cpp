/*
 * Fits the NN window with popup menus and a drop target that fill the model's input events from
 * libraries, files, the events clipboard or dialogs. The input commands share one path: Refresh
 * brings the panel up to date and yields a flag, a model function takes the events together with
 * that flag, and Done refreshes the output list and the chart. Function objects from NNLibrary,
 * InputsMaster and EventBatchDialogs may be empty, so the handlers test them before calling. A
 * second menu exports the projection line of the selected output. AttachLibraryMenus wires all of
 * this and needs the window's panel to exist already.
 */
#include "models/neural/ui/window/nn_library_menus.hpp"

#include "core/base/empty_value.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/shared/event_batch_dialogs.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "models/neural/ui/generators/autoregression_dialog.hpp"
#include "models/neural/ui/generators/price_bar_dialog.hpp"
#include "models/neural/ui/generators/standard_library_dialog.hpp"
#include "models/neural/ui/inputsmaster/inputs_master_window.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "models/neural/ui/window/nn_window_commands.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"

#include <QAction>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace qv {

NNLibraryHooks& NNLibrary()
{
    // Built on the first call and then shared by all callers, who install or read the hooks
    // through the same reference.
    static NNLibraryHooks hooks;
    return hooks;
}

namespace {

bool Refresh(TTQV_NN_Window& P)
{
    // Called directly so that the button's state is current and not that of the last tick.
    P.Timer1Timer();
    // isHidden looks only at the button's own hide state; isVisible would also be false whenever a
    // parent is hidden.
    return !P.SpeedButton7->isHidden() && P.SpeedButton7->isEnabled();
}

// After any command: the lists and the view.
void Done(TWWQV_NN& W)
{
    W.QV_NN_Window1->RefreshOutputs();
    W.RepaintMainChart();
}

void Take(TWWQV_NN& W, const TEvList& Events, bool Replace)
{
    TTQV_NN_Window& p = *W.QV_NN_Window1;
    // Refresh is an argument, so it runs before the events change and reports the button as it
    // stood before the command.
    TakeInputEvents(p.Model, Events, Replace, Refresh(p));
    Done(W);
}

QAction* Item(QMenu* Menu, const char* Caption, const char* Name, std::function<void()> Act,
              bool Enabled = true)
{
    QAction* a = Menu->addAction(QString::fromLatin1(Caption));
    a->setObjectName(QString::fromLatin1(Name));
    a->setEnabled(Enabled);
    // The menu is the context object, so the connection ends with it. The action belongs to the
    // menu too.
    QObject::connect(a, &QAction::triggered, Menu, [Act = std::move(Act)] { Act(); });
    return a;
}

void FillLibraryMenu(QMenu* m, TWWQV_NN& W)
{
    // Commands hold a guarded pointer by value, since they run long after this function has
    // returned; once the window is gone they do nothing.
    QPointer<TWWQV_NN> w(&W);
    const auto on = [w](auto Act) {
        return [w, Act] {
            if (w) Act(*w);
        };
    };
    const auto model = [](TWWQV_NN& X) -> TNNPanelModel& { return X.QV_NN_Window1->Model; };
    Item(m, "Standard Model Library", "StandardModelLibrary1", on([model](TWWQV_NN& X) {
             TEvList list;
             // The dialog starts from the current inputs, so its result is already the full list.
             // That is why Take replaces: adding would enter the old inputs twice.
             list.AppendList(model(X).InputEvents);
             // The dialog empties the list itself for "Replace Events"; a cancelled one leaves it.
             if (ExecuteStandardModelsLibrary(list) > 0) Take(X, list, true);
         }));
    Item(m, "Model from Events Clipboard", "ModelfromClipboard1", on([model](TWWQV_NN& X) {
             InputsFromEventsClipboard(model(X), true, Refresh(*X.QV_NN_Window1));
             Done(X);
         }));
    Item(m, "Add Model from Clipboard", "AddModelfromClipboard2", on([model](TWWQV_NN& X) {
             InputsFromEventsClipboard(model(X), false, Refresh(*X.QV_NN_Window1));
             Done(X);
         }));
    // The enabled state of this item is fixed while the menu is built, so ExtractSpectrumCycles
    // has to be installed before AttachLibraryMenus runs. The dialog items further down are
    // checked again at each opening.
    Item(m, "Extract Cycles from Spectrum", "ExtractCyclesfromSpectrum1", on([model](TWWQV_NN& X) {
             TEvList cycles;
             const auto& extract = InputsMaster().ExtractSpectrumCycles;
             if (extract && extract(model(X).FindDynamic, model(X).Profile, cycles)) Take(X, cycles, false);
         }),
         static_cast<bool>(InputsMaster().ExtractSpectrumCycles));
    // The handler keeps only the pointer to the name, so callers must pass string literals or
    // other text that lives as long as the menu.
    const auto file = [on, model](const char* Name) {
        return on([model, Name](TWWQV_NN& X) {
            AddModelFile(model(X), Name, Refresh(*X.QV_NN_Window1));
            Done(X);
        });
    };
    Item(m, "Add Dynamic Model", "AddDynamicModel1", file("dynamic_model.hpp"));
    QMenu* graded = m->addMenu(QStringLiteral("Add Graded Speed Model"));
    Item(graded, "Planets + Moon", "Planets1", file("stand_graded_speed.hyp"));
    Item(graded, "Planets Only", "Planets2", file("stand_graded_speed_no_moon.hyp"));
    QMenu* waxing = m->addMenu(QStringLiteral("Add Waxing/Waning Model"));
    Item(waxing, "Planets+Moon: Geo+Helio", "PlanetsMoonGeoHelio1", file("stand_waxing_waning_all.HYP"));
    Item(waxing, "Planets + Moon: Geo", "PlanetsMoon1", file("stand_waxing_waning.hyp"));
    Item(waxing, "Planets Only: Geo", "PlanetsOnly1", file("stand_waxing_waning_no_moon.hyp"));
    Item(waxing, "Planets: Helio", "PlanetsHelio1", file("stand_waxing_waning_helio.hyp"));
    m->addSeparator();
    // The event-batch dialogs: "Add To List" ticked appends, else the dialog's list replaces.
    QAction* famItem =
        Item(m, "Astronomical Cycles (customized FAM Model)", "AddFAMmodelmanually1", on([](TWWQV_NN& X) {
                 const auto& dialog = EventBatchDialogs().ExecuteFAMDialog;
                 TNNPanelModel& mm = X.QV_NN_Window1->Model;
                 TEvList list;
                 // Starts at 0, so a dialog that does not touch it makes the list replace the
                 // inputs.
                 std::int32_t add = 0;
                 if (dialog && dialog(mm.FindDynamic, mm.Profile, list, add, nullptr))
                     Take(X, list, add != 1);
             }));
    QAction* aspectsItem = Item(m, "Add Aspects Model", "PtolemyAspectsModel1", on([](TWWQV_NN& X) {
                                    const auto& dialog = EventBatchDialogs().ExecutePtolemyDialog;
                                    TEvList list;
                                    if (dialog && dialog(list)) Take(X, list, false);
                                }));
    QMenu* fam = m->addMenu(QStringLiteral("FAM Model"));
    // One row of the fixed FAM menus. Captions repeat between the submenus, so the object name is
    // what tells two actions apart: "Planets, Orb=10" is PlanetsOrb101, PlanetsOrb103 or
    // PlanetsOrb102.
    struct Fixed
    {
        const char* Caption;
        const char* Name;
        int Bodies; // 0 planets, 1 Moon, 2 phase planets
        double Orb;
    };
    // The row is copied into the handler because the tables below are temporaries that are gone
    // before the first click. Kind is 0 for the geo, 2 for the helio and 7 for the phase submenu;
    // the helio row with orb 10 thus calls AddFamModel with FamPlanets(), 2 and 10.
    const auto addFixed = [on](QMenu* Sub, const Fixed& F, std::uint8_t Kind) {
        Item(Sub, F.Caption, F.Name, on([F, Kind](TWWQV_NN& X) {
                 // Values other than 0 and 1 fall through to the phase planets.
                 const TByteSet bodies = F.Bodies == 0   ? FamPlanets()
                                         : F.Bodies == 1 ? FamMoon()
                                                         : FamPhasePlanets();
                 AddFamModel(X.QV_NN_Window1->Model, bodies, Kind, F.Orb, Refresh(*X.QV_NN_Window1));
                 Done(X);
             }));
    };
    QMenu* geo = fam->addMenu(QStringLiteral("Add Astro Geo Cycles (FAM for All planets)"));
    for (const Fixed& f :
         {Fixed{"Planets, Orb=15", "PlanetsOrb151", 0, 15}, Fixed{"Planets, Orb=10", "PlanetsOrb101", 0, 10},
          Fixed{"Planets, Orb=8", "PlanetsOrb81", 0, 8}, Fixed{"Planets, Orb=5", "PlanetsOrb51", 0, 5},
          Fixed{"Moon, Orb=30", "MoonOrb301", 1, 30}, Fixed{"Moon, Orb=60", "MoonOrb601", 1, 60}})
        addFixed(geo, f, 0);
    QMenu* helio = fam->addMenu(QStringLiteral("Add Astro Helio Cycles (FAM for All planets)"));
    for (const Fixed& f :
         {Fixed{"Planets, Orb=15", "PlanetsOrb152", 0, 15}, Fixed{"Planets, Orb=10", "PlanetsOrb103", 0, 10},
          Fixed{"Planets, Orb=8", "PlanetsOrb83", 0, 8}, Fixed{"Planets, Orb=5", "PlanetsOrb53", 0, 5}})
        addFixed(helio, f, 2);
    QMenu* phase = fam->addMenu(QStringLiteral("Add Astro Phase Cycles (FAM for All planets)"));
    for (const Fixed& f :
         {Fixed{"Planets, Orb=15", "PlanetsOrb153", 2, 15}, Fixed{"Planets, Orb=10", "PlanetsOrb102", 2, 10},
          Fixed{"Planets, Orb=8", "PlanetsOrb82", 2, 8}, Fixed{"Planets, Orb=5", "PlanetsOrb52", 2, 5},
          Fixed{"Moon, Orb=30", "MoonOrb101", 1, 30}, Fixed{"Moon, Orb=60", "Moon1", 1, 60}})
        addFixed(phase, f, 7);
    m->addSeparator();
    QAction* iteratorItem = Item(m, "Astrology add list", "Astrology1", on([](TWWQV_NN& X) {
                                     TEvList list;
                                     if (RunCriteriaIteratorHook(X.QV_NN_Window1->font(), list,
                                                                 X.QV_NN_Window1->Model.FindDynamic, false,
                                                                 false, nullptr, TByteSet{}))
                                         Take(X, list, true);
                                 }));
    QAction* termsItem = Item(m, "Rulers/Detriments/Terms/Faces", "ermsandFaces1", on([](TWWQV_NN& X) {
                                  const auto& dialog = EventBatchDialogs().ExecuteTermsAdvDialog;
                                  TNNPanelModel& mm = X.QV_NN_Window1->Model;
                                  TEvList list;
                                  std::int32_t add = 0;
                                  // Without a series the dialog is told that the data is not
                                  // intraday.
                                  const bool intraday =
                                      mm.FindDynamic != nullptr && mm.FindDynamic->TimeSet.IsIntraday();
                                  if (dialog && dialog(mm.FindDynamic, list, intraday, add))
                                      Take(X, list, add != 1);
                              }));
    Item(m, "Price Bar Proportions", "PriceBarProportions1", on([](TWWQV_NN& X) {
             TEvList list;
             GeneratePriceBarInputs(list);
             // Confirmed or not, the plain numeric event and the refresh follow.
             Take(X, list, false);
         }));
    Item(m, "Autoregression", "Autoregression1", on([](TWWQV_NN& X) {
             TEvList list;
             ExecuteAutoregressionInputs(list);
             // Confirmed or not, the plain numeric event and the refresh follow.
             Take(X, list, false);
         }));
    Item(m, "Astrology add one event", "Astrologyaddoneevent1", on([](TWWQV_NN& X) {
             // The definition edited last time is offered again.
             static TEventDef kept;
             // The dialog edits a copy, so cancelling it leaves the kept definition as it was.
             TEventDef def = kept;
             std::string name;
             if (!EditEventsModel(def, name, 255, true)) return;
             kept = def;
             TEvList list;
             list.AddEvent(def, "", 1.0, EmptyValue, EmptyValue, 2.7);
             Take(X, list, false);
         }));
    // Each item of an entry the program has not installed stays disabled.
    const auto enable = [=] {
        famItem->setEnabled(static_cast<bool>(EventBatchDialogs().ExecuteFAMDialog));
        aspectsItem->setEnabled(static_cast<bool>(EventBatchDialogs().ExecutePtolemyDialog));
        termsItem->setEnabled(static_cast<bool>(EventBatchDialogs().ExecuteTermsAdvDialog));
        iteratorItem->setEnabled(static_cast<bool>(CriteriaIteratorHook()));
    };
    enable();
    // Checked again before each opening, so a dialog installed after the menu was built becomes
    // available without rebuilding it.
    QObject::connect(m, &QMenu::aboutToShow, m, enable);
    m->addSeparator();
    Item(m, "Delete All", "Clear2", on([](TWWQV_NN& X) {
             TTQV_NN_Window& p = *X.QV_NN_Window1;
             p.Model.InputEvents.Clear();
             // The calculated flag and the file name belonged to the removed events, so they are
             // reset with them. ApplyInputsChange comes last in order to see the finished state.
             p.Model.EventsCalculated = false;
             p.Model.ModelFileName.clear();
             ApplyInputsChange(p.Model, Refresh(p));
             Done(X);
         }));
}

// The drag and drop on "Step 2: Criteria".
class CriteriaDropFilter : public QObject
{
public:
    CriteriaDropFilter(TWWQV_NN& Window, QObject* Parent) : QObject(Parent), window_(&Window) {}

protected:
    // The box's other events (those of the window's destruction among them) never touch the window:
    // the guarded pointer is read only for a drag, while the window stands whole.
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        const QEvent::Type type = Event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return QObject::eventFilter(Watched, Event);
        TWWQV_NN* window = window_.data();
        // Returning false hands the event back to the box's own handling.
        if (window == nullptr) return false;
        if (type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(Event);
            // DropCyclesOnCriteria checks everything again, as training may have started since the
            // drag entered the box. A refused drop is still consumed, but its action is not
            // accepted.
            if (DropCyclesOnCriteria(*window, drop->mimeData())) drop->acceptProposedAction();
            return true;
        }
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types.
        auto* drag = static_cast<QDragMoveEvent*>(Event);
        if (Accepts(*window, drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }

private:
    static bool Accepts(const TWWQV_NN& Window, const QMimeData* Data)
    {
        // Refuses while training runs. The hook is tested for being installed before it is asked
        // about the data.
        return !Window.QV_NN_Window1->Model.TrainingRunning && NNLibrary().AcceptsCycleDrop &&
               NNLibrary().AcceptsCycleDrop(Data);
    }
    QPointer<TWWQV_NN> window_;
};

} // namespace

bool DropCyclesOnCriteria(TWWQV_NN& Window, const QMimeData* Data)
{
    TTQV_NN_Window& p = *Window.QV_NN_Window1;
    TNNPanelModel& m = p.Model;
    const NNLibraryHooks& hooks = NNLibrary();
    // Returns before anything is changed, so a refused drop leaves the inputs intact.
    if (m.TrainingRunning || !hooks.AcceptsCycleDrop || !hooks.SendSelectedCycles ||
        !hooks.AcceptsCycleDrop(Data))
        return false;
    // No list passes between the calls: the cycles are sent first and the inputs are then read
    // from the events clipboard, so this has to come before InputsFromEventsClipboard.
    hooks.SendSelectedCycles(Data);
    m.InputEvents.Clear();
    // The emptied list is applied before the new events are read. Refresh is called anew for each
    // step, since the button's state may have changed in between.
    ApplyInputsChange(m, Refresh(p));
    InputsFromEventsClipboard(m, true, Refresh(p));
    Done(Window);
    // Training starts only with at least two input events and one output. The function returns
    // true either way, because the drop itself was taken.
    if (m.InputEvents.Count() > 1 && !m.Outputs.empty()) Window.RunTraining(5000);
    return true;
}

void ExportProjectionLine(TWWQV_NN& Window, bool AfterLBCOnly)
{
    TTQV_NN_Window& p = *Window.QV_NN_Window1;
    TNNPanelModel& m = p.Model;
    Window.MainWindow();
    // Read after the MainWindow call, so a break or a missing net left by that call ends the
    // export here.
    if (m.CalcBreak || m.Net == nullptr) return;
    // The row serves directly as an index into Outputs, so the list must keep the same order. With
    // nothing selected it is -1 and the export ends.
    const int k = p.CheckListBox1->currentRow();
    if (k < 0 || k >= static_cast<int>(m.Outputs.size())) return;
    // The cut is made after the conversion, so it counts bytes of the converted text and not
    // characters.
    const std::string name = platform::FromUnicode(p.CheckListBox1->item(k)->text()).substr(0, 255);
    const std::string title = (m.Net->Description.TrainNeuralNet ? "NN Model: " : "BB Model: ") + name;
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, title));
    // The form gets a pointer into the series, not a copy, so FindDynamic must stay alive until
    // the modal run ends.
    if (m.FindDynamic != nullptr) form->TimeZone = &m.FindDynamic->TimeSet.TimeZone();
    form->Points.Clear();
    for (const auto& [t, v] : ProjectionLinePoints(m, k, AfterLBCOnly))
        form->Points.Add(t, v, 0);
    // Runs after the points and the time zone are set, so the form is prepared with the data in
    // place.
    form->FormShow();
    platform::RunModal(*form);
}

// Meant to be called once per window: each call would add another set of buttons, menus and drop
// filters.
void AttachLibraryMenus(TWWQV_NN& Window)
{
    TTQV_NN_Window& p = *Window.QV_NN_Window1;
    // The glyph button on "NN Criteria Master".
    auto* b26 = new QToolButton(p.SpeedButton7);
    b26->setObjectName(QStringLiteral("SpeedButton26"));
    b26->setText(QStringLiteral("v"));
    b26->setFixedSize(14, 14);
    b26->move(2, 2);
    auto* m3 = new QMenu(&p);
    m3->setObjectName(QStringLiteral("PopupMenu3"));
    FillLibraryMenu(m3, Window);
    QObject::connect(b26, &QToolButton::clicked, m3, [m3] { m3->popup(QCursor::pos()); });

    // "Step 2: Criteria" takes the analyzer's cycles.
    for (auto* box : p.findChildren<QGroupBox*>())
        if (box->title() == QStringLiteral("Step 2: Criteria")) {
            box->setObjectName(QStringLiteral("StaticText2"));
            // Without this Qt sends the box no drag events, and the filter would have nothing to
            // handle.
            box->setAcceptDrops(true);
            // The box is the filter's parent, so the filter is deleted along with it.
            box->installEventFilter(new CriteriaDropFilter(Window, box));
        }

    auto* b22 = new QToolButton(p.BitBtn1);
    b22->setObjectName(QStringLiteral("SpeedButton22"));
    b22->setToolTip(QStringLiteral("Save to Excel File"));
    b22->setText(QStringLiteral("x"));
    b22->setFixedSize(14, 14);
    b22->move(2, 2);
    auto* m4 = new QMenu(&p);
    m4->setObjectName(QStringLiteral("PopupMenu4"));
    // The menu belongs to the panel, and its handlers check this guarded pointer before they use
    // the window.
    QPointer<TWWQV_NN> w(&Window);
    Item(m4, "Save ALL projectionline", "SaveALLprojectionline1", [w] {
        if (w) ExportProjectionLine(*w, false);
    });
    Item(m4, "Save projection line AFTER LBC only", "SaveprojectionlineAFTERLBConly1", [w] {
        if (w) ExportProjectionLine(*w, true);
    });
    QObject::connect(b22, &QToolButton::clicked, m4, [m4] { m4->popup(QCursor::pos()); });
    AttachWindowCommands(Window);
}

} // namespace qv
