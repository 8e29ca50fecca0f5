/*
 * Keeps a second price history beside the loaded one and paints the spread curve computed from
 * both. Opening a file or pressing the button leads to Recalculate, which replaces ClosePairs and
 * SpreadValues; DrawOnChart then cuts SpreadValues into visible runs at each paint. PriceData is
 * borrowed while SecondData belongs to the window, and a WM_DATA_RELEASED message closes the
 * window.
 */
#include "models/marketstat/ui/spread/spread_window.hpp"

#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

// SecondData exists from construction on, so the other methods use it without a null test; whether
// a second history is there is told by its Count().
TMM_Spread::TMM_Spread(platform::Form* owner)
    : TPredictorForm(owner), SecondData(std::make_unique<TTime_Set>(BarCapacity, OneDayJC))
{
    setWindowTitle(SpreadCaption);
    resize(300, 60);
    auto* top = new QVBoxLayout(this);
    auto* panel = Named(new QWidget(this), "Panel1");
    auto* row = new QHBoxLayout(panel);
    InfoShape = new TServeShape(panel, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(16, 16);
    row->addWidget(InfoShape);
    SpeedButton1 = Named(new QToolButton(panel), "SpeedButton1");
    SpeedButton1->setToolTip("Open");
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    row->addWidget(SpeedButton1);
    SpinEdit1 = Named(new QSpinBox(panel), "SpinEdit1");
    SpinEdit1->setRange(SpreadMinPeriod, SpreadMaxPeriod);
    SpinEdit1->setValue(SpreadDefaultPeriod);
    row->addWidget(SpinEdit1);
    BitBtn1 = Named(new QPushButton("Calculate", panel), "BitBtn1");
    row->addWidget(BitBtn1);
    top->addWidget(panel);
    top->addStretch();
    // Only the two buttons are connected: a new period takes effect at the next press of Calculate
    // or the next file opened.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TMM_Spread::~TMM_Spread() = default;

// Both results are emptied first, so without PriceData the old curve does not stay on the chart.
void TMM_Spread::Recalculate()
{
    ClosePairs.clear();
    SpreadValues.clear();
    if (!PriceData) return;
    TSpreadCurve c = CalcSpread(*PriceData, *SecondData, SpinEdit1->value());
    ClosePairs = std::move(c.ClosePairs);
    SpreadValues = std::move(c.SpreadValues);
}

void TMM_Spread::CreateServicePanel(QWidget* Column)
{
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, true);
    ServePanel->show();
}

void TMM_Spread::RepaintMainChart()
{
    MainView.RepaintMainChart();
}

void TMM_Spread::SetColour(platform::TColor Colour)
{
    ApplyLineColor(Colour);
}

void TMM_Spread::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
}

void TMM_Spread::SpeedButton1Click()
{
    {
        // The pause lasts to the end of this inner block, so it is over before the broadcast below
        // goes out.
        const IndicatorEditingPause off;
        TCalcRange range{EmptyValue, EmptyValue};
        // When the opening returns false the curve is not recomputed; the repaint broadcast is
        // sent either way.
        if (ExecuteOpenPriceFile(SecondFileName, range, *SecondData)) {
            // An empty SourceFile must not wipe the name already held.
            if (!SecondData->SourceFile.empty()) SecondFileName = SecondData->SourceFile;
            Recalculate();
        }
    }
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

void TMM_Spread::BitBtn1Click()
{
    if (SecondData->Count() == 0) {
        platform::ShowMessage("Open the second price history first: the button left of the period.");
        return;
    }
    Recalculate();
    RepaintMainChart();
}

void TMM_Spread::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        close();
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

void TMM_Spread::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis, int)
{
    if (!PriceData || !View || SpreadValues.size() < 2) return;
    // The horizontal unit is a bar number or a time, depending on BarAxis. The same left and right
    // go to SpreadVisibleRuns and to ValueToPixel; if they differed, the curve would slide along
    // the axis.
    const double left = BarAxis ? View->ViewFirstBar : View->ViewTMin;
    const double right = BarAxis ? View->ViewLastBar : View->ViewTMax;
    const TSpreadRuns runs = SpreadVisibleRuns(SpreadValues, *PriceData, BarAxis, left, right);
    Canvas.pen.Color = LineColor;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    for (const std::vector<TSpreadPoint>& run : runs.Runs) {
        // Each run starts with its own MoveTo, so the gap between two runs is not bridged by a
        // line.
        bool first = true;
        for (const TSpreadPoint& p : run) {
            const int x = ValueToPixel(R.Left, R.Right, left, right, p.H);
            // All runs share one Min and Max, which keeps their heights comparable across the
            // gaps.
            const int y = ValueToPixel(R.Bottom, R.Top, runs.Min, runs.Max, p.Value);
            if (first)
                Canvas.MoveTo(x, y);
            else
                Canvas.LineTo(x, y);
            first = false;
        }
        // A single visible point still shows.
        if (run.size() == 1)
            Canvas.SetPixel(ValueToPixel(R.Left, R.Right, left, right, run[0].H),
                            ValueToPixel(R.Bottom, R.Top, runs.Min, runs.Max, run[0].Value), LineColor);
    }
}

bool TMM_Spread::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TMM_Spread::GetServePanel()
{
    return ServePanel;
}

bool TMM_Spread::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

} // namespace qv
