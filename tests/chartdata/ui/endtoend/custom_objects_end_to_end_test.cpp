// "Customize Objects" of the Tools menu, offscreen: the dialog opens over the running program, an
// added object stays in the program's list after "Close", and the charts are computed again.
#include "chartdata/ui/customobjects/custom_objects_dialog.hpp"
#include "events/userobjects/user_object_storage.hpp"
#include "eventsui/editor/dialogs/asteroid_dialogs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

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
        d.MidpointB->setCurrentIndex(4);
        // The new midpoint's glyph editor opens at once.
        platform::DialogScript glyph;
        glyph.AnswerModal([](QWidget& e) {
            auto& g = dynamic_cast<TDD_EdGlyph&>(e);
            g.Record.Glyph = "SM";
            return static_cast<int>(platform::mrOk);
        });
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
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith(CustomObjectsSession);
}

} // namespace
