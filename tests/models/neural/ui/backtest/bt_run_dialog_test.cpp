// The run dialog's buttons over a run: "Break" asks first, "Skip" does not, "Pause" holds until it is
// released, "Backup" writes the results into "Reports", "Preview" waits for the results viewer, and
// "Background" minimises the windows and broadcasts 1424 with 0, then 1 when released.
#include "../../backtest/backtest_fixture.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/style/analysis_style.hpp"
#include "app/ui/style/style_editor_window.hpp"
#include "core/lists/double_list.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_records.hpp"
#include "core/ui/controls/control_feedback.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/backtestrun/backtest_run.hpp"
#include "models/neural/backtestrun/scenario_editing.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/ui/backtest/bt_chooser.hpp"
#include "models/neural/ui/backtest/bt_editor.hpp"
#include "models/neural/ui/backtest/bt_lbc_filter.hpp"
#include "models/neural/ui/backtest/bt_run_dialog.hpp"
#include "models/neural/ui/backtest/bt_small_dialogs.hpp"
#include "models/neural/ui/btoptions/bt_options_dialog.hpp"
#include "models/neural/ui/training/test_verify_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <tuple>

using namespace qv;

namespace {

// A host that hands back no unit. The test using it never starts the run, so the buttons can be
// checked through the flags and files they leave behind.
class NoUnits : public TBackTestHost
{
public:
    std::unique_ptr<TBackTestUnit> CreateUnit(int, std::uint32_t) override { return nullptr; }
};

// A form that keeps the 1424 messages it hears.
class Listener : public platform::Form
{
public:
    // Kept in order of arrival, so a test can check the sequence as well as the values.
    std::vector<platform::WParam> Heard;
    int Repaints = 0;

protected:
    // The base handler is not called: the form counts what reaches it and does nothing else with a
    // message.
    void OnMessage(int Message, platform::WParam W, platform::LParam) override
    {
        if (Message == platform::WM_MAIN_WINDOW_MINIMIZED) Heard.push_back(W);
        if (Message == platform::WM_REPAINT_CHARTS) ++Repaints;
    }
};

// Fifty daily closes, their time axis and the LBC at bar 31: the scenario editor's references.
struct FiftyBars
{
    // The profile is built with the address of series, so series must stay declared before it: it
    // is then constructed first and destroyed last. A copy of this struct would hold a profile
    // that still points at the old series.
    TFindDynamic series;
    TOrvuDoubleList axis;
    TPredictorProfile profile{&series};
    FiftyBars()
    {
        for (int i = 0; i < 50; ++i)
            seriestest::AddClose(series.TimeSet, seriestest::At(2020, 1, 1) + i * seriestest::Day, 100.0 + i);
        // TimeSet.Bar counts from 1 and axis.GetItem from 0, so Bar(i) becomes item i - 1.
        for (int i = 1; i <= 50; ++i)
            axis.Add(series.TimeSet.Bar(i)->Time);
        // Item 30 is bar 31, which leaves 50 - 31 = 19 bars after the LBC.
        profile.SetLBC(axis.GetItem(30));
    }
};

} // namespace

