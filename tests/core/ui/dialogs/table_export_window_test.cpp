/*
 * Checks the export of grids and memos to a file, the clipboard or a printer through the table
 * export window. Most tests queue an answer made by Choose, which sets the controls, presses OK
 * and returns the window's modal result, and then compare the bytes or text that come out. The
 * name of the last file is kept program-wide in TableFileName(), so tests that change it set it
 * back to Info.txt. Real files are written to a fresh folder that is removed at the end.
 */
#include "core/ui/dialogs/table_export_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/printing.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>

namespace {

using platform::DialogScript;

// Builds a grid from rows of texts. The first row fixes the number of columns, so there must be at
// least one row. The grid takes ownership of the items.
std::unique_ptr<QTableWidget> Grid(const std::vector<std::vector<const char*>>& rows)
{
    auto grid =
        std::make_unique<QTableWidget>(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(rows[r][c]));
    return grid;
}

// Answers the export window: destination, character set, tabulation, then OK.
std::function<int(QWidget&)> Choose(QRadioButton* qv::TWW_TabInf::*destination, bool dos, bool tabulation,
                                    std::string fileName)
{
    // Everything is captured by value, because the answer runs later, when the arguments of Choose
    // may be gone.
    return [=](QWidget& window) {
        auto& w = dynamic_cast<qv::TWW_TabInf&>(window);
        (w.*destination)->setChecked(true);
        (dos ? w.RadioButton1 : w.RadioButton2)->setChecked(true);
        w.CheckBox1->setChecked(tabulation);
        // The path is split as the window shows it: the name in the edit field, the folder set
        // separately.
        w.Edit1->setText(QString::fromStdString(std::filesystem::path(fileName).filename().string()));
        w.SetFolder(std::filesystem::path(fileName).parent_path().string());
        w.BitBtn1Click();
        // The button handler sets the modal result, which is passed on as the answer.
        return w.ModalResult();
    };
}

TEST(TableExportWindow, GridToFileOffersTheRememberedName)
{
    testsupport::Application();
    const auto dir = testsupport::FreshFolder("grid_file");
    // This relies on the default name being in place, which is why tests put it back.
    EXPECT_EQ(qv::TableFileName(), "Info.txt");
    auto grid = Grid({{"ab"}, {"c"}});
    {
        DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<qv::TWW_TabInf&>(window);
            EXPECT_EQ(w.windowTitle(), "Save Table ...");
            EXPECT_EQ(w.Edit1->text(), "Info.txt");
            EXPECT_TRUE(w.CheckBox1->isChecked());
            EXPECT_FALSE(w.Edit2->isHidden());
            EXPECT_TRUE(w.GroupBox2->isHidden());
            // "Dos File" disables the tabulation box.
            w.RadioButton1->setChecked(true);
            EXPECT_FALSE(w.CheckBox1->isEnabled());
            // Choose returns a function; it is called at once on the window that is already open.
            return Choose(&qv::TWW_TabInf::RadioButton3, true, true, (dir / "grid.txt").string())(window);
        });
        qv::ExecuteGridExport(*grid, "Title");
    }
    // Cells are padded to the widest text of their column: "c" gets one blank more than "ab", so
    // both lines are 13 characters long.
    EXPECT_EQ(testsupport::ReadBytes(dir / "grid.txt"), "Title\r\n         ab  \r\n         c   \r\n");
    EXPECT_EQ(qv::TableFileName(), (dir / "grid.txt").string());

    // Cancel writes nothing and keeps the remembered name; the next export offers it.
    {
        DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            // The remembered name is a full path, but the edit field shows just the file name.
            EXPECT_EQ(dynamic_cast<qv::TWW_TabInf&>(window).Edit1->text(), "grid.txt");
            return int(platform::mrCancel);
        });
        qv::ExecuteGridExport(*grid, "Other");
    }
    EXPECT_EQ(qv::TableFileName(), (dir / "grid.txt").string());
    qv::TableFileName() = "Info.txt";
    std::filesystem::remove_all(dir);
}

