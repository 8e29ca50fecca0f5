// The variation run in the composite window: the "Report" options dialog (filters, defaults file),
// the run over the Sun and the Moon with its page, pictures, Box, results and events, "Break",
// "Create" with its random page names, and the automated start.
#include "composite_window_fixture.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "support/program_folders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>

namespace {

// Answer queues a handler before the run starts, because BitBtn3Click opens the dialog modally and
// does not return until something closes it. The handler fills the controls through SunMoon,
// applies the test's own changes last, clicks BitBtn1 and passes the modal result back to the run.
class ReportRun : public CompositeWindowTest
{
protected:
    // Sun and Moon, "Geo" only, "1H", "Angle Difference", "All Terms", the given action.
    void SunMoon(TSS_S22_AddSum1A& D, int Action)
    {
        // The action indexes used here: 0 writes no page, 1 makes up a page name itself, 2 asks
        // for a file name. Only action 2 needs an AnswerFile in the script.
        D.ComboBox2->setCurrentIndex(Action);
        D.ComboBox1->setCurrentIndex(0);
        // This call decides whether BitBtn1 is enabled. Qt ignores click() on a disabled button,
        // so a stale state could leave the dialog open.
        D.UpdateFilterState();
        // Exactly one of the six boxes ends up checked, whatever state the dialog opened with; the
        // step counts in the tests depend on it.
        for (QCheckBox* c : {D.CheckBox1, D.CheckBox8, D.CheckBox10, D.CheckBox9, D.CheckBox18, D.CheckBox6})
            c->setChecked(c == D.CheckBox1);
        D.CheckBox15->setChecked(true);
        D.CheckBox16->setChecked(false);
        // One harmonic keeps the result at one term per position or pair.
        for (int i = 0; i < D.CheckListBox1->Count(); ++i)
            D.CheckListBox1->SetChecked(i, i == 0);
        D.NumInp2->SetValue(0);
        *D.BodySet = MakeByteSet({0, 1});
    }
    // More runs after SunMoon, so it can override a single control, as the test that unchecks
    // CheckBox15 does. Action and More are captured by value because the handler runs long after
    // Answer has returned.
    void Answer(int Action, std::function<void(TSS_S22_AddSum1A&)> More = {})
    {
        script.AnswerModal([this, Action, More](QWidget& W) {
            // A cast to a reference throws std::bad_cast when some other modal window opens, so a
            // wrong dialog cannot pass unnoticed.
            auto& d = dynamic_cast<TSS_S22_AddSum1A&>(W);
            SunMoon(d, Action);
            if (More) More(d);
            d.BitBtn1->click();
            return d.ModalResult();
        });
    }
    const testsupport::OwnProgramFolder folder;
};

// The dialog is not run here. The test sets its public inputs by hand and calls UpdateFilterState,
// which turns them into the message, its colour and the state of BitBtn1.
TEST_F(ReportRun, TheFilterSaysWhetherItCanBeUsed)
{
    TSS_S22_NewNew& w = Open();
    TSS_S22_AddSum1A& d = *w.ReportOptions;
    d.IntervalIndex = 1;
    d.IntervalName = "Verifying";
    // One flag is false and the other true, yet filter 0 must pass because it uses neither of
    // them.
    d.CorrelationComputable = false;
    d.PredictableComputed = true;
    d.ComboBox1->setCurrentIndex(0);
    d.UpdateFilterState();
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    EXPECT_EQ(d.Memo1->toPlainText().toStdString(), "Use all terms");
    EXPECT_NE(d.Memo1->styleSheet().indexOf("0, 128, 0"), -1) << "green";
    d.ComboBox1->setCurrentIndex(6); // "Corr and AZ"
    d.UpdateFilterState();
    EXPECT_FALSE(d.BitBtn1->isEnabled());
    const std::string red = d.Memo1->toPlainText().toStdString();
    // Comparing the position with 0 requires the memo to begin with this sentence; the hint
    // checked next may stand anywhere after it.
    EXPECT_EQ(
        red.find(
            "Cannot use this criterion because it is impossible to calculate the correlation on Verifying "
            "interval."),
        0u);
    EXPECT_NE(red.find("To define verifying interval"), std::string::npos);
    EXPECT_NE(d.Memo1->styleSheet().indexOf("255, 0, 0"), -1) << "red";
    // The flags are swapped, so the "OR" filter now fails on the zones alone. The correlation line
    // stays empty, which is why the expected text starts with a line break.
    d.PredictableComputed = false;
    d.CorrelationComputable = true;
    d.ComboBox1->setCurrentIndex(8); // "Predict OR AZ"
    d.UpdateFilterState();
    EXPECT_EQ(d.Memo1->toPlainText().toStdString(),
              "\nCannot calculate the predictable zones.Please check \"splite\" option.")
        << "only line 2";
    // isHidden tells the panel's own state. isVisible would also be false merely because the
    // dialog around the panel is not shown.
    d.ComboBox2->setCurrentIndex(0);
    d.ComboBox2Change();
    EXPECT_TRUE(d.PanelReportOptions->isHidden()) << "\"Do not Create\" hides the report panel";
}

TEST_F(ReportRun, DefaultsKeepTheControlsAndWriteButNeverReadTheBodies)
{
    TSS_S22_NewNew& w = Open();
    TSS_S22_AddSum1A& d = *w.ReportOptions;
    *d.BodySet = MakeByteSet({0, 1});
    d.SpinEdit1->setValue(640);
    // With no harmonic checked when the file is written, reading it back has to fall back to the
    // first one.
    for (int i = 0; i < d.CheckListBox1->Count(); ++i)
        d.CheckListBox1->SetChecked(i, false);
    const std::string file = ProgramPath(ReportOptionsFile).string();
    d.WriteDef(file);
    const TSpecIniFile ini{std::filesystem::path(file)};
    // Each body number is followed by a comma, so the set {0, 1} gives "0,1,". The defaults passed
    // here differ from the expected values, so a missing key fails the test.
    EXPECT_EQ(ini.ReadString("OPTIONS", "OBJECTS", ""), "0,1,");
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "SpinEdit1", 0), 640);
    *d.BodySet = MakeByteSet({3});
    // Both values change between writing and reading: 500 must go back to 640, while the body set
    // {3} must survive.
    d.SpinEdit1->setValue(500);
    d.ReadDefaults(file);
    EXPECT_EQ(d.SpinEdit1->value(), 640);
    EXPECT_EQ(*d.BodySet, MakeByteSet({3})) << "the bodies come from the window";
    EXPECT_TRUE(d.CheckListBox1->Checked(0)) << "no harmonic checked: the first";
}

