// The editor's small windows and the dialogs it shares: what OK, Cancel and the lists give back, and
// probes of the two pictures.
#include "core/chart/object_set_selector.hpp"
#include "core/settings/event_options.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "events/editor/dialog_rules.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "eventsui/editor/dialogs/editor_small_windows.hpp"
#include "eventsui/editor/dialogs/planets_status_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::SettingGuard;

// Each test scripts an answer first and then makes the call that opens the window modally. The
// answer gets the open window, works its controls, and returns the modal result the call ends
// with.
class EditorDialogs : public ::testing::Test
{
protected:
    EditorDialogs() { testsupport::Application(); }
    // Forms are destroyed here, in the destructor body, while the script member still exists;
    // members go only after the body has run.
    ~EditorDialogs() override { platform::DestroyApplicationForms(); }
    platform::DialogScript script;
};

// The cast is to a reference, so a window of another class throws std::bad_cast and fails the test
// instead of passing on a null pointer.
template <class W> W& As(QWidget& w)
{
    return dynamic_cast<W&>(w);
}

TRulerSet Ruler(std::initializer_list<int> M)
{
    TRulerSet s;
    // Each number is its own bit index, with no shift: {1, 5, 9} sets bits 1, 5 and 9.
    for (int m : M)
        s.set(static_cast<std::size_t>(m));
    return s;
}

TEST_F(EditorDialogs, PlanetsStatusTicksTheUsedRowsAndClearsWhatIsUnticked)
{
    TRulerCondition c;
    // Only Signs is filled, so only the first of the four check boxes may open ticked.
    c.Signs = Ruler({1, 5, 9});
    script.AnswerModal([](QWidget& w) {
        auto& s = As<TW_EdEvStatus>(w);
        EXPECT_TRUE(s.CheckBox1->isChecked());
        EXPECT_FALSE(s.CheckBox2->isChecked());
        EXPECT_FALSE(s.CheckBox3->isChecked());
        EXPECT_FALSE(s.CheckBox4->isChecked());
        EXPECT_EQ(s.Labels[0]->text(), QStringLiteral("OR"));
        s.ComboBox4->setCurrentIndex(1);
        EXPECT_EQ(s.Labels[2]->text(), QStringLiteral("AND"));
        // The signs 1, 5 and 9 are still chosen when the box is unticked. OK must then empty the
        // set, because the tick decides whether a row counts.
        s.CheckBox1->setChecked(false);
        s.BitBtn4->click();
        return s.ModalResult();
    });
    EditRulerCondition(c, QFont());
    EXPECT_TRUE(c.Signs.none());
    EXPECT_EQ(c.Combine, 1);

    // "Clear Status": the sets, direction and rulership emptied; house systems and logic from the lists.
    TRulerCondition full;
    // Both HouseChart and Combine start at 0, so the 1 expected in each after "Clear Status" can
    // only come from the lists and not from a reset or an untouched field.
    full.Signs = Ruler({2}), full.Houses = Ruler({3}), full.RuledHouses = Ruler({4});
    full.MotionRule = 2, full.NotRuler = 1, full.HouseChart = 0, full.RulerChart = 1, full.Combine = 0;
    script.AnswerModal([](QWidget& w) {
        auto& s = As<TW_EdEvStatus>(w);
        s.ComboBox1->setCurrentIndex(1);
        s.ComboBox4->setCurrentIndex(1);
        s.BitBtn6->click();
        EXPECT_FALSE(s.CheckBox4->isChecked());
        EXPECT_EQ(s.ComboBox2->currentIndex(), 0);
        s.BitBtn4->click();
        return s.ModalResult();
    });
    // A copy is edited, because the Cancel pass below needs the filled condition again as its
    // starting point and its yardstick.
    TRulerCondition cleared = full;
    EditRulerCondition(cleared, QFont());
    EXPECT_TRUE(cleared.Signs.none() && cleared.Houses.none() && cleared.RuledHouses.none());
    EXPECT_EQ(cleared.MotionRule, 0);
    EXPECT_EQ(cleared.NotRuler, 0);
    EXPECT_EQ(cleared.HouseChart, 1);
    EXPECT_EQ(cleared.RulerChart, 1);
    EXPECT_EQ(cleared.Combine, 1);

    // Cancel after changes leaves the condition; the "..." buttons go through the set selector.
    SelectObjectSetHook() = [](TByteSet& S, const TByteSet& Reference, std::string_view, int Mode,
                               int Limit) {
        EXPECT_EQ(Reference, ByteSetRange(1, 12));
        EXPECT_EQ(Limit, 100);
        EXPECT_EQ(Mode, 3);
        // Bit 7 is not in the starting houses {3}, so finding it afterwards proves that the
        // selector's result was taken over.
        S.set(7);
        return true;
    };
    script.AnswerModal([](QWidget& w) {
        auto& s = As<TW_EdEvStatus>(w);
        s.BitBtn2->click();
        // The selector's choice lands in the window's Working copy. The caller's condition is a
        // separate object until OK, which is why Cancel can drop both this change and the clearing
        // that follows.
        EXPECT_TRUE(s.Working.Houses.test(7));
        s.BitBtn6->click();
        s.BitBtn5->click();
        return s.ModalResult();
    });
    TRulerCondition kept = full;
    EditRulerCondition(kept, QFont());
    // The hook is reached through a global accessor and would outlive this test, so it is taken
    // out before the checks.
    SelectObjectSetHook() = nullptr;
    EXPECT_EQ(kept.Signs, full.Signs);
    EXPECT_EQ(kept.Houses, full.Houses);
    EXPECT_EQ(kept.MotionRule, 2);
    EXPECT_EQ(kept.NotRuler, 1);
}

