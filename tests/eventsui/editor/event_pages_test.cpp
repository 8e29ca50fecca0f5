// The Events Model Editor's pages: every kind shown on its page and read back, and the rules reading
// applies (ranges, orbs, flags, minutes, the asteroid limit, lists without a selection).
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "events/editor/editor_pages.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace qv;

// Each test gets a fresh editor, but the page events behind EditorPageEvents() are one shared
// table that outlives it. Tests write to that table directly or through ReadEventPages, so the
// fixture has to put it back afterwards.
class EventPages : public ::testing::Test
{
protected:
    EventPages() { testsupport::Application(); }
    ~EventPages() override
    {
        // The fixture holds the editor as a raw pointer and has no delete of its own; ending the
        // form is left to this call.
        platform::DestroyApplicationForms();
        // Without this reset a value stored by one test, such as Aspect.V7 = 10, would be the
        // starting point of the next one in the same process.
        EditorPageEvents() = InitialEditorPageEvents();
    }

    // The definition put on its page, shown and read back.
    TEventDef RoundTrip(const TEventDef& Def)
    {
        // Def._T is both the index in the table and the page number, so the caller must set it
        // before the call. RefreshEventPage carries the table into the controls and ReadEventPages
        // carries the controls back, so what returns has passed through the widgets.
        EditorPageEvents()[Def._T] = Def;
        editor->SetActivePage(Def._T);
        editor->RefreshEventPage();
        editor->ReadEventPages();
        return EditorPageEvents()[Def._T];
    }
    template <class T> T* C(const char* Name)
    {
        // A missing control is reported with its name and the null pointer is still returned,
        // because the fatal ASSERT macros cannot be used in a function that returns a value. The
        // name therefore appears in the output before a caller dereferences the result.
        T* c = editor->Control<T>(Name);
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }

    // Declared before the editor, so it is built first. It is destroyed last too, since the
    // destructor's body ends the forms before any member goes.
    testsupport::OwnProgramFolder home;
    TWW_EdEv* editor = new TWW_EdEv;
};

// Compares raw memory, padding included, so two definitions whose fields are equal can still
// differ here. That is stricter than a field comparison and also catches a page that writes into
// bytes it should leave alone.
bool SameBytes(const TEventDef& A, const TEventDef& B)
{
    return std::memcmp(&A, &B, sizeof(TEventDef)) == 0;
}

// All four fields are set, so nothing in a condition is left to a default. Grade may be negative:
// Condition(2, 1, -2, 3) is grade -2 with a MaxGrade of 3.
TChangeCondition Condition(std::uint8_t Mode, double Value, int Grade, int Of)
{
    TChangeCondition c;
    c.Mode = Mode, c.Value = Value, c.Grade = Grade, c.MaxGrade = Of;
    return c;
}

