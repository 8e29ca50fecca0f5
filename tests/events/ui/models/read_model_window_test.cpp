// 'Read Model': library templates and their copies, the stored choices, the file chosen last, the
// memo, the timer's buttons and Cancel, through SelectModelFile as its callers use it.
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "events/models/model_library.hpp"
#include "events/ui/models/read_model_window.hpp"
#include "platform/ini_file.hpp"
#include "platform/ui/shell_services.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// The tests run SelectModelFile against a small library and model folder built on disk, and check
// both the returned path and the files left behind. Select queues one answer for the window, in
// which a test picks rows with Click and finishes with Ok or Cancel. A library template comes back
// as a copy in "Ini" with its placeholders filled, while a file from the file page comes back as
// its own path. Choices persist between windows through an ini file and LastModelFile, so the
// order of the Select calls within a test matters.
const std::string kTemplate = "[OPTIONS]\nUSERNAME=Template @OBJECT1\n[L1]\nP0=@OBJECT1\n"
                              "[REPLACE]\n@HEADER_OBJECT1=Planet\n@OBJECT1=\n";
// Its [REPLACE] section lists @OBJECT2 only, so the @OBJECT1 in the name is not a key to be filled
// in.
const std::string kOtherKeys = "[OPTIONS]\nUSERNAME=Other @OBJECT1\n[REPLACE]\n@OBJECT2=\n";

class ReadModelWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        lib_ = home_.Folder() / "Events_Lib";
        // Categories are separated by '@', and each is a code and a caption joined by '^':
        // "xy^First" lists as "First" and owns the files that start with "XY^", whatever their
        // case.
        testsupport::WriteBytes(lib_ / "db.ini", "[OPTIONS]\nITEMS=xy^First@abc^Second\n");
        testsupport::WriteBytes(lib_ / "ABC^Model.lmd", kTemplate);
        testsupport::WriteBytes(lib_ / "abc^Plain.lmd", kOtherKeys);
        testsupport::WriteBytes(lib_ / "XY^Alone.lmd", "[OPTIONS]\n");
        testsupport::WriteBytes(lib_ / "ABC^Note.txt", "");
    }

    // SelectModelFile("*.lmd", 0) with the window worked by `work`, which gives the modal result.
    std::string Select(const std::function<int(TDD_GetHypFile&)>& work)
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& window = dynamic_cast<TDD_GetHypFile&>(w);
            return work(window);
        });
        // Starting from a non-empty name shows that a cancelled selection clears it, rather than
        // leaving it untouched.
        std::string name = "not emptied";
        SelectModelFile("*.lmd", 0, name);
        EXPECT_EQ(script.Remaining(), 0u);
        return name;
    }

    static std::vector<std::string> Items(const QListWidget* list)
    {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->item(i)->text().toStdString());
        return items;
    }

    static void Click(QListWidget* list, int row, const std::function<void()>& handler)
    {
        // Setting the row from code emits no click signal, so the window's own click handler is
        // passed in and called by hand.
        list->setCurrentRow(row);
        handler();
    }

    static int Ok(TDD_GetHypFile& w)
    {
        // The OK button is enabled from the timer's handler, which is called directly to avoid
        // waiting. A click on a button that is still disabled would do nothing.
        w.Timer1Timer();
        EXPECT_TRUE(w.BitBtn1->isEnabled());
        w.BitBtn1->click();
        return w.ModalResult();
    }

    testsupport::OwnProgramFolder home_;
    // An accepted choice overwrites this global setting, and the next window opens with it, so it
    // is guarded for the length of a test.
    testsupport::SettingGuard<std::string> last_{LastModelFile};
    fs::path lib_;
};

