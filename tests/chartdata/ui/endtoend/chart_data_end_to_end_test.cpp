// The chart data dialog end to end, offscreen: the main window's "First Trade Date" is enabled and a new date
// in the dialog recomputes chart 0 and its mirror; the Time Frame's "TMin" and the Simple Models' natal
// button open the same dialog.
#include "app/ui/mainwindow/main_window.hpp"
#include "chartdata/registry/operating_charts.hpp"
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "core/chart/chart_records.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "eventsui/simplemodels/simple_models_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Answers the next chart data dialog: notes its caption and whether the person panel shows, then
// cancels it, or types the date and confirms.
void AnswerChartDialog(platform::DialogScript& Script, std::string& Caption, bool* PersonPanel = nullptr,
                       int Year = 0)
{
    Script.AnswerModal([&Caption, PersonPanel, Year](QWidget& window) {
        auto& d = dynamic_cast<TDATA_DLG&>(window);
        Caption = d.windowTitle().toStdString();
        if (PersonPanel) *PersonPanel = d.Panel9->isVisibleTo(&d);
        if (Year == 0) {
            d.CancelBtn->click();
            return d.ModalResult();
        }
        d.YearEdit->SetValue(Year);
        d.MonthEdit->SetValue(6);
        d.DayEdit->setValue(21);
        d.NameEdit->setText(QStringLiteral("First trade"));
        d.OKBtn->click();
        return d.ModalResult();
    });
}

void ChartDataSession(TForm1& Form)
{
    // "First Trade Date" in the menu and on the tool bar.
    Form.Timer1Timer();
    auto* menuItem = Form.findChild<QAction*>(QStringLiteral("FirstTradeData1"));
    ASSERT_NE(menuItem, nullptr);
    EXPECT_TRUE(menuItem->isEnabled());
    auto* button = Form.findChild<QAbstractButton*>(QStringLiteral("SpeedButton4"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());

    ASSERT_TRUE(OperatingBd());
    const double sunBefore = ChartRecords[0].Lon[SlotSun];
    std::string caption;
    bool person = true;
    {
        platform::DialogScript script;
        AnswerChartDialog(script, caption, &person, 1985);
        menuItem->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(caption, "Natal");
    EXPECT_FALSE(person);
    const TChartRecord& natal = ChartRecords[0];
    EXPECT_EQ(natal.ChartName, "First trade");
    EXPECT_EQ(natal.Year, 1985);
    EXPECT_EQ(natal.Month, 6);
    EXPECT_EQ(natal.Day, 21);
    // Chart 0 was computed again: the Sun of 21 June 1985 stands near 90 degrees.
    EXPECT_NE(natal.Lon[SlotSun], sunBefore);
    EXPECT_NEAR(natal.Lon[SlotSun], 90.0, 1.0);
    TChartBaseRecord mirrored;
    ASSERT_TRUE(OperatingBd()->GetChart(0, mirrored));
    EXPECT_EQ(mirrored.Year, 1985);
    EXPECT_EQ(mirrored.Name, "First trade");

    // The Time Frame's "TMin".
    {
        platform::DialogScript script;
        std::string inner;
        script.AnswerModal([&inner](QWidget& window) {
            auto* tmin = window.findChild<QPushButton*>(QStringLiteral("BitBtn3"));
            EXPECT_NE(tmin, nullptr);
            if (!tmin) return int(platform::mrCancel);
            EXPECT_TRUE(tmin->isEnabled());
            platform::DialogScript dialog;
            AnswerChartDialog(dialog, inner);
            tmin->click();
            EXPECT_EQ(dialog.Remaining(), 0u);
            return int(platform::mrCancel);
        });
        EXPECT_TRUE(Form.RunCommand("SpeedButton12Click"));
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(inner, "TMin");
    }

    // The Simple Models' natal chart.
    {
        auto* models = dynamic_cast<TMM_ZUR1*>(platform::CreateFormOfClass("TMM_ZUR1"));
        ASSERT_NE(models, nullptr);
        platform::DialogScript script;
        std::string natalCaption;
        AnswerChartDialog(script, natalCaption);
        models->BitBtnNatal->click();
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(natalCaption, "Natal");
        models->close();
    }
}

} // namespace

TEST(ChartDataEndToEnd, FirstTradeDateTimeFrameAndSimpleModelsOpenTheDialog)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(ChartDataSession);
}
