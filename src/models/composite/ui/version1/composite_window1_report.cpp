// The "Report" panel of the first version's composite window: the options, the run over every chosen
// body, pair, coordinate and harmonic through the window's own calculation, the results list, the
// events clipboard, the Box and the document with its pictures.
#include "app/lbc/predictor_profile.hpp"
#include "core/htmlreport/html_report.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/composite/report/report_options.hpp"
#include "models/composite/report/report_run.hpp"
#include "models/composite/term/comp_term.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "models/composite/ui/report_page.hpp"
#include "models/composite/ui/version1/composite_box_window1.hpp"
#include "models/composite/ui/version1/composite_window1.hpp"
#include "models/composite/ui/window_widgets.hpp"
#include "models/composite/version1/report/report1.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/long_work.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>

namespace qv {

namespace {

// The window as the run sees it: each combination set into the window's controls (no handler runs)
// and computed by the window's own calculation.
class WindowHost : public composite::ReportHost
{
public:
    // Holds references only, so the window, the options and the event list must outlive the host.
    // ReportClick keeps the options and events as locals declared before it, and they last for the
    // whole run.
    WindowHost(TSS_S22_New& W, const composite::ReportOptions& O, TEvList& Events)
        : w_(W), o_(O), events_(Events)
    {
    }
    int BodyItemCount() override { return w_.ComboBox1->count(); }
    int BodySlotOfItem(int Item) override { return w_.ComboBox1->itemData(Item).toInt(); }
    // BreakFlag is read after the pending messages have run, so a break raised during this call is
    // already returned by this step, not the next one.
    bool Step(int Done) override
    {
        w_.ReportTermsDone = Done;
        w_.ProgressBar1->setValue(composite1::ReportGauge(Done, w_.ReportTermsToDo));
        platform::ProcessPendingEvents();
        return w_.BreakFlag;
    }
    // The controls are the only input: RecalcReportTerm reads them back through ReadSettings and
    // leaves its results in Calc, from which the state is filled. SavePicture and Keep work on the
    // same controls and results, so they describe the combination set here until the next call.
    composite::ReportTermState Recalculate(const composite::ReportCombination& C) override
    {
        // The section is used as an index without a check, so it must lie within ReportSections1.
        const auto& section = composite1::ReportSections1[static_cast<std::size_t>(C.Section)];
        {
            // Without the blockers each setter could start the window's handlers on a half-set
            // combination, for instance a new coordinate with the old bodies. The inner block
            // lifts them again before the calculation.
            const QSignalBlocker b1(w_.ComboBox5), b2(w_.ComboBox6), b3(w_.ComboBox1), b4(w_.ComboBox2),
                b5(w_.SpeedButton16);
            w_.ComboBox5->setCurrentIndex(section.CoordinateItem);
            w_.SpeedButton16->setChecked(C.Mode == 2);
            w_.ComboBox6->setCurrentIndex(C.HarmonicItem);
            w_.ComboBox1->setCurrentIndex(C.I);
            w_.ComboBox2->setCurrentIndex(C.J);
        }
        w_.RecalcReportTerm();
        const composite1::TermCalculation& c = w_.Calc;
        composite::ReportTermState t;
        t.Valid = c.TermValid;
        t.Body1 = w_.ComboBox1->currentData().toInt();
        t.Body2 = w_.ComboBox2->currentData().toInt();
        // With nothing selected currentData() is empty and toInt() gives 0, which looks like slot
        // 0. These two flags tell a missing body from that slot.
        t.HasBody1 = w_.ComboBox1->currentIndex() >= 0;
        t.HasBody2 = w_.ComboBox2->currentIndex() >= 0;
        t.Cycles = c.CyclesBeforeLBC;
        t.Correlation = c.Correlation;
        t.ZonesStable = c.SplitsAgree;
        t.AZPresent = c.AZPresent;
        t.UsesPredictableZones = w_.CheckBox9->isChecked();
        t.PZText = c.PredictableZonesText;
        t.AZText = c.ActiveZonesText;
        return t;
    }
    void SavePicture(const std::string& File) override
    {
        w_.PaintTermPicture(File, o_.Width, o_.Height, o_.Quality);
    }
    void Keep(const composite::ReportCombination&) override
    {
        // Counts every kept combination, even when MakeBoxTerm returns nothing and no line is
        // added.
        ++w_.ReportPictures;
        if (auto term = w_.MakeBoxTerm()) {
            const std::string suffix =
                composite1::ReportSynodicSuffix(term->Obj1, term->Obj2, term->Zod, term->VHarmonic);
            w_.ListBox1->addItem(compositeui::SymbolLine(w_.ListBox1, term->Header + suffix));
            // The events have to be taken from the term before the move below, which leaves the
            // pointer empty.
            compositeui::AddKeptTermZoneEvents(events_, *term, o_, w_.FindDynamic,
                                               w_.SpeedButton16->isChecked(), w_.Calc.PredictableZoneMask);
            w_.ResultTerms.push_back(std::move(term));
        }
        platform::ProcessPendingEvents();
        if (o_.AddToBox) {
            w_.SpeedButton4Click(false);
            // Box is a QPointer that turns null when its window is destroyed, hence the test
            // before its terms are counted.
            if (w_.Box)
                w_.StatusBar1->showMessage(QString::number(static_cast<int>(w_.Box->Box.Box.Terms.size())) +
                                           " terms added");
            platform::ProcessPendingEvents();
        }
    }

private:
    TSS_S22_New& w_;
    const composite::ReportOptions& o_;
    TEvList& events_;
};

} // namespace

void TSS_S22_New::ClearReportResults()
{
    // Keep adds a line and its term record together, so both lists are emptied together to keep
    // row n matched to ResultTerms[n].
    ListBox1->clear();
    ResultTerms.clear();
}

void TSS_S22_New::SetTermPanelEnabled(int Flag)
{
    Panel3->setEnabled(Flag == 0);
}

// Computes through Calc directly instead of calling Recalculate. The settings are read once, so
// the term and its evaluation share the same values even though WaitWhileBusy lets messages run
// between them.
void TSS_S22_New::RecalcReportTerm()
{
    if (!FindDynamic) return;
    const composite1::TermSettings s = ReadSettings();
    Calc.CalcTerm(FindDynamic, s);
    // Brings the block summaries in line with the new curve before messages are let in.
    CurvesChanged();
    WaitWhileBusy();
    Calc.Evaluate(FindDynamic, s);
    ShowTargetText();
    PaintBox1->update();
    PaintBox4->update();
    PaintBox2->update();
}

void TSS_S22_New::PaintTermPicture(const std::string& File, int Width, int Height, int Quality)
{
    // One pixel less each way: 800 x 600 gives an image of 799 x 599. The lower limit of 1 keeps
    // the image valid for sizes of 0 or 1.
    const int w = std::max(Width - 1, 1), h = std::max(Height - 1, 1);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the canvas's life before the image is saved.
        platform::Canvas canvas(&image);
        const composite1::TermSettings s = ReadSettings();
        composite1::PaintTermDiagram(DiagramState(s), canvas, TRect{0, 3, w, h}, false, false, false);
    }
    SaveBitmapAsJpeg(image, File, Quality);
}

