// The File Manager window: kinds and folders, the rendered preview, deletion through the dialogs
// script and printing to a PDF file.
#include "core/base/empty_value.hpp"
#include "core/settings/settings_file.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_ini.hpp"
#include "events/definition/event_text.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/ui/printing.hpp"
#include "pricefiles/ui/entry/file_manager_window.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <cstdlib>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// The tests run the File Manager window against a program folder of their own and compare its
// lists, preview and deletions with the files on disk. A test writes files, chooses a kind, which
// lists the matching files of that kind's folder, selects rows and calls the click handler to fill
// the preview. The order matters: a file written after the list was read does not appear until it
// is read again. The folder is a member and the window is created in SetUp, so the folder exists
// before the window and is still there when the window is deleted.
class FileManagerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs an application object before the first widget is created.
        testsupport::Application();
        window_ = new TSS_S36();
        window_->show();
    }
    // Runs before the members are destroyed, so the window is gone before its folder.
    void TearDown() override { delete window_; }

    // Chooses the kind as the user does and selects the files of the rows.
    void ChooseKind(int Kind)
    {
        window_->ComboBox2->setCurrentIndex(Kind);
        // Called directly so that the kind takes effect even if the index was already the same, in
        // which case the combo box reports no change.
        window_->ComboBox2Change();
    }
    void Select(const std::vector<std::string>& Names)
    {
        // Starts from nothing, so exactly the named files are selected afterwards.
        window_->FileListBox1->clearSelection();
        for (const std::string& name : Names) {
            const auto items =
                window_->FileListBox1->findItems(QString::fromStdString(name), Qt::MatchExactly);
            // A failed assertion leaves only this helper, not the test that called it.
            ASSERT_EQ(items.size(), 1) << name;
            items[0]->setSelected(true);
            // The Select flag keeps the rows chosen so far; making an item current without it
            // could replace the selection.
            window_->FileListBox1->setCurrentItem(items[0], QItemSelectionModel::Select);
        }
    }

    testsupport::OwnProgramFolder home_;
    TSS_S36* window_ = nullptr;
};

