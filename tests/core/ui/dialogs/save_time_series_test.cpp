/*
 * Checks the window that lists the points of a curve as text lines and saves them to a file. A
 * test creates the form, adds its points and then calls FormShow, which builds the lines in
 * ListBox1; later changes to the format controls are followed by BuildLines. One test covers plain
 * number pairs and the files written for them, the other covers times, whose clock setting is
 * shared with the program through TextOptions().
 */
#include "core/settings/settings_records.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "platform/file_error.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

namespace {

using platform::DialogScript;

TEST(SaveTimeSeriesWindow, PlainPairsSavedWithTxtExtension)
{
    testsupport::Application();
    const auto dir = testsupport::FreshFolder("series_plain");
    // Kind 0 with an empty title gives plain number pairs, so the panels for time settings and
    // title stay hidden.
    std::unique_ptr<qv::TDD_SaveTimeSeries> w(qv::CreateSaveTimeSeriesForm(0, ""));
    EXPECT_TRUE(w->Panel1->isHidden());
    EXPECT_TRUE(w->HeaderPanel->isHidden());
    w->Points.Add(1.5, -2, 0);
    w->Points.Add(10, 0.25, 0);
    w->FormShow();
    EXPECT_TRUE(w->TimeZonePanel->isHidden());
    ASSERT_EQ(w->ListBox1->count(), 2);
    // The first number is right-aligned in 12 characters with 7 decimals; three blanks and the
    // second number at its own length follow.
    EXPECT_EQ(w->ListBox1->item(0)->text(), "   1.5000000   -2.0000000");
    {
        DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, (dir / "curve.csv").string());
        w->BitBtn1Click();
    }
    // The extension is replaced, not appended: curve.csv becomes curve.txt. Lines end in CR LF.
    EXPECT_EQ(testsupport::ReadBytes(dir / "curve.txt"),
              "   1.5000000   -2.0000000\r\n  10.0000000   0.2500000\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "curve.csv"));
    {
        // Cancelling the file dialog writes nothing and leaves the window open.
        DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, std::nullopt);
        w->BitBtn1Click();
        EXPECT_EQ(w->ModalResult(), platform::mrOk); // from the first save
    }
    // A folder that already bears the chosen name cannot be opened as a file, so saving has to
    // fail with an exception.
    std::filesystem::create_directories(dir / "folder.txt");
    {
        DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, (dir / "folder.txt").string());
        EXPECT_THROW(w->BitBtn1Click(), platform::FileError);
    }
    std::filesystem::remove_all(dir);
}

TEST(SaveTimeSeriesWindow, ClockChoiceHoldsOnlyWhileTheWindowLives)
{
    testsupport::Application();
    const auto order = qv::TextOptions().DateOrder;
    // The options belong to the whole program, so the date order is saved above and put back at
    // the end; a 24-hour clock is the starting point.
    qv::TextOptions().DateOrder = 0;
    qv::TextOptions().AmPmDisplay = 0;
    {
        std::unique_ptr<qv::TDD_SaveTimeSeries> w(qv::CreateSaveTimeSeriesForm(1, "Mars curve"));
        EXPECT_FALSE(w->Panel1->isHidden());
        EXPECT_EQ(w->HeaderPanel->text(), "Mars curve");
        qv::T_TZ zone;
        zone.Name = "UTC";
        w->TimeZone = &zone;
        // The hour is a decimal number: 23.4 is 23 hours and 0.4 * 60 = 24 minutes.
        w->Points.Add(qv::JulianCenturies1900(1999, 11, 26, 23.4), 12.5, 0);
        w->FormShow();
        EXPECT_EQ(w->TimeZonePanel->text(), "Time Zone: UTC");
        EXPECT_EQ(w->TimeFormat->count(), 8);
        // The entries show a sample moment, not the point added above: day 25 here, day 26 in the
        // list.
        EXPECT_EQ(w->TimeFormat->itemText(1), "25.11.1999  23:24");
        w->TimeFormat->setCurrentIndex(1);
        w->Delimiter->setCurrentIndex(1);
        w->Clock->setCurrentIndex(1);
        w->BuildLines();
        // The comma takes the place of the three blanks, and 23:24 turns into 11:24 PM.
        EXPECT_EQ(w->ListBox1->item(0)->text(), "26.11.1999  11:24 PM,12.5000000");
        EXPECT_EQ(qv::TextOptions().AmPmDisplay, 1);
    }
    // Destroying the window at the end of the block has put the clock setting back to 0.
    EXPECT_EQ(qv::TextOptions().AmPmDisplay, 0);
    qv::TextOptions().DateOrder = order;
}

} // namespace