TEST_F(ReportRun, SunAndMoonIntoAFileWithPicturesTheBoxAndTheEvents)
{
    TSS_S22_NewNew& w = Open();
    w.ReportDialogFileName.clear();
    const std::string page = (folder.Folder() / "My Report.htm").string();
    // The answers are queued in the order the run asks for them: options, file name, closing
    // message. Remaining() at 0 then proves that all three were asked.
    Answer(2);
    script.AnswerFile(platform::DialogKind::SaveFile, page);
    script.AnswerMessage(platform::mrOk, "has been created!");
    // The clipboard is shared by the whole program, so it is emptied to make the later count
    // belong to this run.
    EventsClipboard().Clear();
    w.BitBtn3Click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(w.ReportSteps, 3) << "two positions and one pair";
    EXPECT_EQ(w.ReportFile, page);
    ASSERT_FALSE(script.Seen().empty());
    EXPECT_EQ(script.Seen().back().text, "Document " + page + " has been created!\r\nIt contains " +
                                             std::to_string(w.ReportDiagrams) + " pictures.");
    EXPECT_EQ(script.Seen().back().caption, "Document");
    ASSERT_EQ(w.ReportDiagrams, 3);
    const std::string html = testsupport::ReadBytes(page);
    EXPECT_NE(html.find("Geo Longitude Positions:"), std::string::npos);
    EXPECT_NE(html.find("<a name=\"A1\">"), std::string::npos);
    EXPECT_NE(html.find("<a name=\"A2_angl\">"), std::string::npos);
    EXPECT_NE(html.find("<b>   Sun</b>  3 points"), std::string::npos);
    EXPECT_NE(html.find("<b>   Moon</b>  3 points"), std::string::npos);
    EXPECT_NE(html.find("\r\n</html></body>\r\n"), std::string::npos);
    // The picture prefix is the page name in lower case without its space and dot: "My Report.htm"
    // gives "myreporthtm". The body numbers follow, so 0_1 is the pair of Sun and Moon.
    for (const char* pic : {"myreporthtm_geo_pos_0_0.jpg", "myreporthtm_geo_pos_1_0.jpg",
                            "myreporthtm_geo_angle_0_1_angl_0.jpg"}) {
        // QImage gives a null image of width 0 for a missing file, so the size checks also prove
        // that the file exists.
        const QImage image(QString::fromStdString((folder.Folder() / pic).string()));
        EXPECT_EQ(image.width(), 499) << pic;
        EXPECT_EQ(image.height(), 349) << pic;
    }
    EXPECT_EQ(w.ListBox1->count(), 3);
    EXPECT_EQ(w.ResultTerms.size(), 3u);
    // An assertion, because the next lines dereference Box.
    ASSERT_TRUE(w.Box);
    EXPECT_EQ(w.Box->Box.Terms.size(), 3u);
    EXPECT_TRUE(w.Box->isVisible());
    EXPECT_GT(EventsClipboard().Count(), 0) << "the zone events of the first-harmonic terms";
    EXPECT_TRUE(w.ListBox1->isEnabled());
    EXPECT_TRUE(w.PaintBox2->isVisible());
    EXPECT_TRUE(w.Panel13->isHidden());
    EXPECT_TRUE(w.BitBtn3->isEnabled());
    EXPECT_TRUE(w.ComboBox1->isEnabled());
}

