// The speed, chart and fundamentals pages of 'Choices of Criteria': graded speeds, the artificial
// chart, the key chart and its commands, and the fundamentals lags.
#include "core/chart/chart_data_editor.hpp"
#include "core/chart/chart_records.hpp"
#include "core/random/random.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "eventcalc/iterator/criteria_generators.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "events/models/ev_list.hpp"
#include "eventsui/iterator/criteria_iterator_window.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

constexpr int Sun = 0, Moon = 1, Mars = 4, Jupiter = 5;

// Each test opens the criteria window over one list_ and works it from a scripted answer.
// Definitions go into list_ as they are added, so they can be checked through At after the window
// has closed, even when the answer gave mrCancel.
class IteratorChartPages : public testing::Test
{
protected:
    IteratorChartPages()
    {
        // The iterator sets, orb steps and chart editor are reached through global accessors;
        // without the reset a test would start from what the one before it chose.
        IteratorSets() = InitialIteratorSets();
        IterOrbSteps().fill(3.0);
        ChartDataEditor() = nullptr;
    }
    // A test may install an editor of its own; clearing it keeps that function from staying in the
    // global hook for later suites.
    ~IteratorChartPages() override { ChartDataEditor() = nullptr; }
    // The script lives only for this call, so each opening takes its own answer. The result is
    // true when the window was accepted.
    bool Run(std::function<int(TWWEv_Iter&)> Answer, const TByteSet& Kinds = {},
             TIterRequest* Request = nullptr)
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) { return Answer(dynamic_cast<TWWEv_Iter&>(w)); });
        return RunCriteriaIterator(QFont(), list_, nullptr, false, false, Request, Kinds);
    }
    // Turns to the page with this tab caption, presses the add button and gives the count of
    // definitions gained. If no caption matches, the press acts on the page already open.
    static int Add(TWWEv_Iter& w, const char* Caption)
    {
        for (int i = 0; i < w.PageControl1->count(); ++i)
            if (w.PageControl1->tabText(i) == Caption) w.PageControl1->setCurrentIndex(i);
        const int before = w.ResultList->Count();
        w.AddButton->click();
        return w.ResultList->Count() - before;
    }
    const TEventDef& At(int i) const { return list_.Item(i).Event; }

    testsupport::OwnProgramFolder home_;
    TEvList list_;
};

TEST_F(IteratorChartPages, GradedSpeedAndArtificialChart)
{
    auto& sets = IteratorSets();
    sets.BitBtn28 = MakeByteSet({Mars});
    sets.BitBtn22 = MakeByteSet({Mars, Jupiter});
    sets.BitBtn23 = MakeByteSet({1, 5});
    sets.BitBtn24 = MakeByteSet({Sun});
    SetRandSeed(11);
    Run([](TWWEv_Iter& w) {
        w.Speed_Coords->SetChecked(0, false);
        w.Speed_Coords->SetChecked(1, true); // "Helio"
        EXPECT_EQ(Add(w, "Graded Planetary Speed"), 5);
        EXPECT_TRUE(w.Gauge1->isHidden());
        EXPECT_EQ(w.Art_ComboBox_Page->currentText(), "Natal Chart");
        EXPECT_EQ(w.Art_ComboBox_Sign->currentText(), "Aries");
        EXPECT_EQ(Add(w, "Artificial Chart"), 4); // the natal Sun, two transit bodies, two aspects
        w.Art_ComboBox_Page->setCurrentIndex(1);  // "Fixed Point": 10 degrees of Aries
        EXPECT_EQ(Add(w, "Artificial Chart"), 4);
        return platform::mrCancel;
    });
    // 5 speeds at 0..4, 4 natal chart events at 5..8 and 4 fixed point events at 9..12.
    ASSERT_EQ(list_.Count(), 13);
    EXPECT_EQ(At(0).SpeedRange.V4, 0.0);
    EXPECT_EQ(At(4).SpeedRange.V5, 10000.0);
    // The point is 10 degrees of Aries, so aspect 1 falls on 10 + 0 and aspect 5 on 10 + 180 =
    // 190.
    EXPECT_DOUBLE_EQ(At(9).Angle.AN5, 10.0);
    EXPECT_DOUBLE_EQ(At(10).Angle.AN5, 190.0);
    EXPECT_EQ(At(9).Angle.AN6, 15.0);
}