// The rows change only what a page can show; everything else keeps the page's initial value. Each
// row must already be in the form that reading produces, because a value which reading corrects
// would come back different and fail.
TEST_F(EventPages, EveryKindShownOnItsPageReadsBackUnchanged)
{
    // Values other than the pages' defaults wherever a control can show them.
    const std::map<int, std::function<void(TEventDef&)>> rows = {
        {0,
         [](TEventDef& d) {
             auto& p = d.ZodiacPosition;
             p.P0 = 0, p.P4 = 10, d._CM = 1, p.P5 = 1, p.P6 = 2;
         }},
        {1,
         [](TEventDef& d) {
             auto& p = d.Motion;
             p.V0 = 0, p.V5 = 1, p.V4 = MakeSmallSet({1}), p.V2 = MakeSmallSet({0, 2}),
             p.V3 = MakeSmallSet({1});
             d._CM = 1;
         }},
        {2,
         [](TEventDef& d) {
             auto& p = d.Aspect;
             p.A0 = 0, p.A3 = 0, p.V7 = 13, p.A5 = MakeSmallSet({1}), d._CM = 1, p.A6 = 12.5, p.A8 = 2,
             p.A9 = 3;
             p.A55 = 1, p.A57 = 2;
         }},
        {3,
         [](TEventDef& d) {
             auto& p = d.Midpoint;
             p.M0 = 0, p.M4 = 0, p.M6 = 1.5, d._CM = 1, p.M7 = 5, p.M8 = 7, p.M9 = 1;
         }},
        {4,
         [](TEventDef& d) {
             auto& p = d.PositionRange;
             // The bounds are in ascending order and unequal on purpose. Reading would swap 30 and
             // 10, and would set _CM to 1 for an equal pair, which this row does not expect.
             p.C0 = 0, p.C3 = 5, p.C4 = 10, p.C5 = 30;
         }},
        {5,
         [](TEventDef& d) {
             auto& p = d.SpeedRange;
             p.V1 = 0, p.V3 = 4, p.V4 = -1.5, p.V5 = 1.25, p.V6 = 1;
         }},
        {6,
         [](TEventDef& d) {
             auto& p = d.SpeedDifference;
             p.D1 = 0, p.D4 = 2, p.D5 = 0.25, p.D6 = 2, p.D7 = 0;
         }},
        {7,
         [](TEventDef& d) {
             auto& p = d.PlanetaryPhase;
             p.F1 = 0, p.F0 = 5, p.F2 = MakeByteSet({2, 8}), p.F3 = MakeByteSet({3});
         }},
        {8,
         [](TEventDef& d) {
             auto& p = d.Angle;
             // AN8 = 2 can survive only with an orb other than 0, since reading an orb of 0 forces
             // AN8 to 0 and _CM to 1.
             p.AN1 = 0, p.AN3 = 0, p.AN7 = 2, p.AN5 = 90, p.AN6 = 2, p.AN8 = 2, p.AN61 = 1;
         }},
        {9,
         [](TEventDef& d) {
             auto& p = d.OrbitPoint;
             // O4 is the orb. At 3 it leaves _CM alone, while 0 would set it on reading.
             p.O1 = 0, p.O3 = MakeByteSet({2, 3}), p.O4 = 3;
         }},
        {10,
         [](TEventDef& d) {
             auto& p = d.PlanetaryPattern;
             // F6 must not lie below 0.2, the least orb that reading stores for this page; 1.5
             // passes unchanged.
             p.F1 = 0, p.F3 = 0, p.F5 = MakeByteSet({2, 10}), p.F6 = 1.5, p.F7 = 1;
         }},
        {11,
         [](TEventDef& d) {
             auto& p = d.FrontBack;
             p.LR1 = 0, p.LR3 = 0, p.LR5 = 1, p.LR6 = 45;
         }},
        {12,
         [](TEventDef& d) {
             auto& p = d.Between;
             p.BT1 = 0, p.BT3 = 0, p.BT6 = 90, p.BT7 = 3;
         }},
        {13,
         [](TEventDef& d) {
             auto& p = d.TowardsFrom;
             p.CT1 = 0, p.CT3 = 0, p.CT5 = 1, p.CT6 = 15, p.CT0 = 3;
         }},
        {14,
         [](TEventDef& d) {
             auto& p = d.Calendar;
             d._CM = 1, p.DAY1 = 2, p.DAY2 = MakeByteSet({1, 7}), p.DAY3 = MakeByteSet({31});
             // DAY5 counts minutes of the day, so 600 is 10:00. DAY7 holds one digit because its
             // spin edit shows a single number: a set such as {3, 7} would come back reduced.
             p.DAY4 = MakeByteSet({12}), p.DAY7 = MakeByteSet({5}), p.DAY5 = 600, p.DAY6 = 750;
         }},
        {15, [](TEventDef& d) { d.VoidOfCourse.VC0 = 0; }},
        {16,
         [](TEventDef& d) {
             auto& p = d.PictureAspect;
             p.PT9 = 2, p.PT4 = 1, p.PT5 = 6, p.PT6 = 2, p.PT65 = 3, p.PT1 = 10, p.PT2 = 18, p.PT3 = 39,
             p.PT35 = 5;
             p.PT100 = 30, d._CM = 1, p.PT10 = 2.5, p.PT11 = 4, p.PT12 = 4;
         }},
        {17,
         [](TEventDef& d) {
             auto& p = d.FirstRisingBefore;
             p.FPB1 = 0, p.FPB2 = 3, p.FPB3 = 9;
         }},
        {18,
         [](TEventDef& d) {
             auto& p = d.Interception;
             p.IPL1 = 0, p.IPL3 = 1, p.IPL4 = 1;
         }},
        {19,
         [](TEventDef& d) {
             auto& p = d.ZodiacReception;
             p.ZR1 = 0, p.ZR2 = 4, p.ZR3 = 7;
         }},
        {20,
         [](TEventDef& d) {
             auto& p = d.HouseReception;
             p.HR1 = 0, p.HR2 = 5, p.HR3 = 12;
         }},
        {21,
         [](TEventDef& d) {
             auto& p = d.HouseRuler;
             p.RS1 = 0, p.RS1A = 1, p.RS3 = 4, p.RS2 = 7, p.RS7 = 3, p.RS9 = 6, p.RS6 = 0, p.RS10 = 2;
         }},
        {23,
         [](TEventDef& d) {
             auto& p = d.Stellium;
             // IS6 = 120 is a real centre. The initial value 1e10 means that no centre is used,
             // and a later test covers it.
             p.IS4 = 5, p.IS1 = 0, p.IS5 = 45, p.IS2 = 3, p.IS7 = 1, p.IS6 = 120;
         }},
        {24,
         [](TEventDef& d) {
             auto& p = d.Dignity;
             p.PD1 = 0, p.PD2 = 1, p.PD3 = 3;
         }},
        {25,
         [](TEventDef& d) {
             auto& p = d.MoonFirstLastAspect;
             p.MA1 = 0, p.MA2 = 2;
         }},
        {26,
         [](TEventDef& d) {
             auto& p = d.AsteroidAspect;
             // The ids are given in ascending order, the order in which the test of eighty
             // asteroids also finds its list after reading.
             p.ATA1 = 0, p.ATA2[0] = 1, p.ATA2[1] = 2, p.ATA2[2] = 433, p.ATA4 = 0, p.ATA6 = 3, d._CM = 1;
             p.ATA7 = 4;
         }},
        {29,
         [](TEventDef& d) {
             auto& p = d.TransitDataAge;
             p.TST1 = 2, p.TST2 = 30.5, p.TST3 = 45.25;
         }},
        {30,
         [](TEventDef& d) {
             auto& p = d.NumericSeries;
             p.NEV1 = 7, p.NEV2 = 0, p.NEV3 = -20, p.NEV4 = 15, p.NEV8 = 3, p.NEV9 = 2.5;
         }},
        {31,
         [](TEventDef& d) {
             auto& p = d.AngleSeries;
             p.NUMANGL1 = 0, p.NUMANGL2 = 30, p.NUMANGL3 = 1, p.NUMANGL5 = 2, p.NUMANGL4 = 12, p.NUMANGL6 = 5;
             d._CM = 1, p.NUMANGL7 = 3, p.NUMANGL8 = 0.5, p.NUMANGL9 = 10.3;
         }},
        {32, [](TEventDef& d) { d._CM = 1, d.PlanetaryHour.PL_HOURS2 = 1, d.PlanetaryHour.PL_HOURS3 = 12; }},
        {33,
         [](TEventDef& d) {
             auto& p = d.TimeWave;
             p.METR1 = 1, p.METR11 = 1, p.METR2 = 3, p.METR3 = 6, p.METR4 = 2.5, p.METR5 = 3;
         }},
        {34,
         [](TEventDef& d) {
             auto& p = d.PriceMove;
             p.PRICE0 = 10, p.PRICE2 = 2, p.PRICE5 = 4, p.PRICE3 = Condition(0, -1.5, 1, 5);
         }},
        {35,
         [](TEventDef& d) {
             auto& p = d.PriceBarShape;
             p.PRICE1 = 3, p.PRICE3 = Condition(2, 1, 3, 5), p.PRICE5 = Condition(2, 1, -2, 3);
             p.PRICE7 = Condition(3, 1, 1, 3);
         }},
        {42,
         [](TEventDef& d) {
             auto& p = d.SignRulership;
             p.U_R_1 = 0, p.U_R_4 = 11, p.U_R_6 = 8, d._CM = 1;
         }},
        {43,
         [](TEventDef& d) {
             auto& p = d.CycleIndex;
             p.I_1 = 18, p.I_2 = 2, p.I_4 = 7;
         }},
        {45,
         [](TEventDef& d) {
             auto& p = d.AspectStrength;
             p.C_2 = 4, p.C_5 = 3, p.C_4 = 1, p.C_6 = 1, d._CM = 1, p.C_7 = 2;
         }},
        {46,
         [](TEventDef& d) {
             auto& p = d.ChartAspect;
             p.S_1 = 0, p.S_3 = 0, p.S_5 = 2, p.S_7 = 4, d._CM = 1, p.S_8 = 2, p.S_9 = 3;
         }},
        {47, [](TEventDef& d) { d.Occultation.U_3 = 1.5, d._CM = 1; }},
        {48,
         [](TEventDef& d) {
             auto& p = d.Fundamental;
             p.F_1.Assign("rates"), p.F_6 = 2, p.F_2 = 3, p.F_5 = 1, p.F_3 = -5, p.F_4 = 5, p.F_7 = 2,
                                    d._CM = 1;
         }},
        {49,
         [](TEventDef& d) {
             auto& p = d.Step;
             p.ST_2 = 6, p.ST_3 = 15, p.ST_4 = 7.5, p.ST_6 = 1000, p.ST_5 = 500000;
         }},
        {50, [](TEventDef& d) { d.Parallax.PAR_1 = 9, d.Parallax.PAR_2 = 1; }},
    };
    const auto initial = InitialEditorPageEvents();
    for (int k = 0; k < EventKindCount; ++k) {
        // Starting from the kind's own initial definition makes the bytes that no row mentions
        // agree with what the page holds by default. A kind without a row, such as 22, is still
        // checked with these defaults and its lag.
        TEventDef d = initial[static_cast<std::size_t>(k)];
        d._T = static_cast<std::uint8_t>(k);
        // The lag runs through -3 to 3: kind 0 gets -3, kind 3 gets 0, kind 6 gets 3 and kind 7
        // starts again at -3. Neighbouring kinds thus always differ, and a lag left over from the
        // page before would be noticed.
        d._Lag = k % 7 - 3;
        // The map is const, so at() is used; operator[] would not compile.
        if (rows.count(k)) rows.at(k)(d);
        const TEventDef back = RoundTrip(d);
        EXPECT_TRUE(SameBytes(back, d))
            << "kind " << k << " (" << EditorPageCaptions[static_cast<std::size_t>(k)] << ")";
        // The byte comparison alone would also pass if the lag stayed in the table and was never
        // shown, so the control is checked as well.
        EXPECT_EQ(editor->SpinEdit10->value(), d._Lag) << k;
    }
}

