#include "chart/ui/chart_figure_services.hpp"

#include "app/mainchart/main_chart.hpp"
#include "app/ui/mainwindow/chartmouse/figure_commands.hpp"
#include "chart/figures/families/figure_painting.hpp"
#include "chart/figures/primitive.hpp"
#include "chart/ui/figures/choose_figure_window.hpp"
#include "chart/ui/figures/planetary_time_dialog.hpp"
#include "chart/ui/tool/charting_tool_window.hpp"
#include "chart/ui/views/information_windows.hpp"
#include "chart/wheel/wheel_install.hpp"
#include "prices/series/time_set.hpp"

namespace qv {

void InstallChartFigureServices()
{
    // The chart wheel's styles and drawing records in the start-up.
    InstallChartWheel();
    // The worksheet reader makes every figure as a trend line on a time axis, then reads its section.
    SetPrimitiveFactory([](int Kind, TTime_Set& Series) -> std::unique_ptr<TPrimitiveAbstract> {
        return TPrimitive::Create(Kind, 0, Series, 0);
    });
    ChartFigureServices().Create = [](int Kind, int SubKind, TTime_Set& History,
                                      int AxisKind) -> std::unique_ptr<TPrimitiveAbstract> {
        return TPrimitive::Create(Kind, AxisKind, History, SubKind);
    };
    ChartFigureServices().EditPlanetaryTime = [](TPrimitiveAbstract& Figure) {
        auto* figure = dynamic_cast<TPrimitive*>(&Figure);
        return figure && EditPrimitivePlanetaryTime(*figure);
    };
    MainChartHooks().DrawFigure = [](TPrimitiveAbstract& Figure, platform::Canvas& Canvas,
                                     const TFigurePass& P) {
        auto* figure = dynamic_cast<TPrimitive*>(&Figure);
        if (!figure) return;
        // The band under the price area only in the foreground pass.
        const TRect band = P.Pass == 1 ? P.TimeAxis : TRect{};
        figure->Draw(Canvas, P.MainPanel, band, P.PriceLo, P.PriceHi, P.From, P.To, P.AxisMode, P.Editing,
                     P.Pass, P.LastBarBeforeLbc);
    };
    // The kinds whose drawing reads the figure only and paints through the canvas alone, complete
    // and not being dragged (no information box), in the foreground pass (the Fibonacci zones,
    // behind the bars, are few fills).
    MainChartHooks().FigureDrawsInBands = [](const TPrimitiveAbstract& Figure, const TFigurePass& P) {
        const auto* f = dynamic_cast<const TPrimitive*>(&Figure);
        if (P.Pass != 1 || !f || !f->IsComplete() || f->Drag_Price || f->Drag_Time) return false;
        const TFigureTest inBands = f->KindInfo().DrawsInBands;
        return inBands && inBands(*f);
    };
    MainChartHooks().PrepareFigureForBands = [](TPrimitiveAbstract& Figure, const TFigurePass&, bool Before) {
        auto* f = dynamic_cast<TPrimitive*>(&Figure);
        if (!f) return;
        if (Before)
            PrepareBandLabels(*f);
        else
            ForgetBandLabels(*f);
    };
    InstallFigureChoiceWindow();
    ChartFigureServices().EditProperties = EditPrimitiveProperties;
    // The information windows beside the chart.
    InstallInformationWindows();
}

} // namespace qv
