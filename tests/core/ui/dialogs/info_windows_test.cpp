/*
 * Exercises the windows that show text, lists and help pages, and what leaves them: exported
 * files, HTML documents, printed pages and addresses opened on the desktop. Dialog answers are
 * queued in a script before the action that opens the dialog, and a shell script object records
 * what would have been opened and can be told to fail. Results are checked in the files written to
 * a fresh folder per test, which is removed at the end.
 */
#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "platform/ini_file.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/shell_services.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTextBrowser>
#include <fstream>

namespace {

using platform::DialogScript;

// Records what would have gone to the desktop.
struct Desktop
{
    // Has to come before the two references, which bind to its members during construction.
    platform::ShellScript shell;
    std::vector<std::string>& opened = shell.opened;
    bool& succeed = shell.openSucceeds;
};

TEST(InfoList, ListAndExport)
{
    testsupport::Application();
    const auto dir = testsupport::FreshFolder("info_list");
    // A QPointer turns null when its window is deleted, which is how the test can see that closing
    // frees it.
    QPointer<qv::TWW_Info_Univerial> w = qv::ShowInfoList("Aspects", {"one", "two"}, "Courier");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Aspects");
    EXPECT_EQ(w->ListBox1->count(), 2);
    EXPECT_EQ(w->ListBox1->font().family(), "Courier");
    {
        DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& t = dynamic_cast<qv::TWW_TabInf&>(window);
            t.Edit1->setText("list.txt");
            // The export dialog takes the file name and the folder separately; together they give
            // the path that is read back below.
            t.SetFolder(dir.string());
            t.BitBtn1Click();
            return t.ModalResult();
        });
        w->SpeedButton1Click();
    }
    // The window title is the first line of the export, followed by the items, each line ending in
    // CR LF.
    EXPECT_EQ(testsupport::ReadBytes(dir / "list.txt"), "Aspects\r\none\r\ntwo\r\n");
    w->close();
    // Deferred deletes wait for an event loop, and none is running here, so they are delivered by
    // hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w); // freed when closed
    // The name lives outside the window and would carry over to later tests, so it is set to a
    // fixed value here.
    qv::TableFileName() = "Info.txt";
    std::filesystem::remove_all(dir);
}

TEST(HelpWindow, LocalPagesWebAddressesAndTheCheckBox)
{
    testsupport::Application();
    Desktop desktop;
    const auto dir = testsupport::FreshFolder("help");
    {
        // The unnamed stream closes at the end of the statement, so the page is complete on disk
        // before the window loads it.
        std::ofstream(dir / "index.htm")
            << "<html><body><p>Local help page</p>"
               "<a href=\"https://example.org/more\">web</a> <a href=\"two.htm\">two</a>"
               "</body></html>";
        std::ofstream(dir / "two.htm") << "<html><body><p>Second page</p></body></html>";
    }
    const std::string page = (dir / "index.htm").string();
    QPointer<qv::TWW_Html_Help> w = qv::OpenHelpPage(page, true, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Help");
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains("Local help page"));
    EXPECT_FALSE(w->CheckBox1->isChecked());
    // A local link stays in the window; a web link goes to the desktop's browser.
    emit w->WebBrowser1->anchorClicked(QUrl("two.htm"));
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains("Second page"));
    emit w->WebBrowser1->anchorClicked(QUrl("https://example.org/more"));
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"https://example.org/more"}));
    w->Button2Click();
    // Stops the test here if the button opened nothing, as the next line indexes the second entry.
    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_EQ(desktop.opened[1], qv::kMakerWebSite);
    w->Button3Click();
    // The window had moved on to the second page; this button brings back the address and text it
    // was opened with.
    EXPECT_EQ(w->Edit1->text().toStdString(), page);
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains("Local help page"));
    w->CheckBox1->setChecked(true);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    // The box is stored under its object name when the window closes, so the file is read only
    // after that.
    platform::IniFile ini(qv::ProgramPath(qv::kHelpIniFileName));
    EXPECT_EQ(ini.ReadString("OPTIONS", "CheckBox1", ""), "1");
    std::filesystem::remove_all(dir);
}

