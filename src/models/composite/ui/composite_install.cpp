/*
 * Makes the composite window known to the rest of the program and carries it to and from
 * worksheets. The command and the worksheet loader both go through OpenCompositeWindow, which
 * creates the window and lets ConnectCompositeWindow attach the main window's objects.
 * CompositeWriters and OpenCompositeFromWorksheet are the two halves of one format and must agree
 * on it: the first file holds the Box's terms, the second the window's settings. They are read
 * back in the opposite order, settings first. CompositeModelVersion is consulted on each opening,
 * and a value other than 1 hands the work to the function stored in FirstCompositeOpener.
 */
#include "models/composite/ui/composite_install.hpp"

#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "models/composite/smoothing_orbs.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/orb_dialog.hpp"
#include "platform/file_error.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <filesystem>

namespace qv {

namespace {

// Asked anew whenever the command's enabled state is tested, so a change of CompositeModelVersion
// takes effect without registering again.
const char* ChosenCompositeClass()
{
    return CompositeModelVersion == 1 ? CompositeClass : FirstCompositeClass;
}

// The links of the view that shows the analysis; none without one.
ModelWindowLinks ViewLinks(TMainWindowView* Main)
{
    return Main ? Main->ModelLinks() : ModelWindowLinks{};
}

bool FileExists(const std::string& Name)
{
    // With an error code the check does not throw for a path that cannot be examined; such a file
    // counts as absent and is skipped on loading.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(Name), ec);
}

// One writer for every composite window that has a Box, in the order of the form list: the Box's
// terms file, then the window's display state.
std::vector<WorksheetWindowWriter> CompositeWriters()
{
    std::vector<WorksheetWindowWriter> writers;
    for (platform::Form* f : platform::ApplicationForms()) {
        auto* w = dynamic_cast<TSS_S22_NewNew*>(f);
        // A window that is closing or has no Box gets no writer and so no place in the worksheet.
        if (!w || w->Closing || !w->Box) continue;
        // The writer may run later than this loop. QPointer turns null when the window is
        // destroyed, and the Box is tested again for the same reason.
        writers.push_back([window = QPointer<TSS_S22_NewNew>(w)](const WorksheetFiles& Files) {
            if (!window || !window->Box || Files.size() < 2) return;
            std::error_code ec;
            // The old file goes first so that nothing of it survives in the new one; that it may
            // not exist is no error.
            std::filesystem::remove(std::filesystem::path(Files[0]), ec);
            std::string error;
            // A failed save throws and leaves the writer before the second file is touched.
            if (!window->Box->Box.SaveToFile(Files[0], "", error)) throw platform::FileError(error);
            std::filesystem::remove(std::filesystem::path(Files[1]), ec);
            TSpecIniFile ini{std::filesystem::path(Files[1])};
            // The section and key names here are the ones OpenCompositeFromWorksheet reads; a
            // change on one side needs the same on the other.
            ini.WriteBool("OPTIONS", "DrawButton", window->IsInSeparatePanel());
            for (int k = 0; k < 4; ++k)
                ini.WriteBool("OPTIONS", "CheckListBox" + std::to_string(k),
                              window->CheckListBox1->Checked(k));
            window->WriteWorksheetState(ini);
            ini.UpdateFile();
        });
    }
    return writers;
}

} // namespace

void OpenCompositeFromWorksheet(const WorksheetFiles& Files, WorksheetOpening& Opening)
{
    TSS_S22_NewNew* w = OpenCompositeWindow(ViewLinks(Opening.Main ? Opening.Main : ProgramMainWindow()));
    // OpenCompositeWindow returns null when the other version is chosen; the worksheet's files are
    // then left unread.
    if (!w) return;
    if (Files.size() > 1 && FileExists(Files[1])) {
        const TSpecIniFile ini{std::filesystem::path(Files[1])};
        // The current state is passed as the default, so a key that is absent from the file
        // changes nothing.
        if (w->ServePanel)
            w->ServePanel->SeparateButton->setChecked(
                ini.ReadBool("OPTIONS", "DrawButton", w->ServePanel->SeparateButton->isChecked()));
        for (int k = 0; k < 4 && k < w->CheckListBox1->Count(); ++k)
            w->CheckListBox1->SetChecked(
                k, ini.ReadBool("OPTIONS", "CheckListBox" + std::to_string(k), w->CheckListBox1->Checked(k)));
        // The term and settings it was saved with, before the Box's terms are computed again.
        w->ReadWorksheetState(ini);
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_RESTACK, 0);
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
        // Pending events are worked off before the main chart is repainted, so what the new
        // settings have queued is handled first.
        platform::ProcessPendingEvents();
        w->MainView.RepaintMainChart();
    }
    if (!Files.empty() && FileExists(Files[0])) {
        // The Box has to exist before the next line fills it. Without a terms file the window
        // stays open and this step is skipped.
        w->BitBtn1Click(true);
        w->Box->LoadFromFile(Files[0], "");
        w->Box->hide();
    }
}