void TSS_S22_New::BitBtn3Click()
{
    if (!ReportOptions || platform::BusyGuard::IsBusy(this)) return;
    if (!FindDynamic || !FindDynamic->TableComputed) return;
    TSS_S22_AddSum1A& d = *ReportOptions;
    compositeui::PrepareReportDialog(d, font(),
                                     {&BodySet, FindDynamic, ComboBox10->currentIndex(), Calc.EnoughPoints,
                                      CheckBox9->isChecked(), ComboBox7->currentIndex()});
    d.GroupBoxReport->show();
    d.ComboBox2Change();
    if (platform::RunModal(d) != platform::mrOk) return;
    // The run computes only the zones its filter tests; both come back afterwards.
    const int zoneKind = ComboBox7->currentIndex();
    const bool calculate = CheckBox9->isChecked();
    bool needsPredictable = false, needsActive = false;
    composite::FilterNeeds(d.ComboBox1->currentIndex(), needsPredictable, needsActive);
    if (!needsActive) ComboBox7->setCurrentIndex(0);
    // Only switches the zones off, never on: if the filter needs them but the box is clear, it
    // stays clear. When it was set and is not needed, the term is computed again here and once
    // more after the run, when the box is set back.
    if (!needsPredictable && CheckBox9->isChecked()) {
        CheckBox9->setChecked(false);
        Recalculate(false);
    }
    BitBtn3->setEnabled(false);
    WaitWhileBusy();
    compositeui::TakeReportHarmonic(d, ComboBox6);
    // No selection gives -1, which is taken as mode 0.
    ReportStatisticsMode = std::max(d.ComboBox3->currentIndex(), 0);
    ReportClick();
    BitBtn3->setEnabled(true);
    platform::ProcessPendingEvents();
    ComboBox7->setCurrentIndex(zoneKind);
    if (CheckBox9->isChecked() != calculate) {
        CheckBox9->setChecked(calculate);
        Recalculate(false);
    }
}

