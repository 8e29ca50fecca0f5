// The strategy windows' part of the program: the standing windows, the main window's strategy
// commands, the main chart's strategy drawing and price-scale widening, and the worksheet's reader of
// strategy curves.
#include "app/eventsmodel/events_model.hpp"
#include "app/mainchart/main_chart.hpp"
#include "app/session/analysis_session.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/strategy_window_hooks.hpp"
#include "app/worksheet/worksheet_file.hpp"
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "eventsui/strategy/strategy_windows.hpp"
#include "eventsui/zodur/zodur_info_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"

namespace qv {

namespace {

TFindDynamic* SessionSeries()
{
    TAnalysisSession* session = ProgramSession();
    return session ? session->FindDynamic.get() : nullptr;
}

// "ZUR to Strategy": the curve shown on the events page (the formula's, or the chosen item's) scaled
// to 0..1.
void EventsCurveToStrategy(TAnalysisSession& Session, TMainWindowSteps& Main)
{
    TFindDynamic* fd = Session.FindDynamic.get();
    if (!fd) return;
    int curve = FormulaResultCurve;
    if (const int shown = Main.ShownEventsItem(); shown > 0) curve = shown - 1;
    if (curve < 0 || curve >= static_cast<int>(fd->Curves.size())) return;
    HandCurveToStrategy("ZUR", [fd, curve]() -> std::unique_ptr<TStrategyElement> {
        std::vector<float> scaled;
        CurveToUnitScale(fd->Curves[static_cast<std::size_t>(curve)], GlobalBarCount, scaled);
        return TCurveElement::CreateFromBars(fd, scaled, "ZUR", -1);
    });
}

void ClearStrategy()
{
    if (TSS_StratNew* w = StrategyWindow())
        w->ClearClick();
    else
        FreeAllStrategyElements();
}

} // namespace

void InstallStrategyWindows()
{
    platform::RegisterFormClass(StrategyWindowClass, [] { return new TSS_StratNew; });
    platform::RegisterFormClass(HiddenStrategyWindowClass, [] { return new TSS_Strat; });
    platform::RegisterFormClass("TSS_S31", [] { return new TSS_S31; });

    StrategyWindowHooks& hooks = ProgramStrategyWindowHooks();
    hooks.ConnectStrategyWindow = [](TAnalysisSession& Session, TMainWindowView& Main) {
        if (TSS_StratNew* w = StrategyWindow()) {
            w->FindDynamic = Session.FindDynamic.get();
            w->Profile = Session.LbcProfile.get();
            w->setFont(Main.Window().font());
        }
    };
    hooks.ResetStrategyChartList = [](TAnalysisSession&) {
        if (TSS_StratNew* w = StrategyWindow()) w->ResetChartList();
    };

    TMainChartHooks& chart = MainChartHooks();
    // The strategy curves widen the price scale first; a widening installed before runs after them.
    chart.ExtendRanges = [previous = chart.ExtendRanges](TMainChartView& View) {
        if (View.FindDynamic && !IsEmptyValue(View.ViewTMin) && !IsEmptyValue(View.ViewTMax))
            StrategyCurvesRange(*View.FindDynamic, View.AxisMode == 1 ? 1 : 0, View.ViewTMin, View.ViewTMax);
        if (previous) previous(View);
    };
    chart.DrawStrategyCurves = [](platform::Canvas& Canvas, const TRect& Rect, int AxisMode, int First,
                                  int Last) {
        // Always the bars shown, so that a curve on the price scale follows the prices' displayed range.
        if (TSS_StratNew* w = StrategyWindow())
            w->DrawCurves(Canvas, Rect, AxisMode == 1 ? 1 : 0, First, Last);
    };
    chart.StrategyElementCount = [] {
        TSS_StratNew* w = StrategyWindow();
        return w ? w->LineCount() : 1;
    };

    RegisterMainCommand("SpeedButtonStratClick", [] {
        TSS_StratNew* w = StrategyWindow();
        if (!w) return;
        if (!w->FindDynamic) w->FindDynamic = SessionSeries();
        if (TAnalysisSession* s = ProgramSession()) w->Profile = s->LbcProfile.get();
        w->RebuildLists();
        w->show();
        w->raise();
    });
    RegisterMainCommand("SpeedButton61Click", ClearStrategy);
    RegisterMainCommand("ClearStrategy1Click", ClearStrategy);
    RegisterSessionCommand("SpeedButton53Click", EventsCurveToStrategy, [] {
        const TFindDynamic* fd = SessionSeries();
        return fd && fd->TableComputed;
    });

    // The worksheet's strategy records are curve files over the session's astro series.
    WorksheetStrategyCurveReader() = [](const std::string& Bytes) -> std::unique_ptr<TStrategyElement> {
        std::string error;
        auto element = TCurveElement::CreateFromBytes(SessionSeries(), Bytes, &error);
        if (!element) platform::ShowMessage(error);
        return element;
    };

    // The Zodur Uvazida window hands over curves in 0..1 (bars 1..N, element 0 unused).
    ZodurToStrategy() = [](const std::vector<float>& Curve, const std::string& Name) {
        TFindDynamic* fd = SessionSeries();
        return HandCurveToStrategy(Name, [&]() -> std::unique_ptr<TStrategyElement> {
                   auto e = TCurveElement::CreateFromBars(fd, Curve, Name, -1);
                   e->SetDrawRange(0, 1, 0);
                   return e;
               }) > 0;
    };
}

} // namespace qv
