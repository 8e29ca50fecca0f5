// The main window's chart boxes: the main chart on the "Solutions" page (else the events page view)
// and the overview strip under it.
#include "app/mainchart/main_chart.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <QAction>
#include <QTabWidget>
#include <QToolButton>
#include <exception>

namespace qv {

// Paints the main window's two chart boxes from the state in Session and the form's controls. Each
// paint of the main chart builds a fresh view that starts from ChartState, and the chart code
// draws with that view and leaves its results in it. TakeChartResults then copies the chart
// rectangle, price ranges and pointer flags back to Session and the form. The current page decides
// whether the main chart or the events page is drawn, while the overview strip is painted
// separately from the series and the visible time span.
TChartViewState TForm1::ChartState() const
{
    TChartViewState s;
    s.FindDynamic = Session.FindDynamic.get();
    s.EventsList = Session.EventsList.get();
    s.Profile = Session.LbcProfile.get();
    s.SetView(Session.View);
    s.EventsCalculated = Session.EventsCalculated;
    return s;
}

// A menu item or button that is not made yet is null here and counts as off. The drawn figure is
// passed as a plain pointer that Mouse keeps owning, so the view is meant for one paint and must
// not be stored.
TMainChartView TForm1::ChartView()
{
    TMainChartView v(ChartState());
    v.PriceChartOnly = PriceChartOnly1 && PriceChartOnly1->isChecked();
    v.PricePointerItem = PricePointer1 && PricePointer1->isChecked();
    v.DataPointerItem = DataPointer1 && DataPointer1->isChecked();
    v.MouseMoment = MouseMoment;
    v.DrawnFigure = Mouse.DrawnFigure.get();
    v.GrabbedFigure = Mouse.GrabbedFigure;
    v.FigureEditing = SpeedButtonPrimiteveEdit && SpeedButtonPrimiteveEdit->isChecked();
    v.DrawnFigureHint = Mouse.DrawnFigure ? Mouse.DrawnFigure->PlacementHint() : std::string();
    return v;
}

// The view is a local of the paint, so a result that is not copied here is lost when the paint
// ends.
void TForm1::TakeChartResults(const TChartViewState& Results)
{
    Session.ChartRect = Results.ChartRect;
    Session.ViewPriceLo = Results.ViewPriceLo;
    Session.ViewPriceHi = Results.ViewPriceHi;
    Session.PriceAxisLo = Results.PriceAxisLo;
    Session.PriceAxisHi = Results.PriceAxisHi;
    PricePointerActive = Results.PricePointerActive;
    DataPointerActive = Results.DataPointerActive;
}

void TForm1::ShowChartCountButtons()
{
    const TMainChartHooks& hooks = MainChartHooks();
    // Without a strategy window there is nothing beyond its base element to count.
    const int strategy = hooks.StrategyElementCount ? hooks.StrategyElementCount() : 1;
    // Without a loaded series the figure count is 0.
    const int figures =
        Session.FindDynamic ? static_cast<int>(Session.FindDynamic->TimeSet.Figures.size()) : 0;
    const TChartCountButtons b = ChartCountButtons(figures, strategy, Session.EventsCalculated);
    // A null Caption leaves the button's text alone, which the second button of each pair relies
    // on.
    auto show = [](QToolButton* Button, bool Visible, const std::string* Caption) {
        if (!Button) return;
        if (Caption) Button->setText(QString::fromStdString(*Caption));
        Button->setVisible(Visible);
    };
    show(SpeedButton57, b.FiguresVisible, &b.FiguresCaption);
    show(SpeedButton60, b.FiguresVisible, nullptr);
    show(SpeedButton58, b.StrategyVisible, &b.StrategyCaption);
    show(SpeedButton61, b.StrategyVisible, nullptr);
    show(SpeedButton59, b.EventsVisible, nullptr);
    show(SpeedButton62, b.EventsVisible, nullptr);
}

void TForm1::PaintBoxMPaint(QWidget* Sender, platform::Canvas& Canvas)
{
    try {
        ShowChartCountButtons();
        Painting = 1;
        // Both flags are cleared before drawing, so a paint that throws leaves them at 0 and not
        // at the values of the previous paint.
        PricePointerActive = 0;
        DataPointerActive = 0;
        if (Sender == PaintBoxM) PaintBoxM->setCursor(Qt::CrossCursor);
        const TRect client{0, 0, Sender ? Sender->width() : 0, Sender ? Sender->height() : 0};
        Canvas.brush.Color = QV_Screen_BkGroundColor;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
        if (PageControl1 && PageControl1->currentWidget() == TabSheet1) {
            TMainChartView view = ChartView();
            TMainChart chart(view);
            chart.DrawMainChart(Canvas, client);
            TakeChartResults(view);
        } else {
            DrawEventsPage(Canvas, client, true);
        }
    } catch (const std::exception&) {
        // The chart stays as far as it was painted.
    }
    // Stands after the catch block so that a drawing that threw a standard exception still clears
    // the flag.
    Painting = 0;
}

void TForm1::FlickerFreePaintBox1Paint(QWidget* Sender, platform::Canvas& Canvas)
{
    if (!Session.FindDynamic || !Sender) return;
    PaintOverviewStrip(Canvas, TRect{0, 0, Sender->width(), Sender->height()}, *Session.FindDynamic,
                       Session.View.ViewTMin, Session.View.ViewTMax);
}

} // namespace qv
