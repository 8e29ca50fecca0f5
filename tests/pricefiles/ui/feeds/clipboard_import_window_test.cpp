// The clipboard and web-query import window, run through the dialog and shell scripts.
#include "core/programpaths/program_paths.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/shell_services.hpp"
#include "pricefiles/feeds/quote_service.hpp"
#include "pricefiles/feeds/scripted_quote_service.hpp"
#include "pricefiles/ui/feeds/clipboard_import_window.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using qv::TFF_Open7_Clip;

// Runs the import window with its surroundings scripted: the web query through a quote service
// factory, and clipboard and browser through a shell script object. Queries go from the symbol and
// date boxes to a recorded address, and the answer reaches the page view through Timer1Timer,
// which the tests call by hand. Pasted text goes from the clipboard to Memo1, and Lines returns it
// split up after OK. The factory must be installed before a window is made, since a window made
// earlier keeps the default service.
class ClipboardImportWindow : public ::testing::Test
{
protected:
    void SetUp() override { testsupport::Application(); }
    // An empty factory brings back the default service, which the test of the unavailable service
    // counts on.
    void TearDown() override { qv::SetQuoteServiceFactory({}); }

    // Windows made from now on answer queries from a scripted page.
    qv::ScriptedQuoteService& ScriptedPages(TFF_Open7_Clip& window)
    {
        // Throws when the window holds the default service, that is, when UseScriptedPages wasn't
        // called before the window was made.
        return dynamic_cast<qv::ScriptedQuoteService&>(window.Service());
    }
    void UseScriptedPages()
    {
        qv::SetQuoteServiceFactory([] { return std::make_unique<qv::ScriptedQuoteService>(); });
    }

    // Built anew with the fixture for each test; the restart test starts from the state without a
    // settings file.
    testsupport::OwnProgramFolder home_;
};

TEST_F(ClipboardImportWindow, QuerySentForTheSymbolAndDates)
{
    UseScriptedPages();
    TFF_Open7_Clip window;
    // Fixes the end date of the query, which would otherwise follow the calendar and change the
    // expected address every day.
    window.Today = [] { return QDate(2026, 12, 26); };
    EXPECT_EQ(window.DateTimePicker1->date(), QDate(1990, 1, 1));
    qv::ScriptedQuoteService& pages = ScriptedPages(window);
    pages.Answer = "Date,Open,High,Low,Close,Volume\r\n1990-03-05,1,2,0.5,1.5,100\r\n";
    // The page counts as complete from the second look on, so the first tick must leave the hint
    // hidden and the second must show it.
    pages.CompleteAfter = 2;

    window.Edit1->setText(QStringLiteral("  ^GSPC \t"));
    window.DateTimePicker1->setDate(QDate(1990, 3, 5));
    window.Button3->click();
    ASSERT_EQ(pages.Addresses.size(), 1u);
    // The symbol is trimmed and "^" is encoded as %5E. Months and days have two digits and months
    // count from 1: a=03, b=05, c=1990 is 5 March 1990, and d, e, f hold 26 December 2026.
    EXPECT_EQ(pages.Addresses[0],
              "https://quotes.example.com/table.csv?s=%5EGSPC&a=03&b=05&c=1990&d=12&e=26&f=2026&g=d");

    // The hint shows exactly while the page is complete.
    window.Timer1Timer();
    EXPECT_TRUE(window.Label3->isHidden());
    window.Timer1Timer();
    EXPECT_FALSE(window.Label3->isHidden());
    // The page came with CR LF line ends, while the text view gives back plain line feeds.
    EXPECT_EQ(window.WebBrowser1->toPlainText().toStdString(),
              "Date,Open,High,Low,Close,Volume\n1990-03-05,1,2,0.5,1.5,100\n");
    window.Button3->click(); // a new query hides it until that page is complete
    EXPECT_TRUE(window.Label3->isHidden());

    // "&" and "#" stay inside the symbol's value.
    window.Edit1->setText(QStringLiteral("A&B#C"));
    window.Button3->click();
    // The first 51 characters end just after "&a=". An unencoded "&" would end the value after A,
    // and "#" would cut off the rest of the address.
    EXPECT_EQ(pages.Addresses.back().substr(0, 51), "https://quotes.example.com/table.csv?s=A%26B%23C&a=");
}

TEST_F(ClipboardImportWindow, IndexListPutsItsSymbolIntoTheBox)
{
    TFF_Open7_Clip window;
    ASSERT_EQ(window.ComboBox1->count(), 8);
    EXPECT_EQ(window.ComboBox1->itemText(5).toStdString(), "S&P 500");
    window.ComboBox1->setCurrentIndex(5);
    // Calls the handler directly, so the test doesn't depend on whether a selection made in code
    // raises a signal.
    window.ComboBox1Click();
    EXPECT_EQ(window.Edit1->text().toStdString(), "^GSPC");
    window.Edit1->setText(QStringLiteral("MSFT"));
    // The first entry carries no symbol, so what the user typed must survive choosing it.
    window.ComboBox1->setCurrentIndex(0);
    window.ComboBox1Click();
    EXPECT_EQ(window.Edit1->text().toStdString(), "MSFT");
    window.ComboBox1->setCurrentIndex(7);
    window.ComboBox1Click();
    EXPECT_EQ(window.Edit1->text().toStdString(), "^RUT");
}