// One dialog goes through all its buttons in turn, so later steps start from the state that
// earlier ones left. The dialog is declared after the run and the scenario it points to, and is
// therefore destroyed before them.
TEST(BackTestRunDialog, ButtonsActOnTheRun)
{
    testsupport::Application();
    testsupport::OwnProgramFolder folder;
    // Taken before the name is overwritten below, so the guard sees the value that was there
    // before the test.
    testsupport::SettingGuard backup(BackTestOptions().BackupName);
    bttest::History history;
    TBack_Testing_Info info;
    BackTestOptions().BackupName = "backup_5_Mar_2007 9_7";
    info.Models = {bttest::Model(CurrentModelName)};
    history.AddOutput(info, "out");
    info.Criteria = {bttest::Criterion(0, 5)};
    // Comes after the model, the output and the criterion are in place, so the results are
    // allocated for a complete scenario.
    info.AllocateResults();
    NoUnits host;
    TBackTestRunOptions options;
    options.BackupName = BackTestOptions().BackupName;
    TBackTestRun run(info, host, options);
    TWWQV_NN_BT_3 dialog;
    // Set before Attach, because the button's checked state asserted next has to come from the
    // scenario.
    info.Debug = 1;
    dialog.Attach(&run, &info);
    EXPECT_TRUE(dialog.SpeedButton10->isChecked()) << "\"Debug\" shows the scenario's flag";
    // The click goes the other way: releasing the button writes 0 into the same record that was
    // attached.
    dialog.SpeedButton10->click();
    EXPECT_EQ(info.Debug, 0);

    {
        platform::DialogScript script;
        // The answer is queued before the click that asks for it, together with the question
        // expected. "No" must leave BreakFlag alone, and the second click gets "Yes".
        script.AnswerYesNo(false, BTBreakQuestion);
        dialog.BitBtn1->click();
        EXPECT_FALSE(run.BreakFlag);
        script.AnswerYesNo(true, BTBreakQuestion);
        dialog.BitBtn1->click();
        EXPECT_TRUE(run.BreakFlag);
        dialog.BitBtn3->click(); // no question
        EXPECT_TRUE(run.SkipFlag);
        // Two answers were queued and both are used up, so each "Break" click asked once. A
        // question from "Skip" would have found no answer left.
        EXPECT_EQ(script.Remaining(), 0u);
    }

    dialog.BitBtn4->click();
    EXPECT_TRUE(
        std::filesystem::exists(ProgramPath(ProgramFolder("Reports") + "backup_5_Mar_2007 9_7.bt_result")));

    // "Pause" holds until it is released.
    dialog.show();
    dialog.SpeedButton1->setChecked(true);
    bool released = false;
    // A zero timer fires once events are processed, so the release can only happen if
    // WaitWhilePaused keeps the event loop turning. If the wait returned at once, released would
    // still be false; if it blocked without handling events, the test would hang here.
    QTimer::singleShot(0, &dialog, [&] {
        released = true;
        dialog.SpeedButton1->setChecked(false);
    });
    dialog.WaitWhilePaused();
    EXPECT_TRUE(released);

    // "Preview" only with the results viewer.
    dialog.EnablePreview();
    // No viewer has been installed yet, so the button stays disabled.
    EXPECT_FALSE(dialog.BitBtn2->isEnabled());
    int shown = 0;
    // The hook is reached through the class and not through this dialog, and it holds a reference
    // to the local counter. EnablePreview has to be called again afterwards for the button to
    // follow the change.
    TWWQV_NN_BT_3::ResultsViewerHook() = [&shown](TBack_Testing_Info&, QWidget*) { ++shown; };
    dialog.EnablePreview();
    EXPECT_TRUE(dialog.BitBtn2->isEnabled());
    dialog.BitBtn2->click();
    EXPECT_EQ(shown, 1);
    // Emptied before shown goes out of scope, since a later call would otherwise write through a
    // dangling reference.
    TWWQV_NN_BT_3::ResultsViewerHook() = {};

    // "General Options" edits the running scenario's record.
    {
        platform::DialogScript script;
        // The lambda plays the user once the dialog is up. The cast to a reference throws if some
        // other dialog was opened, so it also checks which one it is.
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TWWQV_NN_BT_General_Opt&>(w);
            d.SpinEdit1->setValue(9);
            d.BitBtn1->click();
            return d.ModalResult();
        });
        dialog.BitBtn7->click();
        EXPECT_EQ(info.GeneralOptions.ResultRedraws, 9);
    }

    Listener listener;
    // The listener has to be a shown window, as the first click is expected to minimise it.
    listener.show();
    dialog.SpeedButton2->click();
    EXPECT_TRUE(BTBackground);
    EXPECT_TRUE(listener.isMinimized());
    dialog.SpeedButton2->click();
    EXPECT_FALSE(BTBackground);
    // Comparing the whole vector also rules out repeated broadcasts: pressing sends a single 0 and
    // releasing a single 1.
    EXPECT_EQ(listener.Heard, (std::vector<platform::WParam>{0, 1}));
    // Attach was given plain pointers to the run and the scenario, so the dialog lets go of them
    // while both still exist.
    dialog.Detach();
}

