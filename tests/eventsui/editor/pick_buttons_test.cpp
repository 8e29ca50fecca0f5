// What a user meets on the editor's pages: the pick buttons with the sets they offer and keep, the
// planet status buttons, the handlers that keep a page consistent and the asteroid list buttons.
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/text/dms.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "events/definition/event_text.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/ui/dialogs/asteroid_dialogs.hpp"
#include "eventsui/editor/dialogs/fundamentals_window.hpp"
#include "eventsui/editor/dialogs/planets_status_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::SettingGuard;

// Presses the editor's buttons and changes its controls, then checks the page definitions,
// captions and visible states that result. The body, sign and house pickers are replaced by a hook
// that notes what was offered in an Offer and hands back a prepared answer. The other windows are
// answered through a DialogScript. Controls are found by name, either in the whole editor or on
// one page, and the results are read from the shared EditorPageEvents. Rules that depend on the
// editor's timer are checked by calling its handler directly, so no test waits for it.
struct Offer
{
    TByteSet Reference;
    std::string Caption;
    int Limit = 0, Mode = -1, Calls = 0;
};

class PickButtons : public ::testing::Test
{
protected:
    PickButtons() : chart(ChartRecords[0])
    {
        testsupport::Application();
        // Chart 0 has the Sun to Mars computed.
        for (double& lon : ChartRecords[0].Lon)
            lon = 1e10;
        // A longitude of 1e10 stands for a body that is not computed. Bodies 0 to 4 get 0, 10, 20,
        // 30 and 40 degrees, which makes {0, 1, 2, 3, 4} the set a chart button has to offer.
        for (int i = 0; i <= 4; ++i)
            ChartRecords[0].Lon[i] = 10.0 * i;
        // Stands in for the picker window. Returning true counts as OK, so the caller takes over
        // whatever the test last put into answer; an empty answer is a confirmed empty choice, not
        // a cancel.
        SelectObjectSetHook() = [this](TByteSet& Set, const TByteSet& Reference, std::string_view Caption,
                                       int Mode, int Limit) {
            offer.Reference = Reference, offer.Caption = std::string(Caption), offer.Limit = Limit,
            offer.Mode = Mode, ++offer.Calls;
            Set = answer;
            return true;
        };
    }
    ~PickButtons() override
    {
        // The hook holds this fixture's address, so it must be gone before the fixture is. The
        // forms are destroyed before the page definitions are reset, so nothing they write on the
        // way out reaches the next test.
        SelectObjectSetHook() = nullptr;
        platform::DestroyApplicationForms();
        EditorPageEvents() = InitialEditorPageEvents();
    }
    template <class T> T* C(const char* Name)
    {
        // A wrong name is reported here with the name itself, which a crash at the point of use
        // would not show.
        T* c = editor->Control<T>(Name);
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }
    // A control of one page (some names stand on several pages).
    template <class T> T* P(int Kind, const char* Name)
    {
        T* c = editor->Pages[static_cast<std::size_t>(Kind)].Sheet->findChild<T*>(QString::fromLatin1(Name));
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }
    TEventDef& Page(int Kind) { return EditorPageEvents()[static_cast<std::size_t>(Kind)]; }

    // Keeps the record as it was before the constructor body filled it and puts it back after the
    // destructor body has run.
    SettingGuard<TChartRecord> chart;
    testsupport::OwnProgramFolder home;
    Offer offer;
    TByteSet answer;
    TWW_EdEv* editor = new TWW_EdEv;
};

