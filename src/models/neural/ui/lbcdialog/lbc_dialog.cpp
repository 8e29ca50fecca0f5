/*
 * Lets the user choose the LBC from a list of price bars and registers the main window's command
 * for it. Selecting a row writes the bar's time straight into the profile and repaints the strip,
 * so the choice is live before OK. For that reason the opening value is saved when the dialog is
 * shown and put back on any end but OK. The caller sets FindDynamic and Profile before showing;
 * either may be null.
 */
#include "models/neural/ui/lbcdialog/lbc_dialog.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::Named;
using platform::U;

TWW_TestVerify1::TWW_TestVerify1(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QString::fromLatin1(LBCDialogCaption));
    resize(409, 400);
    auto* top = new QVBoxLayout(this);
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setMinimumHeight(40);
    // Profile is read through this at each paint, not when the handler is made, since it is
    // assigned only after construction.
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        if (Profile != nullptr) Profile->DrawIntervalStrip(canvas, {0, 0, sender->width(), sender->height()});
    };
    top->addWidget(PaintBox1);
    GroupBox1 = Named(new QGroupBox(QStringLiteral("Price Bars"), this), "GroupBox1");
    auto* g = new QVBoxLayout(GroupBox1);
    ListBox1 = Named(new QListWidget(GroupBox1), "ListBox1");
    g->addWidget(ListBox1);
    top->addWidget(GroupBox1, 1);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddOkCancelRow(this, top, ok, cancel);
    BitBtn1 = ok;
    BitBtn2 = cancel;
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Tied to the current row rather than to a mouse click, so moving with the arrow keys shifts
    // the LBC too.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
}

void TWW_TestVerify1::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

void TWW_TestVerify1::FormShow()
{
    // Saved before anything else, as this is the value that Cancel restores; 1e10 stands in when
    // there is no profile.
    SavedLBC = Profile != nullptr ? Profile->GetLBC() : 1e10;
    // Holds back the list's signals until the method returns. Otherwise preselecting a row would
    // run ListBox1Click and move the LBC to that bar's time merely by opening the dialog.
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    if (FindDynamic == nullptr) return;
    const TTime_Set& s = FindDynamic->TimeSet;
    // Bars count from 1 and rows from 0, so bar b lands in row b - 1.
    for (int b = 1; b <= s.Count(); ++b) {
        std::string text = s.DateTimeTextFull(0, false, true, false, false, s.Bar(b)->Time);
        if (b == s.Count()) text += "  Final Forecast";
        ListBox1->addItem(U(text));
    }
    const int last = Profile != nullptr ? Profile->FindLastBarBeforeLBC() : -1;
    // With 300 bars and a last bar of 120, row 119 is selected; -1, or a bar outside the list,
    // leaves no row selected.
    if (last >= 1 && last <= ListBox1->count()) ListBox1->setCurrentRow(last - 1);
    ListBox1->setFocus();
}

void TWW_TestVerify1::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    // The row is -1 when nothing is current.
    if (row < 0 || FindDynamic == nullptr || Profile == nullptr) return;
    const TSingle_Time_Set* bar = FindDynamic->TimeSet.Bar(row + 1);
    if (bar == nullptr) return;
    Profile->SetLBC(bar->Time);
    PaintBox1->update();
}

// Undoes the live changes made by ListBox1Click before the dialog closes.
void TWW_TestVerify1::BitBtn2Click()
{
    if (Profile != nullptr) Profile->SetLBC(SavedLBC);
    SetModalResult(platform::mrCancel);
}

bool ExecuteLBCDialog(TFindDynamic* FindDynamic, TPredictorProfile* Profile)
{
    auto dialog = std::make_unique<TWW_TestVerify1>();
    dialog->setFont(MainWindowQFont());
    dialog->FindDynamic = FindDynamic;
    dialog->Profile = Profile;
    PlaceControlAtCursor(dialog.get(), true, true);
    // After Cancel the LBC has already been restored and this sets the same value again; for the
    // close button it is the only restore.
    if (platform::RunModal(*dialog) != platform::mrOk) {
        // Closed without OK (Cancel or the window's close button): the LBC it was opened with.
        if (Profile != nullptr) Profile->SetLBC(dialog->SavedLBC);
        return false;
    }
    BroadcastToForms(platform::WM_REPAINT_CHARTS, 1001, 0);
    BroadcastToForms(platform::WM_REPAINT_CHARTS, 1001, 0);
    return true;
}

void InstallLBCDialog()
{
    RegisterSessionCommand(
        "SpeedButtonLBCManuallyClick", [](TAnalysisSession& Session, TMainWindowSteps& Main) {
            // Both pointers are fetched anew at each command and stay owned by the session, so the
            // handler holds nothing that could outlive it.
            TFindDynamic* series = Session.FindDynamic.get();
            TPredictorProfile* profile = Session.LbcProfile.get();
            if (!ExecuteLBCDialog(series, profile)) return;
            // The session tells the windows where the dialog left the LBC (1374/1001).
            if (profile != nullptr) Session.PlaceLbc(profile->GetLBC(), TLbcNotice::ModelWindows);
            if (series != nullptr && profile != nullptr) {
                const TTime_Set& s = series->TimeSet;
                Main.SetStatusPanelText(
                    1, "LBC: " + s.DateTimeTextFull(0, false, false, true, false, profile->GetLBC()));
            }
        });
}

} // namespace qv
