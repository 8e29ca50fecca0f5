/*
 * Drives the model selection window over scratch folders by calling its button handlers directly.
 * The window lists the files that match its masks, fills the grid and the memo from each file's
 * HEADER line, and leaves the choice in Result. Deleting opens a modal question, which a script
 * prepared beforehand has to answer.
 */
#include "app/ui/scripts/ask_typed_yes.hpp"
#include "models/astromodels/ui/bbread/bb_read_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using namespace qv;

std::string Cell(const TMM_BB_Read& w, int Row, int Column)
{
    const QTableWidgetItem* item = w.StringGrid1->item(Row, Column);
    return item ? item->text().toStdString() : std::string();
}

TEST(BBRead, ListsByMaskOrderWithTheHeaderWords)
{
    testsupport::ScratchFolder folder;
    testsupport::WriteBytes(folder / "b.brd",
                            "[OPTIONS]\nHEADER=Custom@5Moon aspects@Custom model@27.12.2026 10:00\n");
    testsupport::WriteBytes(folder / "a.legend", "[OPTIONS]\nHEADER=Legend.One@2@Old@Info^Two lines@Made\n");
    testsupport::WriteBytes(folder / "c.brd", "[OPTIONS]\n");
    testsupport::WriteBytes(folder / "d.txt", "[OPTIONS]\n");
    TMM_BB_Read w("*.brd;*.legend", folder.path().string(), "");
    EXPECT_EQ(w.windowTitle().toStdString(), BBReadCaption);
    // The masks set the order: all .brd files come before a.legend, and d.txt matches neither
    // mask.
    ASSERT_EQ(w.Names, (std::vector<std::string>{"b.brd", "c.brd", "a.legend"}));
    // HEADER is split at @. The first word goes to column 0 in lower case, cut at its dot; the
    // fourth goes to Memo1 with ^ as a line break; the fifth goes to column 3, where the file name
    // stands in if it is missing.
    EXPECT_EQ(Cell(w, 0, 0), "custom");
    EXPECT_EQ(Cell(w, 0, 1), "5Moon aspects");
    EXPECT_EQ(Cell(w, 0, 2), "Custom model");
    EXPECT_EQ(Cell(w, 0, 3), "b.brd");
    EXPECT_EQ(Cell(w, 1, 0), "c"); // no header: the file name
    EXPECT_EQ(Cell(w, 2, 0), "legend");
    EXPECT_EQ(Cell(w, 2, 3), "Made");
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    w.StringGrid1->selectRow(0);
    EXPECT_EQ(w.Memo1->toPlainText().toStdString(), "27.12.2026 10:00");
    w.StringGrid1->selectRow(2);
    EXPECT_EQ(w.Memo1->toPlainText().toStdString(), "Info\nTwo lines");
    EXPECT_TRUE(w.BitBtn1->isEnabled());
    w.BitBtn1Click();
    EXPECT_EQ(w.Result, "a.legend");
    w.BitBtn4Click();
    EXPECT_EQ(w.Result, BBReadClosed);

    // "Delete" erases the selected listed file only after YES is typed.
    w.StringGrid1->selectRow(1);
    // NO comes first and must leave c.brd listed and selected for the second pass. The answer is
    // queued before the click, because the handler waits on the modal dialog.
    for (const char* typed : {"NO", "YES"}) {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& W) {
            auto& d = dynamic_cast<TWWAsk_Yes&>(W);
            d.Edit1->setText(QString::fromLatin1(typed));
            d.BitBtn1->click();
            return d.ModalResult();
        });
        w.BitBtn3Click();
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "c.brd"));
    EXPECT_TRUE(std::filesystem::exists(folder / "d.txt"));
    EXPECT_EQ(w.Names, (std::vector<std::string>{"b.brd", "a.legend"}));
}

TEST(BBRead, NoFileLeavesOkDisabled)
{
    testsupport::ScratchFolder folder;
    TMM_BB_Read w("*.brd;*.legend", folder.path().string(), "Select the Bradley Style Model");
    EXPECT_EQ(w.StringGrid1->rowCount(), 0);
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    EXPECT_EQ(w.windowTitle().toStdString(), "Select the Bradley Style Model");
    // A header without @ is one word: it is lowered for File, and Tradable falls back to the file
    // name.
    const BBReadRow row = BBReadRowOf("NoAt", "x.brd");
    EXPECT_EQ(row.File, "noat");
    EXPECT_EQ(row.Tradable, "x.brd");
}

} // namespace
