/*
 * These functions take a composite window through a report run and keep no state of their own, so
 * what one step learns travels in the parameters. Before the run the dialog is filled from the
 * window's inputs; afterwards the harmonic and the document name are taken from the user's
 * choices. While the run goes on they switch the window's panels, build the page header and add
 * zone events for kept terms. The finished lines are then saved and the outcome is announced, with
 * the action number deciding between a saved document and a page in the viewer.
 */
#include "models/composite/ui/report_page.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/htmlreport/html_report.hpp"
#include "core/lists/double_list.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "eventcalc/intervals/shared_routines.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/report/report_options.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "platform/atomic_save.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

namespace qv::compositeui {

// BodySet and FindDynamic are handed over as pointers, so both must outlive the dialog's use of
// them.
void PrepareReportDialog(TSS_S22_AddSum1A& Dialog, const QFont& Font, const ReportDialogInputs& Inputs)
{
    TSS_S22_AddSum1A& d = Dialog;
    d.setFont(Font);
    d.BodySet = Inputs.BodySet;
    d.FindDynamic = Inputs.FindDynamic;
    // A sample set of -1 (none chosen) becomes 0, so the index is not negative when the name is
    // looked up.
    d.IntervalIndex = std::max(Inputs.SampleSet, 0);
    d.CorrelationComputable = Inputs.CorrelationComputable;
    d.PredictableComputed = Inputs.PredictableZones;
    std::string name = "Training";
    SampleSetName(d.IntervalIndex, name);
    d.IntervalName = name;
    // Disabling alone would leave an earlier tick standing and readable, so the tick is removed as
    // well. When the zones are available the box keeps its state.
    d.CheckBox3->setEnabled(Inputs.PredictableZones);
    if (!Inputs.PredictableZones) d.CheckBox3->setChecked(false);
    d.CheckBox4->setEnabled(Inputs.ZoneKind > 0);
    if (Inputs.ZoneKind <= 0) d.CheckBox4->setChecked(false);
    // The null test comes first because the bar period is read through the pointer; without a
    // series the box is disabled.
    d.CheckBox6->setEnabled(Inputs.FindDynamic && Inputs.FindDynamic->TimeSet.BarPeriod < 0.5 / 36525.0);
}

void TakeReportHarmonic(const TSS_S22_AddSum1A& Dialog, QComboBox* Harmonics)
{
    // The row serves directly as the combo's index, so both must hold the harmonics in the same
    // order. With no current row (-1), or a row past the combo's end, the combo keeps its choice.
    const int row = Dialog.CheckListBox1->currentRow();
    if (row >= 0 && row < Harmonics->count()) Harmonics->setCurrentIndex(row);
}

bool ChooseReportDocument(const composite::ReportOptions& Options, std::string& Name)
{
    // True means that the run may go on, not that a file was chosen: action 1 returns here with
    // Name untouched.
    if (Options.Action != 2) return true;
    platform::FileDialogOptions options;
    options.filter = "HTML File|*.htm";
    options.defaultName = Name;
    const auto chosen = platform::SaveFileName(options);
    if (!chosen) return false;
    Name = *chosen;
    return true;
}

std::string ReportPictureFolder(const std::string& ReportFile)
{
    // "out/page.htm" gives "out/", while "page.htm" has no parent and gives an empty text, to
    // which no slash may be added or it would point to the root.
    std::string folder = std::filesystem::path(ReportFile).parent_path().string();
    if (!folder.empty()) folder += "/";
    return folder;
}

bool WriteReportPage(const std::string& File, const std::vector<std::string>& Lines)
{
    // The whole page is joined in memory first, so that one save call replaces the file.
    std::string text;
    for (const std::string& l : Lines)
        text += l + "\r\n";
    try {
        platform::SaveFileAtomically(File, text);
        return true;
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
        return false;
    }
}

void AnnounceReport(const composite::ReportOptions& Options, const std::string& File,
                    const composite::ReportRunResult& Result)
{
    // A broken-off run with action 1 ends silently, as do actions other than 1 and 2.
    if (Options.Action == 2)
        platform::MessageBox("Document " + File + " has been created!\r\nIt contains " +
                                 std::to_string(Result.DiagramCount) + " pictures.",
                             "Document", platform::MessageButtons::Ok);
    else if (Options.Action == 1 && !Result.Broken)
        OpenHelpPage(File, false, 1);
}

void ShowReportRunning(QWidget* Progress, QWidget* Diagram, QWidget* Results, bool Running)
{
    // The same call with false restores the window, so it is needed after a broken-off run too.
    Progress->setVisible(Running);
    Diagram->setVisible(!Running);
    Results->setEnabled(!Running);
}

void AskNeuralNetForTarget(const composite::ReportOptions& Options)
{
    if (Options.RunNeuralNet) platform::PerformOnMainForm(platform::WM_NN_FOR_TARGET, 0, 0);
}

composite::ReportPageInfo ReportPageOf(const TFindDynamic* FindDynamic, const TPredictorProfile* Profile,
                                       int Filter, int SampleSet, bool PredictableZones)
{
    composite::ReportPageInfo info;
    if (FindDynamic) {
        const TTime_Set& bars = FindDynamic->TimeSet;
        info.PriceFileName = std::filesystem::path(bars.SourceName).filename().string();
        info.FirstMoment = bars.DateTimeTextFull(1, true, false, false, false, FindDynamic->TOfIndex(1));
        // Without a profile the LBC is taken as bar 1, so both moments then name the same bar.
        const int lbc = Profile ? Profile->CalcLBCIndex() : 1;
        info.LBCMoment = bars.DateTimeTextFull(1, true, false, false, false, FindDynamic->TOfIndex(lbc));
    }
    std::string interval = "Training";
    SampleSetName(std::max(SampleSet, 0), interval);
    info.FilterText = composite::FilterDescription(Filter, interval);
    info.Footer = HtmlReportFooter();
    info.UsesPredictableZones = PredictableZones;
    return info;
}

void AddKeptTermZoneEvents(TEvList& Events, const composite::TCompTerm& Term,
                           const composite::ReportOptions& Options, const TFindDynamic* FindDynamic,
                           bool Midpoint, const TOrvuDoubleList& Mask)
{
    composite::ZoneEventSettings z;
    z.XF = Options.XF;
    z.PZOnly = Options.PZOnly;
    z.PriceBars = FindDynamic ? FindDynamic->TimeSet.Count() : 0;
    z.Midpoint = Midpoint;
    std::vector<double> mask;
    // A negative count cast to size_t would ask for an enormous reserve, hence the floor of 0.
    mask.reserve(static_cast<std::size_t>(std::max(Mask.Count(), 0)));
    for (int i = 0; i < Mask.Count(); ++i)
        mask.push_back(Mask.GetItem(i));
    // The settings hold the address of the local copy, which is valid until this function returns.
    z.ZoneMask = &mask;
    composite::AddZoneEvents(Events, Term, z);
}

} // namespace qv::compositeui
