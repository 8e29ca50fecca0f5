/*
 * Checks the similarity finder window: the search on showing, the drawing on the main chart and in
 * a separate panel, the reaction to broadcast messages, the stored defaults, and the ways to get
 * another reference series. The fixture opens the window on 300 bars with a view of entries 200 to
 * 400, so positions in the 400-pixel picture can be worked out by hand. To learn whether a search
 * took place, tests set Model.LastSearchedBar to -5 and look at it again afterwards: 300 means a
 * search at the last bar, -5 means none. The window points into the fixture's history and view, so
 * TearDown deletes it before those members go.
 */
#include "../similarity_fixture.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/random/random.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/similarity/ui/periods/similarity_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "prices/worksheet/task_file.hpp"
#include "support/paint_test_support.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace {

using namespace qv;

// TColor holds red in the low byte and blue in the high one, the reverse of the usual RRGGBB
// notation.
constexpr platform::TColor Red = 0x0000FF;

class SimilarityWindowTest : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::int32_t> capacity_{BarCapacity};
    testsupport::ScratchFolder home_;
    testsupport::ScopedEnv env_{"QUORVANE_HOME", home_.path().c_str()};
    std::unique_ptr<TTime_Set> history_;
    TViewedInterval view_;
    TMM_Simalarity1* window = nullptr;

    void SetUp() override
    {
        SetRandSeed(1);
        std::vector<double> closes = similaritytest::Wander(300, 31);
        history_ = similaritytest::MakeHistory(closes);
        window = Open();
    }
    void TearDown() override
    {
        // Null when a test has seen the window delete itself; delete then does nothing.
        delete window;
        SetRandSeed(0);
    }
    // The caller owns the window. History, view and the worksheet flag are set before show(),
    // because showing already runs the first search, and the flag decides whether the stored
    // defaults are used.
    TMM_Simalarity1* Open(bool FromWorksheet = false)
    {
        auto* w = new TMM_Simalarity1;
        w->History = history_.get();
        w->View = &view_;
        w->CreateServicePanel(nullptr);
        w->ApplyLineColor(Red);
        w->FromWorksheet = FromWorksheet;
        // The view: entries 200 .. 400, the last bar (300) in its middle.
        view_.ViewFirstBar = 200;
        // 200 entries over 400 pixels put entry n at x = (n - 200) * 2, so the last bar, 300,
        // stands at x 200.
        view_.ViewLastBar = 400;
        view_.ViewTMin = history_->BarTimes.GetItem(200);
        // Entry 400 lies 100 past the last bar, so BarTimes must also hold times for the future
        // part of the view.
        view_.ViewTMax = history_->BarTimes.GetItem(400);
        w->show();
        return w;
    }
    // The window's lines drawn on the main chart (or its separate panel) into a 400 x 200 picture.
    painttest::Picture Draw(bool BarAxis, bool Separate = false)
    {
        window->ServePanel->SeparateButton->setChecked(Separate);
        // One pixel wider than the drawing area, so the column at x 400, where entry 400 falls, is
        // in the picture too.
        painttest::Picture p(401, 200);
        window->DrawOnChart(p.c(), TRect{0, 0, 400, 200}, TRect{0, 0, 400, 200}, true, BarAxis, 1);
        p.Finish();
        return p;
    }
};

TEST_F(SimilarityWindowTest, ShowingRunsSelfSimilarityAndDrawsTheBestLinePastTheLastBar)
{
    EXPECT_EQ(window->Model.ModelName, "Self Similarity");
    EXPECT_EQ(platform::FromUnicode(window->windowTitle()), "Self Similarity");
    // Self similarity searches 250 of the 300 bars; the same closes loaded as a model file give
    // all 300.
    EXPECT_EQ(window->Model.Reference.Count, 250);
    ASSERT_GT(window->Model.Matches.Count(), 0);
    ASSERT_EQ(window->ListBox1->count(), window->Model.Matches.Count());
    EXPECT_EQ(window->ListBox1->currentRow(), 0);
    const std::string first = platform::FromUnicode(window->ListBox1->item(0)->text());
    // The pattern has no place for a minus sign and wants exactly three decimals at the end, as in
    // "  r=0.912", so the first entry must be a direct match.
    EXPECT_TRUE(std::regex_search(first, std::regex("  r=0\\.\\d\\d\\d$"))) << first;
    for (const bool barAxis : {true, false}) {
        SCOPED_TRACE(barAxis);
        const painttest::Picture p = Draw(barAxis);
        // The last bar stands at x 200; the analogue goes on past it in the model's colour.
        EXPECT_GT(p.CountColor(TRect{210, 0, 400, 200}, Red), 50);
        // The two areas leave out x 195 to 210 around the last bar, so a line that merely reaches
        // it can't satisfy both checks.
        EXPECT_GT(p.CountColor(TRect{0, 0, 195, 200}, Red), 50);
    }
}

