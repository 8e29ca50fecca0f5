// The "Charting Tool" answered by the test script: the result of each way of closing, the kind's
// page, "Locked", the kind's defaults, the precise moves and the pages' edits of the figure, the
// planetary and measuring pages included.
#include "../../astro/planetarytime/metrics_fixture.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/primitive.hpp"
#include "chart/ui/tool/charting_tool_window.hpp"
#include "chart/ui/tool/enh_romb_buttons.hpp"
#include "chart/ui/tool/support_resistance_library_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controls/control_feedback.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>
#include <unistd.h>

using namespace qv;
using namespace seriestest;

namespace {

// Counts the notices that a figure's name or the figure list changed.
class Listener : public platform::Form
{
public:
    // Tests read this while the dialog is still open, to see that a notice went out at the edit
    // and not at closing.
    int FigureNotices = 0;

protected:
    void OnMessage(int Message, platform::WParam, platform::LParam) override
    {
        if (Message == FiguresRemovedMessage) ++FigureNotices;
    }
};

// Runs the dialog without a user. Edit queues an answer and then opens the window. The answer
// clicks and checks while the window is open, and its return value ends the modal loop. Edit
// returns after that, so answers may capture a test's locals by reference. Each test has its own
// folder and series, so stored defaults and history files do not pass from one test to the next.
class ChartingTool : public ::testing::Test
{
protected:
    // Widgets need a running application. The fixture's members are built before SetUp is called,
    // so none of them may be a widget.
    void SetUp() override { testsupport::Application(); }

    testsupport::OwnProgramFolder home_;
    std::unique_ptr<TTime_Set> series_ = Series(Day);

    // Sets three anchors whatever the kind. Points 1 and 2 are 10 days and 20 in price apart, an
    // incline of 2 a day that later tests count on.
    std::unique_ptr<TPrimitive> Make(int Kind, int SubKind = 0)
    {
        auto f = TPrimitive::Create(Kind, 0, *series_, SubKind);
        f->t_min = At(2020, 1, 10), f->price_min = 100;
        f->t_max = At(2020, 1, 20), f->price_max = 120;
        f->t_grid = At(2020, 1, 25), f->price_grid = 90;
        return f;
    }

    // Opens the dialog on the figure; Answer acts on it and closes it (its result is the modal one).
    bool Edit(TPrimitive& Figure, const std::string& Discard,
              const std::function<int(TWW_Primitive&)>& Answer, double PricePerPixel = 0.1,
              double TimePerPixel = Day / 10)
    {
        platform::DialogScript script;
        // The cast to a reference throws if another window opened, so an answer cannot run against
        // the wrong dialog.
        script.AnswerModal([&](QWidget& w) { return Answer(dynamic_cast<TWW_Primitive&>(w)); });
        return EditPrimitiveProperties(Figure, nullptr, Discard, nullptr, PricePerPixel, TimePerPixel);
    }
};

} // namespace

TEST_F(ChartingTool, OnlyTheDiscardButtonGivesTrueAndEveryWayKeepsTheEdits)
{
    // One figure serves each way of closing in turn, so it carries the edit of one round into the
    // next.
    auto f = Make(0);
    struct Case
    {
        const char* Name;
        std::function<void(TWW_Primitive&)> Close;
        bool Result;
    };
    const std::vector<Case> cases{
        {"OK", [](TWW_Primitive& w) { w.BitBtnOK->click(); }, false},
        {"Cancel", [](TWW_Primitive& w) { w.BitBtnCancel->click(); }, false},
        {"Escape",
         [](TWW_Primitive& w) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // The key goes straight to the window, so the test does not depend on which control
             // has the focus.
             QCoreApplication::sendEvent(&w, &key);
         },
         false},
        {"close box", [](TWW_Primitive& w) { w.close(); }, false},
        {"Delete", [](TWW_Primitive& w) { w.BitBtnDelete->click(); }, true},
    };
    int prolong = 0;
    for (const Case& c : cases) {
        // The counter runs from 1 to 5, so each round picks a row other than the one before it. A
        // round whose edit was thrown away would still show the old row.
        ++prolong;
        const bool result = Edit(*f, "Delete", [&](TWW_Primitive& w) {
            EXPECT_EQ(w.windowTitle(), QString::fromStdString("Options : " + f->GetKindName()));
            EXPECT_TRUE(w.BitBtnDelete->isVisibleTo(&w));
            EXPECT_EQ(w.BitBtnDelete->text(), QStringLiteral("Delete"));
            w.ListProlongTrend->setCurrentRow(prolong % 6);
            c.Close(w);
            // Closing by the window's box may leave the result at 0, which is no answer; the round
            // then counts as cancelled.
            return w.ModalResult() ? w.ModalResult() : int(platform::mrCancel);
        });
        EXPECT_EQ(result, c.Result) << c.Name;
        EXPECT_EQ(f->Trend_Line_Prolong, prolong % 6) << c.Name << ": the edit stays";
    }
    // From the Charting Panel: no discard button.
    EXPECT_FALSE(Edit(*f, "", [](TWW_Primitive& w) {
        // An empty discard text means that the button is not offered.
        EXPECT_FALSE(w.BitBtnDelete->isVisibleTo(&w));
        return int(platform::mrOk);
    }));
    EXPECT_EQ(f->Drag_Price, nullptr) << "the grabbed point is released";
}

TEST_F(ChartingTool, ShowsTheKindsPageAndRefusesAnother)
{
    // Each dialog is asked for a page that is not its own: kind 0 tries page 5, the others page 0.
    // The index must stay at the kind.
    for (int kind : {0, 2, 8}) {
        auto f = Make(kind);
        Edit(*f, "Cancel", [&](TWW_Primitive& w) {
            EXPECT_EQ(w.PageControl1->count(), 27);
            EXPECT_EQ(w.PageControl1->tabText(2), QStringLiteral("Fib"));
            EXPECT_EQ(w.PageControl1->tabText(22), QStringLiteral("Multi Planetary Fan "));
            EXPECT_EQ(w.PageControl1->currentIndex(), kind);
            w.PageControl1->setCurrentIndex(kind == 0 ? 5 : 0);
            EXPECT_EQ(w.PageControl1->currentIndex(), kind);
            return int(platform::mrOk);
        });
    }
}

