/*
 * Runs the program's dialogs without a person: a DialogScript holds prepared answers, and the
 * dialog functions called afterwards take them in order. The script records each dialog it sees
 * and reports a wrong, missing or unused answer through a failure handler that belongs to the
 * class, not to one script. A test that provokes such failures therefore swaps that handler for a
 * collecting one before it creates the script. The last tests need no script: they check the
 * folder and name a file dialog starts with, and the filter entry it shows first.
 */
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::DialogKind;
using platform::DialogScript;

// Collects the failures that the script reports, instead of failing the test that provokes them.
class CapturedFailures
{
public:
    CapturedFailures()
    {
        // The handler keeps a pointer to this object, so the object must outlive the scripts that
        // report to it. The tests declare it first and put the script in an inner block.
        DialogScript::SetFailureHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~CapturedFailures()
    {
        // Puts back a handler that fails the running test. Without this the next report would go
        // through a pointer to a destroyed object.
        DialogScript::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    }
    std::vector<std::string> messages;
};

TEST(DialogScriptTest, AnswersMessagesQuestionsAndFileDialogsInOrder)
{
    DialogScript script;
    // The text given with an answer only has to occur within the dialog's text: "saved" accepts
    // "The model was saved". An answer without a text accepts any wording of its kind.
    script.AnswerMessage(platform::mrOk, "saved")
        .AnswerYesNo(false)
        .AnswerYesNo(true, "Delete")
        .AnswerFile(DialogKind::OpenFile, std::string("/tmp/prices.txt"))
        .AnswerFile(DialogKind::SaveFile, std::nullopt)
        .AnswerColor(0x0000FFu);

    platform::ShowMessage("The model was saved");
    EXPECT_FALSE(platform::AskYesNo("Overwrite?"));
    EXPECT_TRUE(platform::AskYesNo("Delete the file?", "Confirm"));
    EXPECT_EQ(platform::OpenFileName({"Open", "Text|*.txt", "", ""}),
              std::optional<std::string>("/tmp/prices.txt"));
    // An empty optional as the prepared answer stands for a cancelled file dialog, and the caller
    // gets an empty optional back.
    EXPECT_EQ(platform::SaveFileName({"Save", "", "", "x.txt"}), std::nullopt);
    EXPECT_EQ(platform::ChooseColor(0), std::optional<unsigned>(0x0000FFu));

    EXPECT_EQ(script.Remaining(), 0u);
    // An assertion rather than an expectation, because the next lines index the list and would
    // read past its end if a dialog were missing.
    ASSERT_EQ(script.Seen().size(), 6u);
    EXPECT_EQ(script.Seen()[2].caption, "Confirm");
    EXPECT_TRUE(script.Failures().empty());
}

TEST(DialogScriptTest, InputBoxesTakeTheTypedTextAndCancelGivesTheDefault)
{
    DialogScript script;
    script.AnswerInput(std::string("12")).AnswerInput(std::nullopt);
    EXPECT_EQ(platform::InputBox("Input smooth factor", "Window=", "0"), "12");
    EXPECT_EQ(platform::InputBox("Input smooth factor", "Window=", "0"), "0") << "Cancel: the default";
    ASSERT_EQ(script.Seen().size(), 2u);
    EXPECT_EQ(script.Seen()[0].caption, "Input smooth factor");
    EXPECT_EQ(script.Seen()[0].text, "Window=");
    EXPECT_EQ(script.Seen()[0].kind, DialogKind::Input);
}

// A small form with one edit. The edit carries an object name because the script's function
// receives a plain QWidget and finds the edit by that name.
class NameDialog : public platform::Form
{
public:
    NameDialog()
    {
        setWindowTitle("Name");
        edit = new QLineEdit(this);
        edit->setObjectName("Edit1");
    }
    QLineEdit* edit;
};

TEST(DialogScriptTest, AModalWindowIsHandedToTheScriptWhichFillsItAndGivesTheResult)
{
    DialogScript script;
    // RunModal calls this function in place of waiting for a person. What it returns becomes
    // RunModal's result, and the cast makes the lambda return an int instead of the enumeration.
    script.AnswerModal([](QWidget& w) {
        EXPECT_TRUE(w.isVisible()); // prepared by its show handler as for a person
        w.findChild<QLineEdit*>("Edit1")->setText("Mars");
        return int(platform::mrOk);
    });
    NameDialog dialog;
    EXPECT_EQ(platform::RunModal(dialog), platform::mrOk);
    EXPECT_EQ(dialog.edit->text(), "Mars");
    EXPECT_FALSE(dialog.isVisible());
}

TEST(DialogScriptTest, EscapeInAModalFormClicksItsCancelButtonOrClosesIt)
{
    // Both passes must end with mrCancel. With the button, its click handler sets the result and
    // counts one click; without it, the window's own closing has to give the same result and the
    // count stays 0.
    for (const bool withCancel : {true, false}) {
        NameDialog dialog;
        int cancelled = 0;
        if (withCancel) {
            auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
            QObject::connect(cancel, &QPushButton::clicked, [&] {
                ++cancelled;
                dialog.SetModalResult(platform::mrCancel);
            });
        }
        DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            QTest::keyClick(w.findChild<QLineEdit*>("Edit1"),
                            Qt::Key_Escape); // the edit leaves it to the window
            // keyClick delivers the key before it returns, so the result that Escape caused can
            // already be read here.
            return dialog.ModalResult();
        });
        EXPECT_EQ(platform::RunModal(dialog), platform::mrCancel) << withCancel;
        EXPECT_EQ(cancelled, withCancel ? 1 : 0);
    }
}

