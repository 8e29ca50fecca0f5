/*
 * Checks the dialog that saves a prediction file with a description and notes: fetching them from
 * an existing file, the question before replacing one, and the names it writes under. The tests go
 * through Run, which hands its answer to the dialog script and then opens the dialog, so the
 * answer's code runs while the dialog is open. The description comes back through the reference
 * and the name as the result; the notes are read from the ".INF" file.
 */
#include "events/hypotheses/hypothesis_list.hpp"
#include "eventsui/hypotheses/save_prediction_file.hpp"
#include "support/window_test_support.hpp"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace qv;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// "DYN" holds the prediction file "Pick.PRD" ("Picked") with its notes, and "Other.prd" without.
class SavePredictionFile : public testing::Test
{
protected:
    SavePredictionFile() : dyn_(home_.Folder() / "DYN")
    {
        std::filesystem::create_directories(dyn_);
        THypothesisList list;
        EXPECT_TRUE(WritePredictionFile(list, (dyn_ / "Pick.PRD").string(), "Picked"));
        EXPECT_TRUE(WritePredictionFile(list, (dyn_ / "Other.prd").string(), "Other"));
        WriteBytes(dyn_ / "Pick.INF", "old\r\nnotes\r\n");
        // Only prediction files are listed, so this one must not raise the count of 2 expected
        // below.
        WriteBytes(dyn_ / "a.HYP", "");
    }
    // Runs the dialog with the answer; gives the returned file name.
    std::string Run(std::function<int(TSS_S20&)> answer, std::string& description)
    {
        script_.AnswerModal([answer](QWidget& w) { return answer(dynamic_cast<TSS_S20&>(w)); });
        // A start value that no test types, so an empty name coming back is one the dialog wrote.
        std::string name = "unchanged";
        ExecuteSavePredictionFile(nullptr, QFont(), description, name, 255);
        return name;
    }
    // Declared before dyn_, because members are built in this order and dyn_ is made from its
    // folder.
    testsupport::OwnProgramFolder home_;
    std::filesystem::path dyn_;
    platform::DialogScript script_;
};

TEST_F(SavePredictionFile, AClickFetchesTheDescriptionAndNotesOfAFile)
{
    std::string description = "given";
    Run(
        [&](TSS_S20& d) -> int {
            EXPECT_EQ(d.Edit2->text().toStdString(), "given");
            EXPECT_EQ(d.FileListBox1->count(), 2); // the ".PRD" files, any letter case
            // Leaving here keeps the lines below from using a row that does not exist.
            if (d.FileListBox1->count() != 2) return platform::mrCancel;
            EXPECT_EQ(d.FileListBox1->item(0)->text().toStdString(), "Other.prd");
            d.FileListBox1->setCurrentRow(1);
            d.FileListBox1Click();
            EXPECT_EQ(d.Edit1->text().toStdString(), "Pick.PRD");
            EXPECT_EQ(d.Edit2->text().toStdString(), "Picked");
            EXPECT_EQ(d.Memo1->toPlainText().toStdString(), "old\nnotes\n");
            d.Timer1Timer();
            EXPECT_EQ(d.GroupBox1->title().toStdString(), "File : Pick.PRD");

            // No notes file: empty notes; a file that cannot be read: no description.
            d.FileListBox1->setCurrentRow(0);
            std::filesystem::remove(dyn_ / "Other.prd");
            // The list was filled before, so its row stays while the name now belongs to a folder,
            // which cannot be read as a file.
            std::filesystem::create_directory(dyn_ / "Other.prd");
            d.FileListBox1Click();
            EXPECT_EQ(d.Edit1->text().toStdString(), "Other.prd");
            EXPECT_EQ(d.Edit2->text().toStdString(), "");
            EXPECT_EQ(d.Memo1->toPlainText().toStdString(), "");
            d.BitBtn2->click();
            return d.ModalResult();
        },
        description);
    EXPECT_EQ(description, "given"); // cancelled
}

TEST_F(SavePredictionFile, OverwritingAsksAndNoKeepsTheDialogAndTheOldNotes)
{
    std::string description;
    const std::string name = Run(
        [&](TSS_S20& d) -> int {
            d.Edit1->setText(QStringLiteral("Pick")); // typed without ".PRD"
            d.Edit2->setText(QString(300, QLatin1Char('d')));
            d.Memo1->setPlainText(QStringLiteral("new\nnotes"));
            // Queued before the click, since the question comes up inside it. The typed name lacks
            // the extension and must still be matched with Pick.PRD.
            script_.AnswerYesNo(false, "File Pick is already exist , replace(Y) ?");
            d.BitBtn1->click();
            // Zero means the dialog has not ended, so the second click below happens in the same
            // showing.
            EXPECT_EQ(d.ModalResult(), 0);
            EXPECT_EQ(ReadBytes(dyn_ / "Pick.INF"), "old\r\nnotes\r\n");
            script_.AnswerYesNo(true, "replace(Y)");
            d.BitBtn1->click();
            return d.ModalResult();
        },
        description);
    EXPECT_EQ(name, "Pick");
    // The 300 typed characters are cut to the 255 passed by Run.
    EXPECT_EQ(description, std::string(255, 'd'));
    // Line ends go out as CR LF, and the last line gets one though the memo's text had none.
    EXPECT_EQ(ReadBytes(dyn_ / "Pick.INF"), "new\r\nnotes\r\n");
    EXPECT_TRUE(script_.Failures().empty());
}

TEST_F(SavePredictionFile, NewAndEmptyNames)
{
    const struct
    {
        const char* typed;
        const char* name;
        const char* notesFile; // nullptr: no notes written
    } cases[] = {
        {"Fresh.prd", "Fresh.prd", "Fresh.INF"}, // a new file: no question
        {"sub\\Deep", "Deep", "Deep.INF"},       // the folder is dropped
        {"", "", nullptr},                       // nothing written, not even ".INF"
    };
    // The cases share one folder, so their names must differ or a later one would bring up the
    // replace question.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string description;
        const std::string name = Run(
            [&](TSS_S20& d) -> int {
                d.Edit1->setText(QString::fromLatin1(c.typed));
                d.Memo1->setPlainText(QStringLiteral("n"));
                d.BitBtn1->click();
                return d.ModalResult();
            },
            description);
        EXPECT_EQ(name, c.name);
        if (c.notesFile) {
            EXPECT_EQ(ReadBytes(dyn_ / c.notesFile), "n\r\n");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dyn_ / ".INF"));
    EXPECT_TRUE(script_.Failures().empty());
}

} // namespace
