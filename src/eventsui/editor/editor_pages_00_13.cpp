// Pages 0 "Zodiac" to 13 "Towards/From" of the Events Model Editor.
#include "core/glyphs/glyph_texts.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "events/definition/event_text.hpp"
#include "events/drawing/pattern_figure.hpp"
#include "events/editor/coordinate_maps.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/editor/page_rules.hpp"
#include "eventsui/editor/editor_page_builder.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <limits>

// Makes an accessor for one member path of the definition, so QV_FIELD(Aspect.A6) yields a
// reference to d.Aspect.A6. The auto& return matters: the builder's Show steps read through it,
// its Read steps assign through it, and the cast to the field's own type is taken from it. It
// captures nothing, so a page step can hold a copy for as long as the page exists.
#define QV_FIELD(expr)                                                                                       \
    [](TEventDef & d) -> auto&                                                                               \
    {                                                                                                        \
        return d.expr;                                                                                       \
    }

namespace qv {

namespace {

// The row number is the value kept in _CM, 0 for in orb and 1 for the culmination, so these two
// texts cannot change places.
const char* const InOrbOrCulmination[] = {"Find the time when the aspect is in orb",
                                          "Find the culmination of the aspect"};

QComboBox* Instant(TPageBuilder& B, const char* Name)
{
    QComboBox* box = B.Combo(Name, {InOrbOrCulmination[0], InOrbOrCulmination[1]});
    UseArrowMarks(box);
    return box;
}

// The decimal degrees of an angle edit; not a number when its text is none.
double AngleOf(THEditMask* Edit)
{
    // NaN compares unequal to every number, itself included. An unreadable orb therefore never
    // counts as 0, and Range below has to test for NaN separately.
    return Edit->IsValid() ? Edit->RealValue() : std::numeric_limits<double>::quiet_NaN();
}

// Leaving an orb field with the value 0 chooses the culmination (row 1) of the search list.
void CulminationAtZeroOrb(THEditMask* Orb, QComboBox* Search, std::function<void()> Also = {})
{
    // Qt sends editingFinished when the user presses Enter or leaves the field, not when a program
    // sets the text. Showing a definition whose orb is 0 therefore does not move the search list.
    QObject::connect(Orb, &QLineEdit::editingFinished, Orb, [=] {
        // An unreadable text leaves here too, because NaN != 0 is true.
        if (AngleOf(Orb) != 0) return;
        // Only the list changes here; _CM follows when the Read step of the list runs.
        Search->setCurrentIndex(1);
        if (Also) Also();
    });
}

// A coordinate list through a map: an unknown code keeps the selection; a selected item gives its code.
template <class F>
void MappedCoordinate(TPageBuilder& B, QComboBox* Box, int (*ToIndex)(std::uint8_t),
                      std::uint8_t (*ToCode)(int), F Field)
{
    // A code whose index lies past the last row clears the selection. The Read step below then
    // finds no row and leaves the field as it was, so a code this list cannot show is not
    // overwritten. The word list and the two maps must belong together, since the index is a row
    // of that list.
    B.Show([=](TEventDef& d) {
        const int i = ToIndex(Field(d));
        if (i >= 0) Box->setCurrentIndex(i < Box->count() ? i : -1);
    });
    B.Read([=](TEventDef& d) {
        if (Box->currentIndex() >= 0) Field(d) = ToCode(Box->currentIndex());
    });
}

// The order of the calls sets both the order of the rows and the order of the steps. The
// coordinate handler and the label step below depend on controls and steps that were added before
// them.
void Zodiac(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Pos_ComboBox2"), QV_FIELD(ZodiacPosition.P0), ListRead::Guarded);
    B.PickSet(B.Pick("Pos_BitBtn3", "Planets"), BodySetBodies, QV_FIELD(ZodiacPosition.P1));
    B.PickSet(B.Pick("Pos_BitBtn4", "Signs"), BodySetSigns, QV_FIELD(ZodiacPosition.P3));
    QPushButton* houses = B.Pick("Pos_BitBtn5", "Houses");
    B.PickSet(houses, BodySetHouses, QV_FIELD(ZodiacPosition.P2));
    QComboBox* coord = B.Combo("Pos_ComboBox1", {});
    FillWords(coord, CoordinateWordsA);
    // Houses stand only in the geocentric ecliptic.
    QObject::connect(coord, &QComboBox::currentIndexChanged, houses, [=](int row) {
        houses->setEnabled(row == 0);
        // Puts the code into the event of page 0 at once, without waiting for the Read step.
        if (row >= 0) EditorPageEvents()[0].ZodiacPosition.P4 = CoordIndexToCodeA(row);
    });
    MappedCoordinate(B, coord, CoordCodeToIndexA, CoordIndexToCodeA, QV_FIELD(ZodiacPosition.P4));
    B.Text("Label_FindTime0", "Find the time of");
    QComboBox* mode = B.Combo("Pos_ComboBox3", {"Position in", "Ingress in"});
    UseArrowMarks(mode);
    QLabel* label = B.Text("Label3", "IN");
    QObject::connect(mode, &QComboBox::currentIndexChanged, label, [=](int row) {
        if (row == 0) label->setText(QStringLiteral("IN"));
        if (row == 1) label->setText(QStringLiteral("Ingress"));
    });
    B.ListIndex(mode, QV_FIELD(_CM), ListRead::Guarded);
    // currentIndexChanged stays silent when the new definition has the row already selected, so
    // the label is set again here. This step must come after the ListIndex call for the mode list,
    // whose Show step selects the row it looks at.
    B.Show([=](TEventDef&) {
        if (mode->currentIndex() == 0) label->setText(QStringLiteral("IN"));
        if (mode->currentIndex() == 1) label->setText(QStringLiteral("Ingress"));
    });
    B.ListIndex(B.Combo("Pos_ComboBox_HouseNatTr", {"Natal House", "Transit House"}),
                QV_FIELD(ZodiacPosition.P5), ListRead::Guarded);
    B.ListIndex(B.Combo("Pos_ComboBox_IngressType",
                        {"Ingress", "Ingress in the first degree", "Ingress in the last degree"}),
                QV_FIELD(ZodiacPosition.P6), ListRead::Guarded);
}

void Motion(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Vel_ComboBox_Rasw"), QV_FIELD(Motion.V0), ListRead::Guarded);
    B.PickSet(B.Pick("Vel_BitBtn1", "Planets"), BodySetBodies, QV_FIELD(Motion.V1));
    QComboBox* coord = B.Combo("Vel_ComboBox2", {"Ecliptic", "Right Asc"});
    B.ListIndex(coord, QV_FIELD(Motion.V5), ListRead::Guarded);
    B.Text("Label_FindTime1", "Find the time of");
    // Items of a braced list are evaluated from left to right, so the boxes get their rows in the
    // written order. The number beside each box is its element in the set: ticking only
    // "Retrograde" reads back as the set holding 1.
    B.Checks(
        {{B.Check("Vel_CheckBox_Direct", "Direct"), 0}, {B.Check("Vel_CheckBox_Retro", "Retrograde"), 1}},
        QV_FIELD(Motion.V4));
    QLabel* join = B.Text("Label18", "and");
    B.Checks({{B.Check("Vel_CheckBox_Stationary", "Stationary"), 0},
              {B.Check("Vel_CheckBox_Slow", "Slow"), 1},
              {B.Check("Vel_CheckBox_Fast", "Fast"), 2}},
             QV_FIELD(Motion.V2));
    B.Checks({{B.Check("Vel_CheckBox_Accelerate", "Accelerate"), 0},
              {B.Check("Vel_CheckBox_SlowDown", "SlowDown"), 1}},
             QV_FIELD(Motion.V3));
    QComboBox* motion = B.Combo("Vel_ComboBox3", {"Planets Moving", "Change direction or acceleration"});
    UseArrowMarks(motion);
    B.ListIndex(motion, QV_FIELD(_CM), ListRead::Guarded);
    // activated comes only from a choice by the user, so a definition being shown does not trigger
    // it. The Show step below sets the word for that case, straight from _CM, and takes "and" for
    // a value other than 1.
    QObject::connect(motion, &QComboBox::activated, join, [=](int row) {
        join->setText(row == 1 ? QStringLiteral("or") : QStringLiteral("and"));
    });
    B.Show([=](TEventDef& d) { join->setText(d._CM == 1 ? QStringLiteral("or") : QStringLiteral("and")); });
}

// The two sides of the aspect have a chart, a set of planets and a status condition each. The set
// and status buttons only display their fields, so no Read step is made for them.
void Aspects(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Asp_ComboBox1"), QV_FIELD(Aspect.A0), ListRead::Guarded);
    B.PickSet(B.Pick("Asp_BitBtn1", "Planets"), BodySetBodies, QV_FIELD(Aspect.A1));
    B.PickRuler(B.Pick("Asp_BitBtn14", "Status"), QV_FIELD(Aspect.A11));
    B.ListIndex(B.Chart("Asp_ComboBox2"), QV_FIELD(Aspect.A3), ListRead::Guarded);
    B.PickSet(B.Pick("Asp_BitBtn3", "Planets"), BodySetBodies, QV_FIELD(Aspect.A4));
    B.PickRuler(B.Pick("BitBtn14", "Status"), QV_FIELD(Aspect.A44));
    B.PickSet(B.Pick("Asp_BitBtn2", "Aspects"), BodySetAspects, QV_FIELD(Aspect.A2));
    QComboBox* coord = B.Combo("Asp_ComboBox3", {});
    FillWords(coord, CoordinateWordsTen);
    // Has to follow FillWords, which clears the list first. The extra row also counts in
    // coord->count(), which both coordinate maps below receive, so the row count at showing and at
    // reading must agree.
    coord->addItem(QStringLiteral("Sidereal"));
    B.Show([=](TEventDef& d) {
        const int i = AspectCoordCodeToIndex(d.Aspect.V7, coord->count());
        // Unlike MappedCoordinate, a code without a row clears the selection here instead of
        // keeping the former one. The Read step then leaves V7 unchanged.
        coord->setCurrentIndex(i >= 0 && i < coord->count() ? i : -1);
    });
    B.Read([=](TEventDef& d) {
        if (coord->currentIndex() >= 0)
            d.Aspect.V7 = AspectCoordIndexToCode(coord->currentIndex(), coord->count());
    });
    B.Checks({{B.Check("Asp_CheckBox_Applying", "Applying"), 0},
              {B.Check("Asp_CheckBox_Separating", "Separating"), 1}},
             QV_FIELD(Aspect.A5));
    QComboBox* search = Instant(B, "Asp_ComboBox4");
    B.ListIndex(search, QV_FIELD(_CM), ListRead::Guarded);
    THEditMask* orb = B.Angle("Asp_HEditMask1", "Orb");
    B.AngleValue(orb, QV_FIELD(Aspect.A6));
    // With an orb of 0 the search list goes to row 1 when the edit is left, and the next Read
    // stores _CM = 1. The user can still choose the other row afterwards.
    CulminationAtZeroOrb(orb, search);
    B.ListIndex(B.Combo("Asp_ComboBox_LeftRight", {"All", "Front of", "Back to"}), QV_FIELD(Aspect.A8),
                ListRead::Guarded);
    B.SpinValue(B.Spin("Asp_HSpinEdit", 1, 50000, "H="), QV_FIELD(Aspect.A9));
    QCheckBox* horary = B.Check("Asp_CheckBox_Horary", "Horary");
    // Only the value 1 shows as ticked. Another nonzero value appears unticked and is read back as
    // 0.
    B.Show([=](TEventDef& d) { horary->setChecked(d.Aspect.A55 == 1); });
    B.Read([=](TEventDef& d) { d.Aspect.A55 = horary->isChecked() ? 1 : 0; });
    B.ListIndex(B.Combo("ComboBox12",
                        {"All aspects", "NATAL aspects only", "NOT NATAL aspects", "NOT the SAME planet  "}),
                QV_FIELD(Aspect.A57), ListRead::Plain);
}

// M1 and M2 are picked under the first chart and M5 under the second, with M3 holding the aspects
// between them. The orb and the search list work together as on the Aspects page.
void Midpoints(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Med_ComboBox_Rasw1"), QV_FIELD(Midpoint.M0), ListRead::Guarded);
    B.PickSet(B.Pick("Med_BitBtn_Planet1", "Planets"), BodySetBodies, QV_FIELD(Midpoint.M1));
    B.PickSet(B.Pick("Med_BitBtn_Planet2", "Planets"), BodySetBodies, QV_FIELD(Midpoint.M2));
    B.PickSet(B.Pick("Med_BitBtn_Asp", "Aspects"), BodySetAspects, QV_FIELD(Midpoint.M3));
    B.ListIndex(B.Chart("Med_ComboBox_Rasw2"), QV_FIELD(Midpoint.M4), ListRead::Guarded);
    B.PickSet(B.Pick("Med_BitBtn_Planet3", "Planets"), BodySetBodies, QV_FIELD(Midpoint.M5));
    THEditMask* orb = B.Angle("Med_HEditMask", "Orb");
    B.AngleValue(orb, QV_FIELD(Midpoint.M6));
    QComboBox* search = Instant(B, "Med_ComboBox_ContMera");
    B.ListIndex(search, QV_FIELD(_CM), ListRead::Guarded);
    CulminationAtZeroOrb(orb, search);
    QComboBox* coord = B.Combo("Med_ComboBox_Pos_Mera", {});
    FillWords(coord, CoordinateWordsB);
    // This page fills the list from CoordinateWordsB and so needs the B maps. With the A maps a
    // row would be stored under the code of a different list.
    MappedCoordinate(B, coord, CoordCodeToIndexB, CoordIndexToCodeB, QV_FIELD(Midpoint.M7));
    B.SpinValue(B.Spin("Med_HSpinEdit", 1, 200, "H="), QV_FIELD(Midpoint.M8));
    B.ListIndex(B.Combo("Med_ComboBox_Faster", {"Aspects between all choosen planets",
                                                "Faster planets aspect the midpoints of slower planets"}),
                QV_FIELD(Midpoint.M9), ListRead::Plain);
}

// The ranges of pages 4, 5 and 6: the instant flag follows the two ends, shown in a list the user
// cannot change.
template <class FFrom, class FTo>
void Range(TPageBuilder& B, int Kind, THEditMask* From, THEditMask* To, QComboBox* Shown, FFrom LowField,
           FTo HighField)
{
    // The list only reports the outcome. No ListIndex is bound to it, so _CM is set by the handler
    // and the first Show step below, never read from the list.
    Shown->setEnabled(false);
    UseArrowMarks(Shown);
    // Leaving either end: equal ends (or ends that cannot be compared) look for the moment of the value.
    const auto left = [=] {
        const double a = AngleOf(From), b = AngleOf(To);
        // From 10 to 20 gives 0, an interval; from 10 to 10 gives 1. Two unreadable ends also give
        // 1, but only through the isnan tests, as NaN == NaN is false.
        const std::uint8_t instant = (a == b || std::isnan(a) || std::isnan(b)) ? 1 : 0;
        // The flag goes into the event of the page itself, because the Read step at the end takes
        // _CM from the definition and not from the list. Kind must therefore be the page's own
        // number.
        EditorPageEvents()[static_cast<std::size_t>(Kind)]._CM = instant;
        Shown->setCurrentIndex(instant);
    };
    QObject::connect(From, &QLineEdit::editingFinished, Shown, left);
    QObject::connect(To, &QLineEdit::editingFinished, Shown, left);
    // Showing a definition rewrites its _CM from the two stored ends. This step must come before
    // the one that selects the row of the list from _CM.
    B.Show([=](TEventDef& d) { d._CM = LowField(d) == HighField(d) ? 1 : 0; });
    B.AngleValue(From, LowField);
    B.AngleValue(To, HighField);
    B.Show([=](TEventDef& d) { Shown->setCurrentIndex(d._CM < Shown->count() ? d._CM : -1); });
    // Stays after the two AngleValue calls: their Read steps store the new ends, and OrderRange
    // works on those fields. An end whose text could not be read still has its former value here.
    B.Read([=](TEventDef& d) { OrderRange(LowField(d), HighField(d), d._CM); });
}

void Position(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Cord_ComboBox_Rasw"), QV_FIELD(PositionRange.C0), ListRead::Guarded);
    B.PickSet(B.Pick("Cord_BitBtn_Planet1", "Planets"), BodySetBodies, QV_FIELD(PositionRange.C1));
    B.PickSet(B.Pick("Cord_BitBtn_Zod", "Signs"), BodySetSigns, QV_FIELD(PositionRange.C2));
    QComboBox* coord = B.Combo("Cord_ComboBox_Mera", {});
    FillWords(coord, CoordinateWordsTen);
    KeepOffRowThree(coord);
    // The row itself is stored in C3, with no map between. The Aspects page starts from the same
    // words but stores a code, so the two fields cannot be compared or copied directly.
    B.ListIndex(coord, QV_FIELD(PositionRange.C3), ListRead::Guarded);
    THEditMask* from = B.Angle("Cord_HEditMask_AngleMin", "from");
    THEditMask* to = B.Angle("Cord_HEditMask_AngleMax", "to");
    QComboBox* shown =
        B.Combo("Cord_ComboBox_ContMera", {"Find the moment when the planet is in defined interval",
                                           "Find the moment when the planet ingresses  into degree"});
    // 4 is the position of this page in the builders table and in EditorPageEvents(). Moving the
    // page means changing this number as well.
    Range(B, 4, from, to, shown, QV_FIELD(PositionRange.C4), QV_FIELD(PositionRange.C5));
}

// Used by both speed pages. The rows match the flag computed in Range: 0 for an interval, 1 for a
// single value.
const char* const InOrbOrExact[] = {"Find the moment when the speed is in defined interval",
                                    "Find the moment when the speed reaches the value"};

void Speed(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Vel1_ComboBox_Rasw1"), QV_FIELD(SpeedRange.V1), ListRead::Guarded);
    B.PickSet(B.Pick("Vel1_BitBtn_Planet1", "Planets"), BodySetBodies, QV_FIELD(SpeedRange.V2));
    QComboBox* coord = B.Combo("Vel1_ComboBox_Mera", {});
    // Takes only the first nine words. Their rows keep the same numbers as on the pages showing
    // the whole list.
    FillWords(coord, CoordinateWordsTen, 9);
    B.ListIndex(coord, QV_FIELD(SpeedRange.V3), ListRead::Guarded);
    // The signed mask lets an end be negative, as the speed of a retrograde planet is.
    THEditMask* from = B.Angle("Vel1_HEditMask_VelMin", "from", THEditMaskType::LPlusMinus360);
    THEditMask* to = B.Angle("Vel1_HEditMask_VelMax", "to", THEditMaskType::LPlusMinus360);
    QComboBox* shown = B.Combo("Vel1_ComboBox_ContMera", {InOrbOrExact[0], InOrbOrExact[1]});
    Range(B, 5, from, to, shown, QV_FIELD(SpeedRange.V4), QV_FIELD(SpeedRange.V5));
    B.ListIndex(B.Combo("Vel1_ComboBox_Type", {"Retrograde", "Direct", "All"}), QV_FIELD(SpeedRange.V6),
                ListRead::Plain);
}

// One body is compared with a set of bodies: D2 holds a single slot, which PickBody turns into a
// set of one member for the caption, while D3 is a set already.
void SpeedDifference(TPageBuilder& B)
{
    B.ListIndex(B.Chart("VelDif_ComboBox_Rasw1"), QV_FIELD(SpeedDifference.D1), ListRead::Guarded);
    B.PickBody(B.Pick("VelDif_BitBtn_Planet1", "Planet"), QV_FIELD(SpeedDifference.D2));
    B.PickSet(B.Pick("VelDif_BitBtn_Planet2", "Planets"), BodySetBodies, QV_FIELD(SpeedDifference.D3));
    QComboBox* coord = B.Combo("VelDif_ComboBox_Mera", {});
    FillWords(coord, CoordinateWordsTen, 9);
    B.ListIndex(coord, QV_FIELD(SpeedDifference.D4), ListRead::Guarded);
    THEditMask* from = B.Angle("VelDif_HEditMask_VelMin", "from", THEditMaskType::LPlusMinus360);
    THEditMask* to = B.Angle("VelDif_HEditMask_VelMax", "to", THEditMaskType::LPlusMinus360);
    QComboBox* shown = B.Combo("VelDif_ComboBox_ContMera", {InOrbOrExact[0], InOrbOrExact[1]});
    Range(B, 6, from, to, shown, QV_FIELD(SpeedDifference.D5), QV_FIELD(SpeedDifference.D6));
    B.ListIndex(B.Combo("VelDif_ComboBox_Type", {"Apply", "Separate", "All"}), QV_FIELD(SpeedDifference.D7),
                ListRead::Plain);
}

void Phase(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Fasa_ComboBox_Rasw1"), QV_FIELD(PlanetaryPhase.F1), ListRead::Guarded);
    QComboBox* planet = B.Combo("ComboBox_Phase_Pl", {}, "Planet");
    B.Show([=](TEventDef& d) {
        // F0 counts from 1 and the list from 0, so F0 = 1 selects row 0. F0 = 0 gives -1, no
        // selection, and the Read step below then keeps the 0. The list is made without rows, and
        // while it has none no value of F0 can select anything.
        const int i = d.PlanetaryPhase.F0 - 1;
        planet->setCurrentIndex(i >= 0 && i < planet->count() ? i : -1);
    });
    B.Read([=](TEventDef& d) {
        if (planet->currentIndex() >= 0)
            d.PlanetaryPhase.F0 = static_cast<std::uint8_t>(planet->currentIndex() + 1);
    });
    std::vector<std::pair<QCheckBox*, int>> phases;
    // The phase number is the element, the caption and the end of the control name at once.
    // Element 8 fits only the 256-member set: SetPut drops it without notice in the one-byte form,
    // which ends at 7.
    for (int p = 1; p <= 8; ++p) {
        const std::string name = "Fasa_CheckBox" + std::to_string(p), caption = std::to_string(p);
        phases.push_back({B.Check(name.c_str(), caption.c_str()), p});
    }
    B.Checks(phases, QV_FIELD(PlanetaryPhase.F2));
    // "Waxing" and "Waning": every third, and the phases of the half; the rows from Mars on count the
    // phases the other way.
    QCheckBox* parts[3] = {};
    parts[0] = B.Check("Fasa_CheckBox_Part1", " 1  Part");
    parts[1] = B.Check("Fasa_CheckBox_Part2", " 2  Part");
    parts[2] = B.Check("Fasa_CheckBox_Part3", " 3  Part");
    B.Checks({{parts[0], 1}, {parts[1], 2}, {parts[2], 3}}, QV_FIELD(PlanetaryPhase.F3));
    // The two buttons belong to no field. They only tick and clear boxes, and the definition
    // changes when the Read steps of those boxes run.
    auto* waxing = new QPushButton(QStringLiteral("Waxing"));
    waxing->setObjectName(QStringLiteral("BitBtn27"));
    auto* waning = new QPushButton(QStringLiteral("Waning"));
    waning->setObjectName(QStringLiteral("BitBtn28"));
    B.AddControl("", waxing);
    B.AddControl("", waning);
    const auto half = [=](bool Waxing) {
        for (QCheckBox* part : parts)
            part->setChecked(true);
        // Row 3 stands for F0 = 4. With no planet selected the row is -1, and the count for the
        // first three rows applies.
        const bool outer = planet->currentIndex() >= 3;
        for (const auto& [box, p] : phases) {
            // With row 0, Waxing ticks 1 to 4 and clears 5 to 8. With row 3 it ticks 3, 4, 7 and 8
            // and clears 1, 2, 5 and 6. Waning gives the exact opposite, as each box is set from
            // first == Waxing.
            const bool first = outer ? (p == 3 || p == 4 || p == 7 || p == 8) : p <= 4;
            box->setChecked(first == Waxing);
        }
    };
    QObject::connect(waxing, &QPushButton::clicked, waxing, [=] { half(true); });
    QObject::connect(waning, &QPushButton::clicked, waning, [=] { half(false); });
}

void Fam(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Angl_Rasw1_ComboBox"), QV_FIELD(Angle.AN1), ListRead::Guarded);
    B.ListIndex(B.Chart("Angl_Rasw2_ComboBox"), QV_FIELD(Angle.AN3), ListRead::Guarded);
    B.PickSet(B.Pick("Angl_Planet1_BitBtn", "Planets"), BodySetBodies, QV_FIELD(Angle.AN2));
    B.PickSet(B.Pick("Angl_Planet2_BitBtn", "Planets"), BodySetBodies, QV_FIELD(Angle.AN4));
    QComboBox* coord = B.Combo("Angl_Mera_ComboBox", {});
    FillWords(coord, CoordinateWordsTen);
    B.ListIndex(coord, QV_FIELD(Angle.AN7), ListRead::Guarded);
    QComboBox* search = Instant(B, "Angl_Continue_ComboBox");
    B.ListIndex(search, QV_FIELD(_CM), ListRead::Guarded);
    THEditMask* angle = B.Angle("Angl_Angl_HEditMask", "Angle");
    // Changes the definition while showing it. It must stand before the step that selects the
    // motion row from AN8.
    B.Show([=](TEventDef& d) {
        // A culmination has no angle to show and no motion flag.
        if (d._CM == 1) d.Angle.AN8 = 0;
    });
    B.AngleValue(angle, QV_FIELD(Angle.AN5));
    // Runs after the Show step of AngleValue, which would otherwise put AN5 back into the edit.
    // Only the edit is set here; AN5 keeps its value until the page is read.
    B.Show([=](TEventDef& d) {
        if (d._CM == 1) angle->SetValue(0);
    });
    THEditMask* orb = B.Angle("Angl_Orb_HEditMask", "Orb");
    B.AngleValue(orb, QV_FIELD(Angle.AN6));
    QComboBox* motion = B.Combo("Angl_AspType_ComboBox", {"It doesn't matter", "Applying", "Separating"});
    // A culmination has no direction of motion.
    CulminationAtZeroOrb(orb, search, [=] { motion->setCurrentIndex(2); });
    // Handles a choice made by the user. The zero-orb rule changes the search list by
    // setCurrentIndex, which does not send activated, so that rule carries its own callback for
    // the motion list.
    QObject::connect(search, &QComboBox::activated, motion, [=](int row) {
        if (row == 1) motion->setCurrentIndex(2);
    });
    B.Show([=](TEventDef& d) { motion->setCurrentIndex(FamMotionItem(d.Angle.AN8)); });
    // Added after the Read steps for _CM, AN5 and AN6, so the rule sees the values just taken from
    // the controls.
    B.Read([=](TEventDef& d) { ApplyFamRule(d, motion->currentIndex()); });
    B.ListIndex(B.Combo("Angl_MinusPlus_ComboBox", {"-", "/"}), QV_FIELD(Angle.AN61), ListRead::Plain);
}

void Orbit(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Orbit_Rasw1_ComboBox2"), QV_FIELD(OrbitPoint.O1), ListRead::Guarded);
    B.PickSet(B.Pick("Orbit_Planet1_BitBtn", "Planets"), BodySetBodies, QV_FIELD(OrbitPoint.O2));
    const char* const captions[] = {"Planet is in its Perihelion", "Planet is in its Aphelion",
                                    "Planet is in its Asc. Node",  "Planet is in its Dsc. Node",
                                    "in Perigee (closest)",        "in Apogee (furthest)"};
    std::vector<std::pair<QCheckBox*, int>> points;
    // p is the element in O3, the index of the caption and the number in the control name, so the
    // captions must keep their order.
    for (int p = 0; p < 6; ++p) {
        const std::string name = "Orbit_CheckBox" + std::to_string(p);
        QCheckBox* box = B.Check(name.c_str(), captions[p]);
        // Perihelion, aphelion, perigee and apogee are found on the "Angle Diff./Orbit" page.
        if (p != 2 && p != 3) box->hide();
        // Hidden boxes are bound too. Reading empties O3 before filling it from the boxes, so
        // elements 0, 1, 4 and 5 would be lost there if their boxes were left out.
        points.push_back({box, p});
    }
    B.Checks(points, QV_FIELD(OrbitPoint.O3));
    B.AngleValue(B.Angle("Orbit_Orb_HEditMask1", "Orb"), QV_FIELD(OrbitPoint.O4));
    // Must follow the two bindings above, so that the rule works on O3 and O4 as just read.
    B.Read([](TEventDef& d) { ApplyOrbitRule(d); });
    B.Panel("Panel21");
}

void Patterns(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Figure_Rasw1_ComboBox"), QV_FIELD(PlanetaryPattern.F1), ListRead::Plain);
    B.ListIndex(B.Chart("Figure_Rasw2_ComboBox"), QV_FIELD(PlanetaryPattern.F3), ListRead::Plain);
    B.PickSet(B.Pick("Figure_Planet1_BitBtn", "Planets"), BodySetBodies, QV_FIELD(PlanetaryPattern.F2));
    B.PickRuler(B.Pick("Figure_Planet1_Status_BitBtn", "Status"), QV_FIELD(PlanetaryPattern.F2A));
    B.PickSet(B.Pick("Figure_Planet2_BitBtn", "Planets"), BodySetBodies, QV_FIELD(PlanetaryPattern.F4));
    std::vector<std::string> names;
    for (const TPlanetaryPattern& p : PlanetaryPatterns)
        names.emplace_back(p.DisplayName);
    TCheckListBox* patterns = B.CheckList("Figure_Kind_CheckListBox", names);
    // Row 0 is element 1, so ticking the third row puts 3 into F5. The rows follow the
    // PlanetaryPatterns table, and reordering that table would change the meaning of sets already
    // stored.
    B.CheckItems(patterns, 1, QV_FIELD(PlanetaryPattern.F5));
    // The figure of the pattern chosen in the list; nothing without a choice.
    auto* figure = new TFlickerFreePaintBox;
    figure->setObjectName(QStringLiteral("Figure_PaintBox"));
    figure->setMinimumSize(100, 100);
    figure->OnPaint = [patterns](QWidget* sender, platform::Canvas& canvas) {
        // The figure follows the current row, not the ticked rows. The row is looked up at each
        // painting, so the handler below only has to ask for a repaint.
        const int row = patterns->currentRow();
        if (row < 0 || row >= PlanetaryPatternCount) return;
        DrawPatternFigure(canvas, platform::CanvasRect{0, 0, sender->width(), sender->height()},
                          PlanetaryPatterns[static_cast<std::size_t>(row)]);
    };
    B.AddControl("", figure);
    QObject::connect(patterns, &QListWidget::currentRowChanged, figure, [figure] { figure->update(); });
    B.AngleValue(B.Angle("Figure_Orb_HEditMask", "Orb"), QV_FIELD(PlanetaryPattern.F6));
    // Replaces the orb that the AngleValue step has just stored, so the two must stay in this
    // order.
    B.Read([](TEventDef& d) { d.PlanetaryPattern.F6 = PatternOrb(d.PlanetaryPattern.F6); });
    QComboBox* coord = B.Combo("Figure_Mera_ComboBox", {"Geo", "Helio"});
    B.ListIndex(coord, QV_FIELD(PlanetaryPattern.F7), ListRead::Guarded);
    // The guarded list leaves F7 alone without a selection; this step makes it 0, the "Geo" row,
    // in that case.
    B.Read([=](TEventDef& d) {
        if (coord->currentIndex() < 0) d.PlanetaryPattern.F7 = 0;
    });
}

void FrontBack(TPageBuilder& B)
{
    // The page has no list for the kind of search, so reading it puts _CM to 0.
    B.Read([](TEventDef& d) { d._CM = 0; });
    B.ListIndex(B.Chart("LeftRight_ComboBox_Rasw1"), QV_FIELD(FrontBack.LR1), ListRead::Guarded);
    B.ListIndex(B.Chart("LeftRight_ComboBox_Rasw2"), QV_FIELD(FrontBack.LR3), ListRead::Guarded);
    B.PickSet(B.Pick("LeftRight_BitBtn_Planet1", "Planets"), BodySetBodies, QV_FIELD(FrontBack.LR2));
    B.PickBody(B.Pick("LeftRight_BitBtn_Planet2", "Planet"), QV_FIELD(FrontBack.LR4));
    B.ListIndex(B.Combo("LeftRight_ComboBox_LeftRight", {"Front Of (Occidental)", "Back To (Oriental)"}),
                QV_FIELD(FrontBack.LR5), ListRead::Guarded);
    B.AngleValue(B.Angle("LeftRight_HEditMask_Angle", "Max Angle"), QV_FIELD(FrontBack.LR6));
}

// BT2 is a set of planets, while BT4 and BT5 hold one body each, which is why they use PickBody.
// As on the page before, reading sets _CM to 0.
void Between(TPageBuilder& B)
{
    B.Read([](TEventDef& d) { d._CM = 0; });
    B.ListIndex(B.Chart("Between_ComboBox_Rasw1"), QV_FIELD(Between.BT1), ListRead::Guarded);
    B.ListIndex(B.Chart("Between_ComboBox_Rasw2"), QV_FIELD(Between.BT3), ListRead::Guarded);
    B.PickSet(B.Pick("Between_BitBtn_Planet1", "Planets"), BodySetBodies, QV_FIELD(Between.BT2));
    B.PickBody(B.Pick("Between_BitBtn_Planet2", "Planet"), QV_FIELD(Between.BT4));
    B.PickBody(B.Pick("Between_BitBtn_Planet3", "Planet"), QV_FIELD(Between.BT5));
    B.AngleValue(B.Angle("Between_HEditMask_Angle", "Max Angle"), QV_FIELD(Between.BT6));
    B.ListIndex(B.Combo("ComboBoxBetween_Kind",
                        {"Any", "Apply/Apply", "Separate/Separate", "Apply/Separate", "Separate/Apply"}),
                QV_FIELD(Between.BT7), ListRead::Plain);
}

void TowardsFrom(TPageBuilder& B)
{
    B.Read([](TEventDef& d) { d._CM = 0; });
    B.ListIndex(B.Chart("ComeTo_ComboBox_Rasw1"), QV_FIELD(TowardsFrom.CT1), ListRead::Guarded);
    B.ListIndex(B.Chart("ComeTo_ComboBox_Rasw2"), QV_FIELD(TowardsFrom.CT3), ListRead::Guarded);
    B.PickSet(B.Pick("ComeTo_BitBtn_Planet1", "Planets"), BodySetBodies, QV_FIELD(TowardsFrom.CT2));
    B.PickBody(B.Pick("ComeTo_BitBtn_Planet2", "Planet"), QV_FIELD(TowardsFrom.CT4));
    B.ListIndex(B.Combo("ComeTo_ComboBox_ComeTo", {"move towards", "move from"}), QV_FIELD(TowardsFrom.CT5),
                ListRead::Guarded);
    B.AngleValue(B.Angle("ComeTo_HEditMask_Angle", "Angle"), QV_FIELD(TowardsFrom.CT6));
    // The row is stored directly in CT0, so a new coordinate belongs at the end of this list.
    B.ListIndex(B.Combo("ComeTo_Zod_ComboBox", {"Geo", "Helio", "Phase", "In Mundo"}),
                QV_FIELD(TowardsFrom.CT0), ListRead::Guarded);
}

} // namespace

// Needs at least 14 elements in Pages, each with its Sheet already set; neither is checked here.
void BuildPages00To13(std::vector<TEditorPage>& Pages)
{
    // The position in this table is the page number. Zodiac and the three Range pages write to
    // EditorPageEvents() by fixed numbers (0, 4, 5 and 6), which have to agree with it.
    void (*const builders[])(TPageBuilder&) = {Zodiac,   Motion,          Aspects, Midpoints,  Position,
                                               Speed,    SpeedDifference, Phase,   Fam,        Orbit,
                                               Patterns, FrontBack,       Between, TowardsFrom};
    for (int k = 0; k <= 13; ++k) {
        TEditorPage& page = Pages[static_cast<std::size_t>(k)];
        // The builder lives for one turn of the loop only, while the steps it added stay in the
        // page. A step may therefore capture controls and accessors by value, but not the builder.
        TPageBuilder builder(page, page.Sheet);
        builders[k](builder);
    }
}

} // namespace qv