TEST_F(SimilarityWindowTest, AnInverseMatchIsListedWithInv)
{
    // With direct matches off and inverse ones on, the top entry has to be inverse: its text gets
    // the prefix and its value is below zero.
    window->CheckBox3->setChecked(false);
    window->CheckBox4->setChecked(true);
    window->BitBtn1Click();
    ASSERT_GT(window->ListBox1->count(), 0);
    const std::string first = platform::FromUnicode(window->ListBox1->item(0)->text());
    EXPECT_EQ(first.substr(0, 4), "Inv ");
    EXPECT_LT(window->Model.Matches.GetItem(0).Value, 0);
}

TEST_F(SimilarityWindowTest, MessagesSearchOnlyForTheirOwnCurrentBarChoice)
{
    struct Case
    {
        int Message;
        int Choice; // 0 "Last bar", 1 "LBC"
        bool AutoRefresh;
        bool Searches;
    };
    // Just the first case searches: new price records, "Last bar" and auto refresh together. Each
    // of the others breaks at least one condition. A search at the LBC needs a Profile, which this
    // window lacks, and has a test of its own.
    for (const Case c : {Case{platform::WM_PRICE_RECORDS_ADDED, 0, true, true},
                         Case{platform::WM_PRICE_RECORDS_ADDED, 1, true, false},
                         Case{platform::WM_MODEL_WINDOWS, 0, true, false},
                         Case{platform::WM_PRICE_RECORDS_ADDED, 0, false, false},
                         Case{platform::WM_MODEL_WINDOWS, 1, false, false}}) {
        // Packs the case into one number for the failure text: the last digit is auto refresh, the
        // one before it the choice.
        SCOPED_TRACE(c.Message * 100 + c.Choice * 10 + c.AutoRefresh);
        window->ComboBox2->setCurrentIndex(c.Choice);
        window->CheckBox1->setChecked(c.AutoRefresh);
        // Set after the two controls, so a search they might set off can't be mistaken for one
        // caused by the message.
        window->Model.LastSearchedBar = -5;
        platform::BroadcastToForms(c.Message, 1, 0);
        EXPECT_EQ(window->Model.LastSearchedBar, c.Searches ? 300 : -5);
    }
}

TEST_F(SimilarityWindowTest, CommitteeViewsDrawWhatTheyName)
{
    window->ComboBox3->setCurrentIndex(1); // "Committee"
    window->SpinEdit3->setValue(5);
    window->BitBtn1Click();
    // With a single match an average and its one analogue could not be told apart in a useful way.
    ASSERT_GT(window->Model.Matches.Count(), 1);
    struct Case
    {
        int View;
        bool Average;
        bool Analogues;
    };
    // View 0 draws the average and its members, view 1 the average alone, view 2 the members
    // alone.
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.View);
        window->ComboBox4->setCurrentIndex(c.View);
        const painttest::Picture p = Draw(true);
        // Compares presence, not amount: lines may cover each other, so the pixel count isn't
        // fixed. It relies on CommitteeColor differing from the model's red.
        EXPECT_EQ(p.CountColor(TRect{0, 0, 401, 200}, window->CommitteeColor) > 0, c.Average);
        EXPECT_EQ(p.CountColor(TRect{0, 0, 401, 200}, Red) > 0, c.Analogues);
    }
}

