// The "Spectrum Analyzer"'s cycles: the list "Extracted Cycles" and its buttons, the click extraction,
// the Cycle Box ("Cycle Box (->Events Clipboard)"), the cycle wave model ("Create Cycles Wave") with
// its committee, the wavelet diagram's commands (1436), the settings and cycle files and the metric
// menu. The numbers are TSpectrumAnalysis's and the cycle engines' (models/spectrum/analyzer).
#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/style/analysis_style.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/motion/indicator_to_bars.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/common/ui/criteria/criteria_frame.hpp"
#include "models/spectrum/analyzer/cycle_activity.hpp"
#include "models/spectrum/analyzer/cycle_box.hpp"
#include "models/spectrum/analyzer/cycle_wave_model.hpp"
#include "models/spectrum/terms/term_outputs.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/forecastsm/forecast_sm_dialog.hpp"
#include "models/spectrum/ui/harmonics/harmonics_box.hpp"
#include "models/spectrum/ui/wavelet/wavelet_window.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace qv {

namespace {

// The cast to unsigned char matters: toupper is undefined for the negative values a plain char can
// hold for Latin-1 letters.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Strips spaces at both ends, not tabs. A text of spaces alone gives an empty string through the
// early return, since there is no first character to cut from.
std::string Trim(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

QString Q(const std::string& Text)
{
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

// The section for plain controls, shared by the full and the calculation settings. The wavelet
// cycle criteria have a section and key of their own; readers and writers use the same constants,
// so a changed name loses stored values.
constexpr const char* Options = "OPTIONS";
constexpr const char* WaveletCyclesSection = "WCYCLES";
constexpr const char* WaveletCyclesKey = "WCYCLES_STR";

} // namespace

// One flag per line of Analysis.CycleTexts, in the same order. A line that has no row in the list
// counts as not ticked, so the result keeps the length of CycleTexts.
std::vector<bool> TSS_S29N1::CheckedCycles() const
{
    std::vector<bool> ticked;
    for (int i = 0; i < static_cast<int>(Analysis.CycleTexts.size()); ++i)
        ticked.push_back(i < ListBox1->count() && ListBox1->item(i)->checkState() == Qt::Checked);
    return ticked;
}

// Copies the wave controls into Analysis.CycleWave, and has to run before an extraction or a Cycle
// Box build that should see the current choices. Qt reports -1 for a combo box without a
// selection, which max turns into the first entry. The metric is handed over by address, so later
// changes to it show without another call.
void TSS_S29N1::SyncCycleWave()
{
    Analysis.CycleWave.WaveForm = std::max(0, ComboBox8->currentIndex());
    Analysis.CycleWave.Borders = std::max(0, ComboBox9->currentIndex());
    Analysis.CycleWave.StockMemory = NumInp3->value();
    Analysis.CycleWave.StepCurvature = NumInp4->value();
    Analysis.CycleWave.PtAlgorithm = std::max(0, ComboBox7->currentIndex());
    Analysis.CycleWave.Metric = &Metric;
}

// Refills this window's list and the wavelet window's from Analysis.CycleTexts, so that row i
// means cycle i in both; deletion, ticks and WaveletCommand rely on that. Each rebuild ticks the
// rows again, and ticks the user had removed are lost.
void TSS_S29N1::RebuildCycleList()
{
    ListBox1->clear();
    if (WaveletWindow) {
        // Without the blocker, clearing and refilling would reach the wavelet window's handlers as
        // if the user had changed the list.
        const QSignalBlocker quiet(WaveletWindow->ListBox1);
        WaveletWindow->ListBox1->clear();
    }
    const double barDays = AstroSeries ? AstroSeries->TimeSet.BarPeriod / OneDayJC : 1;
    for (const std::string& line : Analysis.CycleTexts) {
        const double P = std::strtod(line.c_str(), nullptr);
        // Reads the second field of the line, the spectrum index: in "  12.5 7" the search starts
        // at the 1, stops at the space after 12.5, and atoi reads 7. If there is no such space,
        // min points at the end of the text and the result is 0.
        const int index =
            std::atoi(line.c_str() + std::min(line.size(), line.find(' ', line.find_first_not_of(' '))));
        std::string fit;
        // An index outside the spectrum still gets its row, just without the fit text; skipping
        // the row would shift those after it.
        if (index >= 0 && index < Analysis.Spectrum.Count()) {
            const double f = Analysis.CycleFitCorrelation(index);
            if (!IsEmptyValue(f)) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%5.1f", f);
                fit = " (FIT: " + Trim(buf) + ")";
                if (fit.size() > 25) fit.resize(25);
            }
        }
        std::string text;
        // Time cycles show a duration and the nearest astro cycle, bar cycles a number of bars.
        // Metric cycles show an angle and the harmonic 360 / P, so 90 gives 4, with 0 standing in
        // when P is 0.
        if (Analysis.TargetKind == TargetKindTime) {
            text = Upper(DurationToText(1, P)) + " " + Analysis.NearestAstroCycleName(P) + fit;
        } else if (Analysis.TargetKind == TargetKindBars) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%9.4f", P);
            text = std::string(buf) + " BAR" + fit;
        } else {
            // A metric without a known unit still lists its cycle (the list stays aligned with the
            // lines), without the duration.
            text = MetricCaption(Metric.Metric) + " " + AngleToText(1, P) +
                   " H:" + FloatToCompactText(false, P == 0 ? 0 : 360 / P);
            // Converts the metric period to days by way of the metric's step: P = 360, a step of
            // 0.5 and one-day bars give 720 days. An empty or zero step cannot be divided by, so
            // the part is left out.
            if (!IsEmptyValue(Metric.Step) && Metric.Step != 0)
                text += " (" + Upper(DurationToText(1, P * barDays / Metric.Step)) + " CYCLE)";
            text += fit;
        }
        // The second entry is null while there is no wavelet window, hence the test inside the
        // loop.
        for (QListWidget* list : {ListBox1, WaveletWindow ? WaveletWindow->ListBox1 : nullptr}) {
            if (!list) continue;
            const QSignalBlocker quiet(list);
            // Constructing the item with a list appends it there and makes that list its owner, so
            // nothing is deleted here.
            auto* item = new QListWidgetItem(Q(text), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }
    Panel1->setText(QString::number(static_cast<int>(Analysis.CycleTexts.size())));
    if (WaveletWindow) WaveletWindow->RepaintDiagram();
}

// Builds a harmonics box with one curve per extracted cycle and shows it. Returns null when
// series, target, cycles or bars are missing or the target is not the time target. The caller gets
// the pointer to the shown box.
TSS_S29NN_Gr* TSS_S29N1::BitBtn11Click()
{
    if (!AstroSeries || !TargetValues || Analysis.CycleTexts.empty() || Analysis.TargetKind != TargetKindTime)
        return nullptr;
    const int count = AstroSeries->BarCount();
    if (count < 1) return nullptr;
    // 1., 2. Phases and weights, counted from the phase origin.
    const double origin = PhaseOriginTime();
    // Both ends are shifted by the same origin, so the span between them is unchanged and just the
    // phases move.
    const double tFirst = AstroSeries->TOfIndex(1) - origin, tLast = AstroSeries->TOfIndex(count) - origin;
    const std::vector<HarmonicsTableRow> rows = HarmonicsTable(Analysis, ComboBox1->currentIndex(), tFirst);
    // 3.
    auto* box = new TSS_S29NN_Gr;
    box->AstroSeries = AstroSeries;
    box->Profile = Profile;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        TOrvuDoubleList curve;
        for (double v : HarmonicsCurve(rows, i, tFirst, tLast, count))
            curve.Add(v);
        char weight[32];
        std::snprintf(weight, sizeof weight, "%.2f", rows[static_cast<std::size_t>(i)].Weight);
        box->AddCurve(curve, DurationToText(1, rows[static_cast<std::size_t>(i)].PeriodDays) +
                                 "  Ampl=" + weight + "%");
    }
    // The target is filled up with EmptyValue to the number of grid points, so that it matches the
    // curves point for point even when TargetValues is shorter. Both count from 1.
    for (int k = 1; k <= count; ++k)
        box->Target.Add(k <= TargetValues->Count() ? (*TargetValues)[k] : EmptyValue);
    // Has to follow the loops above, because the sum is made from the curves already added.
    box->RebuildSum();
    box->show();
    return box;
}

// Hands the current target, spectrum and period range to the wavelet window and starts its
// calculation. Metric targets are refused, since the grid is set up for time or price bars.
void TSS_S29N1::BitBtn15Click()
{
    if (!AstroSeries || !Profile || !TargetValues || Analysis.Spectrum.Count() == 0 ||
        Analysis.TargetKind > TargetKindBars)
        return;
    TSS_S29N_Wavelet& w = *WaveletWindow;
    // 1.
    w.HandOver();
    w.OwnerWindow = this;
    // 2., 3.
    const TTime_Set& history = AstroSeries->TimeSet;
    // For the time target the values are counted by grid index and run to the profile's
    // CalcTMaxIndex. For the bar target they are counted by bar, and the grid's limits become bar
    // numbers 1 to Count in place of times.
    int last = history.Count();
    if (Analysis.TargetKind == TargetKindTime) {
        w.Grid.TimeFrom = history.Count() > 0 ? history.Bar(1)->Time : 0;
        w.Grid.TimeTo = history.Count() > 0 ? history.Bar(history.Count())->Time : 0;
        last = Profile->CalcTMaxIndex();
    } else {
        w.Grid.TimeFrom = 1.0;
        w.Grid.TimeTo = history.Count();
    }
    // Indices past the end of TargetValues are filled with EmptyValue, so the list has one entry
    // for each index up to last.
    for (int b = 1; b <= last; ++b)
        w.Grid.TargetData.Add(b <= TargetValues->Count() ? (*TargetValues)[b] : EmptyValue);
    for (int i = 0; i < Analysis.Spectrum.Count(); ++i)
        w.SpectrumPairs.Add(Analysis.PeriodAt(i), Analysis.Spectrum.GetItem(i), 0);
    // 4.
    w.AstroSeries = AstroSeries;
    // This is the format OfCycleDrag looks for. Together with this window's handle it lets a row
    // dragged from the wavelet window be traced back to this analyzer.
    w.ListDragFormat = SpectrumCycleDragFormat;
    w.ListDragHandle = WindowHandle(this);
    w.Grid.TargetKind = Analysis.TargetKind == TargetKindTime ? WaveletTargetTime : WaveletTargetBars;
    w.Grid.PeriodMin = Analysis.PeriodMin;
    w.Grid.PeriodMax = Analysis.PeriodMax;
    // A pointer to the analyzer's own lines, not a copy: the wavelet window sees changes at once,
    // and must not use it after this analyzer is gone.
    w.CycleTexts = &Analysis.CycleTexts;
    // 5.
    {
        // The four controls change as a group with their signals held back; the explicit calls
        // further down then work on the complete set instead of on a half-filled one.
        const QSignalBlocker a(w.SpinEdit6), b(w.SpinEdit2), c(w.ComboBox6), d(w.SpinEdit3);
        w.SpinEdit6->setValue(SpinEdit6->value());
        w.SpinEdit2->setValue(Analysis.TargetKind == TargetKindBars ? history.Count() : SpinEdit1->value());
        w.ComboBox6->setCurrentIndex(std::clamp(ComboBox6->currentIndex(), 0, 2));
        w.SpinEdit3->setValue(SpinEdit3->value());
    }
    // Also fills the wavelet window's list, so it comes after WaveletWindow has its new
    // CycleTexts.
    RebuildCycleList();
    w.CalcPeriodRange();
    w.Timer1Timer(); // "Calculate" follows the period range at once
    // 6.
    w.show();
    w.FormShow();
    w.RepaintDiagram();
}

// Does nothing without a spectrum or while one is being computed. The controls are synchronised
// first so the extraction uses the wave options now on screen.
void TSS_S29N1::BitBtn1Click()
{
    if (Analysis.Spectrum.Count() == 0 || Analysis.Computing) return;
    SyncCycleWave();
    Analysis.ExtractStrongest(SpinEditBestXCycles->value());
    RebuildCycleList();
    RepaintDiagram();
}

void TSS_S29N1::BitBtn3Click()
{
    const int i = ListBox1->currentRow();
    if (i < 0) return;
    Analysis.DeleteCycle(i);
    RebuildCycleList();
    // The selection stays at the same row, which now holds the next cycle, or moves up after
    // deleting the last one: removing row 4 of rows 0 to 4 selects row 3. Repeated deletes
    // therefore need no new click.
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(std::min(i, ListBox1->count() - 1));
    RepaintDiagram();
}

void TSS_S29N1::BitBtn4Click()
{
    Analysis.ClearCycles();
    RebuildCycleList();
    RepaintDiagram();
}

void TSS_S29N1::ListBox1Click()
{
    // The activity of the chosen cycle, while its diagram is on.
    const int row = ListBox1->currentRow();
    // The period is looked up by row number, which holds because the list follows the order of the
    // cycles. Without the check box or with another target kind, the click just repaints.
    if (row >= 0 && CheckBox2->isChecked() && Analysis.TargetKind == TargetKindTime)
        ComputeActivityLayer(Analysis.CyclePeriod(row));
    RepaintDiagram();
}

// Turns a horizontal position on the curve into a grid index and a period, and asks the analysis
// to extract the cycle there.
void TSS_S29N1::ExtractAtX(int X)
{
    const TRect& R = geometry_.Curve;
    const int width = std::abs(R.Right - R.Left);
    // A curve area of zero width would otherwise be a divisor below.
    if (width == 0 || Analysis.Spectrum.Count() == 0) return;
    SyncCycleWave();
    // Converts the search width from screen pixels to grid steps: 10 pixels, with 500 steps in
    // view over a width of 250, give 20. Zooming in therefore narrows the search on the grid.
    const int w = static_cast<int>(std::nearbyint(
        SpinEdit13->value() * std::abs(Analysis.ViewLast - Analysis.ViewFirst) / double(width)));
    const int c = GridIndexAtX(Analysis, R, X);
    Analysis.ExtractAtClick(c, w, PeriodAtX(Analysis, R, X), c);
    RebuildCycleList();
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(ListBox1->count() - 1);
    RepaintDiagram();
}

void TSS_S29N1::AddCycleByPeriod(double P)
{
    SyncCycleWave();
    Analysis.AddCycleByPeriod(P);
    RebuildCycleList();
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(ListBox1->count() - 1);
}

// --- the Cycle Box ---

namespace {

// Gathers the box settings from the window's controls and metric. BuildCycleBox and the two add
// buttons share it, so texts and events come from the same options.
CycleBoxOptions BoxOptions(const TSS_S29N1& W)
{
    CycleBoxOptions o;
    o.MinOvertone = W.SpinEdit7->value();
    o.Overtones = W.SpinEdit3->value();
    o.BarDays = W.AstroSeries ? W.AstroSeries->TimeSet.BarPeriod / OneDayJC : 1;
    // An empty or zero step is replaced by 1, so the unit is never zero.
    o.MetricUnit = IsEmptyValue(W.Metric.Step) || W.Metric.Step == 0 ? 1 : W.Metric.Step;
    o.MetricCaption = MetricCaption(W.Metric.Metric);
    return o;
}

} // namespace

// Adds with the ticks of the cycle list as the selection, then rebuilds the box, its events and
// the clipboard.
void TSS_S29N1::BitBtn2Click()
{
    SyncCycleWave();
    AddCyclesToBox(Analysis, CheckedCycles(), BoxOptions(*this), CycleBoxTexts(), CycleBoxModel,
                   CycleBoxPeriods);
    BuildCycleBox();
}

// Differs from BitBtn2Click in passing an empty tick list, so the check marks play no part here.
void TSS_S29N1::BitBtn7Click()
{
    SyncCycleWave();
    AddCyclesToBox(Analysis, {}, BoxOptions(*this), CycleBoxTexts(), CycleBoxModel, CycleBoxPeriods);
    BuildCycleBox();
}

void TSS_S29N1::BitBtnRestrict()
{
    const int i = ListBox2->currentRow();
    std::vector<std::string>& texts = CycleBoxTexts();
    // The W cycle rows stand after the rows made from the texts. A row number beyond the texts,
    // such as one of those, is ignored.
    if (i < 0 || i >= static_cast<int>(texts.size())) return;
    texts.erase(texts.begin() + i);
    BuildCycleBox();
    if (ListBox2->count() > 0) ListBox2->setCurrentRow(std::min(i, ListBox2->count() - 1));
}

void TSS_S29N1::BitBtn6Click()
{
    WCycleEvents.Clear();
    WCycleTerms.clear();
    CycleBoxTexts().clear();
    CycleBoxModel.Clear();
    CycleBoxPeriods.Clear();
    BuildCycleBox();
}

// Makes the box's lists, events, count and the events clipboard anew from the stored texts and W
// cycles. Each method that changes the box's contents calls it afterwards, so the lists are not
// edited in place.
void TSS_S29N1::BuildCycleBox()
{
    SyncCycleWave();
    ListBox2->clear();
    TEvList& events = CycleBoxEvents();
    // One call does two jobs: it fills the events and returns the lines to list.
    for (const std::string& line : BuildCycleBoxEvents(Analysis, CycleBoxTexts(), BoxOptions(*this), events))
        ListBox2->addItem(Q(line));
    // The W cycles (time target) and the astro terms found for them.
    if (Analysis.TargetKind == TargetKindTime) {
        for (int i = 0; i < ActivityCycles.Count(); ++i)
            ListBox2->addItem(Q("W Cycle " + DurationToText(0, ActivityCycles.GetItem(i))));
        const CycleBoxOptions o = BoxOptions(*this);
        // Comes after the box's own events are built, because it adds to the same list;
        // WCycleEvents are appended last.
        AddWCycleEvents(Analysis, ActivityCycles, SpinEdit9->value(), o.MinOvertone, o.BarDays, events);
    }
    events.AppendList(WCycleEvents);
    ListBox4->clear();
    // The bodies through the symbol table, the term's own text as it is.
    const QFontMetrics glyphs(ListBox4->font());
    for (const TTerm& t : WCycleTerms)
        ListBox4->addItem(platform::SymbolText(TermGlyphText(t), &glyphs) + Q("  " + TermText(t, false)));
    // The parts appear when they are not empty, for example "3 + 2 w cycl. + 1 astro"; with texts
    // alone it is just "3".
    std::string count = std::to_string(CycleBoxTexts().size());
    if (ActivityCycles.Count() > 0) count += " + " + std::to_string(ActivityCycles.Count()) + " w cycl.";
    if (!WCycleTerms.empty()) count += " + " + std::to_string(WCycleTerms.size()) + " astro";
    Panel7->setText(Q(count));
    // An empty box clears the clipboard, so that events of an earlier box do not stay there.
    if (events.Count() > 0)
        EventsClipboardCopy(events);
    else
        EventsClipboardClear();
    for (int k = 0; k < 3; ++k)
        platform::ProcessPendingEvents();
}

// Fits the box's harmonics to the target over a range ending at the LBC and puts the resulting
// model on the events clipboard. Needs a box model, a time or bar target, and at least one bar
// before the LBC.
void TSS_S29N1::FillCycleBoxHarmonics()
{
    if (!AstroSeries || !Profile || !TargetValues || CycleBoxModel.Count() == 0) return;
    const int kind = Analysis.TargetKind;
    if (kind != TargetKindTime && kind != TargetKindBars) return;
    const TTime_Set& history = AstroSeries->TimeSet;
    const int C = history.Count();
    const int B = Profile->FindLastBarBeforeLBC();
    if (C < 1 || B < 1) return;
    // 1. The range.
    const int R = Analysis.LastBarsLimit;
    // A limit of -1 means no limit, so the range starts at bar 1. Otherwise it starts that many
    // bars before the last one: B = 500 and R = 200 give 300, and R = 600 is clamped to 1.
    const int firstBar = R == -1 ? 1 : std::clamp(B - R, 1, C);
    int start = 1, end = B;
    if (kind == TargetKindTime) {
        // The time target is stored by grid index, so both ends are converted from bars to grid
        // indices. The bar target keeps its bar numbers.
        end = Profile->CalcLBCIndex();
        start = R == -1 ? 1 : AstroSeries->IndexOfTClamped(history.Bar(firstBar)->Time);
    } else {
        start = firstBar;
    }
    if (end < start) return;
    // 2. The target (by grid index for the time target, by bar for the price-bar target).
    Gauge1->show();
    // The indicator is read from the frame again and the target recomputed, so the fit follows the
    // present selection and not the last spectrum's.
    Frame_Stock_Index1->GetStockIndex(TargetIndicator);
    SpectrumSettings s = ReadSettings();
    TargetOfSeries(*AstroSeries, *Profile, s, TargetIndicator, *TargetValues, &Metric);
    // 3., 4.
    CycleBoxHarmonicsRange range;
    // Indices without a target value become EmptyValue instead of being skipped, so position k in
    // Values still means index start + k.
    for (int i = start; i <= end; ++i)
        range.Values.push_back(i >= 0 && i <= TargetValues->Count() ? (*TargetValues)[i] : EmptyValue);
    range.Start = start;
    range.BarStep = history.BarPeriod;
    range.FrameMode = ComboBox2->currentIndex();
    range.FrameCycles = NumInp3->value();
    if (kind == TargetKindTime) {
        range.StartTime = AstroSeries->TOfIndex(start) - PhaseOriginTime();
        // The grid's span is divided by its intervals, one fewer than its points: 11 points over a
        // span of 10 give a step of 1. A single point has no interval and takes the bar period
        // instead.
        range.IndexStep = AstroSeries->BarCount() > 1
                              ? (AstroSeries->TMax - AstroSeries->TMin) / (AstroSeries->BarCount() - 1)
                              : history.BarPeriod;
    } else {
        range.StartTime = history.Bar(start)->Time - PhaseOriginTime();
        range.IndexStep = history.BarPeriod;
    }
    // 5. - 9. Phases count from the phase origin.
    TEvList model;
    // The fill works on a copy, so CycleBoxModel stays as it was and the command can be run again
    // from the same start.
    model.Assign(CycleBoxModel);
    // The qualifier is needed: this method has the same name and would hide the free function.
    qv::FillCycleBoxHarmonics(model, CycleBoxPeriods, range);
    EventsClipboardCopy(model);
    Gauge1->hide();
    // Comes after the clipboard copy, so the model is in place when the main form receives the
    // message.
    platform::PerformOnMainForm(platform::WM_OPEN_BRADLEY, 100, 0);
}

// --- the cycle wave model ---

void TSS_S29N1::BitBtnWaveClick()
{
    // 1., 2.
    const int kind = Analysis.TargetKind;
    // Accepts time, bars, and a metric whose Kind is 0, the kind MetricMenuChoice sets.
    if (kind < 0 || kind > 2 || (kind == TargetKindMetric && Metric.Metric.Kind != 0)) return;
    // The disabled list doubles as the mark of a running build. Events are processed during the
    // build, so this command could be entered again, for instance through WaveletCommand; the test
    // turns that second call away.
    if (Analysis.CycleTexts.empty() || !ListBox1->isEnabled() || !AstroSeries || !Profile || !TargetValues)
        return;
    // 3., 4.
    double SM = NumInp3->value();
    // Created in each mode, because the committee test below refers to it, but shown in mode 1
    // alone.
    TSS_S29NN1_Forecast_SM dialog(this);
    dialog.setFont(font());
    const int mode = ComboBox2->currentIndex();
    if (mode == 1) {
        dialog.move(QCursor::pos());
        // -1 marks a cancelled dialog and ends the command before anything has been disabled or
        // changed.
        SM = -1;
        if (platform::RunModal(dialog) == platform::mrOk) SM = dialog.NumInp1->value();
        if (SM == -1) return;
    }
    CycleWaveModelSettings s;
    s.TargetKind = kind;
    s.FrameMode = mode;
    s.LastBars = LongEditMask1->value();
    s.Overtones = SpinEdit3->value();
    s.MinOvertone = SpinEdit7->value();
    s.WaveForm = std::max(0, ComboBox8->currentIndex());
    s.Metric = Metric.Metric;
    s.MetricStep = Metric.Step;
    // 5.2 The target over the astro series' grid: the fit reads its values by grid index for every
    // target kind (a price-bar wave takes its phase from the bar that holds each grid moment).
    TTempArray target(std::max(AstroSeries->TimeSet.Count() + 1, AstroSeries->BarCount() + 1));
    Frame_Stock_Index1->GetStockIndex(TargetIndicator);
    IndicatorToBars(*AstroSeries, TargetIndicator, target);
    // From here the list and the window stay disabled until the end, while pending events are
    // processed between models. The settings and the target were read before this, so the models
    // of one run share them.
    ListBox1->setEnabled(false);
    setEnabled(false);
    platform::ProcessPendingEvents();
    const std::vector<bool> ticked = CheckedCycles();
    // Builds one model and puts it on the events clipboard; telling the charts is left to the
    // caller. The settings are captured by reference, and the stock memory is the one value that
    // changes from call to call.
    const auto buildOne = [&](double Memory, platform::WParam wParam, platform::LParam Colour) {
        s.StockMemory = Memory;
        TEvList model;
        BuildCycleWaveModel(*AstroSeries, *Profile, target, Analysis, ticked, s, model);
        EventsClipboardCopy(model);
        platform::ProcessPendingEvents();
        platform::ProcessPendingEvents();
        return std::pair{wParam, Colour};
    };
    if (mode == 1 && dialog.CommitteePage()) {
        // "Clear Strategy before calculation": the strategy's elements go, as the strategy's own
        // "Clear" does, and the charts that drew them repaint.
        if (dialog.CheckBox1->isChecked()) {
            // Runs before the first member is built, so the strategy elements that go are the old
            // ones. The broadcast follows the removal, so that forms see the list already emptied.
            FreeAllStrategyElements();
            platform::BroadcastToForms(platform::WM_STRATEGY_LIST_CHANGED, 0, 0);
        }
        const int amount = dialog.SpinEdit1->value();
        const std::vector<double> memories =
            CommitteeStockMemories(dialog.NumInp2->value(), dialog.NumInp3->value(), amount);
        // Each pass keeps the order build, name, broadcast: the charts are told to adopt the
        // clipboard when it holds this member under its own name, and before the next pass writes
        // to it.
        for (int i = 1; i <= amount; ++i) {
            const double sm = memories[static_cast<std::size_t>(i - 1)];
            buildOne(sm, 0, 0);
            SetCurrentModelName(CommitteeModelName(sm));
            // Colours run from red for the first member to blue for the last. The upper bound is
            // at least 2, so a committee of one does not give a range of zero length.
            const auto colour =
                InterpolateColor(platform::clRed, platform::clBlue, 1, std::max(2, amount), i);
            // The first and last members are sent with 2 and those between with 1: four members
            // give 2, 1, 1, 2.
            platform::BroadcastToForms(platform::WM_ADOPT_EVENTS_CLIPBOARD, i == 1 || i == amount ? 2 : 1,
                                       static_cast<platform::LParam>(colour));
        }
        platform::PerformOnMainForm(platform::WM_CLEAR_EVENTS_MODEL, 0, 0);
        // Puts the default name back, or the next single model would carry the name of the last
        // committee member.
        SetCurrentModelName(DefaultClipboardModelName);
    } else {
        buildOne(SM, 1, 0);
        platform::BroadcastToForms(platform::WM_ADOPT_EVENTS_CLIPBOARD, 1, 0);
    }
    // 6.
    ListBox1->setEnabled(true);
    setEnabled(true);
}

// Carries out what the wavelet window asks for. Argument is a list row for commands 1 and 2 and an
// overtone count for 5; the others do not use it. An unknown command is ignored.
void TSS_S29N1::WaveletCommand(int Command, platform::LParam Argument)
{
    const int i = static_cast<int>(Argument);
    switch (Command) {
    case 0:
        // Two things can be absent: the callback itself and the period it returns. In either case
        // no cycle is added.
        if (WaveletChosenPeriod)
            if (const std::optional<double> P = WaveletChosenPeriod()) AddCycleByPeriod(*P);
        break;
    case 1:
    case 2:
        // The row comes from the other window, so it is checked against this list before use.
        if (i >= 0 && i < ListBox1->count()) {
            ListBox1->setCurrentRow(i);
            // The tick is copied from the wavelet window's row, so that CheckedCycles, which reads
            // this list, sees changes made over there.
            if (WaveletWindow && i < WaveletWindow->ListBox1->count())
                ListBox1->item(i)->setCheckState(WaveletWindow->ListBox1->item(i)->checkState());
            ListBox1Click();
            // Deletion works on the current row, which was set to i just above.
            if (Command == 2) BitBtn3Click();
        }
        break;
    case 3:
        BitBtn4Click();
        break;
    case 4:
        BitBtnWaveClick();
        break;
    case 5:
        SpinEdit3->setValue(i);
        break;
    default:
        break;
    }
}

// --- files ---

void TSS_S29N1::WriteFullSettings(const std::string& Name)
{
    // Keys are the control names, and ReadFullSettings looks them up with the same strings. A
    // control added here needs its line there too.
    TSpecIniFile ini(ProgramPath(Name));
    ini.WriteInteger(Options, "SpinEdit8", SpinEdit8->value());
    ini.WriteDouble(Options, "NumInp2", NumInp2->value());
    ini.WriteInteger(Options, "ComboBox1", ComboBox1->currentIndex());
    ini.WriteInteger(Options, "SpinEdit5", SpinEdit5->value());
    ini.WriteInteger(Options, "SpinEdit4", SpinEdit4->value());
    ini.WriteInteger(Options, "SpinEdit2", SpinEdit2->value());
    ini.WriteInteger(Options, "SpinEdit3", SpinEdit3->value());
    ini.WriteInteger(Options, "SpinEdit7", SpinEdit7->value());
    ini.WriteDouble(Options, "NumInp3", NumInp3->value());
    ini.WriteInteger(Options, "ComboBox2", ComboBox2->currentIndex());
    ini.WriteInteger(Options, "ComboBox3", ComboBox3->currentIndex());
    ini.WriteInteger(Options, "ComboBox4", ComboBox4->currentIndex());
    ini.WriteInteger(Options, "LongEditMask1", LongEditMask1->value());
    ini.WriteInteger(Options, "SpinEdit6", SpinEdit6->value());
    ini.WriteInteger(Options, "ComboBox8", ComboBox8->currentIndex());
    ini.WriteInteger(Options, "ComboBox9", ComboBox9->currentIndex());
    ini.WriteInteger(Options, "SpinEditBestXCycles", SpinEditBestXCycles->value());
    WriteIndicatorDescriptor(ini, "STOCK_INDEX", TargetIndicator);
    WriteWaveletCycleOptions(ini);
    ini.UpdateFile();
}

// Loads what WriteFullSettings stored and brings the dependent captions, buttons and metric into
// line. A missing file leaves everything as it is.
void TSS_S29N1::ReadFullSettings(const std::string& Name)
{
    const std::filesystem::path file = ProgramPath(Name);
    if (!std::filesystem::exists(file)) return;
    const TSpecIniFile ini(file);
    // Creating stays raised while the controls are being filled, so code that tests it can tell
    // loading from user input. It is dropped before the dependent parts are updated below.
    Creating = true;
    // The control's present value serves as the default, so a key missing from the file changes
    // nothing. Qt keeps a value that is too large or too small within the spin box's limits.
    const auto spin = [&](QSpinBox* w, const char* key) {
        w->setValue(ini.ReadInteger(Options, key, w->value()));
    };
    // An index outside the list is ignored, because setting it would leave the combo box without a
    // selection.
    const auto combo = [&](QComboBox* w, const char* key) {
        const int v = ini.ReadInteger(Options, key, w->currentIndex());
        if (v >= 0 && v < w->count()) w->setCurrentIndex(v);
    };
    const auto number = [&](QDoubleSpinBox* w, const char* key) {
        w->setValue(ini.ReadDouble(Options, key, w->value()));
    };
    spin(SpinEdit8, "SpinEdit8");
    number(NumInp2, "NumInp2");
    combo(ComboBox1, "ComboBox1");
    spin(SpinEdit5, "SpinEdit5");
    spin(SpinEdit4, "SpinEdit4");
    spin(SpinEdit2, "SpinEdit2");
    spin(SpinEdit3, "SpinEdit3");
    spin(SpinEdit7, "SpinEdit7");
    number(NumInp3, "NumInp3");
    combo(ComboBox2, "ComboBox2");
    combo(ComboBox3, "ComboBox3");
    combo(ComboBox4, "ComboBox4");
    spin(LongEditMask1, "LongEditMask1");
    spin(SpinEdit6, "SpinEdit6");
    combo(ComboBox8, "ComboBox8");
    combo(ComboBox9, "ComboBox9");
    spin(SpinEditBestXCycles, "SpinEditBestXCycles");
    ReadIndicatorDescriptor(ini, "STOCK_INDEX", TargetIndicator);
    ReadWaveletCycleOptions(ini);
    Creating = false;
    // 1. - 6.
    Frame_Stock_Index1->SetStockIndex(TargetIndicator);
    Panel22->setText(ComboBox2->currentIndex() == 1 ? QStringLiteral("MultiFrame Spectrum")
                                                    : QStringLiteral("Basic Interval (BI)"));
    // The target kind follows the combo box as loaded. A metric is computed when the astro table
    // is ready; without it the values are left as they were.
    Analysis.TargetKind = std::max(0, ComboBox4->currentIndex());
    if (Analysis.TargetKind == TargetKindMetric && AstroSeries && AstroSeries->TableComputed)
        Metric.Calculate(*AstroSeries, Metric.Metric);
    BitBtnhooseMetric->setEnabled(Analysis.TargetKind == TargetKindMetric);
    BitBtnMetricMenu->setEnabled(Analysis.TargetKind == TargetKindMetric);
}

// Stores a smaller set of the options, in the same section and under the same keys as the full
// settings.
void TSS_S29N1::WriteCalcSettings(const std::string& Name)
{
    TSpecIniFile ini(ProgramPath(Name));
    ini.WriteDouble(Options, "NumInp2", NumInp2->value());
    ini.WriteInteger(Options, "SpinEdit5", SpinEdit5->value());
    ini.WriteInteger(Options, "SpinEdit8", SpinEdit8->value());
    ini.WriteInteger(Options, "ComboBox3", ComboBox3->currentIndex());
    ini.WriteInteger(Options, "ComboBox1", ComboBox1->currentIndex());
    WriteWaveletCycleOptions(ini);
    ini.UpdateFile();
}

// Reads with the same rules as the full settings: a missing file or key keeps the present values,
// and combo box indices outside the list are dropped. It touches neither the indicator nor the
// target kind.
void TSS_S29N1::ReadCalcSettings(const std::string& Name)
{
    const std::filesystem::path file = ProgramPath(Name);
    if (!std::filesystem::exists(file)) return;
    const TSpecIniFile ini(file);
    Creating = true;
    NumInp2->setValue(ini.ReadDouble(Options, "NumInp2", NumInp2->value()));
    SpinEdit5->setValue(ini.ReadInteger(Options, "SpinEdit5", SpinEdit5->value()));
    SpinEdit8->setValue(ini.ReadInteger(Options, "SpinEdit8", SpinEdit8->value()));
    const int w = ini.ReadInteger(Options, "ComboBox3", ComboBox3->currentIndex());
    if (w >= 0 && w < ComboBox3->count()) ComboBox3->setCurrentIndex(w);
    const int a = ini.ReadInteger(Options, "ComboBox1", ComboBox1->currentIndex());
    if (a >= 0 && a < ComboBox1->count()) ComboBox1->setCurrentIndex(a);
    ReadWaveletCycleOptions(ini);
    Creating = false;
}

// The criteria go into one text value, read back by ReadWaveletCycleOptions. Ini is the caller's,
// who also calls UpdateFile.
void TSS_S29N1::WriteWaveletCycleOptions(TSpecIniFile& Ini) const
{
    CompositeCriteriaRec criteria;
    TFrame_Composite_Criteria1->GetSettings(criteria);
    Ini.WriteString(WaveletCyclesSection, WaveletCyclesKey, AstroCycleCriteriaToText(criteria));
}

void TSS_S29N1::ReadWaveletCycleOptions(const TSpecIniFile& Ini)
{
    // A missing key keeps the frame's settings; the frame is refreshed either way.
    CompositeCriteriaRec criteria;
    TFrame_Composite_Criteria1->GetSettings(criteria);
    const std::string text = Ini.ReadString(WaveletCyclesSection, WaveletCyclesKey, "");
    if (!text.empty()) AstroCycleCriteriaFromText(criteria, text);
    TFrame_Composite_Criteria1->SetSettings(criteria, AstroSeries);
    TFrame_Composite_Criteria1->ComboBox1Change();
}

void TSS_S29N1::SpeedButton4Click()
{
    // WriteFullSettings stores TargetIndicator, so the frame's present choice has to be copied
    // there first.
    Frame_Stock_Index1->GetStockIndex(TargetIndicator);
    // Both files share one try block: if the first cannot be written, the second is not attempted
    // and the user sees the message.
    try {
        WriteFullSettings(ProgramFolder("Ini") + SpectrumSettingsFile);
        WriteCalcSettings(ProgramFolder("Ini") + SpectrumCalcSettingsFile);
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

// Writes the extracted periods to a text file and returns its name, or an empty string when
// nothing was written. The first line is the LBC, then comes one period per line. Modes 1 and 2
// have files of their own, so one does not overwrite the other: "abc.txt" becomes "abc.cyc" or
// "abc.cyc1".
std::string TSS_S29N1::SpeedButton20Click()
{
    const int mode = ComboBox2->currentIndex();
    if (mode != 1 && mode != 2) return {};
    if (!AstroSeries || !Profile) return {};
    // Only the price file's base name: the list lands in "WWW" whatever folder the prices came from.
    std::string base =
        std::filesystem::path(AstroSeries->TimeSet.SourceName.empty() ? AstroSeries->TimeSet.SourceFile
                                                                      : AstroSeries->TimeSet.SourceName)
            .filename()
            .replace_extension(mode == 1 ? ".cyc" : ".cyc1")
            .string();
    // Without a source name, replace_extension leaves just the extension, which would make a file
    // with no base name.
    if (base.empty() || base == ".cyc" || base == ".cyc1") return {};
    std::string text = AstroSeries->TimeSet.DateTimeText(0, true, Profile->LBC, false, false, 0) + "\r\n";
    for (int i = 0; i < static_cast<int>(Analysis.CycleTexts.size()); ++i)
        text += FloatToCompactText(false, Analysis.CyclePeriod(i)) + "\r\n";
    try {
        const std::string name = ProgramFolder("WWW") + base;
        platform::SaveFileAtomically(ProgramPath(name), text);
        return name;
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
        return {};
    }
}

void TSS_S29N1::BitBtn181Click()
{
    platform::FileDialogOptions o;
    o.filter = "Events File|*.hyp";
    // The start folder is a convenience: if it cannot be found, the dialog opens without one and
    // the save goes on.
    try {
        o.initialDir = ProgramPath(ProgramFolder("Lib")).string();
    } catch (const std::exception&) {
    }
    const std::optional<std::string> name = platform::SaveFileName(o);
    if (!name) return;
    // The extension is forced whatever was typed: "a.txt" and "a" both become "a.hyp".
    CycleBoxEvents().SaveToFile(std::filesystem::path(*name).replace_extension(".hyp").string(), "");
}

// Finds the analyzer a dragged cycle came from. The drag data holds a window handle as decimal
// text. Null comes back for another format, for text that is not a number, and for a handle whose
// window is not an analyzer.
TSS_S29N1* TSS_S29N1::OfCycleDrag(const QMimeData* Data)
{
    const QString format = QString::fromLatin1(SpectrumCycleDragFormat);
    if (!Data || !Data->hasFormat(format)) return nullptr;
    bool ok = false;
    const int handle = Data->data(format).toInt(&ok);
    return ok ? dynamic_cast<TSS_S29N1*>(WindowFromHandle(handle)) : nullptr;
}

// A drop needs a chosen row in this list and a target kind from 0 to 2. With no selection either
// value is -1, which fails the test.
bool TSS_S29N1::AcceptsCycleDrop() const
{
    const int kind = ComboBox4->currentIndex();
    return ListBox1->currentRow() >= 0 && kind >= 0 && kind <= 2;
}

// Both bodies are set to the one chosen. ComboBox4Click then does the rest, since a new metric
// invalidates the spectrum and cycles just as a new target kind does.
void TSS_S29N1::MetricMenuChoice(int Body, int Coordinate)
{
    Metric.Metric.Kind = 0;
    Metric.Metric.Body1 = Body;
    Metric.Metric.Body2 = Body;
    Metric.Metric.Coordinate = Coordinate;
    ComboBox4Click();
}

// Periods of one target kind mean nothing in another, so the spectrum, the cycles and the Cycle
// Box are emptied together.
void TSS_S29N1::ComboBox4Click()
{
    Analysis.ClearSpectrum();
    Analysis.TargetKind = std::max(0, ComboBox4->currentIndex());
    // Comes before the period range and captions are set, so that they find the new metric's
    // values.
    if (Analysis.TargetKind == TargetKindMetric && AstroSeries && AstroSeries->TableComputed)
        Metric.Calculate(*AstroSeries, Metric.Metric);
    CycleBoxTexts().clear();
    CycleBoxModel.Clear();
    CycleBoxPeriods.Clear();
    Analysis.ClearCycles();
    // Both rebuilds follow the clearing, because they copy what is stored; run earlier, they would
    // show the old cycles again.
    RebuildCycleList();
    BuildCycleBox();
    SetPeriodRange();
    Label13->setText(QStringLiteral(" ticks"));
    UpdateOptionCaptions();
    RepaintDiagram();
}

} // namespace qv
