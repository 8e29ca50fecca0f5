// The Rules dialog: its private copy (OK and Cancel), the presets, the set selector and the rulership
// files.
#include "app/options/rulership.hpp"
#include "app/ui/options/rules_window.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/settings/settings_file.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace {

using qv::TDD_Rules;
using qv::TRulershipTables;

// Body numbers as the tables and byte sets use them, counted from 0: Mercury is 2, Mars 4. Later
// bodies appear below as plain numbers, such as 5 for Jupiter.
enum : int { Sun, Moon, Mercury, Venus, Mars };

// The rulership tables and the selector hook belong to the whole program, so a change made by one
// test would leak into the next. The tables are copied into a member before the test body runs and
// put back by the destructor.
class RulesWindow : public ::testing::Test
{
protected:
    RulesWindow() { testsupport::Application(); }
    ~RulesWindow() override
    {
        qv::SetProgramRulershipTables(saved_);
        // A test's hook captures that test's local variables by reference, and those are gone by
        // now.
        qv::SelectObjectSetHook() = {};
    }

    // Shows the dialog; Act works on it before the button Finish is clicked.
    static int Run(TDD_Rules& dialog, const std::function<void()>& Act, QPushButton* TDD_Rules::*Finish)
    {
        platform::DialogScript script;
        // Queued before ShowModal, because that call returns only after the dialog has ended; the
        // answer does its work while the dialog is up.
        script.AnswerModal([&](QWidget&) {
            Act();
            (dialog.*Finish)->click();
            return dialog.ModalResult();
        });
        return dialog.ShowModal();
    }

    testsupport::OwnProgramFolder home_;
    TRulershipTables saved_ = qv::ProgramRulershipTables();
};

TEST_F(RulesWindow, OkPutsTheCopyIntoTheProgramTablesAndCancelLeavesThem)
{
    TRulershipTables edited = qv::ModernRulerships();
    edited.Falls[0].reset();
    qv::SetProgramRulershipTables(edited);
    struct Case
    {
        const char* Name;
        // A pointer to member can name a button before the row's dialog exists; null means that no
        // preset is clicked.
        QPushButton* TDD_Rules::*Preset;
        QPushButton* TDD_Rules::*Finish;
        const TRulershipTables* Expected;
    };
    const Case cases[] = {
        {"no change, OK", nullptr, &TDD_Rules::BitBtn1, &edited},
        {"Modern, OK", &TDD_Rules::BitBtn12, &TDD_Rules::BitBtn1, &qv::ModernRulerships()},
        {"Classical, Cancel", &TDD_Rules::BitBtn11, &TDD_Rules::BitBtn2, &edited},
        {"Classical, OK", &TDD_Rules::BitBtn11, &TDD_Rules::BitBtn1, &qv::ClassicalRulerships()},
    };
    for (const Case& c : cases) {
        // An OK row overwrites the program tables, so each row sets them anew. Otherwise the
        // Cancel row would find the Modern tables of the row before it instead of the edited ones.
        qv::SetProgramRulershipTables(edited);
        TDD_Rules dialog;
        Run(
            dialog,
            [&] {
                if (c.Preset) (dialog.*c.Preset)->click();
            },
            c.Finish);
        EXPECT_EQ(qv::ProgramRulershipTables(), *c.Expected) << c.Name;
    }
}

TEST_F(RulesWindow, CaptionsShowTheChosenSignsSetsAndTheSetButtonsWaitForTheSelector)
{
    qv::SetProgramRulershipTables(qv::ModernRulerships());
    TDD_Rules dialog;
    Run(
        dialog,
        [&] {
            const char* captions[] = {"Ruler", "Exaltation", "Detriment", "Fall", "The main ruler"};
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(dialog.Labels[i]->text(), captions[i]);
            // A failed ASSERT leaves only this lambda; Run still clicks the finishing button, so
            // the dialog ends anyway.
            ASSERT_EQ(dialog.ComboBox2->count(), 12);
            EXPECT_EQ(dialog.ComboBox2->currentIndex(), 0);
            // No selector hook is set in this test, so the buttons that depend on it are disabled.
            EXPECT_FALSE(dialog.BitBtn6->isEnabled());
            EXPECT_FALSE(dialog.BitBtn10->isEnabled());
            dialog.ComboBox2->setCurrentIndex(3); // Cancer: ruled by the Moon, Jupiter and Neptune exalted
            EXPECT_EQ(dialog.BitBtn6->text(),
                      platform::SymbolText(qv::BodySetToText(qv::MakeByteSet({Moon}), 0)));
            EXPECT_EQ(dialog.BitBtn7->text(),
                      platform::SymbolText(qv::BodySetToText(qv::MakeByteSet({5, 8}), 0)));
            EXPECT_EQ(dialog.BitBtn10->text(), dialog.BitBtn6->text());
        },
        &TDD_Rules::BitBtn2);
}