TEST_F(SimilarityWindowTest, TheSynergyLabelColours)
{
    struct Case
    {
        double Value;
        platform::TColor Color;
        bool Bold;
    };
    // The values sit on both sides of the two limits: 29.9 is blue and 30 is red, while 60 is
    // still plain and 60.1 is bold.
    for (const Case c : {Case{60, platform::clRed, false}, Case{60.1, platform::clRed, true},
                         Case{29.9, platform::clBlue, false}, Case{30, platform::clRed, false}}) {
        SCOPED_TRACE(c.Value);
        const SynergyLabelLook look = SynergyLook(c.Value);
        EXPECT_EQ(look.Color, c.Color);
        EXPECT_EQ(look.Bold, c.Bold);
    }
    // Drawn in the separate panel in "Committee" view: the label's text in its colour.
    window->ComboBox3->setCurrentIndex(1);
    window->BitBtn1Click();
    const auto bluePixels = [&](double Value) {
        // Written straight into the model after the search, so the label shows this value and not
        // the one the search found.
        window->Model.SynergyR = Value;
        const painttest::Picture p = Draw(true, true);
        // The text's pixels (smoothed at its edges) lean to blue over the box's pale green.
        int blue = 0;
        // Looks at the left edge around half height, y 80 to 119 of 200, where the label stands.
        for (int y = 80; y < 120; ++y)
            for (int x = 0; x < 60; ++x) {
                const QColor c = p.image.pixelColor(x, y);
                // Blue must lead both other channels by more than 80. Pure blue passes; a pale
                // green such as (200, 255, 200) and faint text edges do not.
                if (c.blue() > c.red() + 80 && c.blue() > c.green() + 80) ++blue;
            }
        return blue;
    };
    // 20 lies below the limit of 30 and gives blue text; 70 lies above 60 and gives red, so no
    // pixel may count.
    EXPECT_GT(bluePixels(20), 5);
    EXPECT_EQ(bluePixels(70), 0);
    const painttest::Picture p = Draw(true, true);
    // The model's rounded square at the top left corner.
    EXPECT_EQ(p.At(5, 5), Red);
}

TEST_F(SimilarityWindowTest, TheDefaultsCarryTheModelButShowingIgnoresIt)
{
    window->SpinEdit1->setValue(40);
    window->ComboBox5->setCurrentIndex(2);
    window->CommitteeColor = 0x123456;
    // Just a name in memory: no such file is loaded, as the test is about what gets stored.
    window->Model.ModelName = "/somewhere/Gold";
    window->BitBtn2Click();
    const TSpecIniFile ini(SimilarityDefaultsFile);
    EXPECT_EQ(ini.ReadString("OPTIONS", "MODEL", ""), "/somewhere/Gold");
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "SpinEdit1", 0), 40);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "NNColor_AvCommittee", 0), 0x123456);
    // The fallback text comes back, so this control's value is not among the stored ones.
    EXPECT_EQ(ini.ReadString("OPTIONS", "SpinEdit5", "absent"), "absent");
    // Opened while the first window still lives, so its values can have come from the file alone.
    TMM_Simalarity1* second = Open();
    EXPECT_EQ(second->SpinEdit1->value(), 40);
    EXPECT_EQ(second->ComboBox5->currentIndex(), 2);
    // The page follows the restored choice of ComboBox5, though the test did not set it.
    EXPECT_EQ(second->PageControl2->currentIndex(), 2);
    EXPECT_EQ(second->CommitteeColor, 0x123456u);
    EXPECT_EQ(second->Model.ModelName, "Self Similarity");
    delete second;
    // A worksheet's window does not read the defaults.
    TMM_Simalarity1* fromWorksheet = Open(true);
    // 50 is the value the control starts with; reading the stored defaults would have given 40.
    EXPECT_EQ(fromWorksheet->SpinEdit1->value(), 50);
    delete fromWorksheet;
}

} // namespace