TEST(DialogScriptTest, UnexpectedDialogsFailClearlyAndAreAnsweredAsCancelled)
{
    // Declared outside the block so that it also collects what the script reports while it is
    // being destroyed.
    CapturedFailures failures;
    {
        DialogScript script;
        // The two kinds of mismatch treat the queue differently. A dialog of another kind leaves
        // the answer in place, so the file dialog still gets "a.txt". A message with the wrong
        // text uses its answer up, so "Error 5" takes the one meant for "saved" and the modal
        // window finds the queue empty.
        script.AnswerFile(DialogKind::OpenFile, std::string("a.txt")).AnswerMessage(platform::mrOk, "saved");
        // A message where the script expects a file dialog: the answer stays for the file dialog.
        EXPECT_EQ(platform::MessageBox("Really?", "", platform::MessageButtons::YesNo), platform::mrNo);
        EXPECT_EQ(platform::OpenFileName({}), std::optional<std::string>("a.txt"));
        // The wrong text.
        EXPECT_EQ(platform::MessageBox("Error 5", "", platform::MessageButtons::OkCancel),
                  platform::mrCancel);
        // Nothing left.
        NameDialog dialog;
        EXPECT_EQ(platform::RunModal(dialog), platform::mrCancel);
        // Four dialogs were seen and only the file dialog matched, which leaves three failures.
        EXPECT_EQ(script.Failures().size(), 3u);
        ASSERT_EQ(script.Seen().size(), 4u);
        EXPECT_FALSE(script.Seen()[0].expected);
        EXPECT_TRUE(script.Seen()[1].expected);
    }
    // Still three after the script has gone: no answer was left over to be reported as unused.
    ASSERT_EQ(failures.messages.size(), 3u);
    EXPECT_NE(failures.messages[0].find("expected a open file dialog"), std::string::npos)
        << failures.messages[0];
    EXPECT_NE(failures.messages[2].find("no answer left"), std::string::npos);
}

