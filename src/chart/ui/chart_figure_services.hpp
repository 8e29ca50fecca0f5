#pragma once
// The chart figures' part of the program: connects the figure object to the layers below, which
// hold and call figures only through their base.
namespace qv {

// The price series' figure factory (a figure of a kind read from a worksheet), the main window's
// figure commands (ChartFigureServices().Create: a new figure of the command's kind on the chart's
// time unit) with the planetary figures' "Planetary Time" dialog, the main chart's figure painter
// (MainChartHooks().DrawFigure), the "Choose Figure" window of the series' pick and the "Charting
// Tool" of a figure (ChartFigureServices().EditProperties). The figure commands are enabled from then
// on.
void InstallChartFigureServices();

} // namespace qv