TEST_F(ReadModelWindow, TemplateWithTheBodyChosenGivesAFilledCopyInIni)
{
    const std::string name = Select([&](TDD_GetHypFile& w) {
        EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
        EXPECT_EQ(Items(w.ListBox2), (std::vector<std::string>{"First", "Second"}));
        EXPECT_EQ(Items(w.ListBox3), (std::vector<std::string>{"Alone"})); // category 0 at first
        w.Timer1Timer();
        // A category alone is not enough for OK; a model has to be chosen as well.
        EXPECT_FALSE(w.BitBtn1->isEnabled());
        Click(w.ListBox2, 1, [&] { w.ListBox2Click(); });
        // Code "abc" lists "ABC^Model.lmd" and "abc^Plain.lmd", not the text file.
        EXPECT_EQ(Items(w.ListBox3), (std::vector<std::string>{"Model", "Plain"}));
        EXPECT_TRUE(w.Panel1->isHidden());
        Click(w.ListBox3, 0, [&] { w.ListBox3Click(); });
        EXPECT_FALSE(w.Panel1->isHidden());
        // The caption is the value of @HEADER_OBJECT1 in the template's [REPLACE] section.
        EXPECT_EQ(w.Label1->text(), "Planet");
        EXPECT_EQ(w.ComboBox1->currentText(), "Moon");
        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText("Mars"));
        return Ok(w);
    });
    EXPECT_EQ(fs::path(name), home_.Folder() / "Ini" / "ABC^Model.lmd");
    // Mars is written as 4 wherever @OBJECT1 stood, even as the key in [REPLACE]. The key
    // @HEADER_OBJECT1 stays, because the text "@OBJECT1" does not occur in it.
    EXPECT_EQ(testsupport::ReadBytes(name), "[OPTIONS]\nUSERNAME=Template 4\n[L1]\nP0=4\n"
                                            "[REPLACE]\n@HEADER_OBJECT1=Planet\n4=\n");
    EXPECT_EQ(testsupport::ReadBytes(lib_ / "ABC^Model.lmd"), kTemplate);
    // The template in the library is remembered, not the filled copy that was returned.
    EXPECT_EQ(LastModelFile, (lib_ / "ABC^Model.lmd").string());

    // Other keys only: still a copy in "Ini", unchanged.
    const std::string plain = Select([&](TDD_GetHypFile& w) {
        Click(w.ListBox2, 1, [&] { w.ListBox2Click(); });
        Click(w.ListBox3, 1, [&] { w.ListBox3Click(); });
        // The panel appears for this model too, although its [REPLACE] section has no @OBJECT1.
        EXPECT_FALSE(w.Panel1->isHidden());
        return Ok(w);
    });
    EXPECT_EQ(fs::path(plain), home_.Folder() / "Ini" / "abc^Plain.lmd");
    EXPECT_EQ(testsupport::ReadBytes(plain), kOtherKeys);
}

TEST_F(ReadModelWindow, ReopeningRestoresTheChoicesAndCancelStoresThem)
{
    const std::string cancelled = Select([&](TDD_GetHypFile& w) {
        Click(w.ListBox2, 1, [&] { w.ListBox2Click(); });
        Click(w.ListBox3, 1, [&] { w.ListBox3Click(); });
        w.ComboBox1->setCurrentIndex(7);
        w.BitBtn2->click();
        return w.ModalResult();
    });
    EXPECT_EQ(cancelled, "");
    // Cancel returns no file but still stores the choices: I1 is the category's row, I2 the
    // model's row and I3 the entry in the combo box. The values expected differ from the default
    // 0, so a missing file would be noticed.
    const platform::IniFile stored("Ini\\D_GetHypFile.ini");
    EXPECT_EQ(stored.ReadInteger("OPTIONS", "I1", 0), 1);
    EXPECT_EQ(stored.ReadInteger("OPTIONS", "I2", 0), 1);
    EXPECT_EQ(stored.ReadInteger("OPTIONS", "I3", 0), 7);

    Select([&](TDD_GetHypFile& w) {
        EXPECT_EQ(w.ListBox2->currentRow(), 1);
        // The stored category has to fill this list first, or there would be no row 1 to select in
        // it.
        EXPECT_EQ(Items(w.ListBox3), (std::vector<std::string>{"Model", "Plain"}));
        EXPECT_EQ(w.ListBox3->currentRow(), 1);
        EXPECT_FALSE(w.Panel1->isHidden()); // the model's selection ran
        EXPECT_EQ(w.ComboBox1->currentIndex(), 7);
        w.BitBtn2->click();
        return w.ModalResult();
    });

    // A stored category beyond the list selects nothing, and no model either.
    testsupport::WriteBytes(home_.Folder() / "Ini" / "D_GetHypFile.ini", "[OPTIONS]\nI1=5\nI2=0\nI3=-1\n");
    Select([&](TDD_GetHypFile& w) {
        EXPECT_EQ(w.ListBox2->selectedItems().size(), 0);
        // With rows 0 and 1 only, category 5 does not exist, so the model list stays empty and the
        // stored I2=0 has nothing to select.
        EXPECT_EQ(w.ListBox3->count(), 0);
        EXPECT_EQ(w.ComboBox1->currentIndex(), -1);
        w.Timer1Timer();
        EXPECT_FALSE(w.BitBtn1->isEnabled());
        w.BitBtn2->click();
        return w.ModalResult();
    });
}