TEST_F(EventPages, ReadingOrdersRangesAndSetsTheDerivedFlags)
{
    // Only page 4 is made active, yet the checks below cover pages 8, 9, 10, 14 and 31 too:
    // ReadEventPages reads the other pages along with the active one.
    editor->SetActivePage(4);
    // The bounds are entered the wrong way round, 30 to 10, and must be stored as 10 to 30 without
    // the moment flag.
    C<THEditMask>("Cord_HEditMask_AngleMin")->SetValue(30);
    C<THEditMask>("Cord_HEditMask_AngleMax")->SetValue(10);
    editor->ReadEventPages();
    EXPECT_EQ(EditorPageEvents()[4].PositionRange.C4, 10);
    EXPECT_EQ(EditorPageEvents()[4].PositionRange.C5, 30);
    EXPECT_EQ(EditorPageEvents()[4]._CM, 0);
    // Equal bounds describe a single point that is crossed at a moment, not a stretch, hence _CM =
    // 1.
    C<THEditMask>("Cord_HEditMask_AngleMin")->SetValue(15);
    C<THEditMask>("Cord_HEditMask_AngleMax")->SetValue(15);
    editor->ReadEventPages();
    EXPECT_EQ(EditorPageEvents()[4]._CM, 1);
    // Shown, an equal range picks the ingress item.
    editor->RefreshEventPage();
    EXPECT_EQ(C<QComboBox>("Cord_ComboBox_ContMera")->currentIndex(), 1);

    // FAM: orb 0 is a culmination without a motion flag, whatever the lists show.
    C<THEditMask>("Angl_Orb_HEditMask")->SetValue(0);
    C<QComboBox>("Angl_AspType_ComboBox")->setCurrentIndex(1);
    C<QComboBox>("Angl_Continue_ComboBox")->setCurrentIndex(0);
    editor->ReadEventPages();
    EXPECT_EQ(EditorPageEvents()[8]._CM, 1);
    EXPECT_EQ(EditorPageEvents()[8].Angle.AN8, 0);

    // Orbit: orb 0 sets the flag, a later 4 degrees keeps it.
    C<THEditMask>("Orbit_Orb_HEditMask1")->SetValue(0);
    editor->ReadEventPages();
    EXPECT_EQ(EditorPageEvents()[9]._CM, 1);
    // Here the flag is only ever set by reading and not taken back, unlike that of the angle
    // difference below, which follows the chosen function both ways.
    C<THEditMask>("Orbit_Orb_HEditMask1")->SetValue(4);
    editor->ReadEventPages();
    EXPECT_EQ(EditorPageEvents()[9]._CM, 1);
    EXPECT_EQ(EditorPageEvents()[9].OrbitPoint.O4, 4);

    // Pattern orb 0°06' is raised to 0.2; calendar 09:30 is minute 570.
    C<THEditMask>("Figure_Orb_HEditMask")->SetValue(0.06);
    // The mask's number carries the minutes in the two digits after the point. 9.30 is therefore 9
    // * 60 + 30 = 570, not 9.3 * 60 = 558.
    C<THEditMask>("HEditMask5")->SetValue(9.30);
    editor->ReadEventPages();
    EXPECT_EQ(EditorPageEvents()[10].PlanetaryPattern.F6, 0.2);
    EXPECT_EQ(EditorPageEvents()[14].Calendar.DAY5, 570);

    // Angle difference: "Extremum" is a moment, "Sin" is not.
    C<QComboBox>("ComboBox_NumAngl_Func")->setCurrentIndex(5);
    // Both directions are read in turn, so the flag is shown to be worked out again on each
    // reading: item 5 gives 1, then item 1 gives 0.
    editor->ReadEventPages();
    EXPECT_EQ(EditorPageEvents()[31]._CM, 1);
    C<QComboBox>("ComboBox_NumAngl_Func")->setCurrentIndex(1);
    editor->ReadEventPages();
    EXPECT_EQ(EditorPageEvents()[31]._CM, 0);
}

