// The Objects dialog and the picture formula editor end to end, offscreen: the options window's
// "Rulership" dialog picks its sets through the Objects dialog, and "Planetary Picture Formula" edits
// the program's formula, which OK keeps and Cancel leaves.
#include "app/options/rulership.hpp"
#include "app/ui/options/options_window.hpp"
#include "app/ui/options/rules_window.hpp"
#include "chartdata/ui/objectset/object_set_dialog.hpp"
#include "chartdata/ui/pictureformula/picture_formula_dialog.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "events/ui/dialogs/swiss_options_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Works through the dialogs behind several buttons of the options window in one modal answer and
// checks after each what was taken over. PickBodies serves both object choices: it ticks the given
// members, checks that their panels turn bold and returns the result of OK. Inside the answer for
// the options window, each button's dialog has its own answer queued before the click. The formula
// is the global PictureFormula, so it can be compared between two runs of the editor, and its file
// is read once the program has ended.
int PickBodies(QWidget& W, std::initializer_list<int> Members)
{
    auto& d = dynamic_cast<TDD_ObjSet&>(W);
    for (int m : Members) {
        QCheckBox* box = d.Box(m);
        EXPECT_NE(box, nullptr) << m;
        // A click toggles the box, so one that is already ticked is left alone; clicking it would
        // take the member out.
        if (box && !box->isChecked()) box->click();
    }
    // A second pass, so that the panels are checked after the last click and a later click cannot
    // have undone an earlier one unnoticed.
    for (int m : Members)
        if (d.Box(m)) {
            EXPECT_TRUE(d.Panel(m)->font().bold()) << m;
        }
    d.BitBtnOk->click();
    return d.ModalResult();
}

void ObjectsSession(TForm1& Form)
{
    // A copy, to compare with the global after Cancel.
    const std::string formula = PictureFormula;
    platform::DialogScript script;
    script.AnswerModal([&formula](QWidget& window) -> int {
        auto& options = dynamic_cast<TSS_MTOptions&>(window);
        // "Rulership": the rulers of Aries and its main ruler through the Objects dialog.
        {
            platform::DialogScript rules;
            rules.AnswerModal([](QWidget& w) {
                auto& r = dynamic_cast<TDD_Rules&>(w);
                // Index 0 is Aries, which is why the results are read from element 0 of both
                // tables.
                r.ComboBox2->setCurrentIndex(0);
                platform::DialogScript objects;
                objects.AnswerModal([](QWidget& o) {
                    auto& d = dynamic_cast<TDD_ObjSet&>(o);
                    // PickBodies only adds members, so what was ticked at opening must go first
                    // for the result to be exactly {4, 9}.
                    d.BitBtnClear->click();
                    return PickBodies(o, {4, 9});
                });
                r.BitBtn6->click();
                EXPECT_EQ(r.Tables.Rulers[0], MakeByteSet({4, 9}));
                objects.AnswerModal([](QWidget& o) {
                    auto& d = dynamic_cast<TDD_ObjSet&>(o);
                    EXPECT_FALSE(d.BitBtnAll->isEnabled()); // one member at most
                    return PickBodies(o, {5});
                });
                r.BitBtn10->click();
                // The main ruler is a single number, not a set like Rulers[0].
                EXPECT_EQ(r.Tables.MainRulers[0], 5);
                EXPECT_EQ(objects.Remaining(), 0u);
                r.BitBtn2->click();
                return r.ModalResult();
            });
            options.BitBtnRulership->click();
            EXPECT_EQ(rules.Remaining(), 0u);
        }

        // "Planetary Picture Formula": Cancel keeps the formula, OK takes minus Sun.
        EXPECT_TRUE(options.BitBtnPictureFormula->isEnabled());
        {
            platform::DialogScript editor;
            editor.AnswerModal([](QWidget& w) {
                auto& p = dynamic_cast<TDD_Planetary_Picture&>(w);
                EXPECT_EQ(p.windowTitle(), QStringLiteral("Planetary Picture Formula Editor"));
                p.BitBtn5->click();
                p.BitBtnCancel->click();
                return p.ModalResult();
            });
            options.BitBtnPictureFormula->click();
            EXPECT_EQ(PictureFormula, formula);
            editor.AnswerModal([](QWidget& w) {
                auto& p = dynamic_cast<TDD_Planetary_Picture&>(w);
                EXPECT_FALSE(p.BitBtn11->isEnabled()); // no moments yet
                // After OK the formula is just the two bytes of "minus Sun", so nothing entered
                // earlier may be left after this click.
                p.BitBtn5->click();
                p.ComboBoxBody->setCurrentIndex(0);
                p.BitBtn3->click(); // minus Sun
                p.BitBtnOk->click();
                return p.ModalResult();
            });
            options.BitBtnPictureFormula->click();
            // The second byte is 0, the index chosen in ComboBoxBody. The braces keep that zero
            // byte in the string; a string built from a plain character pointer would end before
            // it.
            EXPECT_EQ(PictureFormula, std::string({'\xFB', '\x00'}));
            editor.AnswerModal([](QWidget& w) {
                auto& p = dynamic_cast<TDD_Planetary_Picture&>(w);
                p.BitBtn12->click(); // "GC"
                // The button was disabled while the formula held no moments; the "GC" entry brings
                // one in.
                EXPECT_TRUE(p.BitBtn11->isEnabled());
                EXPECT_EQ(p.Formula.size(), 24u);
                EXPECT_TRUE(p.Edit1->text().endsWith(QStringLiteral("266.50319")));
                EXPECT_TRUE(p.Edit1->text().contains(QStringLiteral("0.00500 PERIOD")));
                p.BitBtnOk->click();
                return p.ModalResult();
            });
            options.BitBtnPictureFormula->click();
            EXPECT_EQ(PictureFormula.size(), 24u);
            EXPECT_TRUE(options.AstroChanged);
            EXPECT_EQ(editor.Remaining(), 0u);
        }
        // "Swiss Ephemeris" opens the options of the library.
        EXPECT_TRUE(options.BitBtnSwissEphemeris->isEnabled());
        {
            platform::DialogScript swiss;
            swiss.AnswerModal([](QWidget& w) {
                auto& s = dynamic_cast<TWW_Swess&>(w);
                EXPECT_EQ(s.windowTitle(), QStringLiteral("Swiss Ephemeris"));
                s.CancelBtn->click();
                return s.ModalResult();
            });
            options.BitBtnSwissEphemeris->click();
            EXPECT_EQ(swiss.Remaining(), 0u);
        }
        // The options window itself is cancelled, yet the formula stays: OK in the editor has
        // already stored it in the global.
        options.SetModalResult(platform::mrCancel);
        return options.ModalResult();
    });
    // The whole nested sequence runs inside this call, so the outer answer must be queued before
    // it.
    EXPECT_TRUE(Form.RunCommand("BitBtn4Click"));
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST(ObjectsEndToEnd, RulershipSetsAndThePictureFormulaFromTheOptionsWindow)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    // The file is read after this returns. It must begin with \xFD, not with the \xFB of "minus
    // Sun", so it holds the formula confirmed last.
    testsupport::RunProgramWith(ObjectsSession);
    // The exit keeps the formula in "Planetary_Picture.ini".
    EXPECT_EQ(testsupport::ReadBytes(folder.Folder() / "Planetary_Picture.ini").substr(0, 1), "\xFD");
}

} // namespace
