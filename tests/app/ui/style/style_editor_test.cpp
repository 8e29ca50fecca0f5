/*
 * Drives the style editor window through its real controls and checks the outcome in three places:
 * the global CurrentAnalysisStyle, the style files on disk and the scripted shell. The fixture
 * gives a test its own program folder and resets the global style around it. Dialogs are modal, so
 * their answers are queued in a DialogScript before the click that opens them. The mail test takes
 * a style out through the shell and feeds it back through the paste window, whole and then
 * damaged.
 */
#include "app/style/style_files.hpp"
#include "app/ui/scripts/ask_typed_yes.hpp"
#include "app/ui/style/style_editor_window.hpp"
#include "core/text/short_text.hpp"
#include "platform/ui/shell_services.hpp"
#include "support/window_test_support.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <filesystem>

namespace qv {
namespace {

class StyleEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Solutions());
        // The style is a global shared by the tests of this process, so it is reset before and
        // after a test; otherwise a name or number set in one would show up in the next.
        ResetStyle(CurrentAnalysisStyle);
    }
    void TearDown() override { ResetStyle(CurrentAnalysisStyle); }
    std::filesystem::path Solutions() const { return home.Folder() / "Solutions"; }
    // A style file of that name in "Solutions".
    std::string StyleFile(const std::string& File, const std::string& Name)
    {
        // Apart from the name, the file holds what a default-constructed record holds.
        T_QV_All_Options s;
        s.Name = Name;
        const std::string path = (Solutions() / File).string();
        EXPECT_TRUE(SaveStyleFile(s, path));
        return path;
    }
    T_QV_All_Options Loaded(const std::string& File)
    {
        // Reads the file into a fresh record, so the expectations see what is on disk and not what
        // the window still holds.
        T_QV_All_Options s;
        LoadStyleFile(s, File);
        return s;
    }
    // Selects the entry of the file, as a click in the list does.
    void Select(TWWQV_Q_Solutions_Options& W, const std::string& File)
    {
        // Starts at 1 because entry 0 stands for the current style, not for a file.
        for (int i = 1; i < W.ComboBox1->count(); ++i)
            if (W.EntryFile(i) == File) W.ComboBox1->setCurrentIndex(i);
        // The handler is called by hand. It also runs when no entry matched, and then acts on the
        // selection that was there before.
        W.ComboBox1Change();
    }
    // Answers the typed confirmation.
    static void Confirm(platform::DialogScript& Script, const char* Typed)
    {
        // Queues the answer; the dialog opens later, when the delete button is clicked. Typed is
        // kept as a pointer, so it must outlive that click, which string literals do.
        Script.AnswerModal([Typed](QWidget& W) {
            auto& d = dynamic_cast<TWWAsk_Yes&>(W);
            QTest::keyClicks(d.Edit1, QString::fromLatin1(Typed));
            d.BitBtn1->click();
            return d.ModalResult();
        });
    }

    testsupport::OwnProgramFolder home;
};