void TSS_S22_New::ReportClick()
{
    if (!ReportOptions || !FindDynamic) return;
    // BitBtn3Click only tests the guard; it is taken here and held until the function returns, so
    // handlers that test it refuse to start while the run processes messages.
    const platform::BusyGuard busy(this);
    if (!busy) return;
    composite::ReportOptions o = ReportOptions->Options();
    o.MinCorrelation = 0; // the first version's run does not read "Min Correlation (0..1)"
    if (Box) Box->close();
    ClearReportResults();
    // With neither kind chosen there is nothing to run. The old results are already gone, but no
    // control has been disabled yet, so restore is not needed.
    if (!o.AngleDifference && !o.MiddlePoints) return;
    // A cancel is only noted here. With AddToBox the Box is still emptied below and shown again by
    // restore before the function returns.
    const bool cancelled = !compositeui::ChooseReportDocument(o, ReportDialogFileName);
    SetTermPanelEnabled(1);
    if (o.AddToBox) {
        BitBtn1Click(false);
        // The status line in Keep shows the Box's total, so emptying it makes the count start from
        // this run.
        Box->Box.Box.ClearTerms();
        Box->RefreshTermList();
    }
    // Every way out, a write error included, comes back to the idle window.
    const auto restore = [&] {
        SetTermPanelEnabled(0);
        compositeui::ShowReportRunning(Panel13, PaintBox2, ListBox1, false);
        if (o.AddToBox && Box) Box->show();
    };
    if (cancelled) {
        restore();
        compositeui::AskNeuralNetForTarget(o);
        return;
    }
    PageControl1->setCurrentIndex(0);
    std::error_code ec;
    const std::filesystem::path temp = ProgramPath(ProgramFolder("Temp"));
    // The error code overload does not throw for a folder that cannot be created, and the code is
    // not examined here.
    if (o.Action == 1) std::filesystem::create_directories(temp, ec);
    ReportFile = o.ReportWanted()
                     ? composite1::ReportDocumentFile(o.Action, temp.string(), ReportDialogFileName)
                     : std::string();
    // Must be set before the run, because Step passes it to ReportGauge as the total.
    ReportTermsToDo = composite1::ReportTermsToDo(o, ComboBox1->count());
    ReportTermsDone = ReportPictures = 0;
    ProgressBar1->setValue(0);
    compositeui::ShowReportRunning(Panel13, PaintBox2, ListBox1, true);
    // A flag left over from an earlier break would make the first Step report a break at once.
    BreakFlag = false;
    const std::string base = composite::PictureBaseName(ReportDialogFileName);
    const std::string folder = compositeui::ReportPictureFolder(ReportFile);
    const composite::ReportPageInfo info = compositeui::ReportPageOf(
        FindDynamic, Profile, o.Filter, ComboBox10->currentIndex(), CheckBox9->isChecked());
    TEvList events;
    WindowHost host(*this, o, events);
    composite::ReportRunResult result;
    try {
        result = composite1::RunReport1(o, BodySet, base, folder, info, host);
    } catch (const std::exception& e) {
        // A picture that cannot be written ends the run with its file named.
        platform::ShowMessage(e.what());
        restore();
        return;
    }
    ReportBroken = result.Broken;
    // Also reached after a break, so the events of the terms kept until then are copied. After an
    // exception the clipboard is left as it was.
    EventsClipboardCopy(events);
    WaitWhileBusy();
    // Without a wanted report the file name is empty and nothing is written. A failed write skips
    // the announcement, though the events have already been copied.
    if (o.ReportWanted() && !compositeui::WriteReportPage(ReportFile, result.Page)) {
        restore();
        return;
    }
    for (int k = 0; k < 4; ++k)
        platform::ProcessPendingEvents();
    Panel13->hide();
    compositeui::AnnounceReport(o, ReportFile, result);
    restore();
    compositeui::AskNeuralNetForTarget(o);
}

} // namespace qv