TEST(BackTestEditorDialogs, GeneralOptionsAutoBreakAndModify)
{
    testsupport::Application();
    // The values are filled in by position: the fourth, 0.8, is what NumInp2 shows, and the fifth,
    // 3, is ResultRedraws. Reordering the record's fields would silently change what this test
    // sets.
    TTrainingSettingsSnapshot o{0.03, 0.005, 0.05, 0.8, 3, 100};
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TWWQV_NN_BT_General_Opt&>(w);
            EXPECT_DOUBLE_EQ(d.NumInp2->value(), 0.8);
            // The control is changed and then cancelled. The record must still hold 3 afterwards,
            // which shows that the dialog edits its controls and copies them back on OK.
            d.SpinEdit1->setValue(7);
            d.BitBtn2->click(); // Cancel
            return d.ModalResult();
        });
        EXPECT_FALSE(ExecuteBackTestGeneralOptions(o));
        EXPECT_EQ(o.ResultRedraws, 3);
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TWWQV_NN_BT_General_Opt&>(w);
            d.SpinEdit1->setValue(7);
            d.SpinEdit2->setValue(250);
            d.BitBtn1->click();
            return d.ModalResult();
        });
        EXPECT_TRUE(ExecuteBackTestGeneralOptions(o));
        EXPECT_EQ(o.ResultRedraws, 7);
        EXPECT_EQ(o.TradeSignalBars, 250);
    }
    {
        TBack_Testing_Info info;
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TWWQV_NN_BT_AutoBreak&>(w);
            // Nothing was set in the scenario, so 54 is the default of a newly made record.
            EXPECT_DOUBLE_EQ(d.NumInp1->value(), 54.0);
            d.CheckBox1->setChecked(true);
            d.SpinEdit1->setValue(40);
            d.BitBtn1->click();
            return d.ModalResult();
        });
        EXPECT_TRUE(ExecuteBackTestAutoBreak(info));
        EXPECT_TRUE(info.AutoBreak);
        EXPECT_EQ(info.AutoBreakMinSampleSize, 40);
    }
    // "Modify", "NN/Linear" with neither box: NN+LIN; "Amount of Hidden Neurons" every definition.
    std::vector<TBT_Model_Info> models = {bttest::Model("a"), bttest::Model("b")};
    // Starts from a kind other than 0, so that the 0 expected below can only come from Apply.
    models[0].ModelKind = 2;
    TWWQV_NN_BT_4 modify;
    // Apply works on the page that is current: page 4 sets the model kind and page 2 the hidden
    // neurons. The page must therefore be chosen before each call.
    modify.PageControl1->setCurrentIndex(4);
    modify.CheckBox1->setChecked(false);
    modify.Apply(models);
    EXPECT_EQ(models[0].ModelKind, 0);
    modify.PageControl1->setCurrentIndex(2);
    modify.LongEditMask2->setValue(17);
    modify.Apply(models);
    // The second model is checked, because a change that reached just the first would otherwise go
    // unnoticed.
    EXPECT_EQ(models[1].Hidden, 17);
}

TEST(BackTestEditorDialogs, LBCFilterDragsAndUseAllPoints)
{
    testsupport::Application();
    TFindDynamic series;
    for (int i = 0; i < 100; ++i)
        seriestest::AddClose(series.TimeSet, seriestest::At(2020, 1, 1) + i * seriestest::Day, 100.0 + i);
    TPredictorProfile profile(&series);
    profile.SetLBC(series.TimeSet.Bar(50)->Time);
    TOrvuDoubleList axis;
    for (int i = 1; i <= 100; ++i)
        axis.Add(series.TimeSet.Bar(i)->Time);
    std::vector<std::pair<double, double>> intervals;
    // The filter is given the address of intervals and edits the list in place, so the test reads
    // each result from its own vector.
    TWWQV_NN_BT_LBC_Filter filter(&series, &axis, &intervals, &profile);
    filter.resize(600, 300);
    filter.show();
    // Read after the resize and show, when the paint box has its final size. The mouse positions
    // below are fractions of this width, so they do not depend on the layout.
    const int w = filter.PaintBox1->width();
    // The drag runs from the middle back to a quarter of the width. The interval must still come
    // out with its earlier time first.
    filter.PaintBoxMouseDown(w / 2, 10);
    filter.PaintBoxMouseMove(w / 4, 20);
    filter.PaintBoxMouseUp(w / 4, 20); // right to left
    ASSERT_EQ(intervals.size(), 1u);
    EXPECT_LT(intervals[0].first, intervals[0].second);
    EXPECT_GE(intervals[0].first, filter.V0);
    filter.PaintBoxMouseDown(w / 2, 10);
    // The release lies 50 pixels beyond the paint box and no move precedes it. The end is held at
    // the last bar, number 100, instead of running off the axis.
    filter.PaintBoxMouseUp(w + 50, 10); // past the last bar
    EXPECT_EQ(intervals.back().second, series.TimeSet.Bar(100)->Time);
    // Compared with the vector's size and not with a fixed 2: the two drags meet at the middle,
    // and the test does not depend on whether they are kept apart or joined.
    EXPECT_EQ(filter.ListBox1->count(), static_cast<int>(intervals.size()));
    filter.BitBtn1->click();
    // The button replaces the dragged intervals with a single one from the first axis item to the
    // last.
    EXPECT_EQ(intervals, (std::vector<std::pair<double, double>>{{axis.GetItem(0), axis.GetItem(99)}}));
    filter.BitBtn2->click();
    EXPECT_TRUE(intervals.empty());
}