TEST_F(FileManagerWindow, KindsGiveFolderMaskAndDirectoryState)
{
    EXPECT_EQ(window_->Directory(), home_.Folder() / "TIME_SET");
    EXPECT_EQ(window_->Mask(), "*.ASC;*.TXT;*.PRN");
    // Disabled as the window opens, although choosing the same kind 0 later enables it, as the
    // last case below shows.
    EXPECT_FALSE(window_->DirectoryListBox1->isEnabled());
    EXPECT_EQ(window_->ComboBox2->count(), 8);

    // Two kinds share the folder DYN, so each file must be listed under its own kind alone.
    testsupport::WriteBytes(home_.Folder() / "DYN" / "a.lmd", "");
    testsupport::WriteBytes(home_.Folder() / "DYN" / "b.HYP", "");
    testsupport::WriteBytes(home_.Folder() / "quorvane.inf", "");
    struct Case
    {
        int kind;
        fs::path folder;
        bool enabled;
        std::vector<std::string> files;
    };
    // Kind 3 is the one case with the directory list disabled, and it comes first so that the next
    // case proves it is enabled again.
    const std::vector<Case> cases = {
        {3, home_.Folder() / "DYN", false, {"a.lmd"}}, {2, home_.Folder() / "DYN", true, {"b.HYP"}},
        {1, home_.Folder(), true, {"quorvane.inf"}},   {6, home_.Folder() / "BRADLEY", true, {}},
        {0, home_.Folder() / "TIME_SET", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ChooseKind(c.kind);
        EXPECT_EQ(window_->Directory(), c.folder);
        EXPECT_EQ(window_->DirectoryListBox1->isEnabled(), c.enabled);
        std::vector<std::string> listed;
        for (int i = 0; i < window_->FileListBox1->count(); ++i)
            listed.push_back(window_->FileListBox1->item(i)->text().toStdString());
        EXPECT_EQ(listed, c.files);
    }
}

TEST_F(FileManagerWindow, PreviewShowsPlainLinesBlackAndEventsRedInGlyphs)
{
    const TEventDef def = DefaultEventDefs()[3];
    {
        // The block finishes the file before the kind is chosen, because the list is read at that
        // moment.
        TSpecIniFile ini(home_.Folder() / "DYN" / "m.hyp");
        ini.WriteString("OPTIONS", "HEADER", "Header line");
        EventWrite(def, ini, "Event0", 1.0, "e", EmptyValue, EmptyValue);
        ini.UpdateFile();
    }
    ChooseKind(2);
    Select({"m.hyp"});
    window_->FileListBox1Click();
    const QTextDocument* doc = window_->RichEdit1->document();
    // One block for the header and one for the event, in this order.
    ASSERT_EQ(doc->blockCount(), 2);
    const QTextBlock header = doc->firstBlock();
    EXPECT_EQ(header.text(), "Header line");
    EXPECT_EQ(header.begin().fragment().charFormat().foreground().color(), QColor(0, 0, 0));
    const QTextBlock event = header.next();
    EXPECT_EQ(event.text(), platform::SymbolText(EventText(def)));
    // Colour and font belong to the text fragment, not to the block, so they are read from the
    // first fragment.
    const QTextCharFormat format = event.begin().fragment().charFormat();
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(format.font().family(), platform::kSymbolDrawingFamily);
    // isHidden tells whether the widget itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(window_->ComboBox1->isHidden());
    EXPECT_TRUE(window_->Panel4->isHidden());

    // An information file offers the display choice; a Bradley model with its picture shows it.
    testsupport::WriteBytes(home_.Folder() / "notes.dat", "abc");
    ChooseKind(1);
    Select({"notes.dat"});
    window_->FileListBox1Click();
    EXPECT_FALSE(window_->ComboBox1->isHidden());
    // An information file is first shown in symbols; the choice at index 1 then shows the same
    // bytes as plain letters.
    EXPECT_EQ(window_->RichEdit1->toPlainText(), platform::SymbolText("abc"));
    window_->ComboBox1->setCurrentIndex(1); // "Text"
    window_->ComboBox1Click();
    EXPECT_EQ(window_->RichEdit1->toPlainText(), "abc");

    testsupport::WriteBytes(home_.Folder() / "BRADLEY" / "b.bmd", "[OPTIONS]\nSTOCK_FILE=dow.asc\n");
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    // The picture is found by the model's base name: b.bmd goes with b.BMP, here with its
    // extension in capitals.
    ASSERT_TRUE(picture.save(QString::fromStdString((home_.Folder() / "BRADLEY" / "b.BMP").string()), "BMP"));
    ChooseKind(6);
    Select({"b.bmd"});
    window_->FileListBox1Click();
    EXPECT_TRUE(window_->ComboBox1->isHidden());
    EXPECT_FALSE(window_->Panel4->isHidden());
    EXPECT_EQ(window_->Picture().size(), QSize(8, 4));
    // The file gives only STOCK_FILE, so the index line ends after its dash.
    EXPECT_TRUE(window_->RichEdit1->toPlainText().startsWith("Stock File - dow.asc\nIndex - \nInterval - "));
}

TEST_F(FileManagerWindow, DeleteAsksAndNoOnlyRereadsTheList)
{
    const fs::path bradley = home_.Folder() / "BRADLEY";
    // Model a has a text and a picture beside it, b and c have none. Only the three .bmd files are
    // listed.
    for (const char* name : {"a.bmd", "a.txt", "a.bmp", "b.bmd", "c.bmd"})
        testsupport::WriteBytes(bradley / name, "[OPTIONS]\n");
    ChooseKind(6);
    Select({"a.bmd", "b.bmd"});
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrNo, "Do you want delete 2 files");
        // Written after the list was read and the rows were selected, so it can appear only if
        // answering No reads the folder again.
        testsupport::WriteBytes(bradley / "d.bmd", ""); // appears in the list re-read by No
        window_->BitBtn1->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // The five files and the new one: No deletes nothing. The list shows the four models among
    // them.
    EXPECT_EQ(testsupport::Listing(bradley).size(), 6u);
    EXPECT_EQ(window_->FileListBox1->count(), 4);

    // The list has been read again, so the two rows are selected anew and the preview is filled,
    // which makes its clearing below a real check.
    Select({"a.bmd", "b.bmd"});
    window_->FileListBox1Click();
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrYes, "Do you want delete 2 files");
        window_->BitBtn1->click();
    }
    // Yes removes a.txt and a.bmp together with a.bmd, though the question counts only the two
    // selected models.
    EXPECT_EQ(testsupport::Listing(bradley), (std::vector<std::string>{"c.bmd", "d.bmd"}));
    EXPECT_EQ(window_->FileListBox1->count(), 2);
    EXPECT_TRUE(window_->RichEdit1->document()->isEmpty());

    // Nothing selected: no question at all (an unexpected one would fail the test).
    window_->FileListBox1->clearSelection();
    window_->BitBtn1->click();
}

TEST_F(FileManagerWindow, PrintWritesThePreviewLines)
{
    // The printed text can be read back only with this external tool, so the test is skipped where
    // it is absent.
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    testsupport::WriteBytes(home_.Folder() / "TIME_SET" / "dow.asc", "First price line\nSecond price line\n");
    // Reads the folder again, as dow.asc was written after the window had opened.
    ChooseKind(0);
    Select({"dow.asc"});
    window_->FileListBox1Click();
    const fs::path pdf = home_.Folder() / "preview.pdf";
    // Printing goes to a file, so the test needs no printer.
    platform::SetPrinterOutputFile(pdf.string());
    window_->BitBtn2->click();
    EXPECT_EQ(platform::ProgramPrinter().docName(), "Document is printing ...");
    // The printer is shared by the program, so the output file is reset before anything else
    // prints.
    platform::SetPrinterOutputFile({});
    const fs::path text = home_.Folder() / "preview.txt";
    // The quotes keep a folder name with spaces as one argument.
    ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);
    const std::string printed = testsupport::ReadBytes(text);
    const auto first = printed.find("First price line");
    ASSERT_NE(first, std::string::npos) << printed;
    // The search starts at the first line, so the second is found only if it was printed after it.
    EXPECT_NE(printed.find("Second price line", first), std::string::npos) << printed;
}

} // namespace