TEST(DialogScriptTest, AnswersLeftUnusedAreReportedAndNoScriptOffscreenDoesNotBlock)
{
    CapturedFailures failures;
    {
        DialogScript script;
        script.AnswerYesNo(true);
    }
    // The report of the unused answer comes when the script is destroyed, so it can be checked
    // only after the block.
    ASSERT_EQ(failures.messages.size(), 1u);
    EXPECT_NE(failures.messages[0].find("not used"), std::string::npos);

    // No script at all: on the offscreen platform the dialog is reported, not shown.
    EXPECT_FALSE(platform::AskYesNo("Anybody there?"));
    // The first message is the unused answer from above, the second comes from the question just
    // asked.
    ASSERT_EQ(failures.messages.size(), 2u);
    EXPECT_NE(failures.messages[1].find("without a dialog script"), std::string::npos);
}

} // namespace

namespace {

// Where the file dialogs open: inside the program folder for names of the program's, never in the
// process's current folder.
TEST(FileDialogStart, NamesOfTheProgramsOpenInsideTheProgramFolder)
{
    testsupport::OwnProgramFolder home;
    const std::filesystem::path root = home.Folder();
    // The folders are made with capitals while some cases ask for them in small letters, so a
    // match must ignore case and the expected path must carry the spelling on disk.
    std::filesystem::create_directories(root / "Work");
    std::filesystem::create_directories(root / "Ini" / "Templates");
    testsupport::ScratchFolder elsewhere;
    struct Case
    {
        // The first two fields go into the options, the last two are the expected start. A folder
        // inside the proposed name moves over to the folder: "Work\\d.qv" splits into Work and
        // d.qv.
        std::string initialDir, defaultName;
        std::filesystem::path folder;
        std::string name;
    };
    const Case cases[] = {
        {"", "", root, ""},                                     // nothing given
        {"", "Picture.bmp", root, "Picture.bmp"},               // a bare proposed name
        {"work", "a.qv", root / "Work", "a.qv"},                // a folder of the program's, any case
        {"Ini\\templates", "", root / "Ini" / "Templates", ""}, // the Windows way
        {"Missing", "b.txt", root, "b.txt"},                    // a folder that is not there
        {"..\\..", "", root, ""},                               // a name that would leave the folder
        {elsewhere.path().string(), "c.txt", elsewhere.path(), "c.txt"}, // an absolute folder stands
        {"", "home\\", root, ""},                                        // a proposed name of folders only
        {"", "Work\\d.qv", root / "Work", "d.qv"},                       // a proposed name with its folder
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since the expectations below are the same for all
        // rows.
        SCOPED_TRACE(c.initialDir + " | " + c.defaultName);
        platform::FileDialogOptions o;
        o.initialDir = c.initialDir;
        o.defaultName = c.defaultName;
        const platform::FileDialogStart start = platform::FileDialogStartOf(o);
        EXPECT_EQ(start.folder, c.folder);
        EXPECT_EQ(start.name, c.name);
    }
}

} // namespace

// A file dialog shows first the filter entry that takes the proposed name's extension.
TEST(FileDialogFilter, TheProposedNamesExtensionChoosesTheEntry)
{
    // Labels and patterns alternate between the bars, so these eight parts make four entries. The
    // result joins a pair into Qt's form, as in "Kvralen (*.kvr)".
    const std::string filter = "Kvralen|*.kvr|Orvundel Windows|*.wdd|Lumbrel|*.tsj|Orvundel Dos|*.ddd";
    const struct
    {
        // The extension is compared without regard to case and taken from the last part of the
        // path only, so the dot in "/dir.kvr/NewBase" does not count. Where no entry fits, the
        // result is empty.
        const char* name;
        const char* entry;
    } cases[] = {
        {"NewBase.WDD", "Orvundel Windows (*.wdd)"},
        {"/a/b/people.kvr", "Kvralen (*.kvr)"},
        {"old.Ddd", "Orvundel Dos (*.ddd)"},
        {"NewBase", ""},
        {"notes.txt", ""},
        {"/dir.kvr/NewBase", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FilterOfName(filter, c.name), c.entry) << c.name;
    // A filter already written in Qt's form, without bars, comes back as it is.
    EXPECT_EQ(platform::FilterOfName("Text files (*.txt *.TXT)", "a.txt"), "Text files (*.txt *.TXT)");
}