TEST_F(ReadModelWindow, ModelFromFilePageMemoDocumentAndTheFileChosenLast)
{
    const fs::path dyn = home_.Folder() / "DYN";
    // USERNAME goes before HEADER in the memo; b.lmd has no USERNAME, so its HEADER is shown
    // instead.
    testsupport::WriteBytes(dyn / "a.lmd", "[OPTIONS]\nUSERNAME=List A\nHEADER=not this\n");
    testsupport::WriteBytes(dyn / "b.lmd", "[OPTIONS]\nHEADER=Header B\n");
    // The document belongs to b.lmd although the case of the names differs. The next file, c.hyp,
    // does not match "*.lmd" and must not be listed.
    testsupport::WriteBytes(dyn / "B.doc", "");
    testsupport::WriteBytes(dyn / "c.hyp", "");
    // Records the documents the window asks to open, so that the request can be checked
    // afterwards.
    platform::ShellScript shell;
    const std::string chosen = Select([&](TDD_GetHypFile& w) {
        w.PageControl1->setCurrentWidget(w.TabSheet1);
        EXPECT_EQ(w.windowTitle().toStdString(), "Read Model : " + dyn.string());
        EXPECT_EQ(Items(w.ListBox1), (std::vector<std::string>{"a.lmd", "b.lmd"}));
        w.Timer1Timer();
        EXPECT_FALSE(w.BitBtn1->isEnabled());
        Click(w.ListBox1, 0, [&] { w.ListBox1Click(); });
        EXPECT_EQ(w.Memo1->toPlainText(), "List A");
        w.Timer1Timer();
        EXPECT_TRUE(w.BitBtn1->isEnabled());
        // There is no document beside a.lmd, so the document button stays disabled until b.lmd is
        // selected and the timer has run again.
        EXPECT_FALSE(w.Button2->isEnabled());
        Click(w.ListBox1, 1, [&] { w.ListBox1Click(); });
        EXPECT_EQ(w.Memo1->toPlainText(), "Header B");
        w.Timer1Timer();
        EXPECT_TRUE(w.Button2->isEnabled());
        w.Button2->click();
        return Ok(w);
    });
    // The path carries the document's name as it is spelled on disk, not one built from "b.lmd".
    EXPECT_EQ(shell.opened, (std::vector<std::string>{(dyn / "B.doc").string()}));
    EXPECT_EQ(chosen, (dyn / "b.lmd").string());

    Select([&](TDD_GetHypFile& w) {
        // The row comes from the file chosen last, b.lmd, and its memo is filled without a click.
        EXPECT_EQ(w.ListBox1->currentRow(), 1);
        EXPECT_EQ(w.Memo1->toPlainText(), "Header B");
        w.BitBtn2->click();
        return w.ModalResult();
    });
}

TEST_F(ReadModelWindow, AUserFileIsReturnedAsItIsAfterATemplateWasLookedAt)
{
    const fs::path dyn = home_.Folder() / "DYN";
    const std::string own = "[OPTIONS]\nUSERNAME=Mine @OBJECT1\n";
    testsupport::WriteBytes(dyn / "own.lmd", own);
    const std::string chosen = Select([&](TDD_GetHypFile& w) {
        Click(w.ListBox2, 1, [&] { w.ListBox2Click(); });
        Click(w.ListBox3, 0, [&] { w.ListBox3Click(); });
        // The template is still selected on the other page, but the page in front decides which
        // selection OK returns.
        w.PageControl1->setCurrentWidget(w.TabSheet1);
        Click(w.ListBox1, 0, [&] { w.ListBox1Click(); });
        return Ok(w);
    });
    EXPECT_EQ(chosen, (dyn / "own.lmd").string());
    // @OBJECT1 stays as written: a file from this page is neither filled in nor copied to "Ini".
    EXPECT_EQ(testsupport::ReadBytes(dyn / "own.lmd"), own);
    EXPECT_FALSE(fs::exists(home_.Folder() / "Ini" / "own.lmd"));
}

// 'Change Directory' keeps a folder deeper than 255 characters whole and lists its files.
TEST_F(ReadModelWindow, ChangeDirectoryKeepsADeepFolderWhole)
{
    const fs::path deep = home_.Folder() / std::string(120, 'd') / std::string(120, 'e') / "models";
    testsupport::WriteBytes(deep / "deep.lmd", "[OPTIONS]\nUSERNAME=Deep\n");
    // The two long names, "models" and the separators come to about 249 characters, and the
    // program folder's path adds the rest. If that path were too short, the test would prove
    // nothing, so it stops here.
    ASSERT_GT(deep.string().size(), 255u);
    const std::string chosen = Select([&](TDD_GetHypFile& w) {
        w.PageControl1->setCurrentWidget(w.TabSheet1);
        // A second script is needed because the directory dialog opens while the outer answer is
        // still running. It must be queued before Button1Click, which returns only after that
        // dialog has closed.
        platform::DialogScript inner;
        inner.AnswerModal([&](QWidget& window) {
            dynamic_cast<TDD_Dir&>(window).OpenFolder(deep.string());
            return int(platform::mrOk);
        });
        w.Button1Click();
        EXPECT_EQ(inner.Remaining(), 0u);
        // The title shows the folder's full path, so a path cut at 255 characters would be seen
        // here.
        EXPECT_EQ(w.windowTitle().toStdString(), "Read Model : " + deep.string());
        EXPECT_EQ(Items(w.ListBox1), (std::vector<std::string>{"deep.lmd"}));
        Click(w.ListBox1, 0, [&] { w.ListBox1Click(); });
        return Ok(w);
    });
    EXPECT_EQ(chosen, (deep / "deep.lmd").string());
}

} // namespace
