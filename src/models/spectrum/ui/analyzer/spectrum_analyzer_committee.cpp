// The "Spectrum Analyzer"'s committee panel: "Open", "Add", "Clear" and "Many" (spectra of one
// target at N LBC positions) over the program's "Spectrum Committee" window.
#include "app/lbc/predictor_profile.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/committee/committee_window.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

namespace qv {

namespace {

// Latin-1 turns each byte into one character, and passing the size keeps any zero byte inside the
// text.
QString Q(const std::string& Text)
{
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Model windows are told first and charts second, both with the same view-changed code. The "Many"
// run needs this after each SetLBC, including the one that restores the old position.
void BroadcastLbcMoved()
{
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_VIEW_CHANGED, 0);
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, platform::MODEL_WINDOWS_VIEW_CHANGED, 0);
}

} // namespace

// Resolved on first use and kept in Committee, so later calls return the same window. The
// program's own committee window takes precedence over a private one.
TWSp_Committee& TSS_S29N1::CommitteeWindow()
{
    if (!Committee) Committee = ProgramCommitteeWindow();
    if (!Committee) {
        // No standing window in this run (a window of its own, kept with the analyzer).
        Committee = new TWSp_Committee(this);
        // The window flag makes this child a separate top-level window, while the analyzer stays
        // its Qt parent and deletes it.
        Committee->setWindowFlag(Qt::Window, true);
    }
    return *Committee;
}

void TSS_S29N1::SpeedButton14Click()
{
    TWSp_Committee& w = CommitteeWindow();
    w.show();
    w.raise();
}

// Returns true after a member was added. An empty spectrum, no series, a cancelled dialog or an
// empty name returns false and leaves the committee unchanged.
bool TSS_S29N1::SpeedButton15Click()
{
    if (Analysis.Spectrum.Count() == 0 || !AstroSeries) return false;
    // 1. The default name: the price file's name, with the metric for "Other Metrics ...".
    const TTime_Set& history = AstroSeries->TimeSet;
    std::string name =
        std::filesystem::path(history.SourceName.empty() ? history.SourceFile : history.SourceName)
            .filename()
            .string();
    if (Analysis.TargetKind == TargetKindMetric) name += ": " + MetricCaption(Metric.Metric);
    // 2.
    QInputDialog input(this);
    input.setWindowTitle(QStringLiteral("Spectrum Name"));
    input.setLabelText(QStringLiteral("Type Name"));
    input.setTextValue(Q(name));
    if (platform::RunModal(input) != platform::mrOk) return false;
    // One byte per character here, so the cut at 255 cannot split a character.
    std::string answer = input.textValue().toLatin1().toStdString();
    if (answer.size() > 255) answer.resize(255);
    if (answer.empty()) return false;
    // 3.
    const TOrvuDoubleAndDoubleList pairs = CommitteePairs(Analysis, Metric.Step);
    CommitteeWindow().AddCommitteeMember(pairs, answer);
    return true;
}

void TSS_S29N1::SpeedButton16Click()
{
    GroupCommittee->show();
    UpdateCommitteeCaptions();
}

void TSS_S29N1::SpeedButton17Click()
{
    GroupCommittee->hide();
}

// Just raises a flag. The loop in SpeedButton18Click tests it before each spectrum, so the one in
// progress is still finished and added.
void TSS_S29N1::SpeedButton19Click()
{
    CommitteeBreak = 1;
}

// ManyStep is negative outside a run, which leaves the gauge alone. Each spectrum owns 100 units:
// step 2 at 40 percent sets 240.
void TSS_S29N1::ShowManyProgress(int Percent)
{
    if (ManyStep >= 0 && GaugeMany) GaugeMany->setValue(100 * ManyStep + std::clamp(Percent, 0, 100));
}

void TSS_S29N1::BitBtnClearComClick()
{
    CommitteeWindow().SpeedButton2Click();
}