TEST_F(EditorDialogs, HarmonicsClipboardAndProfile)
{
    script.AnswerModal([](QWidget& w) {
        auto& h = As<TSS_S50_Master_PickH>(w);
        // Rows count from 0 and harmonics from 1: harmonic 2 is row 1, and ticking row 11 adds
        // harmonic 12. The set {2} therefore comes back as {2, 12}.
        EXPECT_EQ(h.CheckListBox1->Count(), 12);
        EXPECT_EQ(h.CheckListBox1->ItemText(11), "H 12");
        EXPECT_TRUE(h.CheckListBox1->Checked(1));
        h.CheckListBox1->SetChecked(11, true);
        return platform::mrOk;
    });
    TByteSet harmonics = MakeByteSet({2});
    PickHarmonics(12, harmonics);
    EXPECT_EQ(harmonics, MakeByteSet({2, 12}));
    script.AnswerModal([](QWidget& w) {
        // Row 0 would add harmonic 1; after Cancel the set must still be {2, 12}.
        As<TSS_S50_Master_PickH>(w).CheckListBox1->SetChecked(0, true);
        return platform::mrCancel;
    });
    PickHarmonics(12, harmonics);
    EXPECT_EQ(harmonics, MakeByteSet({2, 12}));

    // The clipboard is shared by the whole program, so it is emptied before use here and again
    // after the last pick.
    EventsClipboard().Clear();
    script.AnswerModal([](QWidget& w) {
        EXPECT_EQ(As<TWW_EdEvA2>(w).ListBox1->count(), 0);
        return platform::mrOk;
    });
    TEventDef d;
    // OK was pressed, yet the result is false: with no row there is nothing to hand back.
    EXPECT_FALSE(PickFromEventsClipboard(d));

    TEventDef aspect = InitialEditorPageEvents()[2];
    aspect.Aspect.A0 = 1, aspect.Aspect.A3 = 1;
    aspect.Aspect.A1 = MakeByteSet({1}), aspect.Aspect.A4 = MakeByteSet({0});
    aspect.Aspect.A6 = 3.6;
    TEvList model;
    model.AddEvent(aspect, "", 1, 1e10, 1e10, 2.7);
    EventsClipboardCopy(model);
    script.AnswerModal([](QWidget& w) {
        EXPECT_EQ(As<TWW_EdEvA2>(w).ListBox1->count(), 1);
        return platform::mrOk;
    });
    // The answer pressed OK without selecting a row, so the window itself must settle on the
    // single row it lists.
    EXPECT_TRUE(PickFromEventsClipboard(d));
    EXPECT_EQ(d._T, 2);
    EXPECT_EQ(d.Aspect.A6, 3.6);
    EventsClipboard().Clear();

    script.AnswerModal([](QWidget& w) {
        auto& v = As<TWW_EdEv_W_View>(w);
        EXPECT_EQ(v.Grids[3]->item(1, 2)->text(), QStringLiteral("4"));
        EXPECT_EQ(v.Grids[3]->item(1, 2)->background().color(), QColor(0xFF, 0xB7, 0xA0));
        // The same cell is empty in another grid, which shows that the event is entered in its own
        // grid and not in all of them.
        EXPECT_EQ(v.Grids[0]->item(1, 2)->text(), QString());
        EXPECT_EQ(v.Grids[3]->item(0, 1)->background().color(), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_FALSE(v.Grids[3]->item(0, 1)->text().isEmpty());
        return platform::mrOk;
    });
    ShowModelProfile(model);
}

TEST_F(EditorDialogs, TimeIntervalOpensInItsUnitAndConvertsBack)
{
    // One round trip: Days goes in, the dialog must open in OpenUnit showing Shown, then Entered
    // is typed in Unit and Want must come back. In the first case 547.863298185 days open as 1.5
    // of unit 1, which makes that unit about 365.2422 days. In the last, 90 of unit 4 gives
    // 0.0625, which is 90/1440 of a day. Unit 5 is not converted to days at all: 10 comes back as
    // -10, the sign marking a plain count.
    struct Case
    {
        double Days;
        int OpenUnit;
        double Shown;
        double Entered;
        int Unit;
        double Want;
    } cases[] = {{547.863298185, 1, 1.5, 1.5, 1, 547.863298185},
                 {500, 0, 500, 10, 5, -10},
                 {500, 0, 500, 90, 4, 0.0625}};
    for (const Case& c : cases) {
        script.AnswerModal([&](QWidget& w) {
            auto& t = As<TTimeIntervalDialog>(w);
            EXPECT_EQ(t.windowTitle(), QStringLiteral("Length"));
            EXPECT_EQ(t.ComboBox1->currentText().toStdString(),
                      TimeUnitNames[static_cast<std::size_t>(c.OpenUnit)]);
            // The shown value is the result of a division by the unit's length, so it is compared
            // with a tolerance.
            EXPECT_NEAR(t.Edit1->value(), c.Shown, 1e-6);
            t.Edit1->setValue(c.Entered);
            t.ComboBox1->setCurrentIndex(c.Unit);
            return platform::mrOk;
        });
        double days = c.Days;
        EXPECT_TRUE(EditTimeInterval(days, "Length"));
        EXPECT_NEAR(days, c.Want, 1e-6);
    }
    script.AnswerModal([](QWidget& w) {
        As<TTimeIntervalDialog>(w).Edit1->setValue(3);
        return platform::mrCancel;
    });
    double days = 500;
    EXPECT_FALSE(EditTimeInterval(days, "Length"));
    // Here the comparison is exact, because after Cancel the value must not even have passed
    // through a conversion.
    EXPECT_EQ(days, 500);
}

TEST_F(EditorDialogs, OrbFigureKeepsTheFlagOnCancelAndDrawsTheChosenCurveInRedAndBlue)
{
    // These settings are global, so each gets a guard before the next line overwrites it.
    SettingGuard kind(OrbFigureKind);
    SettingGuard coefficient(OrbFigureCoef);
    SettingGuard zero(OrbFigureZeroAtOrb);
    OrbFigureKind = 1, OrbFigureCoef = 2.7, OrbFigureZeroAtOrb = false;
    script.AnswerModal([](QWidget& w) {
        auto& o = As<TOrbFigureDialog>(w);
        o.ComboBox1->setCurrentIndex(4);
        // Kind 4 is one of the two kinds that enable this box; click() does nothing on a disabled
        // one.
        o.CheckBox1->click();
        EXPECT_TRUE(OrbFigureZeroAtOrb); // stored at once
        return platform::mrCancel;
    });
    EditOrbFigure();
    // The box had already written true to the setting, so Cancel has to put the old value back
    // actively. The kind is written only on OK and simply stays 1.
    EXPECT_FALSE(OrbFigureZeroAtOrb);
    EXPECT_EQ(OrbFigureKind, 1);

    script.AnswerModal([](QWidget& w) {
        auto& o = As<TOrbFigureDialog>(w);
        for (int k = 0; k < 6; ++k) {
            o.ComboBox1->setCurrentIndex(k);
            // The timer handler is called directly, so the enabled states follow the chosen kind
            // without waiting for the event loop.
            o.Timer1Timer();
            EXPECT_EQ(o.Edit1->isEnabled(), k == 2 || k == 4) << k;
            EXPECT_EQ(o.CheckBox1->isEnabled(), k == 2 || k == 4) << k;
        }
        o.ComboBox1->setCurrentIndex(4);
        o.Edit1->setValue(2.7);
        // The box gets the same size as rect below; otherwise PreviewPoint would compute places
        // that do not match the rendered image.
        o.PaintBox1->resize(402, 240);
        const QImage image = o.PaintBox1->RenderPicture();
        const TRect rect{0, 0, 402, 240};
        const std::vector<double> mexican = OrbPreviewCurve(4, 2.7);
        // Searches the 3 by 3 pixels around the curve's point, since rounding and line drawing may
        // shift the stroke by a pixel. The mask drops the alpha byte so that only the colour
        // counts.
        const auto colourNear = [&](int i, QRgb want) {
            const QPoint p = TOrbFigureDialog::PreviewPoint(i, mexican[static_cast<std::size_t>(i)], rect);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if ((image.pixel(p.x() + dx, p.y() + dy) & 0xFFFFFF) == (want & 0xFFFFFF)) return true;
            return false;
        };
        EXPECT_TRUE(colourNear(100, qRgb(255, 0, 0))); // the top of the wavelet, red
        EXPECT_TRUE(colourNear(50, qRgb(0, 0, 255)));  // its dip below 0, blue
        return platform::mrOk;
    });
    EditOrbFigure();
    EXPECT_EQ(OrbFigureKind, 4);
    EXPECT_DOUBLE_EQ(OrbFigureCoef, 2.7);
}

TEST_F(EditorDialogs, PricePointsKeepFixedKindsAndTheArrowJoinsThePickedBars)
{
    SettingGuard b(InvolvedPrices().TBeg), e(InvolvedPrices().TEnd);
    SettingGuard bi(InvolvedPrices().TBegIndex), ei(InvolvedPrices().TEndIndex);
    // The rules run from -1 to 1 and the lists from 0 to 2, so a rule is its list index minus 1:
    // -1 opens at index 0 and 1 at index 2.
    InvolvedPrices().TBeg = -1, InvolvedPrices().TEnd = 1, InvolvedPrices().TBegIndex = 2,
    InvolvedPrices().TEndIndex = 3;
    script.AnswerModal([](QWidget& w) {
        auto& p = As<TInvolvedPricesDialog>(w);
        EXPECT_EQ(p.Panel1->text(), QStringLiteral("Used in Dove Zededo and Efficiency Test"));
        // The fixed mode shows "Close" in both lists although kinds 2 and 3 are stored. It must
        // not write that back: after OK the stored kinds are still 2 and 3.
        EXPECT_EQ(p.ComboBox3->currentText(), QStringLiteral("Close"));
        EXPECT_EQ(p.ComboBox4->currentText(), QStringLiteral("Close"));
        EXPECT_FALSE(p.ComboBox3->isEnabled());
        EXPECT_FALSE(p.ComboBox4->isEnabled());
        EXPECT_EQ(p.ComboBox1->currentIndex(), 0);
        EXPECT_EQ(p.ComboBox2->currentIndex(), 2);
        const TRect rect{0, 0, 400, 200};
        p.PaintBox1->resize(400, 200);
        // Looks for the arrow's green around the midpoint between two sample points. The midpoint
        // lies on the arrow only if it joins exactly these two, so the probe tells one pair from
        // another.
        const auto arrowAt = [&](int From, int To) {
            const QImage image = p.PaintBox1->RenderPicture();
            const QPoint a = TInvolvedPricesDialog::PicturePoint(From, PricePointSamples[From], rect);
            const QPoint c = TInvolvedPricesDialog::PicturePoint(To, PricePointSamples[To], rect);
            const QPoint m((a.x() + c.x()) / 2, (a.y() + c.y()) / 2);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (image.pixel(m.x() + dx, m.y() + dy) == qRgb(0, 0x80, 0)) return true;
            return false;
        };
        EXPECT_TRUE(arrowAt(1, 5));
        EXPECT_FALSE(arrowAt(2, 4));
        p.ComboBox1->setCurrentIndex(1);
        p.ComboBox2->setCurrentIndex(-1);
        EXPECT_TRUE(arrowAt(2, 4));
        // Index 2 is stored as rule 1 on OK, while the second list is left with no selection.
        p.ComboBox1->setCurrentIndex(2);
        return platform::mrOk;
    });
    EditInvolvedPrices(true);
    EXPECT_EQ(InvolvedPrices().TBeg, 1);
    EXPECT_EQ(InvolvedPrices().TEnd, 1); // no selection keeps the rule
    EXPECT_EQ(InvolvedPrices().TBegIndex, 2);
    EXPECT_EQ(InvolvedPrices().TEndIndex, 3);

    script.AnswerModal([](QWidget& w) {
        auto& p = As<TInvolvedPricesDialog>(w);
        EXPECT_TRUE(p.ComboBox3->isEnabled());
        EXPECT_EQ(p.ComboBox3->currentText(), QStringLiteral("High"));
        // Unlike the rules, the price kinds are stored as the plain list index, so index 1 becomes
        // 1.
        p.ComboBox3->setCurrentIndex(1);
        return platform::mrOk;
    });
    EditInvolvedPrices(false);
    EXPECT_EQ(InvolvedPrices().TBegIndex, 1);
}

} // namespace