TEST_F(ChartingTool, EveryPageFitsTheScreenWithItsButtonsInView)
{
    // Each kind's page alone, also with "Precise" shown: the window within the screen's available
    // area (at most 1366 x 768, less the window manager's title bar), OK and the discard button
    // inside it and clear of the group. The mouse stands in the screen's lower right corner, where the
    // window placed at the mouse would run off.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The pointer belongs to the whole session, so its place is kept here and restored at the end
    // of the test.
    const QPoint mouse = QCursor::pos();
    QCursor::setPos(screen.bottomRight() - QPoint(2, 2));
    for (int kind = 0; kind < ChartingToolPageCount; ++kind) {
        auto f = Make(kind, kind == 23 ? 9 : 0);
        Edit(*f, "Delete", [&](TWW_Primitive& w) {
            const QRect area = w.screen()->availableGeometry();
            // A control's own geometry is relative to its parent, so its rectangle is first mapped
            // to the window. The whole rectangle has to lie inside, not just a corner of it.
            const auto inView = [&](QWidget* Control) {
                const QRect r(Control->mapTo(&w, QPoint(0, 0)), Control->size());
                return Control->isVisibleTo(&w) && w.rect().contains(r);
            };
            // Runs twice for each kind, before and after the extra group is opened, because the
            // group makes the window need more room. The 32 pixels stand for the title bar.
            const auto fits = [&] {
                EXPECT_LE(w.width(), std::min(area.width(), 1366)) << kind;
                EXPECT_LE(w.height(), area.height() - 32) << kind;
                // This checks how far the window can shrink, so it finds a page too tall for 768
                // pixels even when the test runs on a larger screen.
                EXPECT_LE(w.minimumSizeHint().height(), 768 - 32) << kind;
                EXPECT_TRUE(area.contains(QRect(w.pos(), w.size() + QSize(0, 32)))) << kind;
                EXPECT_TRUE(inView(w.BitBtnOK)) << kind;
                EXPECT_TRUE(inView(w.BitBtnDelete)) << kind;
            };
            for (int k = 0; k < w.PageControl1->count(); ++k)
                EXPECT_EQ(w.PageControl1->isTabVisible(k), k == kind) << kind << " tab " << k;
            fits();
            w.SpeedButtonPrecise->click();
            EXPECT_TRUE(w.GroupBoxPrecise->isVisibleTo(&w));
            fits();
            // Both rectangles are mapped to the same window, as they could not be compared in the
            // coordinates of different parents.
            const QRect precise(w.GroupBoxPrecise->mapTo(&w, QPoint(0, 0)), w.GroupBoxPrecise->size());
            const QRect ok(w.BitBtnOK->mapTo(&w, QPoint(0, 0)), w.BitBtnOK->size());
            EXPECT_FALSE(precise.intersects(ok)) << kind;
            return int(platform::mrOk);
        });
    }
    QCursor::setPos(mouse);
}