TEST(BackTestEditorDialogs, CriteriaIniCalculatorNewAndSaveAs)
{
    testsupport::Application();
    testsupport::OwnProgramFolder folder;
    // Cancel still writes "bt2.ini"; the next showing reads it back.
    {
        // One script serves both showings. Each answer is queued just before the dialog it is
        // meant for is run.
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TWWQV_NN_BT_2&>(w);
            d.ComboBox1->setCurrentIndex(8);
            // isVisibleTo asks whether the panel would be seen if the dialog were, so the result
            // depends on the panel's own state.
            EXPECT_TRUE(d.TwoTradesPanel->isVisibleTo(&d));
            EXPECT_FALSE(d.TradesPanel->isVisibleTo(&d));
            // Numbers are separated by blanks: "7 14" is read back below as the horizons 7 and 14.
            d.Edit1->setText(QStringLiteral("7 14"));
            d.BitBtn2->click();
            return d.ModalResult();
        });
        TWWQV_NN_BT_2 first;
        platform::RunModal(first);
        EXPECT_TRUE(std::filesystem::exists(ProgramPath(ProgramFolder() + BTAddCriteriaIni)));
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TWWQV_NN_BT_2&>(w);
            EXPECT_EQ(d.ComboBox1->currentIndex(), 8);
            EXPECT_EQ(d.Horizons(), (std::vector<int>{7, 14}));
            d.BitBtn2->click();
            return d.ModalResult();
        });
        // A separate object, so the index 8 and the two horizons cannot be left over in the
        // controls of the first dialog.
        TWWQV_NN_BT_2 second;
        platform::RunModal(second);
    }
    // A length missing from the list is added after a blank, while one already in it leaves the
    // text as it was: 1500 is added to "1000", a second 1000 is not.
    EXPECT_EQ(AppendIntervalLength("1000", 1500, {1000}), "1000 1500");
    EXPECT_EQ(AppendIntervalLength("1000", 1000, {1000}), "1000");

    FiftyBars bars;
    TFindDynamic& series = bars.series;
    TOrvuDoubleList& axis = bars.axis;
    TPredictorProfile& profile = bars.profile;
    TWWQV_NN_BT editor(&series, &axis, &profile, true);
    editor.Info.Models = {bttest::Model(CurrentModelName)};
    editor.Info.Criteria = {bttest::Criterion(0, 5)};
    // The scenario owns its outputs through unique pointers. Info is filled directly here, so
    // RefreshEditor must follow before the lists can show it.
    editor.Info.Outputs.push_back(
        std::make_unique<TStockEventStruct>(series.TimeSet, bttest::CloseOutput("c"), axis.Count()));
    // The model item is drawn with its codes: the file name in red.
    editor.RefreshEditor();
    editor.resize(600, 800);
    editor.show();
    const QImage drawn = editor.ListBox2->viewport()->grab().toImage();
    // Only pixels of exactly this red are counted. Smoothed edges of the letters have blended
    // colours and drop out, which is why the bound is low.
    int red = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            red += drawn.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 5);
    // Save As to another name writes a copy: the scenario keeps its own name, and Changed stays
    // set because the file under that name was not updated.
    editor.Info.FileName = "keep.bt";
    editor.Changed = true;
    platform::DialogScript script;
    const std::string copy = ProgramPath(ProgramFolder("Lib") + "copy.bt").string();
    script.AnswerFile(platform::DialogKind::SaveFile, copy);
    editor.SaveAsClick();
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(editor.Info.FileName, "keep.bt");
    EXPECT_TRUE(editor.Changed);
    editor.Info.FileName.clear();
    // Changed is still true from above, so "New" has something to ask about. "No" drops the
    // scenario without saving, and the editor ends up empty and unchanged.
    script.AnswerYesNo(false, BTSaveQuestion);
    editor.NewClick();
    EXPECT_EQ(editor.Info.ModelCount(), 0);
    EXPECT_FALSE(editor.Changed);
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST(BackTestEditorDialogs, NoLbcIncrementAndNoUsableHorizonAreRefusedAndTheLastValuesKept)
{
    testsupport::Application();
    testsupport::OwnProgramFolder folder;
    FiftyBars bars;
    TFindDynamic& series = bars.series;
    TOrvuDoubleList& axis = bars.axis;
    TPredictorProfile& profile = bars.profile;
    TWWQV_NN_BT editor(&series, &axis, &profile, true);
    // A value other than the ones typed below, so it can be recognised when the editor puts it
    // back.
    editor.Info.IncrementLBCTimes = 7;
    editor.RefreshEditor();
    std::vector<std::string> messages;
    // The handler takes the messages instead of an error box, which would wait for a user. It
    // refers to the local vector, so it is removed again at the end of the test.
    SetControlErrorBoxHandler([&](const std::string& m) { messages.push_back(m); });
    // 0 increments ran a back test that ended in an empty results window.
    editor.SpinEdit1->setValue(0);
    EXPECT_EQ(editor.Info.IncrementLBCTimes, 7);
    editor.CloseAndExecuteClick();
    EXPECT_EQ(editor.ModalResult(), 0) << "the editor stays open";
    EXPECT_EQ(messages, std::vector<std::string>{"Value must be between 1 and 150000"});
    EXPECT_EQ(editor.SpinEdit1->value(), 7);
    // The same editor accepts a good value after the refusal, so a failed attempt does not block
    // the next one.
    editor.SpinEdit1->setValue(3);
    editor.CloseAndExecuteClick();
    EXPECT_EQ(editor.ModalResult(), platform::mrOk);
    EXPECT_EQ(editor.Info.IncrementLBCTimes, 3);

    // The criteria's horizons: "0 30 -5" used to make one criterion of 30 bars without a word.
    messages.clear();
    TWWQV_NN_BT_2 criteria;
    criteria.ComboBox1->setCurrentIndex(0);
    // The first text has two numbers out of range, 0 and -5, but gives one message. The second
    // fails on "x", although 30 on its own would do. One bad entry is enough to refuse the whole
    // line.
    for (const char* typed : {"0 30 -5", "30 x"}) {
        criteria.Edit1->setText(QString::fromLatin1(typed));
        criteria.BitBtn1->click();
        EXPECT_EQ(criteria.ModalResult(), 0) << typed;
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"Value must be between 1 and 10000000",
                                                  "'x' is no valid numeric input."}));
    criteria.Edit1->setText(QStringLiteral("30 60"));
    criteria.BitBtn1->click();
    EXPECT_EQ(criteria.ModalResult(), platform::mrOk);
    SetControlErrorBoxHandler({});
}