namespace {

using namespace qv;

// Adds nothing to the fixture; it gives these tests a suite name of their own with the same SetUp
// and TearDown.
class SimilaritySourcesTest : public SimilarityWindowTest
{
};

TEST_F(SimilaritySourcesTest, AModelFileIsOpenedShownAndSearched)
{
    // The loaded history's own closes as a model of another name.
    TSmallTickArray model;
    // Using the history's own closes makes the count known in advance: 300 ticks, against the 250
    // of self similarity.
    FillTicksFromHistory(*history_, model);
    model.Name = "Gold";
    const std::string file = (home_ / "Similarities" / "Gold.pt1").string();
    std::filesystem::create_directories(home_ / "Similarities");
    model.SaveToFiles(file);
    platform::DialogScript script;
    script.AnswerFile(platform::DialogKind::OpenFile, file);
    window->Model.LastSearchedBar = -5;
    window->SpeedButton1Click();
    EXPECT_EQ(script.Remaining(), 0u);
    // The model keeps the full path as its name, while the title and the panel's heading show
    // "Gold".
    EXPECT_EQ(window->Model.ModelName, file);
    EXPECT_EQ(platform::FromUnicode(window->windowTitle()), "Gold");
    EXPECT_EQ(platform::FromUnicode(window->ServePanel->Header->text()), "Gold");
    EXPECT_EQ(window->Model.Reference.Count, 300);
    // "300 bars  " is ten characters long, so the eleventh is the first digit of the number that
    // follows, a value below one.
    EXPECT_EQ(platform::FromUnicode(window->Panel1->text()).substr(0, 11),
              "300 bars  " + std::string(1, '0'));
    EXPECT_EQ(window->Model.LastSearchedBar, 300);
    EXPECT_FALSE(window->ProgressBar1->isVisible());
    // Called directly, so the buttons' states are settled now without waiting for the timer.
    window->Timer1Timer();
    EXPECT_TRUE(window->BitBtn1->isEnabled());
    EXPECT_TRUE(window->BitBtn5->isEnabled());
    // A model that does not exist: no bars; "Refresh" is still there for the name.
    script.AnswerFile(platform::DialogKind::OpenFile, (home_ / "Similarities" / "None.pt1").string());
    window->SpeedButton1Click();
    EXPECT_EQ(platform::FromUnicode(window->Panel1->text()), "0 bars");
    window->Timer1Timer();
    // With an empty reference there is nothing to back-test, so that button goes off.
    EXPECT_FALSE(window->BitBtn5->isEnabled());
}

TEST_F(SimilaritySourcesTest, AWorksheetsBarsBecomeTheReference)
{
    const std::string file = (home_ / "Work" / "Other.wqv").string();
    std::filesystem::create_directories(home_ / "Work");
    history_->DataFeeding.Kind = 2;
    history_->DataFeeding.Symbol = "GC #F";
    ASSERT_EQ(SaveTaskFile(*history_, file, 0, false, 0), TaskFileSaved);
    // Cleared after saving, so the kind and symbol checked below can't come from the history in
    // memory.
    history_->DataFeeding = {};
    // Replaces the question asked before a download with one the script can answer.
    window->Feed.AgreeToDownload = [](const std::string& Symbol) {
        return platform::AskYesNo("Refresh " + Symbol + "?");
    };
    platform::DialogScript script;
    script.AnswerFile(platform::DialogKind::OpenFile, file);
    // The answer is no, so the reference is made of the 300 bars stored in the worksheet. The
    // symbol is the text the question has to contain.
    script.AnswerYesNo(false, "GC #F");
    window->Model.LastSearchedBar = -5;
    window->FromQVWorksheet1Click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(window->Source.Kind, 2);
    EXPECT_EQ(window->Source.FileName, file);
    EXPECT_EQ(window->Model.Reference.Count, 300);
    EXPECT_EQ(window->Model.ModelName, "Other");
    EXPECT_EQ(platform::FromUnicode(window->windowTitle()), "Other");
    EXPECT_EQ(window->Model.LastSearchedBar, 300);
}

TEST_F(SimilaritySourcesTest, TheSeparatePanelMarksTheComparedBarsAndTheAnaloguesReach)
{
    const painttest::Picture p = Draw(true, true);
    // Entries 250 .. 300 (the compared bars) map to x 100 .. 200: the light yellow strip.
    EXPECT_GT(p.CountColor(TRect{110, 0, 190, 200}, 0x7BFFFF), 1000);
    EXPECT_EQ(p.CountColor(TRect{210, 0, 400, 200}, 0x7BFFFF), 0);
    // The analogue's data end before the view does: the rest is light grey.
    const TDoubleAndInt& best = window->Model.Matches.GetItem(0);
    // The reference has Count - 1 - Int1 bars after the match, and the analogue can run that far
    // past bar 300. With Int1 = 199 of 250 that is 50 bars, so the data ends at 350.
    const int dataEnd = 300 + (window->Model.Reference.Count - 1 - best.Int1);
    // Near the right edge no grey is left to sample. At 350, x is (352 - 200) * 2 = 304 and the
    // pixel read is 306; at the largest allowed end, 394, it is 394, still inside the picture.
    if (dataEnd < 395) {
        const int x = (dataEnd + 2 - 200) * 2;
        EXPECT_EQ(p.At(x + 2, 5), static_cast<platform::TColor>(0xEEEEEE));
    }
    // On the main chart no strip is filled.
    EXPECT_EQ(Draw(true, false).CountColor(TRect{0, 0, 401, 200}, 0x7BFFFF), 0);
}

} // namespace