TEST_F(ChartingTool, LockedBroadcastsAndTheDefaultButtonStartsTheNextFigureOfTheKind)
{
    // The listener has to exist before the box is checked, or the notice would go out with nobody
    // counting it.
    Listener listener;
    auto f = Make(2, 1);
    Edit(*f, "Delete", [&](TWW_Primitive& w) {
        w.CheckBoxLocked->setChecked(true);
        EXPECT_TRUE(f->Locked);
        EXPECT_EQ(listener.FigureNotices, 1);
        // The two fields are set on the figure itself and not through the page, so the default
        // button must store the figure's present values.
        f->Fib_Percent = 2;
        f->Retr_Line.Color = 0x123456;
        w.BitBtnDefault->click();
        return int(platform::mrOk);
    });
    const TSpecIniFile ini(ProgramPath(f->DefaultsFileName()));
    // The fallback of -1 keeps a missing key apart from a stored 2.
    EXPECT_EQ(ini.ReadInteger("Options", "Fib_Percent", -1), 2);
    auto next = TPrimitive::Create(2, 0, *series_, 1);
    EXPECT_EQ(next->Fib_Percent, 2);
    EXPECT_EQ(next->Retr_Line.Color, 0x123456);
    // Another sub-kind has a file of its own, so its defaults are not touched by the ones stored
    // above.
    auto other = TPrimitive::Create(2, 0, *series_, 0);
    EXPECT_NE(other->DefaultsFileName(), f->DefaultsFileName());

    // A defaults file that cannot be replaced stays whole; the dialog stays open.
    const std::filesystem::path file = ProgramPath(f->DefaultsFileName());
    const std::string before = testsupport::ReadBytes(file);
    // Replacing a file needs write access to its folder, so that is what is taken away. Read and
    // search access stay, so the old file can still be opened.
    std::filesystem::permissions(file.parent_path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Where the user can write all the same, the failure cannot be brought about. The rights are
    // given back and the rest of the test is left out.
    if (access(file.parent_path().c_str(), W_OK) == 0) { // a user whom permissions do not stop
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
        return;
    }
    Edit(*f, "Delete", [&](TWW_Primitive& w) {
        // 0 differs from the stored 2, so a write that got through would change the bytes compared
        // at the end.
        f->Fib_Percent = 0;
        w.BitBtnDefault->click();
        EXPECT_EQ(w.ModalResult(), 0) << "still open";
        return int(platform::mrOk);
    });
    // The rights come back before the last check, and also before the fixture is torn down with
    // its folder.
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(testsupport::ReadBytes(file), before);
}

TEST_F(ChartingTool, PreciseMovesTheChosenAnchor)
{
    auto f = Make(0);
    ASSERT_EQ(f->ClickCount, 2);
    Edit(*f, "Delete", [&](TWW_Primitive& w) {
        EXPECT_FALSE(w.GroupBoxPrecise->isVisibleTo(&w));
        w.SpeedButtonPrecise->click();
        // Drag_Price points into the figure at the price of the grabbed anchor, which is why the
        // first test wants it null after closing.
        EXPECT_EQ(f->Drag_Price, &f->price_min) << "point 1 is grabbed";
        EXPECT_TRUE(w.GroupBoxPrecise->isVisibleTo(&w));
        EXPECT_EQ(w.ComboBoxStep->currentText(), QStringLiteral("1/2 pix"));
        // Up: 0.5 pixel at 0.1 per pixel.
        w.RombButtons->OnUpClick(w.RombButtons);
        EXPECT_NEAR(f->price_min, 100.05, 1e-9);
        EXPECT_NEAR(w.NumInpPrice->value(), 100.05, 1e-9);
        // The list counts from 0, so index 1 is anchor 2. Half a pixel at a tenth of a day per
        // pixel moves it by a twentieth of a day.
        w.ComboBoxAnchor->setCurrentIndex(1);
        w.RombButtons->OnRightClick(w.RombButtons);
        EXPECT_NEAR(f->t_max, At(2020, 1, 20) + Day / 20, 1e-12);
        w.ComboBoxAnchor->setCurrentIndex(5); // a sixth anchor moves nothing
        w.RombButtons->OnDownClick(w.RombButtons);
        EXPECT_NEAR(f->price_max, 120, 1e-12);
        // "Data": noon in New York winter is 17:00 UT (the series has no zone period).
        w.ComboBoxAnchor->setCurrentIndex(0);
        // Index 0 was chosen again just above; with the sixth anchor still selected, the date
        // would move nothing.
        w.DateEditData->setDate(QDate(2020, 1, 15));
        w.TimeEditData->setTime(QTime(12, 0, 0));
        w.ButtonData->click();
        w.SpeedButtonPrecise->click();
        EXPECT_FALSE(w.GroupBoxPrecise->isVisibleTo(&w));
        return int(platform::mrOk);
    });
    // With the offset at -5 the sum is 12 + 5 = 17 hours. It is taken from the setting, so the
    // check holds for another default too.
    EXPECT_NEAR(f->t_min, At(2020, 1, 15, 12 - DefaultExchangeOffset), 1e-12);

    // The incline of a two-click figure.
    f->t_min = At(2020, 1, 10), f->price_min = 100, f->t_max = At(2020, 1, 20), f->price_max = 120;
    Edit(*f, "Delete", [&](TWW_Primitive& w) {
        EXPECT_TRUE(w.GroupBoxScale->isVisibleTo(w.GroupBoxPrecise));
        EXPECT_EQ(w.GroupBoxScale->title(), QStringLiteral("Incline $/day"));
        EXPECT_NEAR(w.NumInpIncline->value(), 2, 1e-7);
        // -1 a day over 10 days takes point 2 from 120 to 100 - 10 = 90, while point 1 stays.
        w.NumInpIncline->setValue(-1);
        w.ButtonIncline->click();
        return int(platform::mrOk);
    });
    EXPECT_NEAR(f->price_max, 90, 1e-9);
    // With no time between the points there is no incline to show, so the group keeps its plain
    // title and the field its 0.
    f->t_max = f->t_min;
    Edit(*f, "Delete", [&](TWW_Primitive& w) {
        EXPECT_EQ(w.GroupBoxScale->title(), QStringLiteral("Scale")) << "t_max = t_min keeps the field";
        EXPECT_EQ(w.NumInpIncline->value(), 0);
        return int(platform::mrOk);
    });
    // The incline belongs to figures set by two clicks, so a figure with another click count does
    // not get the group.
    auto fork = Make(5);
    ASSERT_NE(fork->ClickCount, 2);
    Edit(*fork, "Delete", [&](TWW_Primitive& w) {
        EXPECT_FALSE(w.GroupBoxScale->isVisibleTo(w.GroupBoxPrecise));
        return int(platform::mrOk);
    });
}

TEST_F(ChartingTool, FibonacciPageEditsTheTableAndTheZones)
{
    auto f = Make(2);
    for (auto& r : f->FibRatios)
        r.Value = EmptyFibRatio;
    f->FibRatios[0].Value = 38.2, f->FibRatios[1].Value = 50, f->FibRatios[2].Value = 61.8;
    f->Fib_AZ.clear();
    // This test fills the script itself rather than calling Edit, because the colour and message
    // answers must be queued before the dialog opens.
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& widget) -> int {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        EXPECT_EQ(w.CheckListRetracements->count(), 3);
        EXPECT_EQ(w.CheckListRetracements->item(1)->text(), QStringLiteral("50.0%"));
        w.CheckListRetracements->setCurrentRow(0);
        w.EnableControls();
        EXPECT_TRUE(w.ButtonDeleteRetracement->isEnabled());
        // Deleting the first entry moves 50 and 61.8 up by one, in the list and in the figure's
        // table alike.
        w.ButtonDeleteRetracement->click();
        EXPECT_EQ(w.CheckListRetracements->count(), 2);
        EXPECT_EQ(f->FibRatios[0].Value, 50);
        EXPECT_EQ(f->FibRatios[1].Value, 61.8);
        // The axis list: enabled only for a checked item.
        w.CheckListRetracements->setCurrentRow(1);
        // The check mark writes the entry's Visible at once, and the axis list follows it without
        // a further call.
        w.CheckListRetracements->item(1)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(f->FibRatios[1].Visible, 0);
        EXPECT_FALSE(w.ComboBoxAppliesTo->isEnabled());
        w.CheckListRetracements->item(1)->setCheckState(Qt::Checked);
        EXPECT_TRUE(w.ComboBoxAppliesTo->isEnabled());
        w.ComboBoxAppliesTo->setCurrentIndex(2);
        EXPECT_EQ(f->FibRatios[1].Extra, 2);
        // Added: shown, last, selected.
        w.NumInpRetracement->setValue(23.6);
        // Two entries are left, so the new one goes to index 2 and becomes the current row.
        w.ButtonAddRetracement->click();
        EXPECT_EQ(f->FibRatios[2].Value, 23.6);
        EXPECT_EQ(w.CheckListRetracements->currentRow(), 2);
        // "Add AZ" with the colour 255.
        w.NumInpAZ1->setValue(12.5);
        w.NumInpAZ2->setValue(37.25);
        w.ButtonAddAZ->click();
        EXPECT_EQ(f->Fib_AZ, "12.50,37.25,255;");
        EXPECT_EQ(w.ListAZ->count(), 1);
        // A zone that does not fit whole is refused.
        f->Fib_AZ = std::string(110, 'x');
        w.ButtonAddAZ->click();
        EXPECT_EQ(f->Fib_AZ, std::string(110, 'x'));
        // At 142 entries.
        for (int i = FibRatioCount(f->FibRatios); i < FigureLevelCount; ++i)
            AddFibRatio(f->FibRatios, i);
        // The table was filled behind the page, so the list is loaded again before the button
        // meets a full table.
        w.FillRetracements();
        w.ButtonAddRetracement->click();
        EXPECT_EQ(w.CheckListRetracements->count(), 142);
        w.BitBtnOK->click();
        return w.ModalResult();
    });
    // The answers are taken while the dialog runs: one colour for the zone that is added, one for
    // the zone that is refused, then the two messages about a full text and a full table.
    script.AnswerColor(255u);
    script.AnswerColor(255u);
    script.AnswerMessage(platform::mrOk, FibZonesFullMessage);
    script.AnswerMessage(platform::mrOk, "Nor more than 142 retracements!");
    EXPECT_FALSE(EditPrimitiveProperties(*f, nullptr, "Cancel", nullptr, 0.1, Day));
    EXPECT_EQ(LastZoneColor, 255u);
    // The last colour outlives the dialog. It is set to 8191995 here so that the tests after this
    // one do not start with 255.
    LastZoneColor = 8191995;
}

