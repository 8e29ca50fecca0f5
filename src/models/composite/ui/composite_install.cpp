#include "models/composite/ui/composite_install.hpp"

#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "core/settings/run_options.hpp"
#include "models/composite/smoothing_orbs.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/orb_dialog.hpp"
#include "platform/ui/form_classes.hpp"

#include <QCoreApplication>
#include <QScrollArea>

namespace qv {

namespace {

const char* ChosenCompositeClass()
{
    return CompositeModelVersion == 1 ? CompositeClass : FirstCompositeClass;
}

ModelWindowLinks MainWindowLinks()
{
    if (auto* main = dynamic_cast<TForm1*>(platform::FindFormOfClass("TForm1"))) return main->ModelLinks();
    return {};
}

} // namespace

void ConnectCompositeWindow(TSS_S22_NewNew& Window, const ModelWindowLinks& Links)
{
    Window.Profile = Links.Profile;
    Window.FindDynamic = Links.Series;
    Window.View = Links.View;
    Window.MainChart = Links.ChartBox;
    Window.CreateServePanel(Links.ServiceColumn ? Links.ServiceColumn->widget() : nullptr);
}

TSS_S22_NewNew* OpenCompositeWindow(const ModelWindowLinks& Links)
{
    if (CompositeModelVersion != 1) {
        // The first version's window, when a layer has registered it.
        if (platform::FormClassRegistered(FirstCompositeClass)) OpenModelWindow(FirstCompositeClass, Links);
        return nullptr;
    }
    PredictorOpening opening;
    opening.ApplyColor = [](TPredictorForm& w, platform::TColor leastUsed) {
        static_cast<TSS_S22_NewNew&>(w).SetLineColor(leastUsed);
    };
    const auto link = [&Links](TPredictorForm& w) {
        ConnectCompositeWindow(static_cast<TSS_S22_NewNew&>(w), Links);
    };
    TPredictorForm* w =
        OpenPredictorWindow([] { return new TSS_S22_NewNew; },
                            Links.MainWindow ? Links.MainWindow->font() : QFont(), link, opening);
    return static_cast<TSS_S22_NewNew*>(w);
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
    RegisterMainCommand(
        "SpeedButton18Click", [] { OpenCompositeWindow(MainWindowLinks()); },
        [] { return platform::FormClassRegistered(ChosenCompositeClass()); });
    // The smoothing orb table lives for the whole run: read now, written at the end.
    LoadSmoothingOrbs();
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { SaveSmoothingOrbs(); });
}

} // namespace qv
