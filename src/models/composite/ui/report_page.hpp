#pragma once
// What both composite windows' report runs share: the options dialog as they prepare it, the page
// header, the document's name, folder and file, the kept terms' zone events and the run's last words.
#include "core/lists/byte_set.hpp"
#include "models/composite/report/report_run.hpp"

#include <string>
#include <vector>

class QComboBox;
class QFont;
class QWidget;

namespace qv {
class TEvList;
class TSS_S22_AddSum1A;
class TFindDynamic;
class TOrvuDoubleList;
class TPredictorProfile;
namespace composite {
class TCompTerm;
struct ReportOptions;
} // namespace composite
} // namespace qv

namespace qv::compositeui {

// What a composite window hands its report dialog before showing it.
struct ReportDialogInputs
{
    TByteSet* BodySet = nullptr;
    TFindDynamic* FindDynamic = nullptr;
    int SampleSet = 0;                  // the window's sample set (interval), -1 none chosen
    bool CorrelationComputable = false; // enough target points for a correlation
    bool PredictableZones = false;      // the window computes the predictable zones
    int ZoneKind = 0;                   // the window's active-zone kind, 0 none
};
// The dialog set up with the window's font and Inputs: the bodies, the series, the sample set and its
// name; the predictable-zone and active-zone reports only where the window computes them, the
// statistics of intraday bars only for bars under half an hour.
void PrepareReportDialog(TSS_S22_AddSum1A& Dialog, const QFont& Font, const ReportDialogInputs& Inputs);
// The harmonic current in the dialog's list becomes Harmonics' choice when the box has it.
void TakeReportHarmonic(const TSS_S22_AddSum1A& Dialog, QComboBox* Harmonics);

// A document saved into a file (action 2): the file dialog over Name, which takes the choice; false
// when it is cancelled. Other actions need no name.
bool ChooseReportDocument(const composite::ReportOptions& Options, std::string& Name);
// The folder of the page file with its slash ("" beside the program).
std::string ReportPictureFolder(const std::string& ReportFile);
// The page's lines into File, each ended by CR LF, replacing it atomically; a failure is shown and
// false.
bool WriteReportPage(const std::string& File, const std::vector<std::string>& Lines);
// The run's last words: the saved document's message with its picture count, or the page opened in
// the help viewer when it was created and not broken off.
void AnnounceReport(const composite::ReportOptions& Options, const std::string& File,
                    const composite::ReportRunResult& Result);
// The window while its run goes on (Running) or after it: the Progress panel shown, the lower Diagram
// hidden and the Results list disabled, or the other way round.
void ShowReportRunning(QWidget* Progress, QWidget* Diagram, QWidget* Results, bool Running);
// The neural net asked for the report's target when the options say so.
void AskNeuralNetForTarget(const composite::ReportOptions& Options);

// The price file's name (without folder), the first bar's and the LBC's moments (none without a
// history), the filter over the chosen sample set, the page footer and whether the predictable zones
// are used.
composite::ReportPageInfo ReportPageOf(const TFindDynamic* FindDynamic, const TPredictorProfile* Profile,
                                       int Filter, int SampleSet, bool PredictableZones);

// A kept term's zone events into Events, as the report's options, the history's bar count, the
// window's midpoint setting and its predictable-zone Mask (1e10 outside the zones) give them.
void AddKeptTermZoneEvents(TEvList& Events, const composite::TCompTerm& Term,
                           const composite::ReportOptions& Options, const TFindDynamic* FindDynamic,
                           bool Midpoint, const TOrvuDoubleList& Mask);

} // namespace qv::compositeui