TEST_F(PickButtons, BodyButtonsOfferTheChartsBodiesAndShowTheChoice)
{
    editor->SetActivePage(2);
    C<QComboBox>("Asp_ComboBox1")->setCurrentIndex(0); // Natal
    answer = MakeByteSet({1, 3});
    C<QPushButton>("Asp_BitBtn1")->click();
    // The set follows from the longitudes filled in by the fixture: five bodies have one, the
    // others still hold 1e10.
    EXPECT_EQ(offer.Reference, MakeByteSet({0, 1, 2, 3, 4}));
    EXPECT_EQ(offer.Limit, 100);
    EXPECT_EQ(offer.Mode, 0);
    EXPECT_EQ(Page(2).Aspect.A1, answer);
    // The caption draws the glyphs (the Moon's and Venus's), never the codes' letters.
    EXPECT_EQ(C<QPushButton>("Asp_BitBtn1")->text(),
              platform::SymbolText(BodySetToText(answer, BodySetBodies)));
    EXPECT_NE(C<QPushButton>("Asp_BitBtn1")->text().indexOf(QChar(0x263D)), -1);
    EXPECT_NE(C<QPushButton>("Asp_BitBtn1")->text().indexOf(QChar(0x2640)), -1);
    EXPECT_EQ(C<QPushButton>("Asp_BitBtn1")->text().indexOf(QLatin1Char('_')), -1);

    // Changing the combo box writes nothing by itself that this test relies on; the next offer has
    // to follow the new row, so the click must read the page first.
    C<QComboBox>("Asp_ComboBox1")->setCurrentIndex(1); // Transit: read before the dialog
    C<QPushButton>("Asp_BitBtn1")->click();
    // Row 1 offers 38 bodies whatever the chart has computed; 36 and 37 are left out.
    EXPECT_EQ(offer.Reference.count(), 38u);
    EXPECT_FALSE(offer.Reference.test(36) || offer.Reference.test(37));

    // A single body: the lower of two, the Sun for none, 0 on 'Terms/Faces/Decanates'.
    answer = MakeByteSet({6, 2});
    C<QPushButton>("ComeTo_BitBtn_Planet2")->click();
    EXPECT_EQ(offer.Limit, 1);
    // From {2, 6} the lower number is kept, so the order in which the answer was written does not
    // matter.
    EXPECT_EQ(Page(13).TowardsFrom.CT4, 2);
    answer.reset();
    C<QPushButton>("ComeTo_BitBtn_Planet2")->click();
    EXPECT_EQ(Page(13).TowardsFrom.CT4, 0);
    // Starts from 4 so that the 0 expected below must have been written by the click; the answer
    // is still the empty set from above.
    Page(42).SignRulership.U_R_2 = 4;
    C<QPushButton>("BitBtn_Ext_Rule_Obj1")->click();
    EXPECT_EQ(offer.Reference, ByteSetRange(0, 9));
    EXPECT_EQ(Page(42).SignRulership.U_R_2, 0);

    // Signs and houses in their modes; 'Rule Status' aspects from {1..15}.
    answer = MakeByteSet({2, 11});
    C<QPushButton>("Pos_BitBtn4")->click();
    EXPECT_EQ(offer.Mode, 2);
    EXPECT_EQ(C<QPushButton>("Pos_BitBtn4")->text(),
              platform::SymbolText(BodySetToText(answer, BodySetSigns)));
    C<QPushButton>("BitBtn_Intercepted_House")->click();
    EXPECT_EQ(offer.Mode, 3);
    EXPECT_EQ(offer.Limit, 12);
    EXPECT_EQ(offer.Caption, "Intercepted Houses");
    C<QPushButton>("Rule_Asp")->click();
    // The answer {2, 11} is still in place, so these clicks differ just in what they offer: mode 2
    // for signs, 3 for houses and 1 for aspects.
    EXPECT_EQ(offer.Reference, ByteSetRange(1, 15));
    EXPECT_EQ(offer.Mode, 1);
}

TEST_F(PickButtons, AMidpointHarmonicLeavesTheConjunction)
{
    editor->SetActivePage(3);
    C<QSpinBox>("Med_HSpinEdit")->setValue(2);
    answer = MakeByteSet({2, 3});
    // The harmonic has to be set before the click. With 2 in the field the picked {2, 3} is
    // dropped and {1} is stored instead.
    C<QPushButton>("Med_BitBtn_Asp")->click();
    EXPECT_EQ(Page(3).Midpoint.M3, MakeByteSet({1}));
    // Nothing is checked after this pass; it just has to run through with the changed set.
    editor->Timer1Timer();
}