namespace {

using namespace qv;

TEST_F(SimilaritySourcesTest, FromFileWritesAModelOfTheChosenPriceFile)
{
    // Stands in for the dialog that opens a price file: it fills the series itself and reports
    // success, so no file is read.
    SetOpenPriceFileRunners(
        [](const std::string&, TCalcRange&, TTime_Set& Series, const TOpenPriceFileOptions&) {
            EXPECT_FALSE(IndicatorEditingEnabled) << "no indicator slot is removed during the dialog";
            for (int i = 0; i < 5; ++i) {
                auto* b = Series.NewBar();
                b->Time = JulianCenturies1900(2020, 3, 2 + i, 16);
                // All price fields of a bar get the same number, so the written value doesn't
                // depend on which field is taken; the fifth bar holds 10 + 4 = 14.
                b->Values.fill(10.0 + i);
            }
            Series.SourceFile = "/data/NQ.day.txt";
            return true;
        },
        {});
    // Two dots on purpose: the stored name is cut at the first one, giving "Nasdaq" and not
    // "Nasdaq.v2".
    const std::string file = (home_ / "Similarities" / "Nasdaq.v2.pt1").string();
    platform::DialogScript script;
    script.AnswerFile(platform::DialogKind::SaveFile, file);
    const int reference = window->Model.Reference.Count;
    window->FromFile1Click();
    SetOpenPriceFileRunners({}, {});
    EXPECT_TRUE(IndicatorEditingEnabled) << "on again after the dialog";
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(window->Model.ModelName, "/data/NQ.day.txt");
    EXPECT_EQ(window->Model.Reference.Count, reference); // the window's own series stays
    TSmallTickArray written;
    // Read back from disk, so the checks cover what was written and not what was in memory.
    written.LoadFromFiles(file);
    ASSERT_EQ(written.Count, 5);
    EXPECT_EQ(written.Name, "Nasdaq");
    EXPECT_EQ(written.TimeTick, "1D");
    EXPECT_EQ(written.Items[0].Time, JulianCenturies1900(2020, 3, 2, 16)); // the bar time unchanged
    EXPECT_EQ(written.Items[4].Value, 14.0);
}

TEST_F(SimilaritySourcesTest, ANewHistoryClosesTheWindow)
{
    // Turns null by itself when the window is destroyed, which a plain pointer would not show.
    QPointer<TMM_Simalarity1> guarded(window);
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarded.isNull() || guarded->Closing);
    // The object is already gone, so TearDown must not delete it a second time.
    if (guarded.isNull()) window = nullptr;
}

} // namespace