TEST_F(ReportRun, DoNotCreateStillFillsResultsBoxAndClipboardAndNeitherModeStops)
{
    TSS_S22_NewNew& w = Open();
    Answer(0);
    EventsClipboard().Clear();
    w.BitBtn3Click();
    EXPECT_EQ(w.ReportSteps, 3);
    EXPECT_TRUE(w.ReportFile.empty());
    EXPECT_EQ(w.ListBox1->count(), 3);
    EXPECT_EQ(w.Box->Box.Terms.size(), 3u);
    EXPECT_GT(EventsClipboard().Count(), 0);
    // Neither pair mode: the results are emptied and nothing runs.
    w.ReportSteps = -1;
    Answer(0, [](TSS_S22_AddSum1A& d) { d.CheckBox15->setChecked(false); });
    w.BitBtn3Click();
    EXPECT_EQ(w.ListBox1->count(), 0);
    // A run would have left its own step count here; the -1 set beforehand shows that none
    // started.
    EXPECT_EQ(w.ReportSteps, -1);
}

TEST_F(ReportRun, BreakWritesThePageSoFarAndCreateNamesNewPages)
{
    TSS_S22_NewNew& w = Open();
    const std::string page = (folder.Folder() / "b.htm").string();
    Answer(2);
    script.AnswerFile(platform::DialogKind::SaveFile, page);
    script.AnswerMessage(platform::mrOk, "has been created!");
    // "Break" as soon as the first term is kept.
    const auto connection = QObject::connect(w.ListBox1->model(), &QAbstractItemModel::rowsInserted,
                                             w.BitBtn8, [&] { w.BitBtn8->click(); });
    // The inserted row fires the connection synchronously, so the "Break" click lands inside the
    // run, during its first step.
    w.BitBtn3Click();
    // Without this the runs below would be broken off after their first term too.
    QObject::disconnect(connection);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(w.ReportSteps, 1);
    const std::string html = testsupport::ReadBytes(page);
    EXPECT_NE(html.find("bhtm_geo_pos_0_0.jpg"), std::string::npos) << "the page so far";
    EXPECT_EQ(html.find("bhtm_geo_pos_1_0.jpg"), std::string::npos);
    EXPECT_TRUE(w.Panel13->isHidden());
    // "Create" reseeds from the clock: two clocks, two pages.
    std::vector<std::string> pages;
    for (std::uint32_t clock : {11u, 12345u}) {
        // The replacement stays installed after the loop body ends, so it must hold its own copy
        // of clock.
        TSS_S22_NewNew::ReportClock() = [clock] { return clock; };
        Answer(1);
        w.BitBtn3Click();
        pages.push_back(w.ReportFile);
        EXPECT_TRUE(std::filesystem::exists(w.ReportFile));
        EXPECT_NE(w.ReportFile.find("CompTemp"), std::string::npos);
        EXPECT_NE(testsupport::ReadBytes(w.ReportFile).find("</html></body>"), std::string::npos);
    }
    EXPECT_NE(pages[0], pages[1]);
    // The hook belongs to the class and outlives the window, so it is left returning a constant.
    TSS_S22_NewNew::ReportClock() = [] { return 0u; };
}

// Stands for the main window: hears what it is sent.
class TForm1 : public platform::Form
{
public:
    // The program's main window for the windows under test.
    TForm1() { platform::SetMainForm(this); }
    std::vector<std::pair<int, int>> Heard;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override
    {
        // Both parameters are folded into one number; a 1402 sent with two zeros is kept as (1402,
        // 0).
        Heard.emplace_back(message, static_cast<int>(wParam + lParam));
    }
};

TEST_F(ReportRun, TheAutomatedStartWritesNoPageAndAsksForTheNeuralNet)
{
    TForm1 main;
    TSS_S22_NewNew& w = Open();
    // Written out instead of calling Answer, because the state the dialog opens with must be
    // checked first and SunMoon would overwrite ComboBox2.
    script.AnswerModal([this](QWidget& W) {
        auto& d = dynamic_cast<TSS_S22_AddSum1A&>(W);
        EXPECT_EQ(d.ComboBox2->currentIndex(), 0);
        EXPECT_TRUE(d.CheckBoxNN->isChecked());
        EXPECT_FALSE(d.Panel2->isHidden());
        EXPECT_TRUE(d.GroupBoxReport->isHidden());
        for (QCheckBox* c : {d.CheckBox1, d.CheckBox8, d.CheckBox10, d.CheckBox9, d.CheckBox18, d.CheckBox6})
            c->setChecked(c == d.CheckBox1);
        d.ComboBox1->setCurrentIndex(0);
        d.UpdateFilterState();
        *d.BodySet = MakeByteSet({0, 1});
        d.BitBtn1->click();
        return d.ModalResult();
    });
    w.BitBtn3Click(true);
    EXPECT_EQ(w.ReportSteps, 3);
    EXPECT_TRUE(w.ReportFile.empty());
    // 1402 with both parameters 0 at the end.
    ASSERT_FALSE(main.Heard.empty());
    // Only the last message matters; others may come before it.
    EXPECT_EQ(main.Heard.back(), std::make_pair(1402, 0));
}

} // namespace
