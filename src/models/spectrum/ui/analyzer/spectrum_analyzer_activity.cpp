// The analyzer's cycle activity: the wavelet layer of the chosen cycle, its spectrum, the W cycles
// picked from it and the astronomical terms that follow the layer.
#include "core/base/empty_value.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/criteria/criteria_frame.hpp"
#include "models/spectrum/analyzer/cycle_activity.hpp"
#include "models/spectrum/analyzer/spectrum_diagram.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/terms/analyzer_terms_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

namespace qv {

namespace {
// The strip of the activity diagram that carries its time scale.
constexpr int ActivityTimeScaleHeight = 50;
} // namespace

// Recomputes the layer for one period in days and drops what was derived from the previous layer.
// The break flag is cleared first and handed over by address, so it can be set while the
// computation runs; the button is visible only during that time.
void TSS_S29N1::ComputeActivityLayer(double PeriodDays)
{
    Analysis.ActivityPeriod = PeriodDays;
    ActivityLayer.Clear();
    ActivityBreak = false;
    BitBtn180->show();
    // The qualifier is needed because the member of the same name hides the free function.
    // Dividing by OneDayJC turns the bar step from Julian centuries into days, the unit of
    // PeriodDays.
    qv::ComputeActivityLayer(Analysis.TargetSeries, PeriodDays, Analysis.Target.BarStep / OneDayJC,
                             ComboBox5->currentIndex() == 1, &ActivityBreak, ActivityLayer);
    BitBtn180->hide();
    ActivitySeries.Clear();
    // The spectrum belongs to the old layer. While it is empty, clicks in its diagram pick nothing
    // until BitBtn13Click computes it again.
    ActivitySpectrum.Clear();
    for (int i = 0; i < ActivityLayer.Count(); ++i)
        ActivitySeries.Add(ActivityLayer.GetItem(i));
    PaintBox1->update();
}

void TSS_S29N1::CheckBox2Click()
{
    // The box needs both the check mark and a target in time; with a target in bars it stays
    // hidden even when checked.
    GroupBox8->setVisible(CheckBox2->isChecked() && Analysis.TargetKind == TargetKindTime);
}

void TSS_S29N1::ShowActivityPanel(bool Visible)
{
    GroupBox6->setVisible(Visible);
}

void TSS_S29N1::BitBtn13Click()
{
    ShowActivityPanel(true);
    // The step sets the unit of the spectrum: Julian centuries for a target in time, bars
    // otherwise. PeriodMin and PeriodMax have to be in that same unit.
    const double step = Analysis.TargetKind == TargetKindTime ? Analysis.Target.BarStep : 1.0;
    ComputeActivitySpectrum(ActivitySeries, step, Analysis.PeriodMin, Analysis.PeriodMax, ActivitySpectrum);
    PaintBox4A->update();
}

// Adds the peak found for the clicked place to the chosen activity cycles. The list and the cycle
// box are refreshed even when nothing was added.
void TSS_S29N1::PaintBox4AMouseDown(int X)
{
    const int w = std::max(1, PaintBox4A->width());
    // Only a fully computed spectrum is searched, which excludes the empty one left by a new
    // layer.
    if (ActivitySpectrum.Count() == ActivitySpectrumPoints) {
        // Maps the width of the box onto the point indexes, so a click at half the width gives the
        // middle point.
        const int k = static_cast<int>(std::lround(double(X) / w * (ActivitySpectrumPoints - 1)));
        if (const auto peak = FindWPeak(ActivitySpectrum, k)) {
            double p = ActivityPeriodAt(Analysis.PeriodMin, Analysis.PeriodMax, *peak);
            // Periods in time become days here, as the list expects; a period in bars is kept as
            // it is.
            if (Analysis.TargetKind == TargetKindTime) p /= OneDayJC;
            ActivityCycles.Add(p);
        }
    }
    PaintBox4A->update();
    FillActivityList();
    BuildCycleBox();
}

void TSS_S29N1::PaintBox4AMouseMove(int X)
{
    const TRect r = DiagramGeometryOf(PaintBox4A->width(), PaintBox4A->height()).Curve;
    // Guards the two divisions below against an empty curve area or an empty period range.
    if (r.Right <= r.Left || Analysis.PeriodMax <= Analysis.PeriodMin) return;
    const double lo = Analysis.PeriodMin / OneDayJC, hi = Analysis.PeriodMax / OneDayJC;
    // Linear between the ends of the range: with 10 to 110 days, a pointer a quarter of the way
    // across gives 35 days. Left or right of the curve area the line simply continues beyond the
    // range.
    PointedActivityPeriod = lo + (hi - lo) * (X - r.Left) / (r.Right - r.Left);
    std::string caption = DurationToText(0, PointedActivityPeriod) + "  of  ";
    if (!IsEmptyValue(Analysis.ActivityPeriod)) caption += DurationToText(0, Analysis.ActivityPeriod);
    Panel23->setText(QString::fromStdString(caption + " cycle activity"));
    FlickerFreePaintBox1->update();
}

void TSS_S29N1::FlickerFreePaintBox1Paint(platform::Canvas& Canvas)
{
    const int w = FlickerFreePaintBox1->width(), h = FlickerFreePaintBox1->height();
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::RGBColor(255, 255, 128);
    Canvas.FillRect(0, 0, w, h);
    // The ground is painted in any case, but the pair needs two periods: that of the layer, and
    // the one under the pointer, where 0 means that none has been pointed at yet.
    if (IsEmptyValue(Analysis.ActivityPeriod) || PointedActivityPeriod == 0) return;
    Canvas.pen.Color = platform::clRed;
    DrawCyclePair(Canvas, TRect{0, 0, w, h}, PointedActivityPeriod, Analysis.ActivityPeriod);
}

// Searches for astronomical terms that follow the layer, which is handed over as a target series
// by bar. Without an astro series or a profile it returns at once and the terms stay as they were.
void TSS_S29N1::SearchLayerTerms(bool Batch)
{
    if (!AstroSeries || !Profile) return;
    // Sized by the larger of the two bar counts plus one, so that indexes starting at 1 reach the
    // last bar of either. The layer counts from 0, hence the shift by one in the copy.
    TTempArray target(std::max(AstroSeries->TimeSet.Count() + 1, AstroSeries->TableBars() + 1));
    for (int i = 0; i < ActivityLayer.Count() && i + 1 < target.Count(); ++i)
        target[i + 1] = ActivityLayer.GetItem(i);
    AnalyzerTermsCall call;
    call.AstroSeries = AstroSeries;
    call.Profile = Profile;
    TFrame_Composite_Criteria1->GetSettings(call.Criteria);
    call.MinTermPeriod = IsEmptyValue(Analysis.ActivityPeriod) ? 0 : Analysis.ActivityPeriod;
    call.Terms = &WCycleTerms;
    call.Events = &WCycleEvents;
    // The target is a local array, so this pointer is valid only until the method returns. Terms
    // and events point at members, where ExtractWCycles later reads the number of terms.
    call.Target = &target;
    if (Batch)
        TTQV_Pl_Terms1::ExecuteBatch(call);
    else
        TTQV_Pl_Terms1::Execute(call);
}

void TSS_S29N1::SpeedButton13Click()
{
    SearchLayerTerms(false);
    BuildCycleBox();
}

void TSS_S29N1::FillActivityList()
{
    ListBox3->clear();
    for (int i = 0; i < ActivityCycles.Count(); ++i)
        ListBox3->addItem(QString::fromStdString(DurationToText(0, ActivityCycles.GetItem(i))));
}

void TSS_S29N1::PaintBox1Paint(platform::Canvas& Canvas)
{
    const int w = PaintBox1->width(), h = PaintBox1->height();
    Canvas.brush.Color = platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(0, 0, w, h);
    // A target in bars, or no chosen period, leaves just the black ground.
    if (Analysis.TargetKind == TargetKindBars || IsEmptyValue(Analysis.ActivityPeriod)) return;
    // The layer above, the time scale of the target's span along the bottom.
    const bool withScale = AstroSeries && Analysis.TimeTo > Analysis.TimeFrom;
    // The strip for the scale is taken from the bottom, but the plot keeps at least 8 pixels in a
    // very low box.
    const int plotH = withScale ? std::max(8, h - ActivityTimeScaleHeight) : h;
    double lo = 0, hi = 0;
    ActivityLayer.MinMaxExcluding(lo, hi, EmptyValue);
    Canvas.pen.Color = platform::clYellow;
    bool drawing = false;
    const int n = ActivityLayer.Count();
    for (int i = 0; i < n; ++i) {
        const double v = ActivityLayer.GetItem(i);
        // An empty value breaks the line, so the next real value starts with MoveTo and the gap is
        // not bridged.
        if (IsEmptyValue(v)) {
            drawing = false;
            continue;
        }
        const int x = n > 1 ? w * i / (n - 1) : 0;
        // The smallest value lies on the lowest row of the plot and the largest stays 11 pixels
        // below the top: a plot 112 high uses rows 111 to 11. A flat layer, whose range would
        // divide by zero, is drawn at half height.
        const int y = hi > lo ? plotH - 1 - static_cast<int>((v - lo) / (hi - lo) * (plotH - 12)) : plotH / 2;
        if (drawing)
            Canvas.LineTo(x, y);
        else
            Canvas.MoveTo(x, y);
        drawing = true;
    }
    std::string text = DurationToText(0, Analysis.ActivityPeriod);
    if (text.size() > 25) text.resize(25);
    Canvas.font.Bold = true;
    Canvas.font.Color = platform::clYellow;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.TextOut(5, std::max(0, plotH - 5 - 12), text);
    Canvas.font.Bold = false;
    if (!withScale) return;
    // The scale is drawn in black: its strip gets a white ground under the black diagram.
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(0, plotH, w, h);
    Canvas.font.Color = platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    AstroSeries->DrawTimeScale(Canvas, TRect{0, plotH, w, h}, Analysis.TimeFrom, Analysis.TimeTo);
}

// Supplies the free function of the same name with the window's side of the work: a step that
// selects a cycle and searches its terms, the number of terms so far, and the break flag.
void TSS_S29N1::ExtractWCycles(int N, bool Batch)
{
    qv::ExtractWCycles(
        ListBox1->count(), N,
        [&](int i) {
            if (!CheckBox2->isChecked()) CheckBox2->setChecked(true);
            ListBox1->setCurrentRow(i);
            // Called directly because setCurrentRow only changes the selection and does not raise
            // a click.
            ListBox1Click();
            // Lets queued window events be handled before the search starts, so handlers may run
            // in the middle of this loop and change the window's state.
            for (int k = 0; k < 3; ++k)
                platform::ProcessPendingEvents();
            SearchLayerTerms(Batch);
        },
        [&] { return static_cast<int>(WCycleTerms.size()); }, [&] { return ActivityBreak; });
}

} // namespace qv