TEST_F(PickButtons, StatusButtonsEditTheConditionAndShowIt)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& s = dynamic_cast<TW_EdEvStatus&>(w);
        s.ComboBox2->setCurrentIndex(2);
        s.CheckBox4->setChecked(true);
        // Closes the window with its own result, which the next line passes on as the result of
        // the modal call. The condition is then expected in the page definition and as the
        // button's text.
        s.BitBtn4->click();
        return s.ModalResult();
    });
    C<QPushButton>("Asp_BitBtn14")->click();
    EXPECT_EQ(Page(2).Aspect.A11.MotionRule, 2);
    EXPECT_EQ(C<QPushButton>("Asp_BitBtn14")->text(),
              platform::ToUnicode(RulerConditionText(Page(2).Aspect.A11)));
}

TEST_F(PickButtons, PageHandlersKeepTheControlsConsistent)
{
    // 'Speed': equal ends look for the moment of the speed.
    auto* from = C<THEditMask>("Vel1_HEditMask_VelMin");
    auto* to = C<THEditMask>("Vel1_HEditMask_VelMax");
    from->SetValue(DecimalToDms(1.5));
    to->SetValue(DecimalToDms(1.5));
    // The rule hangs on the end of editing, not on the value, so the signal is sent by hand after
    // SetValue. With 1.5 in both fields the combo box and the definition both go to 1.
    emit to->editingFinished();
    EXPECT_EQ(C<QComboBox>("Vel1_ComboBox_ContMera")->currentIndex(), 1);
    EXPECT_EQ(Page(5)._CM, 1);
    to->SetValue(DecimalToDms(2));
    // Sent from the other field this time: both ends carry the rule, and 1.5 against 2 takes it
    // back to 0.
    emit from->editingFinished();
    EXPECT_EQ(C<QComboBox>("Vel1_ComboBox_ContMera")->currentIndex(), 0);
    EXPECT_EQ(Page(5)._CM, 0);

    // 'Aspects': an orb of 0 looks for the culmination.
    C<THEditMask>("Asp_HEditMask1")->SetValue(0);
    emit C<THEditMask>("Asp_HEditMask1")->editingFinished();
    EXPECT_EQ(C<QComboBox>("Asp_ComboBox4")->currentIndex(), 1);

    // 'Planetary Phase': "Waxing" for the Moon and for Mars (the list is filled when the window shows).
    editor->FormShow();
    QComboBox* planet = C<QComboBox>("ComboBox_Phase_Pl");
    // Collects the numbers of the ticked boxes, so one comparison covers the boxes that must be on
    // and those that must be off.
    const auto ticked = [&] {
        std::vector<int> on;
        for (int p = 1; p <= 8; ++p)
            if (C<QCheckBox>(("Fasa_CheckBox" + std::to_string(p)).c_str())->isChecked()) on.push_back(p);
        return on;
    };
    planet->setCurrentIndex(0);
    C<QPushButton>("BitBtn27")->click();
    EXPECT_EQ(ticked(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(C<QCheckBox>("Fasa_CheckBox_Part2")->isChecked());
    planet->setCurrentIndex(3);
    C<QPushButton>("BitBtn27")->click();
    EXPECT_EQ(ticked(), (std::vector<int>{3, 4, 7, 8}));
    // The opposite button gives the other four boxes for the same planet. The old ticks 3, 4, 7
    // and 8 have to be cleared, or the list would hold eight numbers.
    C<QPushButton>("BitBtn28")->click();
    EXPECT_EQ(ticked(), (std::vector<int>{1, 2, 5, 6}));

    // 'Price Regress.'
    P<QComboBox>(34, "ComboBox3")->setCurrentIndex(3);
    // With 3 here and 1 in the other field, the labels read "3 trades ago" and the comparison
    // label reads 4, the sum of the two.
    P<QSpinBox>(34, "SpinEdit4")->setValue(3);
    P<QSpinBox>(34, "SpinEdit2")->setValue(1);
    const QString kind = P<QComboBox>(34, "ComboBox3")->currentText();
    EXPECT_EQ(P<QLabel>(34, "Label122")->text(), QStringLiteral("3 trades ago"));
    EXPECT_EQ(P<QLabel>(34, "Label19")->text(), QStringLiteral("+3 trades ago"));
    EXPECT_EQ(P<QLabel>(34, "Label77")->text(), QStringLiteral("3 trades ago"));
    EXPECT_EQ(P<QLabel>(34, "Label123")->text(),
              QStringLiteral("than ") + kind + QStringLiteral(" 4 trades ago"));
    EXPECT_EQ(P<QLabel>(34, "Panel15")->text(), kind);
    // isHidden rather than isVisible: the window was never shown in this test, so isVisible would
    // be false for every control, while isHidden tells what was done to this one.
    EXPECT_FALSE(P<QLabel>(34, "Label123")->isHidden());
    // A distance of 0 leaves nothing to compare with, so the comparison label goes away; an offset
    // of 0 reads "current" instead of "0 trades ago".
    P<QSpinBox>(34, "SpinEdit2")->setValue(0);
    P<QSpinBox>(34, "SpinEdit4")->setValue(0);
    EXPECT_TRUE(P<QLabel>(34, "Label123")->isHidden());
    EXPECT_EQ(P<QLabel>(34, "Label122")->text(), QStringLiteral("current"));
    EXPECT_EQ(P<QLabel>(34, "Label19")->text(), QStringLiteral("trades ago"));
    EXPECT_EQ(P<QSpinBox>(34, "SpinEdit2")->maximum(), 2);

    // 'Astro Indicators': the orb for rows 0-3 and 10-13, the harmonic but for row 16, and the
    // triangles of the rows 1, 7, 11, 13 and 14.
    QComboBox* indicators = P<QComboBox>(43, "ComboBox5");
    // Walks through the whole list, so a row added or moved shows up here with its number.
    for (int r = 0; r < indicators->count(); ++r) {
        indicators->setCurrentIndex(r);
        EXPECT_EQ(!P<THEditMask>(43, "HEditMask2")->isHidden(), (r <= 3) || (r >= 10 && r <= 13)) << r;
        EXPECT_EQ(!P<QSpinBox>(43, "SpinEdit6")->isHidden(), r != 16) << r;
        // The row's mark is drawn by the delegate and can't be read from the item, so the row is
        // painted into a white picture. The pixel at (2, 7) is red where the triangle stands and
        // must not be red in the other rows.
        QImage image(300, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 300, 16);
            indicators->itemDelegate()->paint(&painter, option, indicators->model()->index(r, 0));
        }
        const bool marked = r == 1 || r == 7 || r == 11 || r == 13 || r == 14;
        EXPECT_EQ(image.pixel(2, 7) == qRgb(255, 0, 0), marked) << r;
    }

    // 'Step': the range in the coordinate's style.
    P<QComboBox>(49, "Step_ComboBox_Mera")->setCurrentIndex(0);
    // The range runs 4 steps down and 2 steps up from 100 in steps of 2.5: 100 - 4 * 2.5 = 90 and
    // 100 + 2 * 2.5 = 105.
    P<THEditMask>(49, "HEditMask3")->SetValue(DecimalToDms(100));
    P<THEditMask>(49, "HEditMask4")->SetValue(DecimalToDms(2.5));
    P<QSpinBox>(49, "SpinEdit7")->setValue(4);
    P<QSpinBox>(49, "SpinEdit8")->setValue(2);
    EXPECT_EQ(P<QLabel>(49, "Panel23")->text(),
              platform::ToUnicode("ANGLE RANGE: " + ZodiacPositionToText(2, 90) + " ... " +
                                  ZodiacPositionToText(2, 105)));
    // Same numbers, another coordinate: the text has to change with the combo box alone, without
    // touching the fields.
    P<QComboBox>(49, "Step_ComboBox_Mera")->setCurrentIndex(4);
    EXPECT_EQ(P<QLabel>(49, "Panel23")->text(), platform::ToUnicode("ANGLE RANGE: " + LatitudeToText(2, 90) +
                                                                    " ... " + LatitudeToText(2, 105)));

    // 'Occultations': the visible radius of the Sun and the Moon.
    C<QPushButton>("SpeedButton2")->click();
    EXPECT_NEAR(C<THEditMask>("HEditMask_Occult")->RealValue(), 0.25, 1e-9);
}

TEST_F(PickButtons, TimerRulesAndThePatternFigure)
{
    editor->show();
    // Makes one change, runs one timer pass and returns the control the rule acts on. The pass
    // must follow the change, since the state is read straight afterwards.
    const auto rule = [&](auto&& set, const char* name, int kind) {
        set();
        editor->Timer1Timer();
        return P<QWidget>(kind, name);
    };
    EXPECT_FALSE(
        rule([&] { P<QComboBox>(0, "Pos_ComboBox3")->setCurrentIndex(0); }, "Pos_ComboBox_IngressType", 0)
            ->isEnabled());
    EXPECT_TRUE(
        rule([&] { P<QComboBox>(0, "Pos_ComboBox3")->setCurrentIndex(1); }, "Pos_ComboBox_IngressType", 0)
            ->isEnabled());
    // The box is available with Applying ticked and Separating not ticked. The next check adds
    // Separating while Applying stays ticked from here, and that is enough to disable it.
    EXPECT_TRUE(rule(
                    [&] {
                        P<QCheckBox>(2, "Asp_CheckBox_Applying")->setChecked(true);
                        P<QCheckBox>(2, "Asp_CheckBox_Separating")->setChecked(false);
                    },
                    "Asp_CheckBox_Horary", 2)
                    ->isEnabled());
    EXPECT_FALSE(
        rule([&] { P<QCheckBox>(2, "Asp_CheckBox_Separating")->setChecked(true); }, "Asp_CheckBox_Horary", 2)
            ->isEnabled());
    EXPECT_FALSE(
        rule([&] { P<QComboBox>(4, "Cord_ComboBox_Mera")->setCurrentIndex(4); }, "Cord_BitBtn_Zod", 4)
            ->isEnabled());
    EXPECT_TRUE(rule([&] { P<QComboBox>(4, "Cord_ComboBox_Mera")->setCurrentIndex(7); }, "Cord_BitBtn_Zod", 4)
                    ->isEnabled());
    EXPECT_TRUE(rule([&] { P<QComboBox>(29, "ComboBox_TrsTime_Kind")->setCurrentIndex(0); },
                     "MaskEdit_TrsTime_T2", 29)
                    ->isHidden());
    // Row 0 hid the field just before, so this pass has to show it again and not merely leave it
    // alone.
    EXPECT_FALSE(rule([&] { P<QComboBox>(29, "ComboBox_TrsTime_Kind")->setCurrentIndex(2); },
                      "MaskEdit_TrsTime_T2", 29)
                     ->isHidden());
    EXPECT_TRUE(rule([&] { P<QComboBox>(32, "ComboBox4")->setCurrentIndex(1); }, "BitBtn_PlanetaryH_S", 32)
                    ->isHidden());
    EXPECT_FALSE(rule([&] { P<QComboBox>(32, "ComboBox4")->setCurrentIndex(0); }, "BitBtn_PlanetaryH_S", 32)
                     ->isHidden());

    // 'Angle Diff./Orbit': the curvature for the triangle waves only.
    for (int function : {0, 17, 18, 19, 20}) {
        const bool shown = function == 18 || function == 19;
        EXPECT_EQ(!rule([&] { P<QComboBox>(31, "ComboBox_NumAngl_Func")->setCurrentIndex(function); },
                        "Panel20", 31)
                       ->isHidden(),
                  shown)
            << function;
        // The input lies inside the panel and so disappears with it; hiding the panel is enough.
        EXPECT_EQ(P<QWidget>(31, "Panel20")->isAncestorOf(P<QWidget>(31, "NumInp1")), true);
    }

    // 'Asteroid Asp.': the asteroid panel while the Swiss Ephemeris is used, its marker red without it;
    // the Swiss Ephemeris options button stays, so the page never locks.
    {
        // Puts the options back at the end of this block, before the later checks of the test run.
        testsupport::SettingGuard<TChartOptions> options(ChartOptions);
        for (bool swiss : {false, true}) {
            ChartOptions.Swiss_Ephem_Loaded = swiss;
            editor->Timer1Timer();
            EXPECT_EQ(P<QWidget>(26, "Panel_Asteroids")->isEnabled(), swiss);
            // Qt disables the children of a disabled widget, so the memo and this button follow
            // the panel without a rule of their own. BitBtn38 has to stay enabled in both rounds.
            EXPECT_TRUE(P<QWidget>(26, "Panel_Asteroids")->isAncestorOf(P<QWidget>(26, "Memo_Asteroid_Set")));
            EXPECT_TRUE(P<QWidget>(26, "Panel_Asteroids")->isAncestorOf(P<QWidget>(26, "BitBtn37")));
            EXPECT_TRUE(P<QWidget>(26, "BitBtn38")->isEnabled());
            // The marker's colour is painted, so it is read from the middle pixel of a picture of
            // the widget: red for false, green for true.
            const QImage marker = P<QWidget>(26, "Shape_Asteroids")->grab().toImage();
            EXPECT_EQ(marker.pixel(marker.width() / 2, marker.height() / 2),
                      swiss ? qRgb(0, 255, 0) : qRgb(255, 0, 0));
        }
    }

    // An orb of 0 is a culmination, on 'FAM Model' without a direction.
    P<THEditMask>(8, "Angl_Orb_HEditMask")->SetValue(0);
    // Row 1 is a choice the rule must not leave standing: after the pass it has become 2, and the
    // other combo box has gone to 1.
    P<QComboBox>(8, "Angl_AspType_ComboBox")->setCurrentIndex(1);
    editor->Timer1Timer();
    EXPECT_EQ(P<QComboBox>(8, "Angl_Continue_ComboBox")->currentIndex(), 1);
    EXPECT_EQ(P<QComboBox>(8, "Angl_AspType_ComboBox")->currentIndex(), 2);

    // The pattern list's figure, nothing without a choice.
    auto* patterns = P<QListWidget>(10, "Figure_Kind_CheckListBox");
    ASSERT_EQ(patterns->count(), 10);
    EXPECT_EQ(patterns->item(0)->text(), QStringLiteral("Grand Trine"));
    EXPECT_EQ(patterns->item(9)->text(), QStringLiteral("Grand Sextile"));
    auto* figure = P<TFlickerFreePaintBox>(10, "Figure_PaintBox");
    figure->resize(120, 120);
    // Counts the pure red pixels of the rendered figure. The exact number depends on the drawing,
    // so the checks ask just for none or some.
    const auto reds = [&] {
        const QImage image = figure->RenderPicture();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(255, 0, 0)) ++n;
        return n;
    };
    patterns->setCurrentRow(-1);
    EXPECT_EQ(reds(), 0);
    patterns->setCurrentRow(0);
    EXPECT_GT(reds(), 0);
}