TEST_F(EventPages, EightyAsteroidsKeepTheSeventySmallestWithOneMessage)
{
    // A descending range is accepted. 1080..1001 names 80 ids, and the 70 smallest of them are
    // 1001 to 1070, which fill the slots 0 to 69.
    C<QPlainTextEdit>("Memo_Asteroid_Set")->setPlainText(QStringLiteral("1080..1001"));
    platform::DialogScript script;
    // The answer must be queued before the reading that brings up the message. Remaining() being 0
    // afterwards proves that the message really came.
    script.AnswerMessage(platform::mrOk, "No more than 70 in one event!");
    editor->ReadEventPages();
    EXPECT_EQ(script.Remaining(), 0u);
    const TAsteroidList& ids = EditorPageEvents()[26].AsteroidAspect.ATA2;
    EXPECT_EQ(ids[0], 1001);
    EXPECT_EQ(ids[69], 1070);
    // The other pages are read all the same.
    C<QSpinBox>("SpinEdit_InSector_N")->setValue(9);
    // The memo still names 80 ids, so the next reading complains again and needs another answer.
    script.AnswerMessage(platform::mrOk, "No more than 70");
    editor->ReadEventPages();
    EXPECT_EQ(EditorPageEvents()[23].Stellium.IS4, 9);
}

