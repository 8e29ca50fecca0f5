// Buy/sell signals in a whole program run, offscreen: a trained "Neural Net" window over a daily
// history, "Buy/Sell Signals" ticked marks the displayed range; the algorithm editor's OK keeps the
// edited record and rebuilds the whole-axis signals; the strategy report of the verifying interval
// has two pages; "Reconstruction Close" lists the forecast.
#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/ui/bss/bss_editor.hpp"
#include "models/neural/ui/bssreport/bss_report_windows.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/reconstruction/reconstruction_window.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"
#include "weekday_criteria.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// A list rebuilt by the signal pass holds only -1, 0 and +1 (the test fills it with 7 before).
bool Rebuilt(const std::vector<std::int32_t>& Signals, int AxisCount)
{
    return static_cast<int>(Signals.size()) == AxisCount &&
           std::all_of(Signals.begin(), Signals.end(), [](int v) { return v >= -1 && v <= 1; });
}

template <class T> T* FindForm()
{
    for (platform::Form* f : platform::AllForms())
        if (auto* t = dynamic_cast<T*>(f)) return t;
    return nullptr;
}

} // namespace

TEST(BuySellSignalsSession, SignalsEditorReportAndReconstruction)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click(); // "Calculate"
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        TWWQV_NN& w = *NeuralNetWindows().front();
        TTQV_NN_Window& panel = *w.QV_NN_Window1;
        TNNPanelModel& model = panel.Model;

        // One output on the close (a target that allows signals), the weekdays as inputs.
        TOutputDefinition close;
        close.OutKind = 2; // "Price Indices"
        close.Indicator.Kind = 0;
        close.Indicator.ValueKind = 3;
        close.FullName = close.ShortName = "Close";
        close.OutBSS.MinWing = 3;
        model.SetOutputs({close}, true);
        panel.RefreshOutputs();
        const std::string file = nnendtoend::WeekdayCriteriaFile();
        ASSERT_TRUE(nnendtoend::SaveWeekdayCriteria(file));
        {
            platform::DialogScript script;
            script.AnswerFile(platform::DialogKind::OpenFile, file);
            panel.Timer1Timer();
            panel.SpeedButton15->click();
        }
        panel.ComboBoxStop->setCurrentIndex(0);
        panel.Timer1Timer();
        panel.SpeedButton1->click();
        panel.Timer1Timer();
        panel.BitBtn1->click(); // "Main Window": the lines
        ASSERT_EQ(model.NNLine[0].Count(), model.TimeAxis.Count());
        ASSERT_EQ(panel.ComboBoxBSS->count(), 2);

        // "Buy/Sell Signals": the displayed range's lists and the selected line's report.
        const int axis = model.TimeAxis.Count();
        for (auto* l :
             {&model.RangeNNSignals[0], &model.RangeLinSignals[0], &model.NNSignals[0], &model.LinSignals[0]})
            l->assign(static_cast<std::size_t>(axis), 7);
        panel.CheckBox_Show_BuySell->click();
        EXPECT_TRUE(Rebuilt(model.RangeNNSignals[0], axis));
        EXPECT_TRUE(Rebuilt(model.RangeLinSignals[0], axis));
        EXPECT_FALSE(Rebuilt(model.NNSignals[0], axis)) << "bit 0 leaves the whole axis";
        EXPECT_FALSE(panel.RichEditBSS->toPlainText().isEmpty());

        // The editor: OK keeps the edited record; both bits rebuilt.
        {
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& e = dynamic_cast<TWWQV_BSS&>(window);
                EXPECT_EQ(e.ComboBox1->count(), 2);
                e.Frame->NumInp3->setValue(4);
                e.BitBtn4->click();
                return e.ModalResult();
            });
            panel.BitBtnBuySellSignals->click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        EXPECT_DOUBLE_EQ(model.Outputs[0]->Definition().OutBSS.MinWing, 4);
        EXPECT_TRUE(Rebuilt(model.NNSignals[0], axis));
        EXPECT_TRUE(Rebuilt(model.LinSignals[0], axis));

        // The strategy report of the verifying interval: two pages.
        {
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& c = dynamic_cast<TWUQV_BSS_Report_Index&>(window);
                c.ComboBox1->setCurrentIndex(2);
                c.BitBtn1->click();
                return c.ModalResult();
            });
            panel.BitBtnBuySellReport->click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        TWUQV_BSS_Report* report = FindForm<TWUQV_BSS_Report>();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->PageControl1->count(), 2);
        EXPECT_TRUE(
            report->windowTitle().endsWith(QStringLiteral(" (") + w.windowTitle() + QStringLiteral(")")));
        report->close();

        // "Reconstruction Close".
        panel.BitBtn8->click();
        TWWQV_NN_Experiment2A* rec = FindForm<TWWQV_NN_Experiment2A>();
        ASSERT_NE(rec, nullptr);
        EXPECT_TRUE(rec->RichEdit1->toPlainText().startsWith(
            QStringLiteral("DATA  RECONSTRUCTED-CLOSE  REAL-CLOSE")));
        EXPECT_GT(rec->Table.Lines.size(), 1u);
        rec->close();
        platform::ProcessPendingEvents();
    });
}