TEST(BackTestEditorDialogs, AddInputListsModelsAndSpectrumCombinations)
{
    testsupport::Application();
    testsupport::OwnProgramFolder folder;
    // The files must exist before the dialog is made, as its list is read right after
    // construction. The extension in capitals checks that "b.HYP" is found as well.
    testsupport::WriteBytes(ProgramPath(ProgramFolder("Lib") + "a.hpp"), "x");
    testsupport::WriteBytes(ProgramPath(ProgramFolder("Lib") + "b.HYP"), "x");
    TWWQV_NN_BT_1 d(false);
    ASSERT_EQ(d.CheckListBox1->count(), 4);
    EXPECT_EQ(d.CheckListBox1->item(0)->text(), "Spectral NN Model") << "no two events: no Current Model";
    // ItemImages and Names run parallel to the rows: both built-in models have image 3, the ".hpp"
    // file 1 and the ".HYP" file 2.
    EXPECT_EQ(d.ItemImages, (std::vector<int>{3, 3, 1, 2}));
    EXPECT_EQ(d.Names, (std::vector<std::string>{"Spectral NN Model", "Astro NN Model", "a.hpp", "b.HYP"}));
    // The handler is called directly, so the test need not wait for the timer. It is what enables
    // OK according to the ticked rows, so it has to run again after the ticks change.
    d.Timer1Timer();
    EXPECT_FALSE(d.BitBtn1->isEnabled()) << "nothing ticked";
    d.CheckListBox1->item(0)->setCheckState(Qt::Checked);
    d.CheckListBox1->item(3)->setCheckState(Qt::Checked);
    d.Timer1Timer();
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    d.show();
    d.CheckBox1->setChecked(true); // "More"
    const TModelDefinitionRequest r = d.Request();
    // Each name is preceded by a bar, including the first one.
    EXPECT_EQ(r.Files, "|Spectral NN Model|b.HYP");
    EXPECT_TRUE(r.SpectrumOptions);
    EXPECT_EQ(MakeModelDefinitions(r).size(), 3u) << "two spectral combinations and the file";
}

namespace {

// How many pixels of Colour the row's first 40 pixels (check box and image) hold.
int ImagePixels(const QImage& Image, const QRect& Row, const QColor& Colour)
{
    int n = 0;
    for (int y = Row.top(); y <= Row.bottom() && y < Image.height(); ++y)
        for (int x = Row.left(); x < Row.left() + 40 && x < Image.width(); ++x)
            n += Image.pixelColor(x, y) == Colour;
    return n;
}

} // namespace