TEST_F(ChartingTool, PitchforkChannelGannAnd128Pages)
{
    auto fork = Make(5);
    Edit(*fork, "Delete", [&](TWW_Primitive& w) {
        // Entry 1 with 50 percent moves point 1 half of the way to point 2: 10 January becomes the
        // 15th, and 100 becomes 110.
        w.ComboBoxPitchforkModify->setCurrentIndex(1);
        w.NumInpPitchforkModify->setValue(50);
        w.ButtonPitchforkDo->click();
        EXPECT_NEAR(fork->t_min, At(2020, 1, 15), 1e-12);
        EXPECT_NEAR(fork->price_min, 110, 1e-12);
        w.EnableControls();
        EXPECT_TRUE(w.ButtonPitchforkUndo->isEnabled());
        w.ButtonPitchforkUndo->click();
        // The undo gives back the stored numbers, not a reversed calculation, so the test can ask
        // for exact equality.
        EXPECT_EQ(fork->t_min, At(2020, 1, 10));
        EXPECT_EQ(fork->price_min, 100);
        w.ButtonPitchforkSpinUp->click();
        // Point 2 moves away from point 3 by a hundredth of their price distance: 120 + 0.3 =
        // 120.3.
        EXPECT_NEAR(fork->price_max, 120 - (90 - 120) / 100.0, 1e-12);
        return int(platform::mrOk);
    });

    auto channel = Make(6);
    Edit(*channel, "Delete", [&](TWW_Primitive& w) {
        w.ButtonChannelFib->click();
        EXPECT_EQ(w.EditChannelRatios->text(), QStringLiteral("38.2;50;61.8,50;138.2"));
        return int(platform::mrOk);
    });
    EXPECT_EQ(channel->Parallel_Line_Additional_Ratios, "38.2;50;61.8,50;138.2");

    auto fan = Make(8);
    Edit(*fan, "Delete", [&](TWW_Primitive& w) {
        w.ButtonGannStandard->click();
        // An ASSERT returns without a value, which a lambda that returns int does not allow. So
        // the menu is checked with EXPECT, and the next line leaves by hand before a null menu
        // could be used.
        EXPECT_TRUE(w.GannMenu);
        if (!w.GannMenu) return int(platform::mrOk);
        EXPECT_EQ(w.GannMenu->actions().size(), 2);
        w.GannMenu->actions().at(0)->trigger();
        w.GannMenu->close();
        EXPECT_EQ(w.EditGannLines->text(), QStringLiteral("1x2;1x3;1x4;1x8"));
        // An ampersand in a menu text marks its shortcut letter. It is not part of the rays, so
        // "&green" must reach the figure as "green".
        w.GannStandardChosen("1x2 red;1x3 &green;1x4 blue;1x8 teal");
        // The second angle box depends on the first one, so clearing the first must disable it.
        w.CheckBoxGannPointAngle->setChecked(false);
        w.EnableControls();
        EXPECT_FALSE(w.CheckBoxGannVisibleAngle->isEnabled());
        return int(platform::mrOk);
    });
    EXPECT_EQ(fan->Gan_Fan_Lines1, "1x2 red;1x3 green;1x4 blue;1x8 teal");

    auto f128 = Make(4);
    f128->price_min = 10, f128->price_max = 20, f128->price_grid = 15;
    Edit(*f128, "Delete", [&](TWW_Primitive& w) {
        EXPECT_EQ(w.Panel128Shape->text(), QStringLiteral("Low-High-Low"));
        w.Edit128->setText(QStringLiteral("1.618;2.618"));
        // This page has its own OK button, which carries the typed ratios over to the figure.
        w.Button128OK->click();
        return int(platform::mrOk);
    });
    EXPECT_EQ(f128->Ratio_128, "1.618;2.618");
}

TEST_F(ChartingTool, TypedListsAndTheInclineAreRefusedWithTheirMessageAndTheFigureKeepsItsValues)
{
    std::vector<std::string> messages;
    // The handler writes to a local list, so it is taken off again on the test's last line, before
    // the list goes away.
    SetControlErrorBoxHandler([&](const std::string& m) { messages.push_back(m); });

    // Every ray of "1x0;abc;0x0" is unreadable: the fan would have lost all its lines.
    auto fan = Make(8);
    fan->Gan_Fan_Lines1 = "1x2;1x3";
    Edit(*fan, "Delete", [&](TWW_Primitive& w) {
        // One unreadable ray refuses the whole list, so the good "1x2" of the second text is not
        // taken over either. Each message names the first bad ray: "1x0" in one text and "abc" in
        // the other.
        for (const char* typed : {"1x0;abc;0x0", "1x2;abc"}) {
            w.EditGannLines->setText(QString::fromLatin1(typed));
            w.ButtonGannLinesOK->click();
        }
        // Each form of a ray once: a ratio with a colour, an empty one, a percentage, degrees and
        // a decimal after a blank. The text is stored as typed, with its blanks and the empty
        // entry.
        w.EditGannLines->setText(QStringLiteral("1x1 Red;;50%;30*; 0.5"));
        w.ButtonGannLinesOK->click();
        return int(platform::mrOk);
    });
    // Three lists were entered and two messages came, so the last list was taken without
    // complaint.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "'1x0' is no valid angle ratio: write it as 1x2, 1/2, 50%, 30* or 0.5.",
                            "'abc' is no valid angle ratio: write it as 1x2, 1/2, 50%, 30* or 0.5."}));
    EXPECT_EQ(fan->Gan_Fan_Lines1, "1x1 Red;;50%;30*; 0.5");

    // The channel's and the fork's percentages.
    messages.clear();
    auto channel = Make(6);
    channel->Parallel_Line_Additional_Ratios = "50";
    Edit(*channel, "Delete", [&](TWW_Primitive& w) {
        // The good 50 does not save the list: with "x25" in it the figure keeps its old text.
        w.EditChannelRatios->setText(QStringLiteral("50;x25"));
        w.ButtonChannelRatiosOK->click();
        return int(platform::mrOk);
    });
    EXPECT_EQ(messages, std::vector<std::string>{"'x25' is no valid numeric input."});
    EXPECT_EQ(channel->Parallel_Line_Additional_Ratios, "50");

    // "1e308" typed as an incline: the "e" used to drop out, and 1308 was taken.
    messages.clear();
    auto line = Make(0);
    line->t_min = At(2020, 1, 10), line->price_min = 100, line->t_max = At(2020, 1, 20),
    line->price_max = 120;
    Edit(*line, "Delete", [&](TWW_Primitive& w) {
        // The field already shows the present incline of 2, so it is selected for the typed text
        // to replace it.
        w.NumInpIncline->selectAll();
        // Real key strokes pass through the field's own key handling, which setting the value in
        // code would go around.
        QTest::keyClicks(w.NumInpIncline, "1e308");
        w.ButtonIncline->click();
        return int(platform::mrOk);
    });
    // The test stops if no message came, because the next line reads the first one.
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message and leaves its limits open.
    EXPECT_EQ(messages[0].rfind("Value must be between", 0), 0u) << messages[0];
    EXPECT_NEAR(line->price_max, 120, 1e-9);
    SetControlErrorBoxHandler({});
}

