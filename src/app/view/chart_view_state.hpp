#pragma once
// The state both paintings of the main window share, the main chart's and the events page view's: the
// analysis objects painted, the viewed interval, whether the events model is calculated, and what the
// painting leaves behind for the mouse tools and the model windows. The window fills it once per
// painting (ChartState) and each painter's view is that state with the painter's own controls.
#include "app/view/viewed_interval.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"

#include <cstdint>

namespace qv {

class TEventsList;
class TFindDynamic;
class TPredictorProfile;

struct TChartViewState
{
    TFindDynamic* FindDynamic = nullptr;
    const TEventsList* EventsList = nullptr;
    const TPredictorProfile* Profile = nullptr;
    int AxisMode = 0; // 0 time axis, 1 bar axis
    int ViewFirstIdx = 1, ViewLastIdx = 1;
    int ViewFirstBar = 1, ViewLastBar = 1;
    double ViewTMin = EmptyValue, ViewTMax = EmptyValue;
    std::uint8_t EventsCalculated = 0;

    // Written by the painting.
    double ViewPriceLo = 0, ViewPriceHi = 0;
    TRect ChartRect{};
    double PriceAxisLo = 0, PriceAxisHi = 0;
    std::uint8_t PricePointerActive = 0, DataPointerActive = 0;

    // The viewed interval's axis, grid indices, bars and moments.
    void SetView(const TViewedInterval& View)
    {
        AxisMode = View.AxisMode;
        ViewFirstIdx = View.ViewFirstIdx;
        ViewLastIdx = View.ViewLastIdx;
        ViewFirstBar = View.ViewFirstBar;
        ViewLastBar = View.ViewLastBar;
        ViewTMin = View.ViewTMin;
        ViewTMax = View.ViewTMax;
    }
};

} // namespace qv