void ConnectCompositeWindow(TSS_S22_NewNew& Window, const ModelWindowLinks& Links)
{
    // The links are stored before the service panel is created, so the panel's construction
    // already finds them in place.
    Window.Profile = Links.Profile;
    Window.FindDynamic = Links.Series;
    Window.View = Links.View;
    Window.MainView = Links.Main;
    Window.CreateServePanel(ServiceColumnOf(Links));
}

TSS_S22_NewNew* OpenCompositeWindow(const ModelWindowLinks& Links)
{
    // Null is returned here even if the stored function has opened a window, so callers cannot
    // take null to mean that nothing happened.
    if (CompositeModelVersion != 1) {
        // The first version's window, when its install function has registered it.
        if (FirstCompositeOpener()) FirstCompositeOpener()(Links);
        return nullptr;
    }
    PredictorOpening opening;
    opening.Session = Links.Session;
    opening.ApplyColor = [](TPredictorForm& w, platform::TColor leastUsed) {
        // The cast holds because the factory passed to OpenPredictorWindow below creates exactly
        // this class.
        static_cast<TSS_S22_NewNew&>(w).SetLineColor(leastUsed);
    };
    // Links is captured by reference, so this function must not be kept beyond the call.
    const auto link = [&Links](TPredictorForm& w) {
        ConnectCompositeWindow(static_cast<TSS_S22_NewNew&>(w), Links);
    };
    TPredictorForm* w =
        OpenPredictorWindow([] { return new TSS_S22_NewNew; },
                            Links.MainWindow ? Links.MainWindow->font() : QFont(), link, opening);
    return static_cast<TSS_S22_NewNew*>(w);
}

std::function<void(const ModelWindowLinks&)>& FirstCompositeOpener()
{
    // Created on first use, so it can be set at any time during start-up, whichever install
    // function runs first.
    static std::function<void(const ModelWindowLinks&)> opener;
    return opener;
}

void InstallCompositeWindow()
{
    platform::RegisterFormClass(CompositeClass, [] { return new TSS_S22_NewNew; });
    platform::RegisterFormClass(SmoothingOrbClass, [] { return new TSS_S22_Orb; });
    ModelKind kind;
    kind.ClassName = CompositeClass;
    kind.Caption = CompositeCaption;
    kind.Create = [] { return new TSS_S22_NewNew; };
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        if (auto* w = dynamic_cast<TSS_S22_NewNew*>(&f)) ConnectCompositeWindow(*w, Links);
    };
    kind.Calculate = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TSS_S22_NewNew*>(&f)) w->Recalculate(false);
    };
    RegisterModelKind(std::move(kind));
    platform::RegisterFormClass(CompositeBoxClass, [] { return new TSS_S22NNN_SumNew3; });
    WorksheetModelKind worksheet;
    worksheet.Prefix = "COMPOSITE_TERMS_";
    worksheet.Windows = CompositeWriters;
    worksheet.Open = OpenCompositeFromWorksheet;
    RegisterWorksheetModelKind(std::move(worksheet));
    // The main window is looked up when the command runs, not at registration, when it may not
    // exist yet.
    RegisterMainCommand(
        "SpeedButton18Click", [] { OpenCompositeWindow(ViewLinks(ProgramMainWindow())); },
        [] { return platform::FormClassRegistered(ChosenCompositeClass()); });
    // The smoothing orb table lives for the whole run: read now, written at the end.
    LoadSmoothingOrbs();
    // Needs the application object to exist already; without it the table is loaded but not saved
    // at the end.
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { SaveSmoothingOrbs(); });
}

} // namespace qv
