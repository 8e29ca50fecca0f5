// The main window's panel and view commands, the chart as a picture or text, the windows its buttons
// show, and the side panel's page selector and model-window commands.
#include "app/mainchart/main_chart.hpp"
#include "app/startup/current_chart.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_services.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "app/ui/trainall/train_all_window.hpp"
#include "app/ui/useobjects/use_objects_window.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/chart/chart_records.hpp"
#include "core/htmlreport/maker_web_site.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/numbers.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/dialogs/picture_output.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/ui/edit_indicator.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <exception>

namespace qv {

// Links command names to handlers that move the view, output the chart, open helper windows and
// switch the side panel. The handlers work on the shared Session and tell other windows of a
// change by broadcast messages. View commands offer themselves to the results panel before they
// touch the main chart's interval. Handlers that make the series out of date clear its computed
// mark, directly or through another command, and leave the calculation to a later "Calculate". The
// page selector and the page control mirror each other, with signals blocked on the side that is
// being set.
void TForm1::AddViewCommands()
{
    ownCommands_.insert({
        {"SpeedButton7ActionExecute", [this] { SpeedButton7ActionExecute(); }},
        {"SpeedButton10Click", [this] { SpeedButton10Click(); }},
        {"ComboBoxViewTimeChange", [this] { ComboBoxViewTimeChange(); }},
        {"SpeedButtonFlipClick", [this] { SpeedButtonFlipClick(); }},
        {"SpeedButton33Click", [this] { SpeedButton33Click(); }},
        {"SaveChartasText1Click", [this] { SaveChartasText1Click(); }},
        {"MinimizeMaximize1Click", [this] { MinimizeMaximize1Click(); }},
        {"SpeedButton24Click", [this] { SpeedButton24Click(); }},
        {"SpeedButton27Click", [this] { SpeedButton27Click(); }},
        {"SpeedButton100Click", [this] { SpeedButton100Click(); }},
        {"SpeedButton26Click", [this] { SpeedButton26Click(); }},
        {"SpeedButton17Click", [this] { SpeedButton17Click(); }},
        {"BitBtn13Click", [this] { BitBtn13Click(); }},
        {"SpeedButtonChartPanelClick", [this] { SpeedButtonChartPanelClick(); }},
        {"SpeedButtonDataFeedingClick", [this] { SpeedButtonDataFeedingClick(); }},
        {"SpeedButton4Click", [this] { SpeedButton4Click(); }},
        {"BitBtn19Click", [this] { BitBtn19Click(); }},
        {"BitBtn18Click", [this] { BitBtn18Click(); }},
        {"HelpOnline1Click", [this] { HelpOnline1Click(); }},
        {"SupportingLine1Click", [this] { SupportingLine1Click(); }},
        {"BitBtn8Click", [this] { BitBtn8Click(); }},
        {"SolutionsULEswith1Click", [this] { SolutionsULEswith1Click(); }},
        {"CloseAllSolutions1Click", [this] { CloseAllSolutions1Click(); }},
        {"rainallNeuralNetsXsteps1Click", [this] { rainallNeuralNetsXsteps1Click(); }},
        {"NN_EnableNeuralNetBuySellSignals1Click", [this] { NN_EnableNeuralNetBuySellSignals1Click(); }},
        {"NN_DisableNeuralNetBuySellSignals1Click", [this] { NN_DisableNeuralNetBuySellSignals1Click(); }},
        {"BitBtnMoreToolsClick", [this] { BitBtnMoreToolsClick(); }},
        {"CheckBox6Click", [this] { CheckBox6Click(); }},
        {"BitBtn17Click", [this] { BitBtn17Click(); }},
        {"StartSibling1Click", [this] { StartSibling1Click(); }},
    });
    // The button is usable when a chart data editor has been registered, the same condition that
    // SpeedButton4Click tests. It is a function, so an editor registered later is noticed at the
    // next query.
    ownEnabled_["SpeedButton4Click"] = [] { return static_cast<bool>(ChartDataEditor()); };
}

// The counterpart of SpeedButton9Click, with the same order: the results panel first, then the
// main chart in bars or time.
void TForm1::SpeedButton7ActionExecute()
{
    if (PassViewCommandToResultsPanel(MainViewCommand::Expand)) return;
    const bool bars = ViewAxisIsBar();
    Session.ChangeView(
        [&](TViewedInterval& v, TIntervalsStack& h) { return ExpandView(v, *Session.FindDynamic, h, bars); });
}

void TForm1::SpeedButton10Click()
{
    if (PassViewCommandToResultsPanel(MainViewCommand::ShiftRight)) return;
    ShiftViewRight();
}

// Kept apart from the button's handler so that the main chart can be shifted without offering the
// command to the results panel.
void TForm1::ShiftViewRight()
{
    const bool bars = ViewAxisIsBar();
    Session.ChangeView([&](TViewedInterval& v, TIntervalsStack& h) {
        // The member of the same name hides the free function, hence the qv:: prefix.
        return qv::ShiftViewRight(v, *Session.FindDynamic, h, bars);
    });
}

void TForm1::ComboBoxViewTimeChange()
{
    // The index is limited to 0 for time and 1 for bars, so an empty box, whose index is -1,
    // counts as the time axis.
    Session.View.AxisMode = ClampInt(0, 1, ComboBoxViewTime->currentIndex());
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

// Turns the formula result upside down by changing the sign of the stored curve itself, so a
// second click brings the first picture back. The curve is touched only if events are calculated,
// the table is computed and the list reaches that index; the repaint is asked for either way.
void TForm1::SpeedButtonFlipClick()
{
    if (Session.EventsCalculated == 1 && Session.FindDynamic->TableComputed &&
        static_cast<int>(Session.FindDynamic->Curves.size()) > FormulaResultCurve)
        Session.FindDynamic->Curves[FormulaResultCurve].Negate();
    PaintBoxM->update();
}

// Draws what the current page shows: the main chart on TabSheet1, the events page on any other
// page.
void TForm1::PaintChartPicture(platform::Canvas& Canvas, const TRect& Rect)
{
    if (PageControl1->currentWidget() == TabSheet1) {
        TMainChartView view = ChartView();
        TMainChart chart(view);
        chart.DrawMainChart(Canvas, Rect);
    } else {
        DrawEventsPage(Canvas, Rect, true);
    }
}

void TForm1::SpeedButton33Click()
{
    // The main chart is the default, and the results panel replaces it only if it is shown and
    // delivers both a plot widget and a painter. Source and painter are exchanged together, so the
    // picture is never drawn by one with the measures of the other.
    QWidget* source = PaintBoxM;
    MainWindowServiceHooks::Painter paint = [this](platform::Canvas& canvas, const TRect& rect) {
        PaintChartPicture(canvas, rect);
    };
    if (const auto& panel = MainWindowServices().ResultsPanelPicture; panel && ResultsPanelShown()) {
        QWidget* plot = nullptr;
        MainWindowServiceHooks::Painter chart;
        if (panel(plot, chart) && plot != nullptr && chart) {
            source = plot;
            paint = std::move(chart);
        }
    }
    try {
        OutputPicture(*source, paint, PaintBoxM);
    } catch (const platform::FileError& e) {
        // A file that can not be written is reported here; exceptions of other types pass on to
        // the caller.
        platform::ShowMessage(e.what());
    }
}

void TForm1::SaveChartasText1Click()
{
    platform::FileDialogOptions options;
    options.filter = "Text File|*.txt";
    const std::optional<std::string> name = platform::SaveFileName(options);
    if (!name) return;
    try {
        // The history itself is handed over, not the viewed interval, so zooming does not narrow
        // the data passed on.
        SaveToTextFile(Session.FindDynamic->TimeSet, *name, 0, true, false);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

void TForm1::MinimizeMaximize1Click()
{
    try {
        if (isMinimized()) {
            // The flag is set before the window changes its state, so code that runs during the
            // change already reads the new value. The broadcast comes last and carries 1 for a
            // window that is back and 0 for a minimized one.
            MainWindowMinimized = 0;
            showMaximized();
            platform::BroadcastToForms(platform::WM_MAIN_WINDOW_MINIMIZED, 1, 0);
        } else {
            MainWindowMinimized = 1;
            showMinimized();
            platform::BroadcastToForms(platform::WM_MAIN_WINDOW_MINIMIZED, 0, 0);
        }
    } catch (const std::exception&) {
    }
}

// A result below 1 from EditIndicator means that nothing was added, and the message is shown in
// place of the recalculation. The ranges are recalculated before the repaint, which needs them for
// scaling. Both broadcasts go out in either case.
void TForm1::QuickIndicator(int Index)
{
    TTime_Set& history = Session.FindDynamic->TimeSet;
    if (EditIndicator(history, this, Index) >= 1) {
        history.CalcRanges();
        RepaintChartBoxes();
    } else {
        platform::MessageBox("Too Many Index", "");
    }
    platform::BroadcastToForms(platform::WM_INDICATORS_CHANGED, 0, 0);
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

// With New false an open window of the class is used again; with New true another one is created
// each time. The result is null if the class can not be created, so callers test it.
platform::Form* TForm1::ShowWindowOfClass(const char* ClassName, bool New)
{
    platform::Form* w = New ? nullptr : platform::FindFormOfClass(ClassName);
    if (!w) w = platform::CreateFormOfClass(ClassName);
    if (!w) return nullptr;
    // The connection hook runs at every call, for a window found open as well, and before show(),
    // so the window appears with the current session.
    const auto& links = ProgramWindowHooks().ConnectWindow;
    if (const auto it = links.find(ClassName); it != links.end() && it->second)
        it->second(Session, *this, *w);
    w->setFont(font());
    w->show();
    w->raise();
    return w;
}

void TForm1::SpeedButtonChartPanelClick()
{
    if (platform::Form* w = ShowWindowOfClass("TWW_Primitive_Panel", false))
        PlaceControlAtCursor(w, true, true);
}

// Consent to close the strategies is asked before the dialog opens. If the user accepts new chart
// data, the table is marked as not computed first, then the chart is recomputed and painted, and
// the natal chart window's hook comes last so that it finds the new chart.
void TForm1::SpeedButton4Click()
{
    if (!ConfirmCloseStrategies()) return;
    const ChartDataEditorFunction& edit = ChartDataEditor();
    if (!edit) return;
    TChartDataDialogOptions options;
    options.PersonPanel = false;
    if (!edit(ChartRecords[0], 1, "Natal", options)) return;
    Session.FindDynamic->TableComputed = false;
    RecomputeCurrentChart();
    RepaintChartBoxes();
    if (const auto& refresh = ProgramWindowHooks().RefreshNatalChart) refresh();
}

void TForm1::SpeedButtonDataFeedingClick()
{
    platform::Form* w = platform::FindFormOfClass("TWW_DataFeed");
    if (!w) w = platform::CreateFormOfClass("TWW_DataFeed");
    if (!w) return;
    // Here the window is placed before it is shown, so it does not appear elsewhere and then jump.
    PlaceControlAtCursor(w, true, true);
    w->show();
}

void TForm1::BitBtn19Click()
{
    if (QMenu* menu = CommandPopup(TimeZonePopupMenu)) menu->popup(QCursor::pos());
}

void TForm1::HelpOnline1Click()
{
    OpenHelpPage(std::string(kMakerWebSite) + "help/", false, 0);
}

void TForm1::SupportingLine1Click()
{
    OpenHelpPage(std::string(kMakerWebSite) + "users/", false, 0);
}

// Reuses the options window if it exists, since BitBtn1Click later finds it by the same class name
// and reads the switches from it. Anything but OK leaves the session as it was. After OK the held
// data is released and the refresh command marks the table for a new calculation.
void TForm1::BitBtn8Click()
{
    auto* objects = dynamic_cast<TUUQV_UseObj*>(platform::FindFormOfClass("TUUQV_UseObj"));
    if (!objects) objects = dynamic_cast<TUUQV_UseObj*>(platform::CreateFormOfClass("TUUQV_UseObj"));
    if (!objects) return;
    if (objects->ShowModal() != platform::mrOk) return;
    Session.ReleaseData(1);
    RunCommand("SpeedButton37Click");
}

// --- the side panel ---

void TForm1::ListView1Change()
{
    const int k = ListView1->currentRow();
    {
        // Blocked so that the page change does not report back and set the selector again; the
        // block ends before the repaints. No selected row leads to page 0.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(k < 0 ? 0 : k);
    }
    PaintBoxM->update();
    FlickerFreePaintBox1->update();
}

void TForm1::SelectLeftPanelEntry(int Index)
{
    // An index of -1 leaves both the selection and the style of the tabs as they are.
    if (Index == -1) return;
    ListView1->setCurrentRow(Index);
    // The tabs shrink to one pixel: the page selector changes the pages.
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { width: 1px; height: 1px; padding: 0px; "
                                               "margin: 0px; border: 0px; }"));
}

void TForm1::SelectPanelIconOfActivePage()
{
    // The other direction of ListView1Change: the page has already changed, so the selector
    // follows silently and does not switch the page once more.
    const QSignalBlocker block(ListView1);
    ListView1->setCurrentRow(PageControl1->currentIndex());
}

// Swaps entries 0 and 1; from any other entry, or with none selected, nothing happens.
void TForm1::SolutionsULEswith1Click()
{
    const int k = ListView1->currentRow();
    if (k == 1)
        ListView1->setCurrentRow(0);
    else if (k == 0)
        ListView1->setCurrentRow(1);
}

// The order matters: running training refuses the command outright, then the user may still
// decline, and only after that are the keep-open marks released and everything closed.
void TForm1::CloseAllSolutions1Click()
{
    if (NeuralNetTrainingRunning()) return;
    if (!ConfirmCloseStrategies()) return;
    ReleaseKeepOpen();
    CloseModelsAndStrategies();
}

void TForm1::rainallNeuralNetsXsteps1Click()
{
    // The window lives on the stack and is destroyed when the modal run returns, so nothing may
    // keep a pointer to it.
    TTQV_Train_All_NN window;
    window.setFont(font());
    platform::RunModal(window);
}

void TForm1::NN_EnableNeuralNetBuySellSignals1Click()
{
    // Does nothing if this kind of model is not registered or offers no signal switch. The open
    // model windows can be of several kinds, so the class name is compared before the switch is
    // applied.
    if (const ModelKind* kind = FindModelKind("TWWQV_NN"); kind && kind->SetBuySellSignals)
        for (platform::Form* w : OpenModelWindows())
            if (platform::FormClassName(*w) == "TWWQV_NN") kind->SetBuySellSignals(*w, true);
}

void TForm1::NN_DisableNeuralNetBuySellSignals1Click()
{
    // The same walk as for enabling, with false. Windows opened later are not affected by either
    // command.
    if (const ModelKind* kind = FindModelKind("TWWQV_NN"); kind && kind->SetBuySellSignals)
        for (platform::Form* w : OpenModelWindows())
            if (platform::FormClassName(*w) == "TWWQV_NN") kind->SetBuySellSignals(*w, false);
}

} // namespace qv