// The model items are drawn with their images and coded texts; the two built-in models offer their
// options of the dialog's copy of the analysis style, which "bt1.ini" keeps and the definitions take.
TEST(BackTestEditorDialogs, AddInputDrawsItsModelsAndEditsItsStyleCopy)
{
    testsupport::Application();
    testsupport::OwnProgramFolder folder;
    // Taken because the test compares with the program-wide style that the dialog copies from.
    testsupport::SettingGuard style(CurrentAnalysisStyle);
    testsupport::WriteBytes(ProgramPath(ProgramFolder("Lib") + "a.hpp"), "x");
    // The HEADER entry is the text expected behind the file name in the list.
    testsupport::WriteBytes(ProgramPath(ProgramFolder("Lib") + "b.hyp"),
                            "[OPTIONS]\r\nHEADER=weekdays of my own\r\n");
    {
        // With true the current model comes first, so the other rows move down by one: the
        // spectral model is row 1 and the files are rows 3 and 4.
        TWWQV_NN_BT_1 d(true);
        ASSERT_EQ(d.CheckListBox1->count(), 5);
        EXPECT_EQ(d.ItemImages, (std::vector<int>{0, 3, 3, 1, 2}));
        // The literal is split on purpose. A hex escape takes as many hex digits as follow it, so
        // "\x15b" would be read as one character; "\x01w" needs no split, as w is not a hex digit.
        EXPECT_EQ(d.CheckListBox1->item(4)->data(Qt::UserRole).toByteArray().toStdString(),
                  "\x02\x15"
                  "b.hyp  \x01weekdays of my own");
        d.resize(700, 500);
        d.show();
        const QImage drawn = d.CheckListBox1->viewport()->grab().toImage();
        // visualItemRect gives viewport coordinates, which match the picture because the viewport
        // itself was grabbed.
        const auto row = [&](int i) { return d.CheckListBox1->visualItemRect(d.CheckListBox1->item(i)); };
        // Each kind its own image: the net (blue), the disc (purple), the lock (amber), the page (green).
        const QColor blue(0, 0, 255), purple(160, 32, 200), amber(255, 192, 0), green(0, 176, 0);
        // Row 2 is left out, as it has the same image kind as row 1 and would break the check that
        // no other row holds a colour.
        const std::vector<std::pair<int, QColor>> images = {{0, blue}, {1, purple}, {3, amber}, {4, green}};
        for (const auto& [i, colour] : images) {
            SCOPED_TRACE(i);
            EXPECT_GT(ImagePixels(drawn, row(i), colour), 3);
            for (const auto& [j, other] : images)
                if (j != i) {
                    EXPECT_EQ(ImagePixels(drawn, row(i), other), 0);
                }
        }
        int red = 0; // the names in red
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                red += drawn.pixelColor(x, y) == QColor(255, 0, 0);
        EXPECT_GT(red, 20);

        // "Spectrum Options" for the spectral model, "Astro Options" for the astro one, none for a file.
        d.CheckListBox1->setCurrentRow(1);
        // Changing the row is not enough for the test: the handler brings the options group in
        // line with the current row, so it is called after each change.
        d.Timer1Timer();
        EXPECT_TRUE(d.GroupBox3->isVisibleTo(&d));
        EXPECT_EQ(d.BitBtn5->text(), "Spectrum Options");
        EXPECT_EQ(d.Panel4->text().toStdString(), SpectrumCalcOptionsCaption(d.Style.FixedCycles));
        d.CheckListBox1->setCurrentRow(2);
        d.Timer1Timer();
        EXPECT_EQ(d.BitBtn5->text(), "Astro Options");
        EXPECT_EQ(d.Panel4->text().toStdString(), AstroCycleCriteriaCaption(d.Style.AstroCriteria));
        d.CheckListBox1->setCurrentRow(3);
        d.Timer1Timer();
        EXPECT_FALSE(d.GroupBox3->isVisibleTo(&d));

        // The options window edits the copy, not the program's style; OK keeps, Cancel drops.
        d.CheckListBox1->setCurrentRow(1);
        platform::DialogScript script;
        // Two answers are queued, Cancel first. Both type 99, so the difference between 8 and 99
        // afterwards comes from the result alone.
        for (const int result : {int(platform::mrCancel), int(platform::mrOk)})
            script.AnswerModal([result](QWidget& W) {
                auto& editor = dynamic_cast<TWWQV_Q_Solutions_Options&>(W);
                editor.SpinEdit3->setValue(99);
                return result;
            });
        d.BitBtn5->click();
        EXPECT_EQ(d.Style.FixedCycles.MinOvertone, 8);
        d.BitBtn5->click();
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(d.Style.FixedCycles.MinOvertone, 99);
        EXPECT_EQ(CurrentAnalysisStyle.FixedCycles.MinOvertone, 8);
        d.CheckListBox1->item(1)->setCheckState(Qt::Checked);
        const TModelDefinitionRequest r = d.Request();
        EXPECT_EQ(r.Files, "|Spectral NN Model");
        // The 99 from the dialog's copy goes into the request's template, while the program's
        // style still holds 8.
        EXPECT_EQ(r.Template.SpectrumCalcOptions.MinOvertone, 99);

        // "BI" with the basic interval counted in cycles or bars only.
        d.CheckBox1->setChecked(true);
        // The kind is set straight in the style copy, so ApplyBIVisibility must be called to
        // update the controls. For kind 0 the field is hidden and the label is not compared.
        for (const auto& [kind, shown, label] : {std::tuple{0, false, ""}, std::tuple{1, true, "Last Cycles"},
                                                 std::tuple{2, true, "Last Bars"}}) {
            SCOPED_TRACE(kind);
            d.Style.FixedCycles.BasicIntervalKind = kind;
            d.ApplyBIVisibility();
            EXPECT_EQ(d.Edit2->isVisibleTo(&d), shown);
            if (shown) {
                EXPECT_EQ(d.LabelBI->text().toStdString(), label);
            }
        }
        d.Style.FixedCycles.BasicIntervalKind = 1;
        d.hide(); // writes "bt1.ini"
    }
    // The program's style still holds 8, so the 99 seen in this new dialog can only have come from
    // the file.
    TWWQV_NN_BT_1 again(true);
    again.show();
    EXPECT_EQ(again.Style.FixedCycles.MinOvertone, 99) << "read back from bt1.ini";
    EXPECT_EQ(again.CheckListBox1->currentRow(), 1) << "the first ticked item selected";
}