// Both ends stay EmptyValue without a series, profile or bars, and callers test for that. From
// lies a percentage of the history's span before the last bar: first 0, last 200 and 25 percent
// give 150. To is the current LBC, not the last bar.
void TSS_S29N1::CommitteeRange(double& From, double& To) const
{
    From = To = EmptyValue;
    if (!AstroSeries || !Profile || AstroSeries->TimeSet.Count() < 1) return;
    const TTime_Set& history = AstroSeries->TimeSet;
    const double first = history.Bar(1)->Time, last = history.Bar(history.Count())->Time;
    From = last - SpinEdit12->value() * (last - first) / 100;
    To = Profile->GetLBC();
}

void TSS_S29N1::UpdateCommitteeCaptions()
{
    double from = 0, to = 0;
    CommitteeRange(from, to);
    if (IsEmptyValue(from) || IsEmptyValue(to)) return;
    const TTime_Set& history = AstroSeries->TimeSet;
    Label28->setText(Q("from " + history.DateTimeTextFull(0, false, false, false, false, from)));
    Label29->setText(Q("to " + history.DateTimeTextFull(0, false, false, false, false, to)));
    // Half the range per spectrum, in days: 100 days and 10 spectra give 5.
    Label30->setText(
        Q("resolution=" + DurationToText(1, (to - from) / (SpinEdit11->value() * 2 * OneDayJC))));
}

void TSS_S29N1::SpeedButton18Click()
{
    if (!AstroSeries || !Profile) return;
    double from = 0, to = 0;
    CommitteeRange(from, to);
    if (IsEmptyValue(from) || IsEmptyValue(to)) return;
    // 1.
    GroupBox14A->hide();
    // The loop moves the LBC of the profile itself, so the starting position is kept for the end.
    const double L0 = Profile->GetLBC();
    // A flag left from an earlier "Break" would stop the loop before its first spectrum.
    CommitteeBreak = 0;
    SpeedButton19->setEnabled(true);
    SpeedButton18->setEnabled(false);
    const int N = SpinEdit11->value();
    const TTime_Set& history = AstroSeries->TimeSet;
    // The run shows how far it is, and "Break" answers from the first spectrum on.
    GaugeMany->setRange(0, 100 * N);
    GaugeMany->setValue(0);
    GaugeMany->show();
    platform::ProcessPendingEvents();
    // 2.
    for (int i = 0; i < N && !CommitteeBreak; ++i) {
        ManyStep = i;
        GaugeMany->setFormat(QStringLiteral("Spectrum %1 of %2").arg(i + 1).arg(N));
        GaugeMany->setValue(100 * i);
        // The positions are evenly spaced with both ends included: N = 5 takes 0, 1/4, 1/2, 3/4
        // and all of the range.
        Profile->SetLBC(from + (to - from) * i / (N - 1));
        BroadcastLbcMoved();
        for (int k = 0; k < 3; ++k)
            platform::ProcessPendingEvents();
        CalculateSpectrum();
        platform::ProcessPendingEvents();
        CommitteeWindow().AddCommitteeMember(
            CommitteePairs(Analysis, Metric.Step),
            "LBC=" + history.DateTimeTextFull(0, false, false, false, false, Profile->GetLBC()));
        GaugeMany->setValue(100 * (i + 1));
        if (OnManyStep) OnManyStep(i);
    }
    // Back to -1, so that a later single calculation does not move this gauge.
    ManyStep = -1;
    GaugeMany->hide();
    // 3.
    if (!CommitteeBreak) CommitteeWindow().Committee.LbcStepMarks.Add((to - from) / (N * 2 * OneDayJC));
    // 4.
    Profile->SetLBC(L0);
    BroadcastLbcMoved();
    SpeedButton19->setEnabled(false);
    SpeedButton18->setEnabled(true);
    GroupBox14A->show();
    CommitteeWindow().Repaint();
}

} // namespace qv