TEST_F(ChartingTool, TextPageMarksTheNearestHighAndNamesTheFigure)
{
    // The bars run from 16 to 20 January and peak at 15 on the 18th. Point 2 is put on the 17th,
    // so a search must move it by a day.
    const double highs[] = {11, 12, 15, 12, 11};
    for (int i = 0; i < 5; ++i)
        AddBar(*series_, At(2020, 1, 16 + i), 10, highs[i], 9, 10);
    series_->CheckPriceHistory();
    Listener listener;
    auto f = Make(9);
    f->t_max = At(2020, 1, 17);
    Edit(*f, "Delete", [&](TWW_Primitive& w) {
        EXPECT_TRUE(w.EditText->isVisibleTo(&w) || w.PageControl1->currentIndex() == 9);
        w.EditText->setText(QStringLiteral("Top"));
        EXPECT_EQ(f->Text_Text, "Top");
        // Setting the text changes it once, so one notice is due by now.
        EXPECT_EQ(listener.FigureNotices, 1) << "every text change";
        // Choice 2 adds the date to the price, and the snap value sets how far from point 2 the
        // search may go.
        w.ComboBoxTextContent->setCurrentIndex(2);
        w.SpinEditTextSnap->setValue(2);
        w.ButtonNearestHigh->click();
        EXPECT_EQ(w.ComboBoxTextAlignment->currentText(), QStringLiteral("Bottom"));
        EXPECT_EQ(w.EditText->text(), QString::fromStdString(f->Text_Text));
        w.ComboBoxTextKind->setCurrentIndex(1);
        // The other text kind needs neither the typed text nor the search, so both controls
        // disappear.
        EXPECT_FALSE(w.EditText->isVisibleTo(&w));
        EXPECT_FALSE(w.GroupBoxTextSnap->isVisibleTo(&w));
        return int(platform::mrOk);
    });
    EXPECT_EQ(f->Text_Text.rfind("H: ", 0), 0u);
    EXPECT_NE(f->Text_Text.find("  " + series_->DateTimeText(0, false, At(2020, 1, 18), false, false, 0)),
              std::string::npos);
    EXPECT_EQ(f->Text_Color, 0x0000FF);
    EXPECT_EQ(f->Text_VerticalAlignment, 0);
    EXPECT_EQ(f->Text_Orientation, 1);
    // The mark changes the text a second time; the bound leaves room for further notices from the
    // other edits.
    EXPECT_GE(listener.FigureNotices, 2);
}

TEST_F(ChartingTool, WavesAndGannSquarePages)
{
    auto waves = Make(11);
    waves->Cycle_Kind = 7;
    Edit(*waves, "Delete", [&](TWW_Primitive& w) {
        EXPECT_FALSE(w.ComboBoxWavesDigits->isVisibleTo(&w));
        EXPECT_FALSE(w.GroupBoxWavesProlong->isVisibleTo(&w));
        // Visibility is asked relative to the page, so the answer covers just the controls between
        // the page and the group.
        EXPECT_TRUE(w.GroupBoxWavesSubHarm->isVisibleTo(w.PageControl1->widget(11)));
        return int(platform::mrOk);
    });
    // The page is set up when the dialog opens, so the figure is changed between two dialogs and
    // not during one.
    waves->Cycle_Kind = 0;
    waves->Cycle_Overtones.reset();
    Edit(*waves, "Delete", [&](TWW_Primitive& w) {
        EXPECT_TRUE(w.ComboBoxWavesDigits->isVisibleTo(w.PageControl1->widget(11)));
        EXPECT_FALSE(w.GroupBoxWavesSubHarm->isVisibleTo(w.PageControl1->widget(11)));
        EXPECT_EQ(w.CheckListWavesHarmonics->item(0)->text(), QStringLiteral("2 H"));
        // The rows begin at the second harmonic, so row 0 stands for 2 and row 3 for 5.
        w.CheckListWavesHarmonics->item(0)->setCheckState(Qt::Checked);
        w.CheckListWavesHarmonics->item(3)->setCheckState(Qt::Checked);
        return int(platform::mrOk);
    });
    EXPECT_EQ(waves->Cycle_Overtones, MakeByteSet({2, 5}));

    auto square = Make(14);
    square->Text_Style.reset();
    Edit(*square, "Delete", [&](TWW_Primitive& w) {
        EXPECT_EQ(w.SquareBoxes.size(), 7u);
        // Each box is paired with the number of its element. Checking the seven boxes must
        // therefore leave exactly the seven numbers compared below.
        for (auto& [box, element] : w.SquareBoxes)
            box->setChecked(true);
        return int(platform::mrOk);
    });
    EXPECT_EQ(square->Text_Style, MakeByteSet({1, 2, 3, 4, 10, 12, 15}));
}

TEST_F(ChartingTool, AdvancedLevelsTakeTheLibraryAndLevelFiles)
{
    // The files are written before the dialog opens. The library's pivot is in small letters on
    // purpose, to meet the "HLC:Teal" that the figure starts with.
    testsupport::WriteBytes(home_.Folder() / "Lib" / "QV_SR_Library.rs_lib",
                            "// Pivots\r\nS@Support 2@L-2\r\nR@Resistance 2@H+2\r\nP@Pivot@hlc:teal\r\n");
    testsupport::WriteBytes(home_.Folder() / "mine.sr", "HLC:Teal\r\n// pivots\r\n\r\nH+1:Red\r\n");
    auto f = Make(12);
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& widget) -> int {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        // The memo shows one level a line, while the figure keeps the same levels in one text with
        // semicolons.
        EXPECT_EQ(w.MemoLevels->toPlainText(), QStringLiteral("HLC:Teal\n2*HLC-H:Blue\n2*HLC-L:Red"));
        // The click opens the library window inside this answer and returns once that is closed.
        // Of its two checked levels just L-2 is added, because the pivot matches an existing line
        // apart from its letter case.
        w.ButtonLevelsStandard->click(); // answered below: the pivot is there already
        EXPECT_EQ(f->Advanced_Lines, "HLC:Teal;2*HLC-H:Blue;2*HLC-L:Red;L-2;");
        // Reading a file replaces the present levels instead of adding to them, and the remark and
        // the empty line are dropped.
        w.ButtonLevelsRead->click();
        EXPECT_EQ(f->Advanced_Lines, "HLC:Teal;H+1:Red;");
        w.ButtonLevelsSave->click();
        w.BitBtnOK->click();
        return w.ModalResult();
    });
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TWW_Primitive_Add_SR&>(window);
        // Row 0 is the heading, so rows 1 and 3 are the support and the pivot.
        w.CheckListBox1->item(1)->setCheckState(Qt::Checked);
        w.CheckListBox1->item(3)->setCheckState(Qt::Checked);
        w.BitBtn1->click();
        return w.ModalResult();
    });
    script.AnswerFile(platform::DialogKind::OpenFile, (home_.Folder() / "mine.sr").string());
    // The name ends in .txt, yet the levels are looked for in out.sr below: saving sets its own
    // extension.
    script.AnswerFile(platform::DialogKind::SaveFile, (home_.Folder() / "out.txt").string());
    EditPrimitiveProperties(*f, nullptr, "Delete", nullptr, 0.1, Day);
    EXPECT_EQ(testsupport::ReadBytes(home_.Folder() / "out.sr"), "HLC:Teal\r\nH+1:Red\r\n");
}

TEST_F(ChartingTool, TheProlongListMarksItsChosenItem)
{
    auto f = Make(0);
    f->Trend_Line_Prolong = 2;
    Edit(*f, "Delete", [&](TWW_Primitive& w) {
        QListWidget* list = w.ListProlongTrend;
        EXPECT_EQ(list->count(), 6);
        EXPECT_EQ(list->currentRow(), 2);
        list->resize(80, 120);
        QImage image(list->viewport()->size(), QImage::Format_RGB32);
        // The viewport is painted without the list's frame, so the item rectangles, which are in
        // viewport coordinates, fit the image directly.
        list->viewport()->render(&image);
        const QRect item = list->visualItemRect(list->item(2));
        EXPECT_EQ(image.pixel(item.left() + 1, item.center().y()), qRgb(255, 0, 0)) << "the red triangle";
        EXPECT_EQ(image.pixel(item.right() - 2, item.center().y()), qRgb(0x28, 0xA1, 0xFF))
            << "the blue fill";
        // An item that is not chosen is looked at too, as a list filled with blue throughout would
        // pass the checks above.
        const QRect other = list->visualItemRect(list->item(4));
        EXPECT_NE(image.pixel(other.right() - 2, other.center().y()), qRgb(0x28, 0xA1, 0xFF));
        return int(platform::mrOk);
    });
}