// The editor marks the outputs of relative targets "(R) ", keeps "Debug" in the scenario, opens the
// back-testing options and the intervals dialog, which counts the testing points after the new LBC.
TEST(BackTestEditorDialogs, EditorMarksOptionsDebugAndIntervals)
{
    testsupport::Application();
    testsupport::OwnProgramFolder folder;
    TFindDynamic series;
    for (int i = 0; i < 200; ++i)
        seriestest::AddClose(series.TimeSet, seriestest::At(2020, 1, 1) + i * seriestest::Day, 100.0 + i % 7);
    TOrvuDoubleList axis;
    for (int i = 1; i <= 200; ++i)
        axis.Add(series.TimeSet.Bar(i)->Time);
    TPredictorProfile profile(&series);
    // Item 150 is bar 151, which leaves 200 - 151 = 49 bars for testing.
    profile.SetLBC(axis.GetItem(150));

    TOutputDefinition rpo = bttest::CloseOutput("rpo");
    // The two relative targets differ in how they are set up: this one through Kind and its
    // windows, the next through ValueKind. Both must get the mark, and the plain close must not.
    rpo.Indicator.Kind = 3;
    rpo.Indicator.RpoWin1 = 1;
    rpo.Indicator.RpoWin2 = rpo.Indicator.RpoWin3 = 20;
    rpo.Indicator.RpoField = 3;
    TOutputDefinition roc = bttest::CloseOutput("roc");
    roc.Indicator.ValueKind = 61;
    EXPECT_TRUE(TestOutputDefinition(rpo.Indicator));
    EXPECT_FALSE(TestOutputDefinition(bttest::CloseOutput("c").Indicator));

    TWWQV_NN_BT editor(&series, &axis, &profile, false);
    for (const TOutputDefinition& d : {rpo, roc, bttest::CloseOutput("close")}) {
        editor.Info.Outputs.push_back(std::make_unique<TStockEventStruct>(series.TimeSet, d, axis.Count()));
        // The list shows FullName, so it is set by hand for outputs added directly to the
        // scenario.
        editor.Info.Outputs.back()->FullName = d.FullName;
    }
    editor.Info.Models = {bttest::Model(CurrentModelName)};
    editor.Info.Criteria = {bttest::Criterion(0, 5)};
    editor.Info.IncrementLBCTimes = 2;
    editor.RefreshEditor();
    ASSERT_EQ(editor.ListBox1->count(), 3);
    EXPECT_EQ(editor.ListBox1->item(0)->text(), "(R) rpo");
    EXPECT_EQ(editor.ListBox1->item(1)->text(), "(R) roc");
    EXPECT_EQ(editor.ListBox1->item(2)->text(), "close");

    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        EXPECT_NE(dynamic_cast<TWWQV_NN_BT_Opt*>(&W), nullptr);
        return platform::mrCancel;
    });
    editor.BitBtn7->click(); // "Options"
    EXPECT_EQ(script.Remaining(), 0u);

    editor.SpeedButton10->click(); // "Debug" down
    editor.CloseAndExecuteClick();
    EXPECT_EQ(editor.Info.Debug, 1);
    // The reverse direction: the flag is cleared in the scenario and RefreshEditor has to release
    // the button.
    editor.Info.Debug = 0;
    editor.RefreshEditor();
    EXPECT_FALSE(editor.SpeedButton10->isChecked());

    // The intervals dialog moves the LBC 30 bars on: 49 - 30 testing points; Cancel changes nothing.
    Listener listener;
    const int before = editor.Available;
    EXPECT_EQ(before, 49);
    // The LBC is moved even though the answer is Cancel. The editor must neither count again nor
    // send a repaint, so Available stays 49.
    script.AnswerModal([&profile, &axis](QWidget&) {
        profile.SetLBC(axis.GetItem(180));
        return platform::mrCancel;
    });
    editor.BitBtn8->click();
    EXPECT_EQ(editor.Available, before);
    EXPECT_EQ(listener.Repaints, 0);
    script.AnswerModal([&](QWidget& W) {
        auto& d = dynamic_cast<TWW_TestVerify&>(W);
        EXPECT_EQ(d.BarsNeededAfterLBC, editor.Info.TotalSteps());
        // Item 180 is bar 181, so 200 - 181 = 19 testing points remain once OK makes the editor
        // count again.
        profile.SetLBC(axis.GetItem(180));
        return platform::mrOk;
    });
    editor.BitBtn8->click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(editor.Available, 19);
    // Exactly one repaint over both showings, the one that followed OK.
    EXPECT_EQ(listener.Repaints, 1);
    EXPECT_NE(editor.Panel13->text().toStdString().find("available 19"), std::string::npos);
}

