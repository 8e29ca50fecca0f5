// The analyzer's cycle activity: the wavelet layer of the chosen cycle, its spectrum, the W cycles
// picked from it and the astronomical terms that follow the layer.
#include "core/base/empty_value.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/spectrum/analyzer/cycle_activity.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/criteria/criteria_frame.hpp"
#include "models/spectrum/ui/terms/analyzer_terms_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>
#include <algorithm>

namespace qv {

namespace {

// A press on the activity spectrum picks a W cycle.
class TActivityPick : public QObject
{
public:
    TActivityPick(TSS_S29N1& Window) : QObject(Window.PaintBox4A), window_(Window) {}

protected:
    bool eventFilter(QObject* Object, QEvent* Event) override
    {
        if (Event->type() == QEvent::MouseButtonPress)
            window_.PaintBox4AMouseDown(static_cast<QMouseEvent*>(Event)->position().toPoint().x());
        return QObject::eventFilter(Object, Event);
    }

private:
    TSS_S29N1& window_;
};

} // namespace

void TSS_S29N1::InstallActivityMouse()
{
    PaintBox4A->installEventFilter(new TActivityPick(*this));
}

void TSS_S29N1::ComputeActivityLayer(double PeriodDays)
{
    Analysis.ActivityPeriod = PeriodDays;
    ActivityLayer.Clear();
    ActivityBreak = false;
    BitBtn180->show();
    qv::ComputeActivityLayer(Analysis.TargetSeries, PeriodDays, Analysis.Target.BarStep / OneDayJC,
                             ComboBox5->currentIndex() == 1, &ActivityBreak, ActivityLayer);
    BitBtn180->hide();
    ActivitySeries.Clear();
    ActivitySpectrum.Clear();
    for (int i = 0; i < ActivityLayer.Count(); ++i)
        ActivitySeries.Add(ActivityLayer.GetItem(i));
    PaintBox1->update();
}

void TSS_S29N1::CheckBox2Click()
{
    GroupBox8->setVisible(CheckBox2->isChecked() && Analysis.TargetKind == TargetKindTime);
}

void TSS_S29N1::BitBtn13Click()
{
    PaintBox4A->show();
    const double step = Analysis.TargetKind == TargetKindTime ? Analysis.Target.BarStep : 1.0;
    ComputeActivitySpectrum(ActivitySeries, step, Analysis.PeriodMin, Analysis.PeriodMax, ActivitySpectrum);
    PaintBox4A->update();
}

void TSS_S29N1::PaintBox4AMouseDown(int X)
{
    const int w = std::max(1, PaintBox4A->width());
    if (ActivitySpectrum.Count() == ActivitySpectrumPoints) {
        const int k = static_cast<int>(std::lround(double(X) / w * (ActivitySpectrumPoints - 1)));
        if (const auto peak = FindWPeak(ActivitySpectrum, k)) {
            double p = ActivityPeriodAt(Analysis.PeriodMin, Analysis.PeriodMax, *peak);
            if (Analysis.TargetKind == TargetKindTime) p /= OneDayJC;
            ActivityCycles.Add(p);
        }
    }
    PaintBox4A->update();
    FillActivityList();
    BuildCycleBox();
}

void TSS_S29N1::SearchLayerTerms(bool Batch)
{
    if (!AstroSeries || !Profile) return;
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
    if (Analysis.TargetKind == TargetKindBars || IsEmptyValue(Analysis.ActivityPeriod)) return;
    double lo = 0, hi = 0;
    ActivityLayer.MinMaxExcluding(lo, hi, EmptyValue);
    Canvas.pen.Color = platform::clYellow;
    bool drawing = false;
    const int n = ActivityLayer.Count();
    for (int i = 0; i < n; ++i) {
        const double v = ActivityLayer.GetItem(i);
        if (IsEmptyValue(v)) {
            drawing = false;
            continue;
        }
        const int x = n > 1 ? w * i / (n - 1) : 0;
        const int y = hi > lo ? h - 1 - static_cast<int>((v - lo) / (hi - lo) * (h - 12)) : h / 2;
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
    Canvas.TextOut(5, std::max(0, h - 5 - 12), text);
}

void TSS_S29N1::ExtractWCycles(int N, bool Batch)
{
    qv::ExtractWCycles(
        ListBox1->count(), N,
        [&](int i) {
            if (!CheckBox2->isChecked()) CheckBox2->setChecked(true);
            ListBox1->setCurrentRow(i);
            ListBox1Click();
            for (int k = 0; k < 3; ++k)
                platform::ProcessPendingEvents();
            SearchLayerTerms(Batch);
        },
        [&] { return static_cast<int>(WCycleTerms.size()); }, [&] { return ActivityBreak; });
}

} // namespace qv