TEST_F(ChartingTool, TheProlongListsShowEachModesPicture)
{
    // Each picture extends the line between its anchors as the mode extends a trend line: before
    // point 1 (x 8), between the points (24), beyond point 2 (40).
    struct Case
    {
        int Mode;
        bool Before, Between, Beyond;
    };
    const Case cases[] = {{0, true, true, true},   {1, false, true, true},  {2, true, true, false},
                          {3, false, true, false}, {4, false, false, true}, {5, true, false, false}};
    // Searches one column from top to bottom for the dark blue of the line, so the line's slope
    // and height in the picture do not matter.
    const auto inked = [](const QImage& Picture, int X) {
        for (int y = 0; y < Picture.height(); ++y)
            if (Picture.pixel(X, y) == qRgb(0, 0, 0x80)) return true;
        return false;
    };
    for (const Case& c : cases) {
        const QImage& picture = ProlongModePicture(c.Mode);
        EXPECT_EQ(inked(picture, 8), c.Before) << c.Mode;
        EXPECT_EQ(inked(picture, 24), c.Between) << c.Mode;
        EXPECT_EQ(inked(picture, 40), c.Beyond) << c.Mode;
    }
    // The lists draw the pictures, not the letters of their items.
    auto f = Make(0);
    Edit(*f, "Delete", [&](TWW_Primitive& w) {
        QListWidget* list = w.ListProlongTrend;
        list->resize(90, 130);
        QImage image(list->viewport()->size(), QImage::Format_RGB32);
        list->viewport()->render(&image);
        for (int row = 0; row < 6; ++row) {
            const QImage& picture = ProlongModePicture(row);
            // The picture begins 15 pixels in from the item's left edge and 2 below its top, clear
            // of the triangle of the chosen item.
            const QPoint at = list->visualItemRect(list->item(row)).topLeft() + QPoint(15, 2);
            EXPECT_EQ(image.copy(QRect(at, picture.size())), picture) << row;
        }
        return int(platform::mrOk);
    });
}

TEST_F(ChartingTool, ClosingStoresTheStepsOnOkAndTheHarmonicsInTheHistory)
{
    const std::filesystem::path stack = home_.Folder() / "Ini" / "2D_Stack.ini";
    testsupport::WriteBytes(stack, "1 2 3\r\n");
    auto f = Make(13);
    const auto answer = [&](int Result, const char* Harmonics) {
        // Result and Harmonics are copied into the inner lambda, since they are parameters of the
        // outer one and gone by the time the dialog calls it. The rest is captured by reference
        // and outlives the dialog.
        return [&, Result, Harmonics](TWW_Primitive& w) {
            EXPECT_EQ(w.HarmonicsStack, (std::vector<std::string>{"1 2 3"}));
            // The dialog's pointers are turned to new fields, and the closing code must read what
            // they hold. The window is their parent and deletes them with itself.
            w.MemoSteps = new QPlainTextEdit(QStringLiteral("15\n30"), &w);
            w.EditCounterHarmonics = new QLineEdit(QString::fromLatin1(Harmonics), &w);
            return Result;
        };
    };
    f->Pl_Time_Lines_Steps = "x";
    // The harmonics are already in the history, so this round must leave both the steps and the
    // file as they are.
    Edit(*f, "Delete", answer(platform::mrCancel, "1 2 3"));
    EXPECT_EQ(f->Pl_Time_Lines_Steps, "x") << "only OK stores the steps";
    EXPECT_EQ(testsupport::ReadBytes(stack), "1 2 3\r\n");
    // The memo's lines become one text with a blank before each step. The empty harmonics text
    // does not enter the history.
    Edit(*f, "Delete", answer(platform::mrOk, ""));
    EXPECT_EQ(f->Pl_Time_Lines_Steps, " 15 30");
    testsupport::WriteBytes(stack, "Fib 5\r\n");
    f->Pl_Time_Lines_Steps.clear();
    platform::DialogScript script;
    // Two answers are queued for the two dialogs opened below, and they are used in that order.
    script.AnswerModal([](QWidget& widget) {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        w.EditCounterHarmonics = new QLineEdit(QStringLiteral("FIB 5"), &w);
        return int(platform::mrOk);
    });
    script.AnswerModal([](QWidget& widget) {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        w.EditCounterHarmonics = new QLineEdit(QStringLiteral("2 4"), &w);
        return int(platform::mrOk);
    });
    EditPrimitiveProperties(*f, nullptr, "", nullptr, 1, 1);
    EXPECT_EQ(testsupport::ReadBytes(stack), "Fib 5\r\n") << "present in another letter case";
    EditPrimitiveProperties(*f, nullptr, "", nullptr, 1, 1);
    EXPECT_EQ(testsupport::ReadBytes(stack), "2 4\r\nFib 5\r\n");
}

namespace {

// Takes the place of the chart and counts its repaints. Qt joins repaint requests and delivers
// them through the event loop, so a test has to process events before it reads the count.
class CountingChart : public QWidget
{
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++Paints; }
};

} // namespace

TEST_F(ChartingTool, EveryEditRepaintsTheChartBox)
{
    CountingChart chart;
    chart.resize(100, 100);
    chart.show();
    // Gets the first paint of the shown widget out of the way.
    QCoreApplication::processEvents();
    auto f = Make(0);
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& widget) {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        // Paints caused by opening the dialog are dealt with before the count is noted, so a later
        // rise comes from the edit.
        QCoreApplication::processEvents();
        const int before = chart.Paints;
        w.ListProlongTrend->setCurrentRow(3);
        QCoreApplication::processEvents();
        EXPECT_GT(chart.Paints, before) << "the prolong mode shows at once";
        return int(platform::mrOk);
    });
    EditPrimitiveProperties(*f, &chart, "Delete", nullptr, 1, 1);
    EXPECT_EQ(f->Trend_Line_Prolong, 3);
}