TEST(TableExportWindow, MemoToFileAndClipboard)
{
    testsupport::Application();
    const auto dir = testsupport::FreshFolder("memo_file");
    QPlainTextEdit memo;
    memo.setPlainText("line 1\nline 2");
    {
        DialogScript script;
        script.AnswerModal(Choose(&qv::TWW_TabInf::RadioButton3, false, false, (dir / "memo.txt").string()));
        qv::ExecuteTableExport(memo, "Head");
    }
    // The memo separates its lines by a line feed alone; the file gets CR LF, also after the last
    // line.
    EXPECT_EQ(testsupport::ReadBytes(dir / "memo.txt"), "Head\r\nline 1\r\nline 2\r\n");
    {
        DialogScript script;
        script.AnswerModal(Choose(&qv::TWW_TabInf::RadioButton4, false, false, (dir / "memo.txt").string()));
        qv::ExecuteTableExport(memo, "NULL");
    }
    // The title "NULL" stands for no title: the word is not written, but its line remains, empty.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\r\nline 1\r\nline 2\r\n");
    // An empty list does not clear the clipboard; the earlier text stays.
    qv::CopyStringsToClipboard({});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\r\nline 1\r\nline 2\r\n");
    qv::CopyStringsToClipboard({"a", "b"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\r\nb\r\n");
    qv::TableFileName() = "Info.txt";
    std::filesystem::remove_all(dir);
}

TEST(TableExportWindow, SymbolFontMemoRemindsOfTheFont)
{
    testsupport::Application();
    const auto dir = testsupport::FreshFolder("memo_symbol");
    QPlainTextEdit memo;
    // The font of the memo decides the behaviour: with this symbol font the window offers
    // CheckBox2 and disables the DOS choice.
    memo.setFont(platform::WidgetFont("OrvuFont"));
    memo.setPlainText("AB");
    // The reader turns symbol text into readable text. It is a program-wide hook and is removed at
    // the end of the test.
    qv::SetSymbolTextReader([](std::string_view s) { return "readable " + std::string(s); });
    {
        // "Text Format" ticked: title and readable lines, no reminder.
        DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<qv::TWW_TabInf&>(window);
            EXPECT_FALSE(w.CheckBox2->isHidden());
            EXPECT_FALSE(w.RadioButton1->isEnabled());
            return Choose(&qv::TWW_TabInf::RadioButton3, false, false, (dir / "a.txt").string())(window);
        });
        qv::ExecuteTableExport(memo, "Glyphs");
        // The window used up the single answer, and none was queued for a reminder.
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(testsupport::ReadBytes(dir / "a.txt"), "Glyphs\r\nreadable AB\r\n");
    {
        DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<qv::TWW_TabInf&>(window);
            w.CheckBox2->setChecked(false);
            // In Qt, setChecked does not emit the clicked signal, so the handler is called by
            // hand.
            w.CheckBox2Click();
            return Choose(&qv::TWW_TabInf::RadioButton3, false, false, (dir / "b.txt").string())(window);
        });
        // Without conversion a message about the font is expected after the window closes, so its
        // answer is queued second.
        script.AnswerMessage(platform::mrOk, "Use ORVUFONT font to browse this table!");
        qv::ExecuteTableExport(memo, "Glyphs");
    }
    // The raw characters are written, and the title "Glyphs" is left out.
    EXPECT_EQ(testsupport::ReadBytes(dir / "b.txt"), "AB\r\n");
    qv::SetSymbolTextReader(nullptr);
    qv::TableFileName() = "Info.txt";
    std::filesystem::remove_all(dir);
}

