// The composite window's commands: the standard cycles, the options files, the committees into the
// strategy, the context and the target, and the colours of the curve list and the window.
#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "composite_window_fixture.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "models/composite/committee.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>

namespace {

// Drives the composite window's commands through its handlers and checks the lists, globals, files
// and strategy elements they leave behind. Tests that need the window get it from the inherited
// Open(). A command that shows a dialog blocks until it is answered, so the answer is put into the
// fixture's script before the handler is called. The strategy table and the Sun's harmonic
// settings are shared by the whole program: the table is emptied around each test and the settings
// are held by guards. Elements() reads the table back for the tests that add curves to it.
class CompositeCommands : public CompositeWindowTest
{
protected:
    void SetUp() override
    {
        CompositeWindowTest::SetUp();
        // Elements left in the table by other tests of the same run would change the sizes checked
        // through Elements().
        FreeAllStrategyElements();
    }
    void TearDown() override
    {
        // The elements go first, while the window still exists; the base TearDown() deletes it.
        FreeAllStrategyElements();
        CompositeWindowTest::TearDown();
    }
    // Walks the slots 1 to 1000 and skips the null ones, so e[0] is the element in the lowest
    // occupied slot. The pointers end with FreeAllStrategyElements().
    static std::vector<TStrategyElement*> Elements()
    {
        std::vector<TStrategyElement*> v;
        for (int s = 1; s <= 1000; ++s)
            if (TStrategyElement* e = ProgramStrategyTable().Element(s)) v.push_back(e);
        return v;
    }
    // StandardCycleClick() and OkClick() write this global, so without the guard a harmonic set
    // here would reach later tests.
    testsupport::SettingGuard<double> manual{ManualHarmonic};
    testsupport::SettingGuard<double> sun{SunCyclePeriod};
    const testsupport::OwnProgramFolder folder;
};

// Indexes 0 to 4 set a term at once, index 6 asks for a period first. The checks build on the
// state left by the click before, so the order of the clicks matters.
TEST_F(CompositeCommands, StandardCyclesSetTheSunsTerm)
{
    TSS_S22_NewNew& w = Open();
    // Both lists are moved off their first entry, so the zeros checked below come from the command
    // and not from the opening state.
    w.ComboBox1->setCurrentIndex(3);
    w.ComboBox2->setCurrentIndex(2);
    w.StandardCycleClick(0); // "Annual Cycle"
    EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(w.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(w.ComboBox5->currentText().toStdString(), "Geo");
    EXPECT_EQ(w.ComboBox6->currentText().toStdString(), "1H");
    w.StandardCycleClick(3); // "Kitchen Cycle (40 months)"
    // The harmonic counts cycles per year: 40 months are 40 / 12 years, which gives 12 / 40 = 0.3.
    // The nine-year cycle gives 1 / 9 in the same way.
    EXPECT_DOUBLE_EQ(ManualHarmonic, 0.3);
    EXPECT_EQ(w.ComboBox6->currentText().toStdString(), "Manual 1");
    w.StandardCycleClick(4); // "Juglar Cycle (9 years)"
    EXPECT_DOUBLE_EQ(ManualHarmonic, 1.0 / 9);
    w.StandardCycleClick(1); // "Daily Cycle (for intraday)"
    EXPECT_EQ(w.ComboBox5->currentText().toStdString(), "In Mundo");
    EXPECT_EQ(w.ComboBox6->currentText().toStdString(), "1H");
    w.StandardCycleClick(2);
    EXPECT_EQ(w.ComboBox6->currentText().toStdString(), "1/4H");
    // "Other ...": one tropical year gives H = 1; Cancel changes nothing.
    script.AnswerModal([](QWidget& D) {
        // The cast to a reference throws if another dialog is shown, so a wrong dialog can't pass
        // unnoticed.
        auto& d = dynamic_cast<TTimeIntervalDialog&>(D);
        // The decimals come before the value because a spin box rounds what it is given: 365.24
        // instead of 365.24219879 would make the harmonic about 1.000006 and miss the 1e-9
        // tolerance.
        d.Edit1->setDecimals(8);
        d.ComboBox1->setCurrentIndex(0);
        d.Edit1->setValue(365.24219879);
        d.BitBtnOk->click();
        return d.ModalResult();
    });
    w.StandardCycleClick(6);
    EXPECT_EQ(w.ComboBox6->currentText().toStdString(), "Manual 1");
    EXPECT_NEAR(ManualHarmonic, 1, 1e-9);
    EXPECT_EQ(w.Label17->text().toStdString(),
              "Period for Sun harmonic=" + DurationToText(0, TropicalYearDays / ManualHarmonic));
    // Taken before the next two clicks, so neither the annual cycle nor the cancelled dialog may
    // write ManualHarmonic. The annual cycle also puts the list back on 1H, so a cancel that chose
    // "Manual 1" would show.
    const double before = ManualHarmonic;
    w.StandardCycleClick(0);
    script.AnswerModal([](QWidget&) { return platform::mrCancel; });
    w.StandardCycleClick(6);
    EXPECT_EQ(ManualHarmonic, before);
    EXPECT_EQ(w.ComboBox6->currentText().toStdString(), "1H");
}

TEST_F(CompositeCommands, OptionsAreWrittenIntoIniAndReadFromWhereverPicked)
{
    TSS_S22_NewNew& w = Open();
    w.NumInp8->SetValue(7);
    const auto elsewhere = folder.Folder() / "elsewhere" / "mine.txt";
    script.AnswerFile(platform::DialogKind::SaveFile, elsewhere.string());
    w.SaveOptionsIntoFileClick();
    // Saving keeps just the stem of the picked name: elsewhere/mine.txt becomes mine.in1 in the
    // Ini folder.
    const auto written = ProgramPath(ProgramFolder("Ini") + "mine.in1");
    ASSERT_TRUE(std::filesystem::exists(written)) << "the folder part of the name is not used";
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    // Replaces the saved 7, so a 7 after the read can only come from the file.
    w.NumInp8->SetValue(3);
    const int calculations = w.CalculationCount;
    script.AnswerFile(platform::DialogKind::OpenFile, written.string());
    w.ReadOptionsFromFileClick();
    EXPECT_DOUBLE_EQ(w.NumInp8->Value(), 7);
    EXPECT_EQ(w.CalculationCount, calculations) << "no recalculation follows the read";
}

TEST_F(CompositeCommands, CommitteeOfTheCurrentCompositeFillsTheStrategyRedToBlue)
{
    TSS_S22_NewNew& w = Open();
    w.ComboBox1->setCurrentIndex(1); // the Moon: many periods before the LBC
    w.ComboBox2->setCurrentIndex(1);
    // The handler is called so that the term is recalculated for the chosen body before the
    // committee counts its periods before the LBC.
    w.TermControlChanged();
    w.SpinEdit1->setValue(4);
    // The interval and its number get known values, 0 and 12, which must be back after the
    // committee has run.
    w.ComboBox11->setCurrentIndex(0);
    w.NumInp8->SetValue(12);
    w.CommitteeCurrentClick();
    const auto e = Elements();
    ASSERT_EQ(e.size(), 4u);
    // Colours are in 0xBBGGRR order: 0x0000FF is red and 0xFF0000 is blue.
    EXPECT_EQ(e[0]->Color, 0x0000FFu);
    EXPECT_EQ(e[3]->Color, 0xFF0000u);
    // The first and the last member are two wide, those between them one wide.
    EXPECT_EQ((std::vector<int>{e[0]->Width, e[1]->Width, e[2]->Width, e[3]->Width}),
              (std::vector<int>{2, 1, 1, 2}));
    // rfind() from position 0 can match only at the start, so the result 0 means that the name
    // begins with this text.
    EXPECT_EQ(e[0]->Name.rfind("Composite, Basis=", 0), 0u);
    EXPECT_NE(e[0]->Name.find(" (SM=1.1) "), std::string::npos);
    EXPECT_LE(e[0]->Name.size(), 120u);
    EXPECT_EQ(w.ComboBox11->currentIndex(), 0) << "the basic interval comes back";
    EXPECT_DOUBLE_EQ(w.NumInp8->Value(), 12);
    // The Sun's annual cycle has about one period before the LBC: refused.
    w.StandardCycleClick(0);
    script.AnswerMessage(platform::mrOk, "Not enough price history!");
    w.CommitteeCurrentClick();
    // Still the four of the first run: a refused committee adds nothing and removes nothing.
    EXPECT_EQ(Elements().size(), 4u);
    EXPECT_EQ(script.Seen().back().caption, "Information");
}

TEST_F(CompositeCommands, CommitteeOfTheBoxRestoresTheTermsIntervals)
{
    TSS_S22_NewNew& w = Open();
    // Each click puts the present term into the Box. The body changes between the two clicks, so
    // the Box holds two different terms.
    w.SpeedButton4Click(false);
    w.ComboBox1->setCurrentIndex(1);
    w.ComboBox2->setCurrentIndex(1);
    w.TermControlChanged();
    w.SpeedButton4Click(false);
    ASSERT_EQ(w.Box->Box.Terms.size(), 2u);
    w.Box->show();
    // Plain copies of each term's interval and number, since the committee works on the Box's own
    // terms.
    std::vector<std::pair<int, double>> before;
    for (const auto& t : w.Box->Box.Terms)
        before.emplace_back(t->VComboBox11ItemIndex, t->VNumInp8Value);
    w.SpinEdit1->setValue(3);
    w.CommitteeBoxClick();
    const auto e = Elements();
    ASSERT_EQ(e.size(), 3u);
    // The Box's interval is "C" with bars after the LBC: its correlation follows.
    EXPECT_EQ(e[0]->Name.rfind("Composite, SM=1.1 ( Test. Interval ", 0), 0u) << e[0]->Name;
    // The third of three members has index 2. Its expected number comes from CommitteeCycles(), so
    // the test follows that function's steps instead of fixing a value.
    EXPECT_EQ(
        e[2]->Name.rfind("Composite, SM=" + FloatToCompactText(false, CommitteeCycles(2, 3, 20)) + " (", 0),
        0u);
    for (std::size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(w.Box->Box.Terms[k]->VComboBox11ItemIndex, before[k].first);
        EXPECT_EQ(w.Box->Box.Terms[k]->VNumInp8Value, before[k].second);
    }
}

TEST_F(CompositeCommands, StrategyCurvesAreScaledAndAnEmptyCurveStaysEmpty)
{
    // The array counts bars from 1, the returned vector from 0: bar i is found at index i - 1.
    TDArray curve(1, 5);
    curve.Fill(EmptyValue);
    const auto empty = StrategyCurveValues(curve, 5);
    ASSERT_EQ(empty.size(), 5u);
    // With no value there is no lowest or highest to scale by, so the empty marker must come
    // through unscaled, narrowed to float like the result.
    for (float v : empty)
        EXPECT_EQ(v, static_cast<float>(EmptyValue));
    // Bars 2 and 4 hold the lowest and the highest value, so 4 becomes 0 and 8 becomes 1, while
    // bar 1 stays empty.
    curve.SetValue(2, 4);
    curve.SetValue(4, 8);
    const auto scaled = StrategyCurveValues(curve, 5);
    EXPECT_EQ(scaled[1], 0.0f);
    EXPECT_EQ(scaled[3], 1.0f);
    EXPECT_EQ(scaled[0], static_cast<float>(EmptyValue));
}

TEST_F(CompositeCommands, TheTargetEditChoosesTheAlgorithmAndClearContextIsNeutral)
{
    TSS_S22_NewNew& w = Open();
    script.AnswerModal([](QWidget&) { return platform::mrCancel; });
    w.BitBtn9Click();
    EXPECT_FALSE(w.Panel29->text().isEmpty()) << "the caption in every case";
    // An oscillator target takes "Index Itself", a price "Auto Adjust".
    for (const auto& [kind, algorithm] : {std::pair{2, 2}, std::pair{0, 1}}) {
        // A structured binding can't be captured by a lambda before C++20, hence the copy.
        const int k = kind;
        script.AnswerModal([k](QWidget& D) {
            auto& d = dynamic_cast<TDD_Stock_Index&>(D);
            TIndicatorDescriptor target;
            target.Kind = static_cast<std::uint8_t>(k);
            target.ValueKind = 3;
            // The target is set through the dialog's frame, from which the window has to take it
            // once mrOk is returned.
            d.Frame->SetStockIndex(target);
            return platform::mrOk;
        });
        w.BitBtn9Click();
        EXPECT_EQ(w.TargetIndicator.Kind, kind);
        EXPECT_EQ(w.ComboBox8->currentIndex(), algorithm) << kind;
        EXPECT_EQ(w.Panel29->text().toStdString(), w.TargetCaption());
    }
    // Moves the context off its neutral value, so that the click has something to clear.
    w.Context._T = 5;
    const int calculations = w.CalculationCount;
    w.BitBtn16Click();
    EXPECT_EQ(w.Context._T, NeutralContext()._T);
    EXPECT_GT(w.CalculationCount, calculations);
}

TEST_F(CompositeCommands, CurveListColoursAndTheWindowColour)
{
    TSS_S22_NewNew& w = Open();
    // Entry 5 has no colour to edit, entry 2 has; the button follows the current row.
    w.CheckListBox1->setCurrentRow(5);
    w.CheckListBox1Click();
    EXPECT_FALSE(w.SpeedButtonColor1->isEnabled());
    w.CheckListBox1->setCurrentRow(2);
    w.CheckListBox1Click();
    EXPECT_TRUE(w.SpeedButtonColor1->isEnabled());
    const auto look = w.CurveEntryLookOf(2, true);
    EXPECT_TRUE(look.Selected);
    EXPECT_EQ(look.Text, w.LineColors[2]);
    script.AnswerModal([](QWidget& D) {
        auto& d = dynamic_cast<TDD_Line_Style&>(D);
        d.SpinEdit1->setValue(3);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    w.SpeedButtonColor1Click();
    EXPECT_EQ(w.LineWidths[2], 3);
    // The window colour button edits "Current Composite" without a Box, with its caption.
    script.AnswerModal([](QWidget& D) {
        auto& d = dynamic_cast<TDD_Line_Style&>(D);
        d.SpinEdit1->setValue(4);
        d.Edit1->setText("My Composite");
        d.BitBtn1->click();
        return d.ModalResult();
    });
    w.SpeedButtonColorClick();
    // The list entry and the window's button edit the same slot 2, so the width goes from 3 to 4.
    EXPECT_EQ(w.LineWidths[2], 4);
    EXPECT_EQ(w.windowTitle().toStdString(), "My Composite");
    EXPECT_EQ(w.ServePanel->Color, w.LineColors[2]);
    // With a Box of terms it is the "Composite Box" entry; the panel's colour circle does the same.
    w.SpeedButton4Click(false);
    script.AnswerModal([](QWidget& D) {
        auto& d = dynamic_cast<TDD_Line_Style&>(D);
        d.SpinEdit1->setValue(5);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    // A real mouse press takes the place of a handler call here. sendEvent() delivers it at once,
    // so the dialog is over when the checks run.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w.ServePanel->Swatch, &press);
    // No answer left over means that the press did open the dialog; slot 0 then holds the Box's
    // width.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(w.LineWidths[0], 5);
}

TEST_F(CompositeCommands, TheManualHarmonicIsTakenByOkAndTheHideButtonsHide)
{
    TSS_S22_NewNew& w = Open();
    w.NumInp4->SetValue(0.5);
    w.NumInp4Change();
    // Half a cycle a year is a period of two tropical years.
    EXPECT_EQ(w.Label17->text().toStdString(),
              "Period for Sun harmonic=" + DurationToText(0, TropicalYearDays / 0.5));
    EXPECT_NE(ManualHarmonic, 0.5) << "editing only updates the label";
    const int calculations = w.CalculationCount;
    w.OkClick();
    EXPECT_DOUBLE_EQ(ManualHarmonic, 0.5);
    EXPECT_GT(w.CalculationCount, calculations);
    w.CheckListBox1->SetChecked(6, true);
    w.BitBtn18Click();
    EXPECT_FALSE(w.CheckListBox1->Checked(6));
    // isHidden() tells whether the widget itself was hidden, whatever tab or parent is showing.
    EXPECT_TRUE(w.GroupBoxCompOpt->isHidden());
    // A real click would toggle the button; the handler is called directly, so the state is set by
    // hand first.
    w.SpeedButton18->setChecked(true);
    w.SpeedButton18Click();
    EXPECT_FALSE(w.GroupBox10->isHidden());
    w.HideResultsClick();
    EXPECT_TRUE(w.GroupBox10->isHidden());
    EXPECT_FALSE(w.SpeedButton18->isChecked());
}

// Hears the broadcasts.
class Listener : public platform::Form
{
public:
    // Message numbers in the order of arrival, repeats included.
    std::vector<int> Heard;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override { Heard.push_back(message); }
};

TEST_F(CompositeCommands, TheStrategyDialogsCancelAddsNothingAndAnElementIsAnnounced)
{
    TSS_S22_NewNew& w = Open();
    script.AnswerModal([](QWidget&) { return platform::mrCancel; });
    w.SpeedButton15Click();
    EXPECT_TRUE(Elements().empty());
    // Made after the cancelled dialog, so it hears just what adding the element sends. Comparing
    // the whole list also fixes the order and rules out repeats.
    Listener listener;
    EXPECT_TRUE(w.AddTermCurveToStrategy(0xFF, 2, "Composite"));
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(Elements()[0]->Name, "Composite");
    EXPECT_EQ(listener.Heard, (std::vector<int>{1349, 1362}));
}

} // namespace