TEST_F(EventPages, ShowingPicksTheItemsOfCodesDigitsAndTheEmptyCentre)
{
    // V7 holds a code and not a position in the list, which is why the test compares the item's
    // text instead of its index.
    EditorPageEvents()[2].Aspect.V7 = 13;
    editor->RefreshEventPage();
    EXPECT_EQ(C<QComboBox>("Asp_ComboBox3")->currentText(), QStringLiteral("Dec Long"));
    EditorPageEvents()[2].Aspect.V7 = 10;
    editor->RefreshEventPage();
    EXPECT_EQ(C<QComboBox>("Asp_ComboBox3")->currentText(), QStringLiteral("Sidereal"));

    // Centre 1e10: the edit shows 0 and "Use" is off; read back it stays empty.
    C<QCheckBox>("CheckBox_InSector_Use")->setChecked(true);
    editor->RefreshEventPage();
    EXPECT_FALSE(C<QCheckBox>("CheckBox_InSector_Use")->isChecked());
    EXPECT_EQ(C<THEditMask>("HEditMask_InSector_Arc_Center")->Value(), 0);
    editor->ReadEventPages();
    EXPECT_EQ(EditorPageEvents()[23].Stellium.IS6, 1e10);

    // Year digits {3, 7} show 3; a set without digits keeps the spin edit.
    EditorPageEvents()[14].Calendar.DAY7 = MakeByteSet({7, 3});
    editor->RefreshEventPage();
    EXPECT_EQ(C<QSpinBox>("SpinEdit9")->value(), 3);
    EditorPageEvents()[14].Calendar.DAY7 = MakeByteSet({12});
    // 12 is no digit, so the refresh finds nothing to show. The 6 entered here is a value the
    // refresh could not produce by itself, which proves that the control was left alone.
    C<QSpinBox>("SpinEdit9")->setValue(6);
    editor->RefreshEventPage();
    EXPECT_EQ(C<QSpinBox>("SpinEdit9")->value(), 6);
}