TEST_F(RulesWindow, TheSelectorReplacesSetsButTheMainRulerOnlyWithOneBody)
{
    qv::SetProgramRulershipTables(qv::ModernRulerships());
    qv::TByteSet answer;
    int maxMembers = 0;
    qv::SelectObjectSetHook() = [&](qv::TByteSet& Set, const qv::TByteSet& Reference, std::string_view, int,
                                    int MaxMembers) {
        EXPECT_EQ(Reference, qv::RulershipReferenceSet());
        maxMembers = MaxMembers;
        // Hands over whatever the test last put into answer, even more bodies than MaxMembers
        // allows, so the dialog has to judge the set itself.
        Set = answer;
        return true;
    };
    TDD_Rules dialog;
    Run(
        dialog,
        [&] {
            EXPECT_TRUE(dialog.BitBtn6->isEnabled());
            answer = qv::MakeByteSet({});
            dialog.BitBtn7->click(); // Aries' exaltation emptied
            EXPECT_EQ(maxMembers, 10);
            answer = qv::MakeByteSet({Venus, Mars});
            dialog.BitBtn10->click(); // two bodies: the main ruler stays Mars
            EXPECT_EQ(maxMembers, 1);
            dialog.ComboBox2->setCurrentIndex(1);
            answer = qv::MakeByteSet({Mercury});
            dialog.BitBtn10->click(); // Taurus' main ruler becomes Mercury
        },
        &TDD_Rules::BitBtn1);
    // Two of the three clicks leave a trace: sign 0 loses its exaltation and sign 1 gets main
    // ruler 2. The two-body answer for sign 0 is dropped.
    TRulershipTables expected = qv::ModernRulerships();
    expected.Exaltations[0].reset();
    expected.MainRulers[1] = Mercury;
    EXPECT_EQ(qv::ProgramRulershipTables(), expected);
}

TEST_F(RulesWindow, WriteTakesTheRulershipExtensionAndReadChangesOnlyTheKeysOfTheFile)
{
    testsupport::ScratchFolder folder;
    const auto chosen = folder / "mine.txt";
    const auto partial = folder / "part.rlsh";
    // The sign number in the key counts from 1 and the value is a body number, so this line gives
    // Taurus, index 1, the ruler Mercury, 2.
    testsupport::WriteBytes(partial, "[RRULERSHIP]\r\nArray_Of_Rules_Zodiak2=2,\r\n");
    TDD_Rules dialog;
    platform::DialogScript script;
    // The order matters: both files are written while the dialog's copy is Classical, then Modern
    // replaces it, so the partial file is read over Modern.
    script.AnswerModal([&](QWidget&) {
        dialog.BitBtn11->click(); // Classical
        dialog.BitBtn4->click();  // Write
        dialog.BitBtn5->click();  // Save As default
        dialog.BitBtn12->click(); // Modern
        dialog.BitBtn3->click();  // Read the partial file
        dialog.BitBtn1->click();
        return dialog.ModalResult();
    });
    script.AnswerFile(platform::DialogKind::SaveFile, chosen.string());
    script.AnswerFile(platform::DialogKind::OpenFile, partial.string());
    dialog.ShowModal();

    // The extension is replaced, not added to: mine.txt becomes mine.rlsh.
    EXPECT_FALSE(std::filesystem::exists(chosen));
    // Reading starts from Modern, so equality with Classical shows that the file carried each
    // entry in which the two differ.
    TRulershipTables written = qv::ModernRulerships();
    qv::ReadRulershipFile(qv::TSpecIniFile(folder / "mine.rlsh"), written);
    EXPECT_EQ(written, qv::ClassicalRulerships());
    TRulershipTables byDefault = qv::ModernRulerships();
    qv::ReadRulershipFile(qv::TSpecIniFile(home_.Folder() / qv::DefaultRulershipFileName), byDefault);
    EXPECT_EQ(byDefault, qv::ClassicalRulerships());

    TRulershipTables expected = qv::ModernRulerships();
    expected.Rulers[1] = qv::MakeByteSet({Mercury});
    EXPECT_EQ(qv::ProgramRulershipTables(), expected);
}

} // namespace