TEST_F(ChartingTool, RetracementItemsShowTheirLine)
{
    auto f = Make(2);
    for (auto& r : f->FibRatios)
        r.Value = EmptyFibRatio;
    // The first entry is shown and the second is not, but both must have their sample line in the
    // list. The first is green; the second, 0xFF0000 with blue in the high byte, is expected as
    // pure blue.
    f->FibRatios[0] = {38.2, 1, 0x00FF00, 0xFFFFFF, 2, 0, 0};
    f->FibRatios[1] = {61.8, 0, 0xFF0000, 0xFFFFFF, 2, 0, 0};
    Edit(*f, "Delete", [&](TWW_Primitive& w) {
        QListWidget* list = w.CheckListRetracements;
        w.PageControlFib->setCurrentIndex(1);
        list->resize(200, 100);
        list->setCurrentRow(1);
        // The new size and tab must have taken effect before the item rectangles are read.
        QCoreApplication::processEvents();
        QImage image(list->viewport()->size(), QImage::Format_RGB32);
        list->viewport()->render(&image);
        for (int row : {0, 1}) {
            const QRect item = list->visualItemRect(list->item(row));
            const QRgb line = row == 0 ? qRgb(0, 255, 0) : qRgb(0, 0, 255);
            int on = 0;
            // One row above and below the middle is allowed for, as the exact row of a thin line
            // depends on rounding. An item may be wider than the view, so its right edge is
            // limited to the image.
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixel(std::min(item.right(), image.width() - 1) - 5, item.center().y() + dy) ==
                    line)
                    ++on;
            EXPECT_GT(on, 0) << "the sample line of item " << row;
        }
        // The background of the chosen item is read in its corner, away from the sample line.
        const QRect selected = list->visualItemRect(list->item(1));
        EXPECT_EQ(image.pixel(std::min(selected.right(), image.width() - 1) - 1, selected.top() + 1),
                  qRgb(0xD5, 0xD8, 0xFF));
        return int(platform::mrOk);
    });
}

// --- the planetary and measuring pages ---

namespace {

double Sky(double Day) // the crafted Sun moves a degree a day: 500 degrees plus the day
{
    // The crafted measure is half the grid position, so 1000 + 2 * Day gives 500 + Day. Day 265.5
    // gives 765.5, which is 45.5 after two full circles.
    return metricstest::MomentAt(DefaultMetricsGrid, 1000 + 2 * Day);
}

} // namespace

TEST_F(ChartingTool, CountersPageShowsItsMeasuresControlsAndEditsTheGroup)
{
    auto f = Make(23, 18);
    TPrimitive member9(23, 0, series_.get(), 9), member18(23, 0, series_.get(), 18);
    // The edited figure is itself a member of its group, so the group edits meet it as well.
    std::vector<TPrimitiveAbstract*> group{f.get(), &member9, &member18};
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& widget) {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        EXPECT_EQ(w.PageControl1->tabText(w.PageControl1->currentIndex()), QStringLiteral("Counters"));
        EXPECT_FALSE(w.ComboBoxCounterObj->isVisibleTo(&w)) << "no bodies for a Day-Price Distance";
        EXPECT_TRUE(w.GroupBoxCounterScale->isVisibleTo(&w));
        EXPECT_EQ(w.GroupBoxCounterScale->title(), QStringLiteral("Scale: 1 day=$X"));
        EXPECT_EQ(w.GroupBoxCounterHarmonics->title(), QStringLiteral("Harmonics (50%=50% dist;50=50 d)"));
        EXPECT_EQ(w.ComboBoxCounterDistance->itemText(0), QStringLiteral("days"));
        // The ladder: 0.3 up gives 1, 2.6 up gives 4, 0.5 down gives 0.1, 2.2 down gives 1.
        for (const auto& [from, up, to] : {std::tuple{"0.3", true, 1.0}, std::tuple{"2.6", true, 4.0},
                                           std::tuple{"0.5", false, 0.1}, std::tuple{"2.2", false, 1.0}}) {
            // The buttons start from the typed text and not from the figure's scale, so each case
            // is free of the one before it.
            w.EditCounterScale->setText(QString::fromLatin1(from));
            (up ? w.ButtonCounterScaleUp : w.ButtonCounterScaleDown)->click();
            EXPECT_DOUBLE_EQ(f->Counter_Scale, to) << from;
        }
        // The last step, 2.2 down to 1, is the value that the members hold now.
        EXPECT_DOUBLE_EQ(member9.Counter_Scale, 1.0) << "the scale reaches the group's members";
        EXPECT_DOUBLE_EQ(member18.Counter_Scale, 1.0);
        // The zodiac reaches the "Distance in degrees" member only.
        w.ComboBoxCounterZod->setCurrentIndex(1);
        EXPECT_EQ(member9.Counter_Zod, 1);
        EXPECT_EQ(member18.Counter_Zod, 0);
        // "Degr." and the harmonics only with the cycles.
        w.CheckBoxCounterEquidistant->setChecked(false);
        EXPECT_FALSE(f->Counter_Vew_Equdistant);
        EXPECT_FALSE(w.GroupBoxCounterHarmonics->isVisibleTo(&w));
        // The harmonic scales: nothing for a figure whose spans are empty.
        w.ButtonCounterScales->click();
        EXPECT_EQ(w.ScaleMenu, nullptr);
        return int(platform::mrOk);
    });
    EditPrimitiveProperties(*f, nullptr, "", &group, 1, 1);
    // Shows that the dialog did open; the checks inside an unused answer would never have run.
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(ChartingTool, AdvancedPageOfTheStrings)
{
    // The sub-kind picks the inner tab, which then stays fixed as the page itself does.
    auto f = Make(16, 2);
    f->Advanced_Lines = "30@55";
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& widget) {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        EXPECT_EQ(w.PageControlStringKind->currentIndex(), 2) << "the tab of the harmonic string";
        w.PageControlStringKind->setCurrentIndex(0);
        EXPECT_EQ(w.PageControlStringKind->currentIndex(), 2) << "another tab is refused";
        EXPECT_EQ(w.MemoStringPeriods->toPlainText(), QStringLiteral("30\n55"));
        EXPECT_EQ(w.LabelStringUnit->text(), QStringLiteral("days"));
        EXPECT_EQ(w.ListStringTarget->count(), 111);
        // The overtones and the AR order share the field Primitive1617_Val1. The sub-kind decides
        // which of the two boxes may write it, so the other box must leave the 9 alone.
        w.SpinStringOvertones->setValue(9);
        EXPECT_EQ(f->Primitive1617_Val1, 9);
        w.SpinStringAROrder->setValue(500);
        EXPECT_EQ(f->Primitive1617_Val1, 9) << "the AR order only for an AR string";
        w.MemoStringPeriods->setPlainText(QStringLiteral("1Y\n12h"));
        w.ButtonStringPeriodsOK->click();
        // Saving puts an @ after each line, the last one too, whereas the text at the start had
        // none at its end; both forms are in use.
        EXPECT_EQ(f->Advanced_Lines, "1Y@12h@");
        w.ListStringTarget->setCurrentRow(3);
        EXPECT_EQ(f->Primitive1617_Val4, 3);
        return int(platform::mrOk);
    });
    EditPrimitiveProperties(*f, nullptr, "", nullptr, 1, 1);
    auto ar = Make(16, 1);
    // The same script goes on after its first answer was used, so this one is meant for the second
    // figure.
    script.AnswerModal([&](QWidget& widget) {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        w.SpinStringAROrder->setValue(900);
        EXPECT_EQ(ar->Primitive1617_Val1, 400) << "at most the fit's 400";
        w.SpinStringOvertones->setValue(20);
        EXPECT_EQ(ar->Primitive1617_Val1, 400) << "overtones not for an AR string";
        return int(platform::mrOk);
    });
    EditPrimitiveProperties(*ar, nullptr, "", nullptr, 1, 1);
}

