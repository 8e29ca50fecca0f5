// The composite window's variation run ("Report"): the options dialog prepared and shown, the zone
// switches the filter does not need turned off for the run, the sweep over the window's own
// recalculation (report/report_run), the results list, the Box, the events clipboard, the page and
// its pictures. The run holds the window's busy guard; every way out restores the panels, the result
// list, the time line, the counter panel and Calculating.
#include "app/lbc/predictor_profile.hpp"
#include "core/htmlreport/html_report.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/random/random.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/dialogs/advisor_window.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "models/composite/report/report_run.hpp"
#include "models/composite/term_values.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "models/composite/ui/report_page.hpp"
#include "platform/ansi_case.hpp"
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
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <filesystem>

namespace qv {

// The clock is returned by reference so that it can be replaced; a fixed one makes the random
// number in the temporary page's name repeatable.
std::function<std::uint32_t()>& TSS_S22_NewNew::ReportClock()
{
    static std::function<std::uint32_t()> clock = [] {
        // Mixes two clocks and keeps the low 32 bits. The result is only a seed and cannot be read
        // as a time.
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                          std::chrono::system_clock::now().time_since_epoch().count());
    };
    return clock;
}

void TSS_S22_NewNew::ClearResultList()
{
    // Row k of the list belongs to entry k of ResultTerms, so the two are emptied together.
    ListBox1->clear();
    ResultTerms.clear();
}

void TSS_S22_NewNew::SetTermPanelBusy(bool Busy)
{
    for (int i = 0; i < PageControl1->count(); ++i) {
        const QString t = PageControl1->tabText(i);
        // The pages are found by their captions, so renaming one of these tabs here or in the
        // window would leave it enabled during a run.
        if (t == "Options" || t == "Act. Zones" || t == "Templ.") PageControl1->widget(i)->setEnabled(!Busy);
    }
    // Disabling stops the user, not the program: the sweep goes on setting these boxes itself.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ComboBox1, ComboBox2, ComboBox5, ComboBox6, SpeedButton16})
        w->setEnabled(!Busy);
}

void TSS_S22_NewNew::SpeedButton18Click()
{
    GroupBox10->setVisible(SpeedButton18->isChecked());
}

void TSS_S22_NewNew::SpeedButtonAutoSelectionClick()
{
    // setChecked does not emit clicked, so the handler that shows the group box is called by hand.
    SpeedButton18->setChecked(true);
    SpeedButton18Click();
    BitBtn3Click();
}

// One step of the sweep. The simulation and the caption come after the wait, so they work with the
// finished term; the repaints are only requested here and take place when events are next
// processed.
void TSS_S22_NewNew::RecalculateForReport()
{
    if (!FindDynamic) return;
    CalculateComposite();
    WaitWhileCalculating();
    RunTradingSimulation();
    ShowTargetCaption();
    PaintBox1->update();
    PaintBox4->update();
    PaintBox2->update();
}

void TSS_S22_NewNew::BitBtn3Click(bool Automated)
{
    // A second start is refused while a calculation or a run is under way. This matters because
    // the run processes events, so clicks still arrive during it.
    if (!ReportOptions || Calc.Calculating || reportRunning_ || platform::BusyGuard::IsBusy(this)) return;
    // Without a calculated history there is nothing to sweep.
    if (!FindDynamic || !FindDynamic->TableComputed) return;
    TSS_S22_AddSum1A& d = *ReportOptions;
    compositeui::PrepareReportDialog(d, font(),
                                     {&BodySet, FindDynamic, ComboBox10->currentIndex(),
                                      Calc.EnoughTargetPoints, CheckBox9->isChecked(),
                                      ComboBox7->currentIndex()});
    d.AutomatedStart = Automated;
    if (Automated) {
        // The automated start presets the dialog. CheckBoxNNClick is called by hand because
        // setChecked does not trigger it.
        d.ComboBox2->setCurrentIndex(0);
        d.CheckBoxNN->setChecked(true);
        d.CheckBoxNNClick();
        d.GroupBoxReport->hide();
    } else
        d.GroupBoxReport->show();
    d.ComboBox2Change();
    if (Automated) AnimateCursorToControl(this, d.BitBtn1);
    // A cancelled dialog ends here, before the zone controls are changed, so there is nothing to
    // put back.
    if (platform::RunModal(d) != platform::mrOk) return;
    // The run computes only the zones its filter tests.
    const int zoneKind = ComboBox7->currentIndex();
    const bool useZones = CheckBox9->isChecked();
    bool needsPredictable = false, needsActive = false;
    composite::FilterNeeds(d.ComboBox1->currentIndex(), needsPredictable, needsActive);
    // Both controls are changed only for the run; their former values were saved above and are put
    // back after ReportClick.
    if (!needsActive) ComboBox7->setCurrentIndex(0);
    if (!needsPredictable) CheckBox9->setChecked(false);
    BitBtn3->setEnabled(false);
    // Lets the closed dialog and the disabled button be redrawn before the long work starts.
    for (int k = 0; k < 3; ++k)
        platform::ProcessPendingEvents();
    compositeui::TakeReportHarmonic(d, ComboBox6);
    // No selection gives -1, which would become 255 in the unsigned byte; it is raised to 0 first.
    AZReportMode = static_cast<std::uint8_t>(std::max(d.ComboBox3->currentIndex(), 0));
    ReportClick();
    BitBtn3->setEnabled(true);
    platform::ProcessPendingEvents();
    // Must wait until ReportClick has returned, because the sweep and the report page read these
    // controls while it runs.
    ComboBox7->setCurrentIndex(zoneKind);
    CheckBox9->setChecked(useZones);
}

