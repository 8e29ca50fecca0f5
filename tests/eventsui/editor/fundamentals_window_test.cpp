// "Fundamentals: Single Events": saving a typed text as a ".fnd_d" series in the program's
// "Fundamentals" folder, read back with the evaluation's reader, and the question on closing.
#include "core/time/julian_time.hpp"
#include "events/evaluation/fundamental_series.hpp"
#include "eventsui/editor/dialogs/fundamentals_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// Runs the fundamentals window through its save, load and close paths, with scripted answers in
// place of the real dialogs. Text goes from the edit field through the save button into a file in
// the test's own program folder, and is then checked with the series reader or as raw bytes.
// Answers have to be queued before the call that asks for them. An empty queue at the end shows
// that the expected questions were really asked.
class FundamentalsWindow : public ::testing::Test
{
protected:
    FundamentalsWindow() { testsupport::Application(); }
    testsupport::OwnProgramFolder home;
    platform::DialogScript script;
    fs::path Series(const char* Name) const { return home.Folder() / "Fundamentals" / Name; }
};

TEST_F(FundamentalsWindow, SavingWritesAFndDSeriesTheReaderReadsBack)
{
    TWW_EdEv_Fundamental_Diskr w;
    // Traced line by line: the "/" line gives no item, and a date without a time gets hour 12.
    // After "TIME=9.5" such dates get 9.5, a date without a value counts as 1, and after "COL=3"
    // the value 4.2 comes from the third column.
    w.RichEdit1->setPlainText(QStringLiteral("/ rates\n03/15/2004 7\n03/15/2004 14:30 2.5%\nTIME=9.5\n"
                                             "03/16/2004 8\n03/17/2004\nCOL=3\n03/15/2004 A 4.2"));
    // The timer pass updates the button. It is called by hand because no event loop runs here, and
    // click() does nothing on a disabled button.
    w.Timer1Timer();
    EXPECT_TRUE(w.SaveBtn->isEnabled());
    // From the chosen path just the name "rates" is used: folder and extension are replaced, and
    // "elsewhere" is not even created.
    script.AnswerFile(platform::DialogKind::SaveFile, (home.Folder() / "elsewhere" / "rates.txt").string());
    w.SaveBtn->click();
    EXPECT_FALSE(w.Changed);
    ASSERT_TRUE(fs::exists(Series("rates.fnd_d")));
    EXPECT_FALSE(fs::exists(home.Folder() / "elsewhere"));

    const TOneFundamentalDisckret series(Series("rates.fnd_d").string());
    // Stops the test here on a wrong count, as the loop below reads five items by index. The items
    // keep the order of the text, so the last one is again day 15.
    ASSERT_EQ(series.Count(), 5);
    const struct
    {
        int day;
        double hour;
        double value;
    } expected[] = {{15, 12.0, 7}, {15, 14.5, 2.5}, {16, 9.5, 8}, {17, 9.5, 1.0}, {15, 9.5, 4.2}};
    for (int i = 0; i < 5; ++i) {
        const TDoubleAndDouble& p = series.GetItem(i);
        EXPECT_NEAR(p.X, JulianCenturies1900(2004, 3, expected[i].day, expected[i].hour), 1e-12) << i;
        EXPECT_DOUBLE_EQ(p.Y, expected[i].value) << i;
    }
    // Closing after the save asks nothing; an edit after it asks again.
    EXPECT_TRUE(w.CloseQuery());
    w.RichEdit1->appendPlainText(QStringLiteral("03/18/2004 3"));
    script.AnswerMessage(platform::mrNo, FundamentalsSaveQuestion);
    EXPECT_TRUE(w.CloseQuery());
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(FundamentalsWindow, AnEmptyTextCannotBeSavedAndClosesWithoutAQuestion)
{
    TWW_EdEv_Fundamental_Diskr w;
    // Typing and clearing leaves an edited but empty text, and being empty outweighs having been
    // edited.
    w.RichEdit1->setPlainText(QStringLiteral("x"));
    w.RichEdit1->clear();
    w.Timer1Timer();
    EXPECT_FALSE(w.SaveBtn->isEnabled());
    EXPECT_TRUE(w.CloseQuery());
}

TEST_F(FundamentalsWindow, ALoadAsksOnClosingAndACancelledOrFailedSaveKeepsTheWindowAndItsText)
{
    const fs::path source = home.Folder() / "data.csv";
    testsupport::WriteBytes(source, "03/15/2004 2\r\n");
    // Runs while the window is open modally, inside ShowFundamentalSingleEvents below.
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TWW_EdEv_Fundamental_Diskr&>(window);
        script.AnswerFile(platform::DialogKind::OpenFile, source.string());
        w.OpenBtn->click();
        EXPECT_TRUE(w.RichEdit1->toPlainText().startsWith(QStringLiteral("03/15/2004 2")));
        // Yes, then the save dialog cancelled: the window stays with its text.
        script.AnswerMessage(platform::mrYes, FundamentalsSaveQuestion);
        script.AnswerFile(platform::DialogKind::SaveFile, std::nullopt);
        EXPECT_FALSE(w.close());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.RichEdit1->toPlainText().startsWith(QStringLiteral("03/15/2004 2")));
        // A save that fails (the folder is a file) says so and keeps the window.
        testsupport::WriteBytes(home.Folder() / "Fundamentals", "not a folder");
        script.AnswerMessage(platform::mrYes, FundamentalsSaveQuestion);
        script.AnswerFile(platform::DialogKind::SaveFile, (home.Folder() / "data.csv").string());
        script.AnswerMessage(platform::mrOk, "was not saved");
        EXPECT_FALSE(w.CloseQuery());
        // The file has to go, or the next save could not create its folder either.
        fs::remove(home.Folder() / "Fundamentals");
        // Yes and a save: closed, the file written.
        script.AnswerMessage(platform::mrYes, FundamentalsSaveQuestion);
        script.AnswerFile(platform::DialogKind::SaveFile, (home.Folder() / "data.csv").string());
        EXPECT_TRUE(w.close());
        return platform::mrCancel;
    });
    ShowFundamentalSingleEvents(QFont());
    EXPECT_EQ(script.Remaining(), 0u);
    // The loaded line ended in CR LF; the saved one ends in LF alone.
    EXPECT_EQ(testsupport::ReadBytes(Series("data.fnd_d")), "03/15/2004 2\n");
}

} // namespace