TEST_F(PickButtons, AsteroidButtons)
{
    SettingGuard options(ChartOptions);
    // A copy to compare with after the clicks; the guard above restores the options but can't tell
    // whether they changed.
    const TChartOptions before = ChartOptions;
    QPlainTextEdit* memo = C<QPlainTextEdit>("Memo_Asteroid_Set");
    C<QPushButton>("BitBtn23")->click();
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    // The indexes 0 and 47 below need this size. The 48th line holds 30, so a line's place in the
    // list is not its number.
    ASSERT_EQ(lines.size(), 48);
    EXPECT_EQ(lines[0], QStringLiteral("1"));
    EXPECT_EQ(lines[47], QStringLiteral("30"));

    // "Add" opens the asteroid list with the limit 70 and adds the numbers of the chosen asteroids.
    {
        platform::DialogScript chooser;
        chooser.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TDD_AsteroidFind&>(w);
            EXPECT_EQ(d.Limit, 70);
            // The second field between the "@" signs is the number that goes into the memo, here 1
            // and 4. The memo already starts with 1 and still grows from 48 to 50 lines, so a
            // number that is there already is added again.
            d.Chosen = {"Ceres@1@0.21408@4.60000@C", "Vesta@4@0.27155@3.63000@V"};
            return platform::mrOk;
        });
        C<QPushButton>("BitBtn15")->click();
    }
    const QStringList added = memo->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(added.size(), 50);
    EXPECT_EQ(added[48], QStringLiteral("1"));
    EXPECT_EQ(added[49], QStringLiteral("4"));

    // Saved and loaded with the list's extension in the program folder.
    platform::DialogScript script;
    // Both dialogs answer with "mine.txt", while the file on disk is "mine.asteroid_list": saving
    // and loading have to change the extension in the same way.
    const std::string file = (home.Folder() / "mine.txt").string();
    script.AnswerFile(platform::DialogKind::SaveFile, file);
    C<QPushButton>("BitBtn20")->click();
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "mine.asteroid_list"));
    // Empties the memo between saving and loading, so the 50 lines counted below can come from the
    // file alone.
    C<QPushButton>("SpeedButton1")->click();
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    script.AnswerFile(platform::DialogKind::OpenFile, file);
    C<QPushButton>("BitBtn19")->click();
    // Empty parts are skipped so that a line break at the end of the text does not count as a 51st
    // line.
    EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 50);

    // A range stands for its numbers: "1..3" gives three rows in the information window, the first
    // for asteroid 1.
    memo->setPlainText(QStringLiteral("1..3"));
    ChartOptions.Use_Swiss_Ephem_Status = 0;
    C<QPushButton>("BitBtn37")->click();
    TWW_Info_Univerial* info = nullptr;
    // The window is not modal and the click returns while it is open, so it is looked up among the
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* i = dynamic_cast<TWW_Info_Univerial*>(w)) info = i;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Caption, "Asteroids");
    ASSERT_EQ(info->ListBox1->count(), 3);
    EXPECT_TRUE(info->ListBox1->item(0)->text().startsWith(QStringLiteral("# 1 ")));
    // Showing the information must leave the user's ephemeris settings as they were, both the
    // status and the path.
    EXPECT_EQ(ChartOptions.Use_Swiss_Ephem_Status, 0);
    EXPECT_EQ(ChartOptions.Swess_Path, before.Swess_Path);
    info->close();
}

TEST_F(PickButtons, SingleEventsOpensTheFundamentalsWindowWithTheEditorsFont)
{
    QFont font = editor->font();
    // A size set here on purpose, so that a window opened with some default font would be noticed.
    font.setPointSize(17);
    editor->setFont(font);
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& f = dynamic_cast<TWW_EdEv_Fundamental_Diskr&>(w);
        EXPECT_EQ(f.font().pointSize(), 17);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Fundamentals: Single Events (*.fnd_d file)"));
        return static_cast<int>(platform::mrCancel);
    });
    P<QPushButton>(48, "BitBtn33")->click();
    // The checks on font and title sit inside the answer and would silently not run if the button
    // opened nothing; the empty queue proves that they did.
    EXPECT_EQ(script.Remaining(), 0u);
}

} // namespace