TEST_F(IteratorChartPages, KeyChartDatesGroupsAndTheCombineMode)
{
    auto& sets = IteratorSets();
    // Three bodies: with only "Angle" checked, each key chart then gives three definitions.
    sets.BitBtn34 = MakeByteSet({Sun, Mars, Jupiter});
    TIterRequest request;
    const bool ok = Run(
        [](TWWEv_Iter& w) {
            EXPECT_EQ(w.PageControl1->tabText(w.PageControl1->currentIndex()), "Key Chart Similarity");
            EXPECT_FALSE(w.Key_AddButton->isEnabled());
            EXPECT_TRUE(w.Key_Dignities->Checked(0));
            EXPECT_TRUE(w.Key_Dignities->Checked(7));
            EXPECT_FALSE(w.Key_Dignities->Checked(2));
            for (int i = 0; i < w.Key_Dignities->Count(); ++i)
                w.Key_Dignities->SetChecked(i, false);
            w.CheckBox32->setChecked(true); // "Angle" only
            const std::vector<std::string> dates = {"28.10.1929 12:00 PM", "19.10.1987 12:00 PM",
                                                    "6.10.2008 12:00 PM", "15.9.2008 12:00 PM"};
            for (int i = 0; i < 4; ++i) {
                // Switched off by hand, so that finding it enabled afterwards can only come from
                // choosing the date.
                w.Key_AddButton->setEnabled(false);
                w.Key_DatesMenu->actions().at(i)->trigger();
                EXPECT_TRUE(w.Key_AddButton->isEnabled()) << i;
                EXPECT_EQ(w.KeyChartPanel->text().toStdString(), dates[static_cast<std::size_t>(i)]);
                EXPECT_EQ(w.NatalChartPanel->text(), w.KeyChartPanel->text());
            }
            // The loop ended on the fourth date, so 1987 is chosen anew before its fields are
            // checked.
            w.Key_DatesMenu->actions().at(1)->trigger();
            EXPECT_EQ(w.KeyChart.Year, 1987);
            EXPECT_EQ(w.KeyChart.Zone, -8);
            EXPECT_EQ(w.KeyChartPanel->text(), "19.10.1987 12:00 PM");
            EXPECT_TRUE(w.Key_AddButton->isEnabled());
            w.Key_AddButton->click();
            // Adding a chart switches the button off until a date is chosen again, which keeps a
            // second press from adding the same chart twice.
            EXPECT_FALSE(w.Key_AddButton->isEnabled());
            EXPECT_EQ(w.Key_ChartsAdded->count(), 1);
            EXPECT_EQ(w.ListBox1->count(), 3);
            // A second chart makes 3 + 3 = 6. It is also the last one chosen, hence the year 1929
            // at the next opening.
            w.Key_DatesMenu->actions().at(0)->trigger();
            w.Key_AddButton->click();
            EXPECT_EQ(w.ListBox1->count(), 6);
            w.CombineBox->setCurrentIndex(1);
            w.OkButton->click();
            return w.ModalResult();
        },
        MakeByteSet({100}), &request);
    EXPECT_TRUE(ok);
    EXPECT_EQ(request.CombineMode, 1);
    ASSERT_EQ(list_.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(At(i)._T, EventKind::Angle);
        // The number of the chart within this opening: the events of 1987 carry 1 and those of
        // 1929 carry 2.
        EXPECT_EQ(At(i).IdentityByte, i < 3 ? 1 : 2) << i;
        EXPECT_EQ(At(i).Angle.AN6, 5.0);
    }
    EXPECT_NE(At(0).Angle.AN5, At(3).Angle.AN5); // two charts, two sets of angles

    // The key chart's input survives to the next opening; the counter starts again.
    Run([](TWWEv_Iter& w) {
        EXPECT_EQ(w.KeyChart.Year, 1929);
        EXPECT_EQ(w.KeyChart.Day, 28);
        EXPECT_EQ(w.KeyChartCounter, 0);
        w.ClearButton->click();
        EXPECT_EQ(w.Key_ChartsAdded->count(), 0);
        w.PageControl1->setCurrentIndex(0); // the next openings begin on "Aspects" again
        w.CancelButton->click();
        return w.ModalResult();
    });
}