TEST_F(ChartingTool, PlanetaryLinesPageAnglesStepsAndBarSubKinds)
{
    testsupport::ScratchFolder folder;
    metricstest::WriteMetrics(folder.path() / "Metrics_qv_v7.dat",
                              {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; })});
    // The crafted file lies in the folder before the object that works from it is built.
    TPlanetary_T time(folder.path());
    auto f = Make(13, 0);
    // The same body twice makes this a figure of one body, so the angles are shown with a sign.
    f->Pl_Time_Lines_Obj1 = f->Pl_Time_Lines_Obj2 = 0;
    f->t_min = Sky(265.5); // 45.5 degrees
    // Day 280 gives 780, which is 60 after two circles. The step from 45.5 is then 14.5 degrees,
    // written 14.3000.
    f->t_max = Sky(280);
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& widget) {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        w.PlanetaryTime = &time;
        // The dialog opened without this planetary time, so the angle fields are filled again once
        // it is set.
        w.FillManualAngles();
        EXPECT_EQ(w.ComboBoxPlanetSign->currentText(), QStringLiteral("Ta"));
        EXPECT_EQ(w.EditPlanetInitial->text(), QStringLiteral("15.3000"));
        EXPECT_EQ(w.EditPlanetStep->text(), QStringLiteral("14.3000"));
        w.EditPlanetStep->setText(QStringLiteral("30"));
        w.ButtonPlanetStep->click();
        // The button moves point 2 to where the body has gone 30 degrees on from point 1. The
        // moment is compared by its angle, with a small tolerance.
        EXPECT_NEAR(time.PairAngle(0, 0, 0, 0, f->t_max, 0) - time.PairAngle(0, 0, 0, 0, f->t_min, 0), 30,
                    1e-4);
        w.EditPlanetInitial->setText(QStringLiteral("0"));
        // The third sign begins at 60 degrees. The crafted angle runs on beyond 360, so the check
        // first reduces it to one circle.
        w.ComboBoxPlanetSign->setCurrentIndex(2); // Gemini
        w.ButtonPlanetInitial->click();
        EXPECT_NEAR(std::fmod(time.PairAngle(0, 0, 0, 0, f->t_min, 0), 360.0), 60, 1e-4);
        EXPECT_NEAR(time.PairAngle(0, 0, 0, 0, f->t_max, 0) - time.PairAngle(0, 0, 0, 0, f->t_min, 0), 30,
                    1e-4)
            << "point 2 follows";
        // "H" with 12.
        w.SpinPlanetStepsH->setValue(12);
        w.ButtonPlanetStepsH->click();
        // The line of steps begins with a blank, and storing a memo line puts another before it,
        // hence two at the start.
        EXPECT_EQ(f->Pl_Time_Lines_Steps, "  30 60 90 120 150 180 210 240 270 300 330 360");
        w.SpinPlanetFont->setValue(14);
        EXPECT_EQ(LabelFontSize, 14);
        // The font size is shared by the whole program, so it is set to 9 again before the dialog
        // closes.
        w.SpinPlanetFont->setValue(9);
        // The export gets the line moments sorted.
        f->Line_Times = {{3, 30}, {1, 10}, {2, 20}};
        w.ButtonPlanetExport->click();
        return int(platform::mrOk);
    });
    script.AnswerModal([&](QWidget& widget) {
        auto& e = dynamic_cast<TDD_SaveTimeSeries&>(widget);
        EXPECT_EQ(e.Mode, 1);
        EXPECT_EQ(e.Points.Count(), 3);
        // Sorted moments have X equal to 1, 2 and 3, one more than their index.
        for (int i = 0; i < e.Points.Count(); ++i)
            EXPECT_EQ(e.Points.GetItem(i).X, i + 1.0);
        return int(platform::mrCancel);
    });
    EditPrimitiveProperties(*f, nullptr, "", nullptr, 1, 1);
    EXPECT_EQ(script.Remaining(), 0u);
    auto bar = Make(13, 100);
    // The bar sub-kind gives the two buttons other texts and hides the drawing choice and the
    // price box.
    bar->Cycle_Kind = 100;
    script.AnswerModal([&](QWidget& widget) {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        EXPECT_EQ(w.ButtonPlanetBase->text(), QStringLiteral("Up bar"));
        EXPECT_EQ(w.ButtonPlanetOver->text(), QStringLiteral("Down bar"));
        EXPECT_FALSE(w.ComboBoxPlanetDraw->isVisibleTo(&w));
        EXPECT_FALSE(w.CheckBoxPlanetPrice->isVisibleTo(&w));
        EXPECT_TRUE(w.CheckBoxPlanetFillout->isVisibleTo(&w));
        EXPECT_TRUE(w.GroupBoxPlanetManual->isVisibleTo(&w));
        return int(platform::mrOk);
    });
    EditPrimitiveProperties(*bar, nullptr, "", nullptr, 1, 1);
}

TEST_F(ChartingTool, PlanetaryFanPages)
{
    auto multi = Make(22, 0);
    multi->PlLines_Zod = 1;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& widget) {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        EXPECT_TRUE(w.ListFanBodies->item(1)->font().strikeOut()) << "the heliocentric Moon";
        EXPECT_EQ(w.ListFanBodies->item(1)->foreground().color(), QColor(0x80, 0x80, 0x80));
        EXPECT_FALSE(w.ListFanBodies->item(2)->font().strikeOut());
        // Row 10 can be checked in the list, but its bit in the figure's set stays off.
        w.ListFanBodies->item(10)->setCheckState(Qt::Checked); // "Asc": not stored
        w.ListFanBodies->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(multi->PlLines_Obj.test(0));
        EXPECT_FALSE(multi->PlLines_Obj.test(10));
        // The struck out Moon keeps its bit: the list marks it without changing the figure.
        EXPECT_TRUE(multi->PlLines_Obj.test(1));
        EXPECT_FALSE(w.ComboBoxFanScaleTo->isVisibleTo(&w)) << "fixed scale";
        return int(platform::mrOk);
    });
    EditPrimitiveProperties(*multi, nullptr, "", nullptr, 1, 1);
    auto fan = Make(24, 0);
    fan->PlLines1_Zod = 0;
    // The page loads the 3 when it opens and holds it from then on, which is what brings it back
    // below.
    fan->PlLines1_Scale = 3;
    script.AnswerModal([&](QWidget& widget) {
        auto& w = dynamic_cast<TWW_Primitive&>(widget);
        fan->PlLines1_Scale = 9; // changed behind the page: any control writes all six back
        w.CheckBoxFan1Mirror->setChecked(true);
        EXPECT_TRUE(fan->PlLines1_Mirror);
        EXPECT_EQ(fan->PlLines1_Scale, 3);
        return int(platform::mrOk);
    });
    EditPrimitiveProperties(*fan, nullptr, "", nullptr, 1, 1);
}
