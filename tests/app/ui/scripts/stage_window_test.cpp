/*
 * Checks the window that lists a script's stages, the prompt that wants "yes" typed, and the host
 * that shows the stage window during a run. The first tests drive the windows directly, calling
 * Timer1Timer by hand where a real window would wait for its timer. The last one goes through the
 * script runner: it registers commands, writes script files and runs them, and the commands look
 * at the stage window while it exists. Registered commands and the run host outlast a test, so the
 * test takes them out again.
 */
#include "app/scripts/script_runner.hpp"
#include "app/ui/scripts/ask_typed_yes.hpp"
#include "app/ui/scripts/script_host.hpp"
#include "app/ui/scripts/stage_window.hpp"
#include "app/ui/worksheet/worksheet_commands.hpp"
#include "support/window_test_support.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace qv {
namespace {

// The number of pixels of the colour (within a small tolerance) in the rectangle.
int PixelsOf(const QImage& Image, const QRect& Rect, QColor Colour)
{
    int n = 0;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <=. A
    // rectangle 14 high with its top at 1 covers rows 1 to 14.
    for (int y = Rect.top(); y <= Rect.bottom(); ++y)
        for (int x = Rect.left(); x <= Rect.right(); ++x) {
            const QColor p = Image.pixelColor(x, y);
            // The tolerance applies to each channel alone: for teal (0,128,128) red may reach 39
            // and green and blue may run from 89 to 167, which also takes in slightly blended
            // glyph edges.
            if (std::abs(p.red() - Colour.red()) < 40 && std::abs(p.green() - Colour.green()) < 40 &&
                std::abs(p.blue() - Colour.blue()) < 40)
                ++n;
        }
    return n;
}

TEST(StageWindow, CurrentEarlierAndLaterStages)
{
    TWWQV_Q_Solutions w;
    for (const char* stage : {"Extracting the Cycles", "Training", "Projection line", "Last"})
        w.ListBox1->addItem(QString::fromLatin1(stage));
    w.ShowStage("Extracting the Cycles");
    // An empty stage name adds nothing to ReachedStages, which ends with two entries after three
    // calls.
    w.ShowStage("");
    w.ShowStage("Training");
    EXPECT_EQ(w.StageIndex, 1);
    EXPECT_EQ(w.ReachedStages, (std::vector<std::string>{"Extracting the Cycles", "Training"}));
    EXPECT_EQ(w.CurrentStage, "Training");

    const QImage image = testsupport::RenderWindow(w, "stage_window");
    // Row 0 was reached earlier, row 1 is current and row 2 is still to come; each kind has its
    // own text and background colour.
    const struct
    {
        int row;
        QColor text, back;
    } rows[] = {{0, QColor(0, 128, 128), QColor(255, 222, 211)},
                {1, QColor(255, 255, 0), QColor(255, 0, 0)},
                {2, QColor(0, 0, 0), QColor(255, 255, 255)}};
    for (const auto& r : rows) {
        QRect item = w.ListBox1->visualItemRect(w.ListBox1->item(r.row));
        EXPECT_EQ(item.height(), 17);
        // visualItemRect() answers in viewport coordinates while the image shows the whole window,
        // so the rectangle is moved before pixels are read.
        item.moveTopLeft(w.ListBox1->viewport()->mapTo(&w, item.topLeft()));
        const QRect textArea(item.left() + 19, item.top() + 1, 80, 14);
        // The background is sampled two pixels inside the right edge, clear of the caption; the
        // text colour only has to turn up in a few pixels, because glyph shapes depend on the
        // font.
        EXPECT_EQ(image.pixelColor(item.right() - 2, item.center().y()), r.back) << r.row;
        EXPECT_GT(PixelsOf(image, textArea, r.text), 3) << r.row;
    }
}

TEST(StageWindow, ButtonsAndFlags)
{
    TWWQV_Q_Solutions w;
    bool breakFlag = false, second = false, waiting = true;
    std::string help;
    // The window holds pointers to these variables, so its buttons change the locals directly and
    // the test can read the result without asking the window.
    w.BreakFlag = &breakFlag;
    w.BreakFlag2 = &second;
    w.Waiting = &waiting;
    w.HelpTopic = &help;
    w.show();
    w.Timer1Timer();
    EXPECT_TRUE(w.BitBtn2->isVisible());
    EXPECT_FALSE(w.BitBtn3->isVisible());
    // A help topic alone brings up BitBtn3, and a cleared Waiting hides BitBtn2; both changes show
    // after the next timer call.
    help = "script.htm";
    w.BitBtn2->click();
    w.Timer1Timer();
    EXPECT_FALSE(waiting);
    EXPECT_FALSE(w.BitBtn2->isVisible());
    EXPECT_TRUE(w.BitBtn3->isVisible());

    waiting = true;
    // Break sets both flags and also clears Waiting, so nothing that waits on that flag is left
    // waiting after a break.
    w.BitBtn1->click();
    EXPECT_TRUE(breakFlag && second);
    EXPECT_FALSE(waiting);
    w.Timer1Timer();
    EXPECT_FALSE(w.isVisible()); // the timer closes the window once the break flag is set

    w.SetMode(true);
    EXPECT_EQ(w.Panel1->text(), "Final Forecast Mode");
    EXPECT_EQ(w.Panel1->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST(AskTypedYes, OnlyOkWithYes)
{
    // Case does not matter, a trailing space does, and Cancel gives false even when the word is
    // right.
    const struct
    {
        const char* typed;
        int button;
        bool answer;
    } cases[] = {{"yes", platform::mrOk, true},
                 {"YES", platform::mrOk, true},
                 {"ye", platform::mrOk, false},
                 {"yes ", platform::mrOk, false},
                 {"yes", platform::mrCancel, false}};
    for (const auto& c : cases) {
        platform::DialogScript script;
        std::string shown;
        // This runs while AskTypedYes() has its dialog open. The text is read before the click,
        // and "ye" must already show as "YE".
        script.AnswerModal([&](QWidget& W) {
            auto& d = dynamic_cast<TWWAsk_Yes&>(W);
            QTest::keyClicks(d.Edit1, QString::fromLatin1(c.typed));
            shown = d.Edit1->text().toStdString();
            (c.button == platform::mrOk ? d.BitBtn1 : d.BitBtn2)->click();
            return d.ModalResult();
        });
        EXPECT_EQ(AskTypedYes(), c.answer) << c.typed;
        EXPECT_EQ(QString::fromStdString(shown), QString::fromLatin1(c.typed).toUpper());
    }
}

TEST(ScriptHost, RunShowsTheStageWindowAndGivesTheWindowsBack)
{
    testsupport::ScratchFolder folder;
    InstallScriptRunner();
    EXPECT_TRUE(static_cast<bool>(WorksheetScriptRunner()));

    // A QPointer turns null when its widget is destroyed, which is how the test tells the windows
    // that survive the run from the one that does not.
    QPointer<QWidget> windows[3];
    std::string caption, mode;
    int rows = 0;
    RegisterScriptCommand("TAKE_WINDOWS", [&](const ScriptCommand&, ScriptRunContext& Run) {
        caption = StageWindow()->windowTitle().toStdString();
        mode = StageWindow()->Panel1->text().toStdString();
        rows = StageWindow()->ListBox1->count();
        for (std::size_t i = 0; i < 3; ++i) {
            // The windows start with a title bar but no minimise or maximise buttons, so finding
            // those buttons later proves that the end of the run added them.
            windows[i] = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            Run.ScriptWindowSlots[i] = windows[i].data();
        }
    });
    testsupport::WriteBytes(folder / "Run.qv", "RunMacro@TAKE_WINDOWS@ @Taking the windows\n");
    RunSolutionScript((folder / "Run.qv").string(), ByteSetRange(0, 100), 0, false);
    RegisterScriptCommand("TAKE_WINDOWS", nullptr);

    EXPECT_EQ(caption, "Quorvane: Run.qv");
    EXPECT_EQ(mode, "Back Testing Mode");
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(StageWindow(), nullptr);
    ASSERT_TRUE(windows[0] && windows[1]);
    // Of the three slots, the windows in the first two outlive the run and the one in the third is
    // destroyed with it.
    EXPECT_FALSE(windows[2]);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(windows[i]->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        delete windows[i].data();
    }

    // The worksheet's script: variant 0 of the set 0..250; "Break" pressed during the run ends it.
    std::vector<std::string> ran;
    RegisterScriptCommand("NOTE",
                          [&](const ScriptCommand& C, ScriptRunContext&) { ran.push_back(C.Argument); });
    // The click comes from inside a command, so the break arrives in the middle of the run.
    RegisterScriptCommand("PRESS_BREAK",
                          [](const ScriptCommand&, ScriptRunContext&) { StageWindow()->BitBtn1->click(); });
    // Traced for variant 0: the note after VARIANT:1 is passed over, the one after
    // EXCLUDE_VARIANT:0 runs, and the break keeps "after" from running, so ran holds just "zero".
    testsupport::WriteBytes(folder / "Sheet.qv",
                            "VARIANT:1\nRunMacro@NOTE@one\nEXCLUDE_VARIANT:0\nRunMacro@NOTE@zero\n"
                            "RunMacro@PRESS_BREAK\nRunMacro@NOTE@after\n");
    WorksheetScriptRunner()((folder / "Sheet.qv").string());
    RegisterScriptCommand("NOTE", nullptr);
    RegisterScriptCommand("PRESS_BREAK", nullptr);
    EXPECT_EQ(ran, std::vector<std::string>{"zero"});
    EXPECT_TRUE(ScriptRun().ScriptBreak);
    EXPECT_EQ(StageWindow(), nullptr);
    SetScriptRunHost(nullptr);
}

} // namespace
} // namespace qv
