// The Objects dialog: the offered members, the limit and what OK and Cancel give back.
#include "chartdata/ui/objectset/object_set_dialog.hpp"
#include "core/chart/object_set_selector.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(ObjectSetDialog, OffersTheReferenceAndKeepsTheLimit)
{
    testsupport::Application();
    TDD_ObjSet three(MakeByteSet({1, 4, 7, 30}), MakeByteSet({1, 2, 4, 7}), "", 2, 0);
    ASSERT_EQ(three.Boxes.size(), 4u);
    EXPECT_EQ(three.Box(30), nullptr);
    EXPECT_EQ(three.Choice(), MakeByteSet({1, 4})); // the lowest within the limit
    three.Box(2)->click();                          // beyond the limit: the lowest other goes
    EXPECT_EQ(three.Choice(), MakeByteSet({2, 4}));
    EXPECT_EQ(three.Box(7)->text().toStdString(), ObjectSetMemberName(7, 0));

    TDD_ObjSet one(MakeByteSet({3, 5}), ByteSetRange(0, 9), "", 1, 0);
    EXPECT_EQ(one.Choice(), MakeByteSet({3}));
    one.Box(8)->click();
    EXPECT_EQ(one.Choice(), MakeByteSet({8}));

    TDD_ObjSet signs({}, ByteSetRange(1, 12), "Signs", 100, 2);
    EXPECT_EQ(signs.Box(1)->text(), QStringLiteral("Aries"));
    EXPECT_EQ(signs.windowTitle(), QStringLiteral("Signs"));
    TDD_ObjSet houses({}, ByteSetRange(1, 12), "", 100, 3);
    EXPECT_EQ(houses.Box(12)->text(), QStringLiteral("H12"));
}

TEST(ObjectSetDialog, OkCopiesTheChoiceAndCancelLeavesTheSet)
{
    testsupport::Application();
    ObjectSetSelector() = nullptr;
    InstallObjectSetDialog();
    ASSERT_TRUE(ObjectSetSelector());
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TDD_ObjSet&>(w);
        d.Box(5)->click();
        d.BitBtnOk->click();
        return d.ModalResult();
    });
    TByteSet set = MakeByteSet({2});
    EXPECT_TRUE(ObjectSetSelector()(set, ByteSetRange(1, 12), "", 100, 2));
    EXPECT_EQ(set, MakeByteSet({2, 5}));

    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TDD_ObjSet&>(w);
        d.Box(2)->click();
        d.BitBtnCancel->click();
        return d.ModalResult();
    });
    EXPECT_FALSE(ObjectSetSelector()(set, ByteSetRange(1, 12), "", 100, 2));
    EXPECT_EQ(set, MakeByteSet({2, 5}));

    // A selector that stands already is kept: no dialog is shown.
    ObjectSetSelector() = [](TByteSet& S, const TByteSet&, std::string_view, int, int) {
        S.set(9);
        return true;
    };
    InstallObjectSetDialog();
    EXPECT_TRUE(ObjectSetSelector()(set, ByteSetRange(1, 12), "", 100, 2));
    EXPECT_TRUE(set.test(9));
    ObjectSetSelector() = nullptr;
}

} // namespace
