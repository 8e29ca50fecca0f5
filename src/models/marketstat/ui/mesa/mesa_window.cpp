/*
 * Forecasts a chosen indicator series past the last bar before the LBC and paints the result on
 * the price chart. The order box, the series frame, the first show and the model-window broadcast
 * lead to Recalculate, which refills TimeAxis, LbcBar and Forecast together; a repaint of the main
 * chart follows. DrawOnChart computes no model values itself: it joins Forecast to TimeAxis
 * through LbcBar, so the three must come from the same run.
 */
#include "models/marketstat/ui/mesa/mesa_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/view_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/stockindex/stock_index.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/mesa/mesa_forecast.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace qv {

using platform::Named;

TMM_Mesa::TMM_Mesa(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(MesaCaption);
    resize(330, 260);
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    InfoShape = new TServeShape(this, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(16, 16);
    row->addWidget(InfoShape);
    row->addWidget(Named(new QLabel("Order", this), "Label1"));
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(MesaMinOrder, MesaMaxOrder);
    SpinEdit1->setValue(MesaDefaultOrder);
    row->addWidget(SpinEdit1);
    row->addStretch();
    top->addLayout(row);
    Frame_Stock_Index1 = Named(new TFrame_Stock_Index(this), "Frame_Stock_Index1");
    top->addWidget(Frame_Stock_Index1, 1);
    // Connected after setValue, so setting the default order does not start a calculation while
    // the window is still being built.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
        Recalculate();
        RepaintMainChart();
    });
}

TMM_Mesa::~TMM_Mesa() = default;

void TMM_Mesa::BuildTimeAxis()
{
    TimeAxis.clear();
    if (!AstroSeries) return;
    TimeAxis = MesaTimeAxis(AstroSeries->TimeSet, AstroSeries->TMax, Exclude_Weekends_In_NN == 1);
}

// The old forecast and LbcBar are dropped before the early returns, so without a series or bars
// DrawOnChart finds an empty Forecast and paints nothing.
void TMM_Mesa::Recalculate()
{
    ClearForecast();
    BuildTimeAxis();
    LbcBar = -1;
    if (!AstroSeries) return;
    TTime_Set& history = AstroSeries->TimeSet;
    const int count = history.Count();
    if (count < 1) return;
    TIndicatorDescriptor choice;
    Frame_Stock_Index1->GetStockIndex(choice);
    TTempArray x(count);
    x.Fill(EmptyValue);
    CalcIndicator(history, choice, &x);
    LbcBar = PredictorProfile ? PredictorProfile->FindLastBarBeforeLBC() : -1;
    Forecast = MesaForecast(x, LbcBar, SpinEdit1->value());
}

void TMM_Mesa::CreateServicePanel(QWidget* Column)
{
    // ServePanel is a QPointer: a repeated call keeps the living panel, and once that has been
    // destroyed the pointer is null and a new one can be made.
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, true);
    ServePanel->show();
}

void TMM_Mesa::RepaintMainChart()
{
    MainView.RepaintMainChart();
}

void TMM_Mesa::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    // The frame is set up only on the first show; later shows keep the series the user picked.
    if (shown_) return;
    shown_ = true;
    std::set<int> kinds;
    for (int k = 0; k < StockIndexKindCount; ++k)
        kinds.insert(k);
    Frame_Stock_Index1->Init(platform::WM_MESA_SERIES_CHANGED, this, nullptr, kinds);
    Frame_Stock_Index1->SetStockIndex(DefaultRpoDescriptor);
    Recalculate();
    RepaintMainChart();
}

void TMM_Mesa::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // No handler of a new history (1352): the window stays open and follows the new bars.
    const bool ownFrame = message == platform::WM_MESA_SERIES_CHANGED &&
                          lParam == static_cast<platform::LParam>(WindowHandle(this));
    // The handle in lParam tells this window's frame from that of another Mesa window. While
    // Closing, the message is swallowed without recalculating.
    if (message == platform::WM_MODEL_WINDOWS || ownFrame) {
        if (!Closing) {
            Recalculate();
            RepaintMainChart();
        }
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

void TMM_Mesa::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool, int)
{
    if (Forecast.empty() || !View) return;
    const auto [lo, hi] = std::minmax_element(Forecast.begin(), Forecast.end());
    const double vMin = *lo, vMax = *hi;
    // A flat or single-value forecast has no height to scale by and is not drawn.
    if (!(vMin < vMax)) return;
    Canvas.pen.Color = 0x0000FF;
    Canvas.pen.Width = 2;
    Canvas.pen.Style = platform::PenStyle::Solid;
    const double left = View->ViewTMin, right = View->ViewTMax;
    const auto visible = [&](double T) { return T >= left && T <= right; };
    const int axis = static_cast<int>(TimeAxis.size());
    for (int k = 0; k + 1 < static_cast<int>(Forecast.size()); ++k) {
        // Entries LbcBar + k and LbcBar + 1 + k of the axis: bars LbcBar + 1 + k and LbcBar + 2 + k.
        const int a = LbcBar + k, b = LbcBar + 1 + k;
        // With LbcBar 100 and k = 0 the entries are 100 and 101, that is bars 101 and 102, and
        // Forecast[0] lands on bar 101. An LbcBar of -1 stops the loop at once; a short axis ends
        // it at the last known time.
        if (a < 0 || b >= axis) break;
        const double ta = TimeAxis[static_cast<std::size_t>(a)], tb = TimeAxis[static_cast<std::size_t>(b)];
        // A segment with one end out of view is dropped whole, not clipped; the loop goes on
        // because later ones may be visible.
        if (!visible(ta) || !visible(tb)) continue;
        const auto px = [&](double T) { return ValueToPixel(R.Left, R.Right, left, right, T); };
        // The curve fills the height by its own lowest and highest value, those out of view
        // included, not by the price scale.
        const auto py = [&](double V) { return ValueToPixel(R.Bottom, R.Top, vMin, vMax, V); };
        Canvas.MoveTo(px(ta), py(Forecast[static_cast<std::size_t>(k)]));
        Canvas.LineTo(px(tb), py(Forecast[static_cast<std::size_t>(k + 1)]));
    }
    Canvas.pen.Width = 1;
}

bool TMM_Mesa::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TMM_Mesa::GetServePanel()
{
    return ServePanel;
}

bool TMM_Mesa::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

} // namespace qv