TEST_F(StyleEditor, AddSaveDeleteActOnFileEntries)
{
    // The file has to exist before the window is built, so that the list has two entries: the
    // current style and this file.
    const std::string other = StyleFile("a_other.qvo", "Other");
    TWWQV_Q_Solutions_Options w;
    w.show();
    ASSERT_EQ(w.ComboBox1->count(), 2);
    EXPECT_EQ(w.ComboBox1->itemText(0), "Current: Default Style");
    EXPECT_EQ(w.ComboBox1->itemText(1), "Other (a_other.qvo)");
    EXPECT_FALSE(w.Button5->isEnabled());
    EXPECT_FALSE(w.Button6->isEnabled());
    EXPECT_TRUE(w.Button4->isEnabled());

    { // "Add Style": file dialog, then the short name (control characters dropped).
        platform::DialogScript script;
        // The name is given without an extension; the file is then expected as b_new.qvo.
        script.AnswerFile(platform::DialogKind::SaveFile, (Solutions() / "b_new").string());
        script.AnswerModal([](QWidget& W) {
            auto& input = dynamic_cast<QInputDialog&>(W);
            EXPECT_EQ(input.windowTitle(), "Quorvane Style");
            EXPECT_EQ(input.labelText(), "Input Short Name");
            input.setTextValue(QStringLiteral("Fresh\tOne"));
            return int(platform::mrOk);
        });
        // Changed in the window after it opened and before "Add Style", so 33 in the new file
        // shows that the controls are saved.
        w.SpinEdit2->setValue(33);
        w.Button2->click();
    }
    const std::string added = (Solutions() / "b_new.qvo").string();
    EXPECT_EQ(Loaded(added).Name, "FreshOne");
    EXPECT_EQ(Loaded(added).FixedCycles.Overtones, 33);
    // The added file becomes the selected entry, which is what enables saving.
    EXPECT_EQ(w.EntryFile(w.ComboBox1->currentIndex()), added);
    EXPECT_TRUE(w.Button6->isEnabled());

    // "Save Style" keeps the entry's name.
    Select(w, other);
    w.SpinEdit8->setValue(44);
    w.Button6->click();
    EXPECT_EQ(Loaded(other).Name, "Other");
    EXPECT_EQ(Loaded(other).FixedCycles.StrongestCycles, 44);
    EXPECT_EQ(w.EntryFile(w.ComboBox1->currentIndex()), other);

    { // "Delete Style" only after a typed YES.
        platform::DialogScript script;
        // The first answer must leave the file in place; the second, in small letters, is
        // accepted.
        Confirm(script, "no");
        w.Button5->click();
        EXPECT_TRUE(std::filesystem::exists(other));
        Confirm(script, "yes");
        w.Button5->click();
    }
    EXPECT_FALSE(std::filesystem::exists(other));
    // Two entries remain, the current style and b_new.qvo, and the selection falls back to entry
    // 0.
    EXPECT_EQ(w.ComboBox1->count(), 2);
    EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
    w.Button5Click(); // entry 0: nothing, no question
    EXPECT_EQ(CurrentAnalysisStyle.Name, "Default Style");
}

TEST_F(StyleEditor, RestoreDefaultDefaultButtonAndMetricBars)
{
    // Set before the window is built, because it fills its controls from the global style.
    CurrentAnalysisStyle.Name = "Changed";
    CurrentAnalysisStyle.FixedCycles.Overtones = 77;
    TWWQV_Q_Solutions_Options w;
    w.show();
    EXPECT_EQ(w.ComboBox1->itemText(0), "Current: Changed");
    EXPECT_EQ(w.SpinEdit2->value(), 77);
    w.Button4->click();
    EXPECT_EQ(CurrentAnalysisStyle.Name, "Default Style");
    EXPECT_EQ(w.SpinEdit2->value(), 6);
    EXPECT_EQ(w.ComboBox1->itemText(0), "Current: Default Style");

    EXPECT_FALSE(w.PagesShown());
    w.BitBtn3->click(); // "Details ..."
    w.PageControl1->setCurrentIndex(1);
    testsupport::RenderWindow(w, "style_editor");
    EXPECT_TRUE(w.PageControl1->isVisible());
    // The spin box keeps its 7 while button 1 makes the style read 0 cycles, so going back to
    // button 0 brings the 7 back.
    w.SpinEdit6->setValue(7);
    w.RadioGroup2->button(1)->click();
    EXPECT_EQ(w.ReadStyle().FixedCycles.WaveletCycles, 0);
    w.RadioGroup2->button(0)->click();
    EXPECT_EQ(w.ReadStyle().FixedCycles.WaveletCycles, 7);
    EXPECT_FALSE(w.BitBtnMetricMenu->isEnabled());
    // Button 2 is the choice that enables the metric menu; it is also the MetricKind 2 found in
    // the saved defaults below.
    w.RadioGroup2->button(2)->click();
    EXPECT_TRUE(w.BitBtnMetricMenu->isEnabled());
    w.SetMenuMetric(2, 1); // "Mercury Helio Time"
    EXPECT_EQ(w.ReadStyle().FixedCycles.Metric.Body2, 2);
    EXPECT_EQ(w.ReadStyle().FixedCycles.Metric.Coordinate, 1);

    w.Button3->click(); // "Default"
    // Read back into a separate record, so the values can come from the defaults file but not from
    // the window.
    T_QV_All_Options saved;
    LoadDefaultStyle(saved);
    EXPECT_EQ(saved.FixedCycles.MetricKind, 2);
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "Ini" / "QV_V1B.ini"));
}

// The body of a mail address as the lines a person would paste (each line percent-decoded).
std::vector<std::string> PastedLines(const std::string& Address)
{
    std::string body = Address.substr(Address.find("&body=") + 6);
    std::vector<std::string> lines;
    // Splits at the encoded line breaks before decoding: "a%20b%0d%0ac%0d%0a" gives "a b" and "c".
    // Text after the last break is not returned.
    for (std::size_t at; (at = body.find("%0d%0a")) != std::string::npos; body.erase(0, at + 6))
        lines.push_back(
            QUrl::fromPercentEncoding(QByteArray::fromStdString(body.substr(0, at))).toStdString());
    return lines;
}

