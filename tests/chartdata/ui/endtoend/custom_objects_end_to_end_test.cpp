// "Customize Objects" of the Tools menu, offscreen: the dialog opens over the running program, an
// added object stays in the program's list after "Close", and the charts are computed again.
#include "app/options/system_options.hpp"
#include "chartdata/ui/customobjects/custom_objects_dialog.hpp"
#include "core/programpaths/program_paths.hpp"
#include "events/ui/dialogs/asteroid_dialogs.hpp"
#include "events/userobjects/user_object_storage.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Each test runs the program with a session function that gets the main form and drives the custom
// objects dialog by scripted answers. An answer is queued on a DialogScript before the menu item
// is triggered, because the modal dialog is answered and closed inside trigger(). A dialog opened
// from another dialog gets its answer inside the outer one. Both sessions work on the global
// UserObjects() list, so each empties it before it starts.
void CustomObjectsSession(TForm1& Form)
{
    UserObjects().Clear();
    Form.Timer1Timer();
    auto* item = Form.findChild<QAction*>(QStringLiteral("CustomizeObjects1"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TW_Add_NewObj&>(w);
        d.MidpointA->setCurrentIndex(0);
        // Index 0 in the first box and 4 in the second make the pair that the list shows as
        // "Sun/Mars".
        d.MidpointB->setCurrentIndex(4);
        // The new midpoint's glyph editor opens at once.
        platform::DialogScript glyph;
        glyph.AnswerModal([](QWidget& e) {
            auto& g = dynamic_cast<TDD_EdGlyph&>(e);
            g.Record.Glyph = "SM";
            return static_cast<int>(platform::mrOk);
        });
        // The glyph answer has to be queued before this click: the click returns only after the
        // editor has closed.
        d.AddMidpointBtn->click();
        EXPECT_EQ(glyph.Remaining(), 0u);
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(0)->text()), "Sun/Mars");
        d.CloseBtn->click();
        return d.ModalResult();
    });
    item->trigger();
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(UserObjects().Count(), 1);
    EXPECT_EQ(UserObjects().Item(0).Description().Text1, "Sun/Mars");
    EXPECT_EQ(UserObjects().Item(0).Description().Glyph.Glyph, "SM");
    UserObjects().Clear();
}

TEST(CustomObjectsEndToEnd, ToolsMenuOpensTheDialogAndKeepsTheObject)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith(CustomObjectsSession);
}

// An asteroid chosen in "Asteroid List" with a glyph of its own, kept at exit with its glyph.
void AsteroidListSession(TForm1& Form)
{
    UserObjects().Clear();
    Form.Timer1Timer();
    auto* item = Form.findChild<QAction*>(QStringLiteral("CustomizeObjects1"));
    ASSERT_NE(item, nullptr);
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TW_Add_NewObj&>(w);
        platform::DialogScript inner;
        // Captured by reference, because this answer queues a further one on the same script while
        // it is running.
        inner.AnswerModal([&inner](QWidget& f) {
            auto& finder = dynamic_cast<TDD_AsteroidFind&>(f);
            // The list file of this program folder is still empty.
            EXPECT_TRUE(finder.Available.empty() || finder.Available == std::vector<std::string>{""});
            // The text before the first @ becomes the object's name in the dialog's list.
            finder.Available = {"Vesta@4@0.27155@3.63000"};
            finder.ShowAvailable();
            finder.AvailableList->setCurrentItem(finder.AvailableList->topLevelItem(0));
            inner.AnswerModal([](QWidget& g) {
                auto& e = dynamic_cast<TDD_EdGlyph&>(g);
                EXPECT_EQ(e.Record.Glyph, "VESTA");
                // 0xC5 is 197: the session finds it as the one-byte string "\xC5", the test as
                // "Glyph=197" in the font options file.
                e.Replaced(0xC5);
                return static_cast<int>(platform::mrOk);
            });
            finder.ToChosenBtn->click();
            finder.OKBtn->click();
            return finder.ModalResult();
        });
        d.AsteroidFinderBtn->click();
        EXPECT_EQ(inner.Remaining(), 0u);
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(0)->text()), "Vesta");
        d.CloseBtn->click();
        return d.ModalResult();
    });
    item->trigger();
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(UserObjects().Count(), 1);
    // The list is not emptied here, unlike in the first session: the object must still be there
    // when the program exits and writes its glyph.
    EXPECT_EQ(UserObjects().Item(0).Description().Glyph.Glyph, "\xC5");
}

TEST(CustomObjectsEndToEnd, AnAsteroidFromTheAsteroidListKeepsItsGlyphAtExit)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith(AsteroidListSession);
    // The list is global and not tied to the program run, so it is emptied here.
    UserObjects().Clear();
    // Read only after RunProgramWith has returned, since the exit writes the glyph.
    const std::string fonts =
        testsupport::ReadBytes(ProgramPath(SystemOptionsFolder() + FontOptionsFileName));
    EXPECT_NE(fonts.find("Name=Vesta"), std::string::npos);
    EXPECT_NE(fonts.find("Glyph=197"), std::string::npos);
}

} // namespace