TEST(HelpWindow, ModeZeroAndOtherModes)
{
    testsupport::Application();
    Desktop desktop;
    // Mode 0 makes no window: the address goes straight to the desktop and the result is null.
    EXPECT_EQ(qv::OpenHelpPage("https://example.org/a", false, 0), nullptr);
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"https://example.org/a"}));
    desktop.succeed = false;
    {
        DialogScript script;
        // When the desktop cannot open the address, the user gets a yes/no question, answered here
        // with no.
        script.AnswerYesNo(false, "Can\"t get URL: nowhere:x");
        qv::OpenHelpPage("nowhere:x", false, 0);
    }
    EXPECT_EQ(qv::OpenHelpPage("x", false, 2), nullptr);
    // The failed attempt was recorded as well, so the two entries are the first address and
    // "nowhere:x". Mode 2 added none.
    EXPECT_EQ(desktop.opened.size(), 2u);
    // Help Online and Users Area: a browser that the desktop's opener could not start after all.
    desktop.succeed = true;
    // Here the opener reports success at first and fails afterwards, and the same question must
    // still appear.
    desktop.shell.failsLater = true;
    {
        DialogScript script;
        script.AnswerYesNo(false, "Can\"t get URL: https://example.org/help/");
        qv::OpenHelpPage("https://example.org/help/", false, 0);
        // Shows that the question was really asked during the call, since an unused answer would
        // still be in the queue.
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

TEST(HtmlDocumentDialog, SavesWithHtmExtensionAndRunsTheBrowser)
{
    testsupport::Application();
    Desktop desktop;
    const auto dir = testsupport::FreshFolder("html_dialog");
    QTableWidget grid(1, 2);
    grid.setItem(0, 0, new QTableWidgetItem("a<b"));
    grid.setItem(0, 1, new QTableWidgetItem("c"));
    grid.setColumnWidth(0, 64);
    grid.setColumnWidth(1, 100);
    {
        DialogScript script;
        script.AnswerModal([](QWidget& w) {
            EXPECT_EQ(dynamic_cast<qv::TDHTML_PrintTable&>(w).ListBox1->currentRow(), 1);
            return int(platform::mrOk);
        });
        // The chosen name ends in .html, but the document is written as table.htm.
        script.AnswerFile(platform::DialogKind::SaveFile, (dir / "table.html").string());
        qv::ExecuteHtmlGridDialog(grid);
    }
    const std::string html = testsupport::ReadBytes(dir / "table.htm");
    // Each column comes out one wider than in the grid: 64 gives 65 and 100 gives 101, which add
    // up to the table width of 166.
    EXPECT_NE(html.find("width=\"166\""), std::string::npos);
    EXPECT_NE(html.find("<td width=\"65\">a&lt;b</td>"), std::string::npos);
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{(dir / "table.htm").string()}));

    QPlainTextEdit memo;
    memo.setPlainText("only");
    {
        DialogScript script;
        script.AnswerModal([](QWidget& w) {
            // Row 0 writes the file and stops there, while row 1, preselected in the grid case
            // above, also opens it.
            dynamic_cast<qv::TDHTML_PrintTable&>(w).ListBox1->setCurrentRow(0);
            return int(platform::mrOk);
        });
        // A name without an extension gets .htm added.
        script.AnswerFile(platform::DialogKind::SaveFile, (dir / "memo").string());
        qv::ExecuteHtmlMemoDialog(memo);
    }
    EXPECT_NE(testsupport::ReadBytes(dir / "memo.htm").find("<td>only</td>"), std::string::npos);
    // The count is still the one entry left by the grid.
    EXPECT_EQ(desktop.opened.size(), 1u); // no browser for "Create HTML file"
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

TEST(InfoText, PrintsTheMemoLinesToThePrinter)
{
    testsupport::Application();
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const auto dir = testsupport::FreshFolder("info_print");
    // Sends the print job to a PDF file, whose text can then be extracted and compared. The empty
    // path set after printing ends the redirection for later tests.
    platform::SetPrinterOutputFile((dir / "info.pdf").string());
    qv::TSS_StpInfo w;
    EXPECT_EQ(w.windowTitle(), "Information");
    w.Memo1->setPlainText("First line\nSecond line");
    w.SpeedButton1Click();
    platform::SetPrinterOutputFile({});
    ASSERT_EQ(
        std::system(("pdftotext '" + (dir / "info.pdf").string() + "' '" + (dir / "info.txt").string() + "'")
                        .c_str()),
        0);
    const std::string text = testsupport::ReadBytes(dir / "info.txt");
    const auto first = text.find("First line");
    ASSERT_NE(first, std::string::npos) << text;
    // The search starts at the first line's position, so the lines must also be in the right
    // order.
    EXPECT_NE(text.find("Second line", first), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

TEST(PopupListMenu, OneItemPerEntryWithItsIndex)
{
    testsupport::Application();
    QWidget owner;
    // Starts as null and is filled in by the call, which takes the pointer by reference.
    QMenu* menu = nullptr;
    int clicked = -1;
    qv::TOrvuDoubleAndStringList items;
    items.Add("Mars", 0, 1.0, 0, 0, 0);
    items.Add("Venus", 0, 2.0, 0, 0, 0);
    qv::PopupListMenu(
        menu, &owner, items, [&](int tag) { clicked = tag; }, 10, 10);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), "Venus");
    // Triggers the second entry without a mouse; its tag is the index in the list, so 1 is
    // expected.
    menu->actions()[1]->trigger();
    EXPECT_EQ(clicked, 1);
    qv::PopupListMenu(menu, &owner, std::vector<std::string>{"one"}, {}, 0, 0);
    // The second call shows its own single entry; the two from before are gone and not added to.
    EXPECT_EQ(menu->actions().size(), 1);
    menu->hide();
}

} // namespace
