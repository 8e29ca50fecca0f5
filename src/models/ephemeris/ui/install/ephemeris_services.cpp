/*
 * Fills the program's registries with the ephemeris layer's windows and holds the functions that
 * open two of them. InstallEphemerisServices stores lambdas under form classes, main commands,
 * model kinds and mouse hooks, and the work is done when one of these is called. The ephemeris
 * window and the lines analyzer are created directly by their openers, while the predictor and the
 * picture window go through a model kind whose Connect receives the series and views as links.
 */
#include "models/ephemeris/ui/install/ephemeris_services.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "models/ephemeris/ui/ephemeris/ephemeris_window.hpp"
#include "models/ephemeris/ui/linesanalyzer/lines_analyzer_window.hpp"
#include "models/ephemeris/ui/linespredictor/lines_predictor_window.hpp"
#include "models/ephemeris/ui/picture/picture_window.hpp"
#include "platform/ui/form_classes.hpp"

#include <QPointer>
#include <QScrollArea>
#include <memory>

namespace qv {

TWW_EphemN* OpenEphemerisWindow()
{
    auto* window = new TWW_EphemN;
    window->setFont(MainWindowQFont());
    window->PriceLink = ProgramSeries();
    auto kinds = std::make_unique<TScanList>();
    kinds->LoadFromFile(ChartKindsFileName);
    // The list's ownership passes to the window, so kinds is empty from here on.
    window->SetChartKinds(std::move(kinds));
    window->FormShow();
    window->show();
    return window;
}

TSS_S37_Tit* OpenPlanetaryLinesAnalyzer()
{
    auto* window = new TSS_S37_Tit;
    // The series is set before show(), because the window's first show event fills its lists from
    // it.
    window->Series = ProgramSeries();
    window->setFont(MainWindowQFont());
    window->show();
    return window;
}

void InstallEphemerisServices()
{
    platform::RegisterFormClass(EphemerisWindowClass, [] { return new TWW_EphemN; });
    platform::RegisterFormClass(LinesAnalyzerClass, [] { return new TSS_S37_Tit; });
    RegisterMainCommand("Ephemeris1Click", [] { OpenEphemerisWindow(); });
    RegisterMainCommand("PlanetaryLines1Click", [] { OpenPlanetaryLinesAnalyzer(); });
    // The predictor: the model kind that "PlanetaryLinesOptmizer1Click" of the main window opens.
    ModelKind kind = WindowModelKind<TMM_Lines_Tit>(PlanetaryLinesOptimizerClass, LinesPredictorCaption);
    // Connect receives the form as its base class, so the cast decides: a form of another type is
    // left unconnected.
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TMM_Lines_Tit*>(&f);
        if (!w) return;
        w->Series = Links.Series;
        w->MainView = Links.View;
        w->CreateServePanel(ServiceColumnOf(Links));
    };
    // The kind is moved away here, so Connect has to be assigned before this line.
    RegisterModelKind(std::move(kind));

    // The picture window: a model kind that "PlanetaryPicture1Click" opens with the main window's links.
    ModelKind picture = WindowModelKind<TSS_Pl_Pict10A>(PictureWindowClass, PictureWindowCaption);
    picture.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TSS_Pl_Pict10A*>(&f);
        if (!w) return;
        w->Series = Links.Series;
        w->View = Links.View;
        w->MainView = Links.Main;
        w->PlotRect = Links.ChartRect;
        w->CreateServePanel(ServiceColumnOf(Links));
    };
    RegisterModelKind(std::move(picture));
    ZigzagParameterEditor() = [](QWidget* Parent, TFindDynamic* Series, TIndicatorDescriptor& Descriptor) {
        return EditZigzagIndicator(Parent ? Parent->font() : QFont(), Descriptor, Series, nullptr);
    };
    RegisterModelWindowCommand("PlanetaryPicture1Click", PictureWindowClass);
    // A press is offered to every open picture window, not just the first one found; windows whose
    // Tag is 1000 are passed over.
    ChartMouseHooks().PicturePress = [](int X, int Y) {
        for (platform::Form* f : platform::AllForms())
            if (auto* w = dynamic_cast<TSS_Pl_Pict10A*>(f); w && w->Tag != 1000) w->HitHandle(X, Y);
    };
    // The answer tells the caller whether the form took the mouse. On false, the three handlers
    // are left as they came in.
    ProgramWindowHooks().PictureMouseHandlers = [](platform::Form& f, WindowHooks::MouseHandler& Down,
                                                   WindowHooks::MouseHandler& Move,
                                                   WindowHooks::MouseHandler& Up) {
        auto* w = dynamic_cast<TSS_Pl_Pict10A*>(&f);
        if (!w) return false;
        // The handlers may be kept longer than the window lives. QPointer turns null when the
        // window is destroyed, and a late mouse event then does nothing.
        QPointer<TSS_Pl_Pict10A> guard(w);
        Down = [guard](const ChartMouseEvent& E) {
            if (guard) guard->PaintBox1MouseDown(E);
        };
        Move = [guard](const ChartMouseEvent& E) {
            if (guard) guard->PaintBox1MouseMove(E);
        };
        Up = [guard](const ChartMouseEvent& E) {
            if (guard) guard->PaintBox1MouseUp(E);
        };
        return true;
    };
}

} // namespace qv