TEST_F(EventPages, ListsWithoutSelectionReadPlainAsMinusOneGuardedAsBefore)
{
    // Fills the controls from the table first, so that the three lists cleared below are the ones
    // under test.
    editor->RefreshEventPage();
    // Plain lists: a byte field gets 255, a 32-bit field -1.
    C<QComboBox>("Vel1_ComboBox_Type")->setCurrentIndex(-1);
    C<QComboBox>("ComboBox12")->setCurrentIndex(-1);
    // Guarded lists keep the stored value.
    C<QComboBox>("Asp_ComboBox1")->setCurrentIndex(-1);
    editor->ReadEventPages();
    // V6 is a byte, and -1 converted to an unsigned byte wraps to 255; the 32-bit A57 keeps -1.
    EXPECT_EQ(EditorPageEvents()[5].SpeedRange.V6, 255);
    EXPECT_EQ(EditorPageEvents()[2].Aspect.A57, -1);
    // A0 is still the 1 that the page had before: a guarded list with no selection skips the
    // assignment.
    EXPECT_EQ(EditorPageEvents()[2].Aspect.A0, 1);
    // An index outside a list shows no selection.
    editor->RefreshEventPage();
    // 255 lies beyond the list's items, so it appears as no selection.
    EXPECT_EQ(C<QComboBox>("Vel1_ComboBox_Type")->currentIndex(), -1);
}

} // namespace
