#pragma once
// What the main chart asks of a model window: whether it shows its projection line, whether in a
// panel of its own and of which weight, and the drawing itself. The model-window base implements it
// and the windows are found through a source that the window layer installs (in the application's
// window order); the chart links no window code.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <functional>
#include <vector>

namespace qv {

class TChartModel
{
public:
    virtual ~TChartModel() = default;
    virtual bool IsShownOnChart() const = 0;
    virtual bool IsInSeparatePanel() const = 0;
    // The panel's weight in per cent of Screen_Heights_Solutions.
    virtual int GetSeparatePanelPercent() const = 0;
    // Draws the model's line into R with its value scale in ScaleR; BarAxis for a chart whose axis
    // counts bars.
    virtual void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Main,
                             bool BarAxis, int Kind) = 0;
};

// The open model windows in window order; none while no source is installed.
using ChartModelSource = std::function<std::vector<TChartModel*>()>;
inline ChartModelSource ChartModels;

inline std::vector<TChartModel*> OpenChartModels()
{
    return ChartModels ? ChartModels() : std::vector<TChartModel*>{};
}

} // namespace qv