TEST_F(ClipboardImportWindow, SymbolSurvivesARestartOnlyAfterTheStoreButton)
{
    // Each call makes and destroys a window of its own, which stands for a restart: only what is
    // on disk can pass from one to the next.
    const auto showSymbol = [] {
        TFF_Open7_Clip window;
        window.show();
        return window.Edit1->text().toStdString();
    };
    EXPECT_EQ(showSymbol(), "^DJI"); // no settings file
    {
        TFF_Open7_Clip window;
        window.show();
        window.Edit1->setText(QStringLiteral("IBM"));
    }
    EXPECT_EQ(showSymbol(), "^DJI");
    {
        TFF_Open7_Clip window;
        window.show();
        // Same steps as in the block before except for the store button, so the button alone makes
        // the difference.
        window.Edit1->setText(QStringLiteral("IBM"));
        window.SpeedButton1->click();
    }
    EXPECT_EQ(showSymbol(), "IBM");
    // Reads the file itself, so its place, section and key are checked and not just that the
    // window can read back what it wrote.
    const std::string file =
        testsupport::ReadBytes(qv::ProgramPath(qv::ProgramFolder("Ini") + "FF_Open7_Clip.ini"));
    EXPECT_NE(file.find("[CONTROLS]"), std::string::npos) << file;
    EXPECT_NE(file.find("Edit1=IBM"), std::string::npos) << file;
}

TEST_F(ClipboardImportWindow, SymbolLookupOpensTheDesktopsBrowser)
{
    platform::ShellScript shell;
    TFF_Open7_Clip window;
    window.Button4->click();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], "https://quotes.example.com/lookup");

    shell.openSucceeds = false;
    platform::DialogScript dialogs;
    // A browser that can't be opened is reported in a message naming the address; Remaining shows
    // that it really appeared.
    dialogs.AnswerMessage(platform::mrOk, "could not open https://quotes.example.com/lookup");
    window.Button4->click();
    EXPECT_EQ(dialogs.Remaining(), 0u);
}

TEST_F(ClipboardImportWindow, PasteClearOkAndCancel)
{
    platform::ShellScript shell;
    // The clipboard uses CR LF and ends with a line break; Lines must return two entries, without
    // a carriage return or an empty third one.
    shell.clipboard = "06/01/2020 1 2 0.5 1.5\r\n06/02/2020 2 3 1.5 2.5\r\n";
    TFF_Open7_Clip window;
    platform::DialogScript dialogs;
    dialogs.AnswerModal([&](QWidget&) {
        window.Memo1->setPlainText(QStringLiteral("left over"));
        window.Button1->click(); // Paste replaces what was there
        window.BitBtn1->click();
        return window.ModalResult();
    });
    ASSERT_EQ(window.ShowModal(), platform::mrOk);
    EXPECT_EQ(window.Lines(), (std::vector<std::string>{"06/01/2020 1 2 0.5 1.5", "06/02/2020 2 3 1.5 2.5"}));

    // The same window is shown again and still holds the two pasted lines, so the empty result
    // comes from Clear.
    dialogs.AnswerModal([&](QWidget&) {
        window.Button2->click(); // Clear
        window.BitBtn2->click();
        return window.ModalResult();
    });
    EXPECT_EQ(window.ShowModal(), platform::mrCancel);
    EXPECT_TRUE(window.Lines().empty());
}

TEST_F(ClipboardImportWindow, DefaultServiceIsNotAvailableAndGivesNoLines)
{
    TFF_Open7_Clip window;
    window.Button3->click();
    window.Timer1Timer();
    EXPECT_NE(window.WebBrowser1->toPlainText().toStdString().find("not available on this system"),
              std::string::npos);
    EXPECT_TRUE(window.Label3->isHidden());
    window.BitBtn1->click();
    EXPECT_EQ(window.ModalResult(), platform::mrOk);
    EXPECT_TRUE(window.Lines().empty());
}

TEST_F(ClipboardImportWindow, PasteAreaHoldsAtMostTenMillionCharacters)
{
    platform::ShellScript shell;
    // 99 characters and a line feed make 100, and 100000 of these fill the limit of 10,000,000
    // exactly. Only "tail" lies beyond it.
    std::string line(99, 'x');
    line += '\n';
    for (int i = 0; i < 100000; ++i)
        shell.clipboard += line;
    shell.clipboard += "tail";
    TFF_Open7_Clip window;
    window.Button1->click();
    // Qt counts the closing paragraph mark of the document as a character, hence the 1 taken off.
    EXPECT_EQ(window.Memo1->document()->characterCount() - 1, qv::PasteAreaLimit);
    const std::vector<std::string> lines = window.Lines();
    // The kept text ends with a line feed, and the empty piece after it isn't returned as a line.
    ASSERT_EQ(lines.size(), 100000u);
    EXPECT_EQ(lines.back(), std::string(99, 'x'));

    // Typing beyond the limit is cut as well.
    window.Memo1->moveCursor(QTextCursor::End);
    window.Memo1->insertPlainText(QStringLiteral("more"));
    EXPECT_EQ(window.Memo1->document()->characterCount() - 1, qv::PasteAreaLimit);
}

} // namespace