TEST_F(IteratorChartPages, TheKeyChartIsEditedAsTheFifthChart)
{
    Run([](TWWEv_Iter& w) {
        {
            // No editor is installed yet, so the button brings up a message instead. The inner
            // script answers that one message, and nothing remaining means it did appear.
            platform::DialogScript script;
            script.AnswerMessage(platform::mrOk, ChartDataDialogNotAvailableText);
            w.Key_DataButton->click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        int number = 0;
        // The function holds number by reference while it sits in a global hook, so the hook is
        // given another function below before number goes out of scope.
        ChartDataEditor() = [&](TChartRecord& Chart, int Number, const std::string&,
                                const TChartDataDialogOptions&) {
            number = Number;
            Chart.Year = 1970;
            return true;
        };
        w.Key_DataButton->click();
        // Chart numbers count from 1 and ChartRecords from 0, so chart 5 is ChartRecords[4].
        EXPECT_EQ(number, 5);
        EXPECT_EQ(w.KeyChart.Year, 1970);
        EXPECT_EQ(ChartRecords[4].Year, 1970);
        EXPECT_TRUE(w.Key_AddButton->isEnabled());
        ChartDataEditor() = [](TChartRecord& Chart, int, const std::string&, const TChartDataDialogOptions&) {
            Chart.Year = 1900;
            return false; // cancelled: the key chart stays
        };
        w.Art_NatalData->click();
        EXPECT_EQ(w.KeyChart.Year, 1970);
        return platform::mrCancel;
    });
}

TEST_F(IteratorChartPages, FundamentalsLagsFileFieldAndARefusedStep)
{
    Run([](TWWEv_Iter& w) {
        EXPECT_EQ(Add(w, "Fundamentals"), 0); // no file chosen
        // The folder and extension are dropped from the shown name, and the extension picks the
        // mode: ".fnd_d" gives a continuing event, ".fnd" an instantaneous one.
        w.SetFundamentalFile("/data/Fundamentals/GDP.fnd_d");
        EXPECT_EQ(w.Fund_File->text(), "GDP");
        EXPECT_EQ(w.Fund_ComboBox_Mode->currentText(), "Continue Event");
        w.SetFundamentalFile("/data/Fundamentals/CPI.fnd");
        EXPECT_EQ(w.Fund_ComboBox_Mode->currentText(), "Instantaneous Event ");
        // Lags run from 0 to 10 in steps of 5, so 0, 5 and 10 give three definitions.
        w.Fund_MaxLag->setValue(10);
        w.Fund_Step->setValue(5);
        EXPECT_EQ(Add(w, "Fundamentals"), 3);
        // With a step of 0 the lags would never reach the maximum; the page shows a message and
        // adds nothing.
        w.Fund_Step->setValue(0);
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "The lag step must be greater than 0 days");
        EXPECT_EQ(Add(w, "Fundamentals"), 0);
        EXPECT_EQ(script.Remaining(), 0u);
        return platform::mrCancel;
    });
    ASSERT_EQ(list_.Count(), 3);
    EXPECT_EQ(At(2).Fundamental.F_2, 10.0);
    EXPECT_EQ(At(0).Fundamental.F_1.Str(), "CPI");
    EXPECT_EQ(At(0)._CM, 1);
}

} // namespace