namespace {

// The window as the sweep sees it.
class WindowHost : public composite::ReportHost
{
public:
    // Only references are kept. The options and the event list are locals of ReportClick declared
    // before the host, so they outlive it.
    WindowHost(TSS_S22_NewNew& W, const composite::ReportOptions& O, TEvList& Events)
        : w_(W), o_(O), events_(Events)
    {
    }
    int BodyItemCount() override { return w_.ComboBox1->count(); }
    int BodySlotOfItem(int Item) override { return w_.ComboBox1->itemData(Item).toInt(); }
    bool Step(int StepCounter) override
    {
        w_.Panel34->setText(QString::number(StepCounter));
        // Processing events is what lets a click on the cancel control arrive and set
        // BreakRequested; a true answer asks the sweep to stop.
        platform::ProcessPendingEvents();
        return w_.BreakRequested != 0;
    }
    composite::ReportTermState Recalculate(const composite::ReportCombination& C) override
    {
        const auto& section = composite::ReportSections[static_cast<std::size_t>(C.Section)];
        // The combination reaches the calculation through the window's controls, since
        // RecalculateForReport takes no arguments. They must all be set before it is called.
        w_.ComboBox5->setCurrentIndex(section.CoordinateItem);
        w_.SpeedButton16->setChecked(C.Mode == 2);
        w_.ComboBox6->setCurrentIndex(C.HarmonicItem);
        w_.ComboBox1->setCurrentIndex(C.I);
        w_.ComboBox2->setCurrentIndex(C.J);
        w_.RecalculateForReport();
        composite::ReportTermState t;
        t.Valid = w_.Calc.TermValid;
        t.Body1 = w_.Calc.Term.Body1;
        t.Body2 = w_.Calc.Term.Body2;
        t.HasBody1 = w_.ComboBox1->currentIndex() >= 0;
        t.HasBody2 = w_.ComboBox2->currentIndex() >= 0;
        // The cycles can be counted only with a profile and a series; otherwise the field says
        // empty and not zero.
        t.Cycles = w_.Profile && w_.FindDynamic
                       ? CountTrainingCycles(w_.Calc.Term, w_.Profile->GetLBC(), w_.FindDynamic->TMin)
                       : EmptyValue;
        t.Correlation = w_.Calc.CorrelationValue;
        t.ZonesStable = w_.Calc.ZonesStable;
        t.AZPresent = w_.Calc.AZPresent;
        t.UsesPredictableZones = w_.CheckBox9->isChecked();
        t.PZText = w_.Calc.PZText;
        t.AZText = w_.Calc.AZText;
        return t;
    }
    void SavePicture(const std::string& File) override
    {
        // The image is one pixel smaller than the chosen size in both directions, 800 for a width
        // of 801, and never below 1, which QImage needs.
        const int width = std::max(o_.Width - 1, 1), height = std::max(o_.Height - 1, 1);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the canvas before the image is saved, so painting on it is
            // finished by then.
            platform::Canvas canvas(&image);
            PaintCompositeDiagram(canvas, TRect{0, 3, width, height}, w_.PaintView(), false, false, false);
        }
        SaveBitmapAsJpeg(image, File, o_.Quality);
    }
    void Keep(const composite::ReportCombination&) override
    {
        // If the window yields no term, no row, events or result are added, but the Box step
        // further down still runs when it is wanted.
        if (auto term = w_.MakeTermFromWindow()) {
            std::string suffix;
            // The period is appended only when there is one; an empty value would otherwise be
            // printed as a duration.
            const double period = TermPeriodInDays(w_.Calc.Term);
            if (!IsEmptyValue(period))
                suffix = "  (T " + platform::UpperCaseAnsi(DurationToText(0, period)) + ")";
            w_.ListBox1->addItem(platform::U(term->Header + suffix));
            compositeui::AddKeptTermZoneEvents(events_, *term, o_, w_.FindDynamic,
                                               w_.SpeedButton16->isChecked(), w_.Calc.ZoneMask);
            // Comes last because the move empties term, which the lines above still read. One row
            // and one entry are added together, so list and terms stay in step.
            w_.ResultTerms.push_back(std::move(term));
        }
        platform::ProcessPendingEvents();
        if (o_.AddToBox) {
            w_.SpeedButton4Click(false);
            if (w_.Box)
                w_.StatusBar1->showMessage(QString::number(w_.Box->Box.Terms.size()) + " terms added");
            platform::ProcessPendingEvents();
        }
    }

private:
    TSS_S22_NewNew& w_;
    const composite::ReportOptions& o_;
    TEvList& events_;
};

} // namespace