TEST(TableExportWindow, GridPrintedToPdfHoldsTheCellsInOrder)
{
    testsupport::Application();
    // The PDF is read back with an external tool; where the shell cannot find it, the test is
    // skipped rather than failed.
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const auto dir = testsupport::FreshFolder("print");
    const auto pdf = dir / "table.pdf";
    auto grid = Grid({{"Alpha", "Beta"}, {"Gamma", "Delta"}, {"Epsilon", "Zeta"}});
    {
        DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<qv::TWW_TabInf&>(window);
            w.RadioButton5->setChecked(true);
            EXPECT_FALSE(w.Panel1->isHidden());
            w.SpeedButton1Click(); // the printer set-up: a PDF file
            return Choose(&qv::TWW_TabInf::RadioButton5, false, false, (dir / "unused.txt").string())(window);
        });
        // This answer is used up while the window is still open, by the SpeedButton1Click call
        // above. It only has to be queued before the export starts.
        script.AnswerPrinter(pdf.string());
        qv::ExecuteGridExport(*grid, "Greek");
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const auto txt = dir / "table.txt";
    // The quotes keep paths with blanks in one piece for the shell.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()), 0);
    const std::string text = testsupport::ReadBytes(txt);
    std::size_t at = 0;
    for (const char* cell : {"Greek", "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"}) {
        // Each search starts where the previous text was found, so a cell printed too early counts
        // as missing.
        const std::size_t found = text.find(cell, at);
        ASSERT_NE(found, std::string::npos) << cell << " in order in:\n" << text;
        at = found;
    }
    // The file name passed to Choose has no effect when the destination is the printer.
    EXPECT_FALSE(std::filesystem::exists(dir / "unused.txt"));
    // The output file is a program-wide printer setting; it is cleared so that later printing does
    // not go to this PDF.
    platform::SetPrinterOutputFile({});
    qv::TableFileName() = "Info.txt";
    std::filesystem::remove_all(dir);
}

TEST(TableExportWindow, TheFileIsWhereTheUserTypesItOrTheFolderShown)
{
    testsupport::Application();
    const auto dir = testsupport::FreshFolder("typed_path");
    const auto elsewhere = dir / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(dir / "shown" / "sub");
    struct Case
    {
        std::string typed;
        std::filesystem::path written;
    } cases[] = {
        {(elsewhere / "whole.txt").string(), elsewhere / "whole.txt"}, // a whole path as typed
        {"plain.txt", dir / "shown" / "plain.txt"},                    // a name: in the folder shown
        {"sub/part.txt", dir / "shown" / "sub" / "part.txt"},          // a folder part: below it
    };
    QPlainTextEdit memo;
    memo.setPlainText("x");
    for (const Case& c : cases) {
        DialogScript script;
        // No destination is chosen here, so the test also relies on the file being the window's
        // initial one.
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<qv::TWW_TabInf&>(window);
            w.SetFolder((dir / "shown").string());
            EXPECT_EQ(w.LabelFolder->text().toStdString(), (dir / "shown").string());
            w.Edit1->setText(QString::fromStdString(c.typed));
            w.BitBtn1Click();
            return w.ModalResult();
        });
        qv::ExecuteTableExport(memo, "T");
        EXPECT_TRUE(std::filesystem::is_regular_file(c.written)) << c.typed;
        // What is remembered is the full path of the written file, not the text as typed.
        EXPECT_EQ(qv::TableFileName(), c.written.string()) << c.typed;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "whole.txt"));

    // A remembered name without a folder opens in the program folder, not the working folder.
    qv::TableFileName() = "Info.txt";
    DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<qv::TWW_TabInf&>(window);
        EXPECT_EQ(std::filesystem::path(w.Folder()), std::filesystem::absolute(platform::ProgramFolder()));
        return int(platform::mrCancel);
    });
    qv::ExecuteTableExport(memo, "T");
    std::filesystem::remove_all(dir);
}

TEST(TableExportWindow, UnwritableFileIsAnError)
{
    testsupport::Application();
    const auto dir = testsupport::FreshFolder("unwritable");
    // A folder in place of the target file makes writing impossible.
    std::filesystem::create_directories(dir / "folder.txt");
    QPlainTextEdit memo;
    memo.setPlainText("x");
    DialogScript script;
    script.AnswerModal(Choose(&qv::TWW_TabInf::RadioButton3, false, false, (dir / "folder.txt").string()));
    // The error arises while the export is carried out and must reach the caller of
    // ExecuteTableExport; its type is left open.
    EXPECT_ANY_THROW(qv::ExecuteTableExport(memo, "T"));
    // The failed export must not have removed or replaced the folder.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.txt"));
    qv::TableFileName() = "Info.txt";
    std::filesystem::remove_all(dir);
}

} // namespace