TEST_F(StyleEditor, StyleTravelsByMailAndClipboard)
{
    CurrentAnalysisStyle.Name = "Mailed Style";
    CurrentAnalysisStyle.Description = DescriptionFromLines({"one", "two"});
    const std::string text = AnalysisStyleToText(CurrentAnalysisStyle);
    TWWQV_Q_Solutions_Options w;
    w.show();

    platform::ShellScript shell;
    w.Button1->click();
    EXPECT_EQ(shell.clipboard, text);
    w.SpeedButton1->click();
    ASSERT_EQ(shell.opened.size(), 1u);
    const std::string address = shell.opened[0];
    EXPECT_EQ(address.rfind("mailto:?subject=Quorvane: &body=", 0), 0u);
    // The subject itself has one plain space, at index 25; from 26 on the address must hold none,
    // although the style name has one.
    EXPECT_EQ(address.find(' ', 26), std::string::npos);
    const std::vector<std::string> lines = PastedLines(address);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), StyleMailPasteLine);
    EXPECT_EQ(lines.back(), StyleMailEndLine);
    EXPECT_EQ(lines[1].rfind("*QV_STYLE_BEGINS*", 0), 0u);

    shell.openSucceeds = false;
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Error!");
        w.SpeedButton1->click();
    }

    // "get Style" from the pasted mail; a damaged paste keeps the style.
    ResetStyle(CurrentAnalysisStyle);
    // Builds the answer for the paste window. The lines are copied into the inner function, since
    // it runs only after this call has returned.
    const auto paste = [](const std::vector<std::string>& Lines) {
        return [Lines](QWidget& W) {
            auto& form = dynamic_cast<TWWQV_Q_Solutions_Options_EMail&>(W);
            EXPECT_EQ(form.windowTitle(), "Information from e-Mail");
            QStringList text;
            for (const auto& l : Lines)
                text << QString::fromStdString(l);
            form.Memo1->setPlainText(text.join('\n'));
            form.BitBtn1->click();
            return form.ModalResult();
        };
    };
    {
        platform::DialogScript script;
        script.AnswerModal(paste(lines));
        w.SpeedButton2->click();
    }
    // The style was reset just before, so equal text means that the whole style came back from the
    // mail.
    EXPECT_EQ(AnalysisStyleToText(CurrentAnalysisStyle), text);
    EXPECT_EQ(w.ComboBox1->itemText(0), "Current: Mailed Style");

    std::vector<std::string> damaged = lines;
    // Overwrites the two characters before the first '#' of the line that begins the style,
    // leaving the line's length and the other lines as they were.
    damaged[1].replace(damaged[1].find('#') - 2, 2, "ZZ");
    {
        platform::DialogScript script;
        script.AnswerModal(paste(damaged));
        script.AnswerMessage(platform::mrOk, "no complete style");
        w.SpeedButton2->click();
    }
    EXPECT_EQ(AnalysisStyleToText(CurrentAnalysisStyle), text);
}

TEST_F(StyleEditor, EditAnalysisStyleTakesTheStyleOnOk)
{
    // Cancel comes first: the default 8 must still be there afterwards. In the other order the OK
    // round would already have stored 99.
    for (const int result : {int(platform::mrCancel), int(platform::mrOk)}) {
        platform::DialogScript script;
        script.AnswerModal([result](QWidget& W) {
            auto& editor = dynamic_cast<TWWQV_Q_Solutions_Options&>(W);
            EXPECT_FALSE(editor.Button2->isVisible()); // the reduced form
            EXPECT_EQ(editor.PageControl1->tabText(0), "Extracting Wavelet Cycles");
            EXPECT_EQ(editor.PageControl1->currentIndex(), 1);
            EXPECT_TRUE(editor.PagesShown());
            editor.SpinEdit3->setValue(99);
            return result;
        });
        // The return value tells whether the style was taken, so it must agree with the way the
        // dialog ended.
        EXPECT_EQ(EditAnalysisStyle(nullptr, MakeByteSet({1, 2}), true), result == platform::mrOk);
        EXPECT_EQ(CurrentAnalysisStyle.FixedCycles.MinOvertone, result == platform::mrOk ? 99 : 8);
    }
}

} // namespace
} // namespace qv