// The chooser's "Training/Testing Intervals": on OK every window repaints and the status counts the
// testing points after the LBC the dialog set.
TEST(BackTestEditorDialogs, ChooserIntervalsCountTheTestingPointsAgain)
{
    testsupport::Application();
    testsupport::OwnProgramFolder folder;
    TFindDynamic series;
    for (int i = 0; i < 200; ++i)
        seriestest::AddClose(series.TimeSet, seriestest::At(2020, 1, 1) + i * seriestest::Day, 100.0 + i % 7);
    TOrvuDoubleList axis;
    for (int i = 1; i <= 200; ++i)
        axis.Add(series.TimeSet.Bar(i)->Time);
    TPredictorProfile profile(&series);
    profile.SetLBC(axis.GetItem(150));
    TBack_Testing_Info info;
    info.Models = {bttest::Model(CurrentModelName)};
    info.Outputs.push_back(
        std::make_unique<TStockEventStruct>(series.TimeSet, bttest::CloseOutput("c"), axis.Count()));
    info.Criteria = {bttest::Criterion(0, 5)};
    info.IncrementLBCTimes = 2;
    info.NormalizeLBC = 0;
    std::string message;
    // The scenario is saved to "Lib" before the chooser is made, since the chooser picks it there
    // by file name. If saving fails the test stops, as nothing after this could work.
    ASSERT_TRUE(info.SaveToFile(ProgramPath(ProgramFolder("Lib") + "s.bt").string(), false, message))
        << message;

    TWWQV_NN_BT_Open chooser(&series, &axis, &profile);
    chooser.SelectByName("s.bt");
    // Counted from bar 151 as the LBC: 200 - 151 = 49. This is the figure that must change after
    // the dialog.
    EXPECT_NE(chooser.Panel3->text().toStdString().find("available 49"), std::string::npos);
    // Created after the selection, so repaints sent before this point are not in its count.
    Listener listener;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& W) {
        EXPECT_NE(dynamic_cast<TWW_TestVerify*>(&W), nullptr);
        // Moves the LBC to bar 181, which leaves 19 bars. The chooser must read the profile again
        // after OK, as the answer passes back no number.
        profile.SetLBC(axis.GetItem(180));
        return platform::mrOk;
    });
    chooser.BitBtn8->click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(listener.Repaints, 1);
    EXPECT_NE(chooser.Panel3->text().toStdString().find("available 19"), std::string::npos)
        << chooser.Panel3->text().toStdString();
}