namespace {

using namespace qv;

TEST_F(SimilaritySourcesTest, WithLBCTheModelWindowsMessageSearchesAtTheLBCBar)
{
    TFindDynamic grid;
    // Bars are numbered from 1. The grid gets a copy of each, so a time taken from the history
    // exists there too.
    for (int i = 1; i <= history_->Count(); ++i) {
        auto* b = grid.TimeSet.NewBar();
        b->Time = history_->Bar(i)->Time;
        b->Values = history_->Bar(i)->Values;
    }
    TPredictorProfile profile(&grid);
    profile.SetLBC(history_->Bar(250)->Time);
    window->Profile = &profile;
    window->ComboBox2->setCurrentIndex(1); // "LBC"
    window->Model.LastSearchedBar = -5;
    // New price records must not start a search while the current bar is the LBC.
    platform::BroadcastToForms(platform::WM_PRICE_RECORDS_ADDED, 0, 0);
    EXPECT_EQ(window->Model.LastSearchedBar, -5);
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 2, 0);
    EXPECT_EQ(window->Model.LastSearchedBar, 250);
    // The same bar again: no second search.
    window->Model.Matches.Clear();
    // The matches were emptied but LastSearchedBar was left at 250, so a repeated search would
    // fill them again. Setting it to -5 here would make the bar look new and force the search.
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 2, 0);
    EXPECT_EQ(window->Model.Matches.Count(), 0);
    // The profile is a local object and dies before TearDown deletes the window, so the window
    // must let go of it first.
    window->Profile = nullptr;
}

} // namespace

namespace {

using namespace qv;

TEST_F(SimilaritySourcesTest, TheColourDialogRecoloursTheModel)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        // Casting to a reference throws if some other dialog opens, so the script can't act on the
        // wrong one.
        auto& d = dynamic_cast<TDD_Line_Style&>(w);
        // 7 * 12 + 3 = 87 lands three pixels inside the eighth 12-pixel cell, counted both across
        // and down.
        d.LinePalette->ClickAt(QPoint(7 * 12 + 3, 7 * 12 + 3)); // white
        d.SpinEdit1->setValue(3);
        d.Edit1->setText("My analogue");
        return int(platform::mrOk);
    });
    // The dialog opens inside this call, and the scripted answer runs then; the new colour, width
    // and name are in place once it returns.
    window->SpeedButton2Click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(window->LineColor, 0xFFFFFFu);
    EXPECT_EQ(window->ServePanel->Color, 0xFFFFFFu);
    EXPECT_EQ(window->InfoShape->BrushColor, 0xFFFFFFu);
    EXPECT_EQ(window->LineWidth, 3);
    EXPECT_EQ(platform::FromUnicode(window->windowTitle()), "My analogue");
    EXPECT_EQ(platform::FromUnicode(window->ServePanel->Header->text()), "My analogue");
}

TEST_F(SimilaritySourcesTest, ChoicesShowTheirControls)
{
    // isHidden() tells whether the control itself was hidden, whatever page or parent it stands
    // on; isVisible() would also depend on those.
    EXPECT_TRUE(window->PanelPeriod->isHidden());
    window->ComboBox1->setCurrentIndex(1); // "Compare oscillator"
    EXPECT_FALSE(window->PanelPeriod->isHidden());
    EXPECT_TRUE(window->SpinEdit3->isHidden());
    window->ComboBox3->setCurrentIndex(1); // "Committee"
    EXPECT_FALSE(window->SpinEdit3->isHidden());
    window->ComboBox5->setCurrentIndex(4); // "Specific HOURS"
    EXPECT_EQ(window->PageControl2->currentIndex(), 4);
    // The tab bar is locked, so the page can't drift away from the choice in the combo box.
    EXPECT_FALSE(window->PageControl2->tabBar()->isEnabled());
    // Daily bars at 16:00 end no window within 09:00 .. 12:00.
    window->Model.LastSearchedBar = -5;
    window->BitBtn7Click();
    // Proves that the search did run, so the empty list below is the work of the hours filter and
    // not of a search left out.
    EXPECT_EQ(window->Model.LastSearchedBar, 300);
    EXPECT_EQ(window->Model.Matches.Count(), 0);
    EXPECT_EQ(window->ListBox1->count(), 0);
    // Without the filter the oscillator mode finds analogues on the smoothed values.
    window->ComboBox5->setCurrentIndex(0);
    window->BitBtn7Click();
    EXPECT_GT(window->Model.Matches.Count(), 0);
}

} // namespace