void TSS_S22_NewNew::ReportClick()
{
    // Tested again here as well as in BitBtn3Click, so that a direct call cannot start a second
    // run.
    if (!ReportOptions || Calc.Calculating || reportRunning_) return;
    // Held until the function returns, so the early returns below release it too.
    const platform::BusyGuard busy(this);
    if (!busy) return;
    // A copy: what happens to the dialog afterwards does not alter the running sweep.
    const composite::ReportOptions o = ReportOptions->Options();
    // A. The Box shown afresh; the results emptied.
    if (Box) Box->hide();
    BitBtn1Click(true);
    ClearResultList();
    // With neither kind of combination chosen there is nothing to sweep. No restore is needed, as
    // the panels have not been disabled yet.
    if (!o.AngleDifference && !o.MiddlePoints) return;
    // The answer is only noted here and acted on after the Box has been emptied, so a cancelled
    // file choice still passes through restore.
    const bool cancelled = !compositeui::ChooseReportDocument(o, ReportDialogFileName);
    reportRunning_ = true;
    SetTermPanelBusy(true);
    if (o.AddToBox && Box) {
        // The terms go first, so that the list and the sum that follow are both built from the
        // empty Box.
        Box->ClearTerms();
        Box->RefreshTermList();
        Box->RecalculateSum();
    }
    // Every way out comes back here.
    const auto restore = [&] {
        // Returns from here on must call this first; otherwise reportRunning_ stays set and later
        // runs are refused. The Box is shown again only if the run was adding terms to it.
        SetTermPanelBusy(false);
        compositeui::ShowReportRunning(Panel13, PaintBox2, ListBox1, false);
        if (o.AddToBox && Box) Box->show();
        Calc.Calculating = false;
        reportRunning_ = false;
    };
    if (cancelled) {
        restore();
        compositeui::AskNeuralNetForTarget(o);
        return;
    }
    ReportFile.clear();
    // Action 1 writes to a numbered page in the Temp folder, such as CompTemp512.htm. Action 2
    // uses the chosen name with its extension replaced, so run.txt becomes run.htm. Other actions
    // leave the name empty.
    if (o.Action == 1) {
        std::error_code ec;
        const std::filesystem::path temp = ProgramPath(ProgramFolder("Temp"));
        std::filesystem::create_directories(temp, ec);
        SetRandSeed(ReportClock()());
        ReportFile = (temp / ("CompTemp" + std::to_string(Random(10000)) + ".htm")).string();
    } else if (o.Action == 2)
        ReportFile = std::filesystem::path(ReportDialogFileName).replace_extension(".htm").string();
    // Writes an empty page before the sweep, so a file that cannot be written ends the run now and
    // not after the long calculation.
    if (o.ReportWanted() && !compositeui::WriteReportPage(ReportFile, {})) {
        restore();
        return;
    }
    compositeui::ShowReportRunning(Panel13, PaintBox2, ListBox1, true);
    // A cancel left over from an earlier run would otherwise stop this one at its first step.
    BreakRequested = 0;
    Calc.Calculating = true;
    const std::string base = composite::PictureBaseName(ReportDialogFileName);
    const std::string folder = compositeui::ReportPictureFolder(ReportFile);
    const composite::ReportPageInfo info = compositeui::ReportPageOf(
        FindDynamic, Profile, o.Filter, ComboBox10->currentIndex(), CheckBox9->isChecked());
    TEvList events;
    WindowHost host(*this, o, events);
    composite::ReportRunResult result;
    try {
        result = composite::RunReportSweep(o, BodySet, base, folder, info, host);
    } catch (const std::exception& e) {
        // A picture that cannot be written stops the run; the Box keeps what it has.
        platform::ShowMessage(e.what());
        restore();
        return;
    }
    ReportSteps = result.Steps;
    ReportDiagrams = result.DiagramCount;
    // Reached only when the sweep did not throw; after an error the events clipboard keeps its
    // former content.
    EventsClipboardCopy(events);
    for (int k = 0; k < 3; ++k)
        platform::ProcessPendingEvents();
    // Replaces the empty page written before the sweep with the finished one.
    if (o.ReportWanted() && !compositeui::WriteReportPage(ReportFile, result.Page)) {
        restore();
        return;
    }
    // The controls are usable again while the result is announced, but reportRunning_ and
    // Calculating stay set until restore, so no new run can start in between.
    SetTermPanelBusy(false);
    for (int k = 0; k < 4; ++k)
        platform::ProcessPendingEvents();
    Panel13->hide();
    compositeui::AnnounceReport(o, ReportFile, result);
    restore();
    compositeui::AskNeuralNetForTarget(o);
}

} // namespace qv
