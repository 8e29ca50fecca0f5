// The pages of 'Choices of Criteria' that describe patterns, calendar events, motions and relative
// positions: their controls, the pick buttons and the reading of the controls into the choices of
// their generators.
#include "core/bodies/body_cycles.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/text/dms.hpp"
#include "eventcalc/iterator/criteria_generators.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "eventsui/editor/dialogs/editor_small_windows.hpp"
#include "eventsui/editor/dialogs/planets_status_window.hpp"
#include "eventsui/iterator/criteria_iterator_controls.hpp"
#include "eventsui/iterator/criteria_iterator_window.hpp"
#include "platform/ui/controls.hpp"

#include <QGridLayout>
#include <QTabWidget>

namespace qv {

using namespace iterpages;

namespace {

// The layout installs itself on the page it is given, so a page takes one call of this; a widget
// that already has a layout would refuse a second.
QGridLayout* Grid(QWidget* Page)
{
    return new QGridLayout(Page);
}

// The numbers in checked are row positions in items, counted from 0, so they are applied after the
// rows exist.
TCheckListBox* CheckList(QWidget* parent, const char* name, std::initializer_list<const char*> items,
                         std::initializer_list<int> checked)
{
    auto* box = new TCheckListBox(parent);
    box->setObjectName(name);
    for (const char* item : items)
        box->AddItem(item);
    for (int i : checked)
        box->SetChecked(i, true);
    return box;
}

} // namespace

// Builds the controls for grand trines and squares. The two pick buttons start without text;
// RefreshPickCaptions fills them from the stored body sets, and AddFromMorePages later reads the
// boxes and checks.
void TWWEv_Iter::BuildPatternPage(QWidget* Page)
{
    auto* g = Grid(Page);
    g->addWidget(platform::MakeLabel(Page, nullptr, "Planets Make Patterns:"), 0, 0, 1, 3);
    Figure_ComboBox_Rasw1 = ChartCombo(Page, "Figure_ComboBox_Rasw1");
    Figure_Planet1_BitBtn = platform::MakeButton(Page, "Figure_Planet1_BitBtn", "");
    Figure_ComboBox_Rasw2 = ChartCombo(Page, "Figure_ComboBox_Rasw2");
    Figure_Planet2_BitBtn = platform::MakeButton(Page, "Figure_Planet2_BitBtn", "");
    g->addWidget(Figure_ComboBox_Rasw1, 1, 0);
    g->addWidget(Figure_Planet1_BitBtn, 1, 1, 1, 2);
    g->addWidget(Figure_ComboBox_Rasw2, 2, 0);
    g->addWidget(Figure_Planet2_BitBtn, 2, 1, 1, 2);
    Figure_GrandTrine = platform::MakeCheck(Page, "Figure_GrandTrine", "Grand Trine", true);
    Figure_GrandSquare = platform::MakeCheck(Page, "Figure_GrandSquare", "Grand Square");
    g->addWidget(Figure_GrandTrine, 3, 0);
    g->addWidget(Figure_GrandSquare, 4, 0);
    g->addWidget(platform::MakeLabel(Page, nullptr, "Orb"), 5, 0);
    // The mask edit holds D.MMSS, so 2.0 is two degrees; the page reader converts it with
    // DmsToDecimal before the generator sees it.
    Figure_Orb = Orb(Page, "Figure_Orb", 2.0);
    g->addWidget(Figure_Orb, 5, 1);
    g->setRowStretch(6, 1);
    // The click handlers run long after this method has returned. Capturing this reference refers
    // to the object IteratorSets() returned and not to the local name, so that object must live at
    // least as long as the window.
    auto& sets = IteratorSets();
    // The chart box is read at the click, so the bodies on offer follow the chart selected at that
    // moment. Each of the two buttons writes to its own set.
    connect(Figure_Planet1_BitBtn, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.Figure_Planet1_BitBtn, Figure_ComboBox_Rasw1->currentIndex()); });
    connect(Figure_Planet2_BitBtn, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.Figure_Planet2_BitBtn, Figure_ComboBox_Rasw2->currentIndex()); });
}

// Builds three pages whose choices need no chart box. Each block points page at the next tab and
// gives it a layout of its own; a stretch row below the last control keeps the controls at the
// top.
void TWWEv_Iter::BuildCalendarPages()
{
    QWidget* page = Pages[DaysPage];
    auto* d = Grid(page);
    Days_Week = platform::MakeCheck(page, "Days_Week", "Days of Week", true);
    Days_Month = platform::MakeCheck(page, "Days_Month", "Days of Month  (1..31)");
    d->addWidget(Days_Week, 0, 0);
    d->addWidget(Days_Month, 1, 0);
    d->setRowStretch(2, 1);

    page = Pages[HoursPage];
    auto* h = Grid(page);
    Hours_ComboBox_Mode = platform::MakeCombo(page, "Hours_ComboBox_Mode", {"Position", "Ingress"});
    h->addWidget(Hours_ComboBox_Mode, 0, 0);
    h->setRowStretch(1, 1);

    page = Pages[GravitationPage];
    auto* v = Grid(page);
    BitBtn26 = platform::MakeButton(page, "BitBtn26", "");
    v->addWidget(BitBtn26, 0, 0);
    Grav_Items = new TCheckListBox(page);
    Grav_Items->setObjectName("Grav_Items");
    // Rows go in table order, because CheckedItems later hands the generator row numbers and row n
    // has to stand for GravitationItems[n].
    for (const char* item : GravitationItems)
        Grav_Items->AddItem(item);
    Grav_Items->SetChecked(0, true);
    v->addWidget(Grav_Items, 1, 0);
    auto& sets = IteratorSets();
    // The page has no chart box, so 1, the Transit row of a chart box, is passed as a constant.
    connect(BitBtn26, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn26, 1); });
}

// Builds the seven pages about motion and relative position. page and g are reused from block to
// block, so a control must be created after page has moved to its tab, or it would get the
// previous tab as parent.
void TWWEv_Iter::BuildMotionPages()
{
    auto& sets = IteratorSets();
    // "Retrogrates".
    QWidget* page = Pages[RetrogradesPage];
    auto* g = Grid(page);
    Retro_ComboBox_Chart = ChartCombo(page, "Retro_ComboBox_Chart");
    BitBtn8 = platform::MakeButton(page, "BitBtn8", "");
    // Both directions start ticked, so an untouched page asks for retrograde and direct motion
    // together.
    Retro_Retrograde = platform::MakeCheck(page, "Retro_Retrograde", "Retrograde", true);
    Retro_Direct = platform::MakeCheck(page, "Retro_Direct", "Direct", true);
    g->addWidget(Retro_ComboBox_Chart, 0, 0);
    g->addWidget(BitBtn8, 0, 1);
    g->addWidget(Retro_Retrograde, 1, 0);
    g->addWidget(Retro_Direct, 2, 0);
    g->setRowStretch(3, 1);
    // PickBodies does not fit here because its reference set is different:
    // RetrogradeReferenceBodies limits the choice to bodies whose cycle flag is set.
    connect(BitBtn8, &QPushButton::clicked, this, [this, &sets] {
        // The selector works on a copy that is stored back on acceptance, so a cancelled choice
        // leaves the remembered set as it was.
        TByteSet s = sets.BitBtn8;
        if (SelectObjectSet(s, RetrogradeReferenceBodies(Retro_ComboBox_Chart->currentIndex()), "", 0, 100))
            sets.BitBtn8 = s;
        RefreshPickCaptions();
    });

    // "Planetary Phases".
    page = Pages[PhasesPage];
    g = Grid(page);
    Phase_ComboBox_Chart = ChartCombo(page, "Phase_ComboBox_Chart");
    BitBtn9 = platform::MakeButton(page, "BitBtn9", "");
    Phase_Subdivision = platform::MakeCheck(page, "Phase_Subdivision", "Subdivision");
    g->addWidget(Phase_ComboBox_Chart, 0, 0);
    g->addWidget(BitBtn9, 0, 1);
    g->addWidget(Phase_Subdivision, 1, 0);
    g->setRowStretch(2, 1);
    connect(BitBtn9, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.BitBtn9, Phase_ComboBox_Chart->currentIndex()); });

    // "Back/Front".
    page = Pages[BackFrontPage];
    g = Grid(page);
    LeftRight_ComboBox_Rasw1 = ChartCombo(page, "LeftRight_ComboBox_Rasw1");
    LeftRight_BitBtn_Planet1 = platform::MakeButton(page, "LeftRight_BitBtn_Planet1", "");
    // Row 0 is "Front Of" and row 1 "Back To"; AddFromMorePages passes the row on as the mode, so
    // the order of the two texts matters.
    LeftRight_ComboBox_Mode =
        platform::MakeCombo(page, "LeftRight_ComboBox_Mode", {"Front Of", "Back To"}, 1);
    LeftRight_ComboBox_Rasw2 = ChartCombo(page, "LeftRight_ComboBox_Rasw2");
    LeftRight_BitBtn_Planet2 = platform::MakeButton(page, "LeftRight_BitBtn_Planet2", "");
    LeftRight_MaxAngle = Orb(page, "LeftRight_MaxAngle", 175.0);
    g->addWidget(LeftRight_ComboBox_Rasw1, 0, 0);
    g->addWidget(LeftRight_BitBtn_Planet1, 0, 1);
    g->addWidget(LeftRight_ComboBox_Mode, 1, 0);
    g->addWidget(LeftRight_ComboBox_Rasw2, 2, 0);
    g->addWidget(LeftRight_BitBtn_Planet2, 2, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Max Angle"), 3, 0);
    g->addWidget(LeftRight_MaxAngle, 3, 1);
    g->setRowStretch(4, 1);
    connect(LeftRight_BitBtn_Planet1, &QPushButton::clicked, this, [this, &sets] {
        PickBodies(sets.LeftRight_BitBtn_Planet1, LeftRight_ComboBox_Rasw1->currentIndex());
    });
    connect(LeftRight_BitBtn_Planet2, &QPushButton::clicked, this, [this, &sets] {
        PickBodies(sets.LeftRight_BitBtn_Planet2, LeftRight_ComboBox_Rasw2->currentIndex());
    });

    // "Move Towards/From".
    page = Pages[TowardsPage];
    g = Grid(page);
    ComeTo_ComboBox_Rasw1 = ChartCombo(page, "ComeTo_ComboBox_Rasw1");
    ComeTo_BitBtn_Planet1 = platform::MakeButton(page, "ComeTo_BitBtn_Planet1", "");
    ComeTo_ComboBox_Mode = platform::MakeCombo(page, "ComeTo_ComboBox_Mode", {"towards", "from", "both"});
    ComeTo_ComboBox_Rasw2 = ChartCombo(page, "ComeTo_ComboBox_Rasw2");
    ComeTo_BitBtn_Planet2 = platform::MakeButton(page, "ComeTo_BitBtn_Planet2", "");
    // Rows become bits 0 to 3 of the coordinate set through CheckedItems, so their order is part
    // of what the generator is told. With Geo ticked at the start the set is {0}.
    ComeTo_Coords = CheckList(page, "ComeTo_Coords", {"Geo", "Helio", "Phase", "In Mundo"}, {0});
    // These are the first eight items of TowardsStepItems. The row number itself is passed as
    // StepItem, so the box must keep the order of the table; the Waxing/Waning page uses the same
    // eight rows.
    ComeTo_ComboBox_Step = CoordCombo(page, "ComeTo_ComboBox_Step", TowardsStepItems, 8);
    ComeTo_ComboBox_Step->setCurrentIndex(3);
    ComeTo_Harmonic = platform::MakeSpin(page, "ComeTo_Harmonic", 1, 1000, 1);
    g->addWidget(ComeTo_ComboBox_Rasw1, 0, 0);
    g->addWidget(ComeTo_BitBtn_Planet1, 0, 1);
    g->addWidget(ComeTo_ComboBox_Mode, 1, 0);
    g->addWidget(ComeTo_ComboBox_Rasw2, 2, 0);
    g->addWidget(ComeTo_BitBtn_Planet2, 2, 1);
    g->addWidget(ComeTo_Coords, 3, 0, 1, 2);
    g->addWidget(ComeTo_ComboBox_Step, 4, 0);
    g->addWidget(platform::MakeLabel(page, nullptr, "H"), 5, 0);
    g->addWidget(ComeTo_Harmonic, 5, 1);
    connect(ComeTo_BitBtn_Planet1, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.ComeTo_BitBtn_Planet1, ComeTo_ComboBox_Rasw1->currentIndex()); });
    connect(ComeTo_BitBtn_Planet2, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.ComeTo_BitBtn_Planet2, ComeTo_ComboBox_Rasw2->currentIndex()); });

    // "Waxing/Waning".
    page = Pages[WaxingPage];
    g = Grid(page);
    // Neither button has a chart box beside it, so both offer the bodies of chart 1, Transit.
    BitBtn29 = platform::MakeButton(page, "BitBtn29", "");
    BitBtn30 = platform::MakeButton(page, "BitBtn30", "");
    Wax_Coords = CheckList(page, "Wax_Coords", {"Geo", "Helio", "Phase", "In Mundo", "Declination"}, {0});
    Wax_Waning = platform::MakeCheck(page, "Wax_Waning", "Waning", true);
    Wax_Waxing = platform::MakeCheck(page, "Wax_Waxing", "Waxing", true);
    Wax_Graded = platform::MakeCheck(page, "Wax_Graded", "Use graded orb");
    Wax_ComboBox_Step = CoordCombo(page, "Wax_ComboBox_Step", TowardsStepItems, 8);
    Wax_ComboBox_Step->setCurrentIndex(5); // "15 degrees"
    Wax_Harmonic = platform::MakeSpin(page, "Wax_Harmonic", 1, 1000, 1);
    g->addWidget(BitBtn29, 0, 0);
    g->addWidget(BitBtn30, 0, 1);
    g->addWidget(Wax_Coords, 1, 0, 1, 2);
    g->addWidget(Wax_Waning, 2, 0);
    g->addWidget(Wax_Waxing, 2, 1);
    g->addWidget(Wax_Graded, 3, 0);
    g->addWidget(platform::MakeLabel(page, nullptr, "Graded Orb"), 4, 0);
    g->addWidget(Wax_ComboBox_Step, 4, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "H"), 5, 0);
    g->addWidget(Wax_Harmonic, 5, 1);
    connect(BitBtn29, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn29, 1); });
    connect(BitBtn30, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn30, 1); });

    // "Stellium".
    page = Pages[StelliumPage];
    g = Grid(page);
    Stel_ComboBox_Chart = ChartCombo(page, "Stel_ComboBox_Chart");
    BitBtn10 = platform::MakeButton(page, "BitBtn10", "");
    BitBtn11 = platform::MakeButton(page, "BitBtn11", "");
    Stel_Min = platform::MakeSpin(page, "Stel_Min", 2, 100, 5);
    // Row 0 needs a sector size, so UpdateControlStates shows Stel_ComboBox_Step for it and hides
    // that box for "Anywhere on Zodiac".
    Stel_ComboBox_Position = platform::MakeCombo(page, "Stel_ComboBox_Position",
                                                 {"Center of Gravity located ...", "Anywhere on Zodiac"});
    // The reader passes the row, not the degrees: the starting row 2 stands for "3 deg" and row 5
    // for "10 deg".
    Stel_ComboBox_Step = platform::MakeCombo(page, "Stel_ComboBox_Step",
                                             {"1 deg", "2 deg", "3 deg", "4 deg", "5 deg", "10 deg"}, 2);
    Stel_Divide = platform::MakeSpin(page, "Stel_Divide", 2, 150, 10);
    Stel_MaxSector = platform::MakeSpin(page, "Stel_MaxSector", 1, 170, 120);
    Stel_Geo = platform::MakeCheck(page, "Stel_Geo", "Geo", true);
    Stel_Helio = platform::MakeCheck(page, "Stel_Helio", "Helio");
    g->addWidget(Stel_ComboBox_Chart, 0, 0);
    g->addWidget(BitBtn10, 0, 1);
    g->addWidget(BitBtn11, 1, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Minimum planets in stellium"), 2, 0);
    g->addWidget(Stel_Min, 2, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Stellium Position"), 3, 0);
    g->addWidget(Stel_ComboBox_Position, 3, 1);
    g->addWidget(Stel_ComboBox_Step, 4, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Maximum Sector"), 5, 0);
    g->addWidget(Stel_MaxSector, 5, 1);
    g->addWidget(platform::MakeLabel(page, nullptr, "Divide on  ... smaller sectors"), 6, 0);
    g->addWidget(Stel_Divide, 6, 1);
    g->addWidget(Stel_Geo, 7, 0);
    g->addWidget(Stel_Helio, 7, 1);
    g->setRowStretch(8, 1);
    connect(BitBtn10, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.BitBtn10, Stel_ComboBox_Chart->currentIndex()); });
    // The caption is rebuilt right after the pick, since the button shows the set of harmonics as
    // text.
    connect(BitBtn11, &QPushButton::clicked, this, [this, &sets] {
        PickHarmonics(64, sets.Stellium_H);
        RefreshPickCaptions();
    });

    // "Zodiacal Aspects".
    page = Pages[ZodiacalAspectsPage];
    g = Grid(page);
    Zod_ComboBox_Rasw1 = ChartCombo(page, "Zod_ComboBox_Rasw1");
    BitBtn12 = platform::MakeButton(page, "BitBtn12", "");
    BitBtn13 = platform::MakeButton(page, "BitBtn13", "");
    // The Split buttons are toggles without a click handler; AddFromMorePages reads their pressed
    // state when events are added.
    Zod_Split1 = platform::Checkable(platform::MakeToolButton(page, "Zod_Split1", "Split"));
    Zod_ComboBox_Rasw2 = ChartCombo(page, "Zod_ComboBox_Rasw2");
    BitBtn14 = platform::MakeButton(page, "BitBtn14", "");
    BitBtn15 = platform::MakeButton(page, "BitBtn15", "");
    Zod_Split2 = platform::Checkable(platform::MakeToolButton(page, "Zod_Split2", "Split"));
    Zod_ComboBox_Mode = platform::MakeCombo(page, "Zod_ComboBox_Mode",
                                            {"Zodiacal aspect", "House aspect", "Siderial aspect"});
    Zod_ComboBox_Houses =
        platform::MakeCombo(page, "Zod_ComboBox_Houses", {"Natal Houses", "Transit Houses"});
    // Row n means n signs further on: row 0 is the same sign, row 6 the "7 th" one. CheckedItems
    // turns the ticks into bits 0 to 11 in that order.
    Zod_Distances = CheckList(page, "Zod_Distances",
                              {"The same Sign", "Next Sign", "3 rd Sign", "4 th", "5 th", "6 th", "7 th",
                               "8 th", "9 th", "10 th", "11 th", "12 th"},
                              {0});
    Zod_Split3 = platform::Checkable(platform::MakeToolButton(page, "Zod_Split3", "Split"));
    Zod_CheckAll = platform::MakeButton(page, "Zod_CheckAll", "All");
    g->addWidget(Zod_ComboBox_Rasw1, 0, 0);
    g->addWidget(BitBtn12, 0, 1);
    g->addWidget(BitBtn13, 0, 2);
    g->addWidget(Zod_Split1, 0, 3);
    g->addWidget(Zod_ComboBox_Rasw2, 1, 0);
    g->addWidget(BitBtn14, 1, 1);
    g->addWidget(BitBtn15, 1, 2);
    g->addWidget(Zod_Split2, 1, 3);
    g->addWidget(Zod_ComboBox_Mode, 2, 0);
    g->addWidget(Zod_ComboBox_Houses, 2, 1);
    g->addWidget(Zod_Distances, 3, 0, 1, 2);
    g->addWidget(Zod_Split3, 3, 3);
    g->addWidget(Zod_CheckAll, 3, 2);
    connect(BitBtn12, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.BitBtn12, Zod_ComboBox_Rasw1->currentIndex()); });
    connect(BitBtn14, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.BitBtn14, Zod_ComboBox_Rasw2->currentIndex()); });
    // BitBtn13 belongs to the first planet row and BitBtn15 to the second. The condition is handed
    // over straight from the shared sets, and the caption is rebuilt whether or not something
    // changed.
    connect(BitBtn13, &QPushButton::clicked, this, [this, &sets] {
        EditRulerCondition(sets.BitBtn13, font());
        RefreshPickCaptions();
    });
    connect(BitBtn15, &QPushButton::clicked, this, [this, &sets] {
        EditRulerCondition(sets.BitBtn15, font());
        RefreshPickCaptions();
    });
    // Ticks all twelve rows, whatever was ticked before.
    connect(Zod_CheckAll, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < Zod_Distances->Count(); ++i)
            Zod_Distances->SetChecked(i, true);
    });
}

// Builds the pages that relate one set of bodies to another. Each has two pick buttons, and their
// sets are kept apart in IteratorSets().
void TWWEv_Iter::BuildPositionPairPages()
{
    auto& sets = IteratorSets();
    // "Between".
    QWidget* page = Pages[BetweenPage];
    auto* g = Grid(page);
    BitBtn31 = platform::MakeButton(page, "BitBtn31", "");
    BitBtn32 = platform::MakeButton(page, "BitBtn32", "");
    Between_MaxAngle = Orb(page, "Between_MaxAngle", 90.0);
    Between_Between = platform::MakeCheck(page, "Between_Between", "Between", true);
    Between_ApplySep = platform::MakeCheck(page, "Between_ApplySep", "Apply/Separate");
    g->addWidget(BitBtn31, 0, 0);
    g->addWidget(BitBtn32, 1, 0);
    g->addWidget(platform::MakeLabel(page, nullptr, "Maxangle"), 2, 0);
    g->addWidget(Between_MaxAngle, 2, 1);
    g->addWidget(Between_Between, 3, 0);
    g->addWidget(Between_ApplySep, 4, 0);
    g->setRowStretch(5, 1);
    connect(BitBtn31, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn31, 1); });
    connect(BitBtn32, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn32, 1); });

    // "Double Position".
    page = Pages[DoublePositionPage];
    g = Grid(page);
    // The numbering runs against the layout: BitBtn39 with ComboBox24 forms the first row,
    // BitBtn38 with ComboBox25 the second. Keep the pairs together when changing either row.
    BitBtn39 = platform::MakeButton(page, "BitBtn39", "");
    BitBtn38 = platform::MakeButton(page, "BitBtn38", "");
    // Both boxes are filled from one list, so a row number means the same kind of position in
    // either of them.
    const std::initializer_list<const char*> modes = {"Position in Zodiac", "Position in Decanate",
                                                      "Cardinality", "Triplicity"};
    // These three boxes are listed in StoredControls(), so their rows are written to and read from
    // the settings file, and FormShow sets no row of its own for them.
    ComboBox24 = platform::MakeCombo(page, "ComboBox24", modes);
    ComboBox25 = platform::MakeCombo(page, "ComboBox25", modes);
    ComboBox23 = platform::MakeCombo(page, "ComboBox23", {"Geo", "Helio", "In Mundo"});
    g->addWidget(BitBtn39, 0, 0);
    g->addWidget(ComboBox24, 0, 1);
    g->addWidget(BitBtn38, 1, 0);
    g->addWidget(ComboBox25, 1, 1);
    g->addWidget(ComboBox23, 2, 0);
    g->setRowStretch(3, 1);
    connect(BitBtn39, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn39, 1); });
    connect(BitBtn38, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn38, 1); });

    // "Rises Before".
    page = Pages[RisesBeforePage];
    g = Grid(page);
    // A single chart box governs both pick buttons, so both bodies are chosen for the same chart.
    Rises_ComboBox_Chart = ChartCombo(page, "Rises_ComboBox_Chart");
    BitBtn40 = platform::MakeButton(page, "BitBtn40", "");
    BitBtn41 = platform::MakeButton(page, "BitBtn41", "");
    g->addWidget(Rises_ComboBox_Chart, 0, 0);
    g->addWidget(BitBtn40, 0, 1);
    g->addWidget(BitBtn41, 1, 1);
    g->setRowStretch(2, 1);
    connect(BitBtn40, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.BitBtn40, Rises_ComboBox_Chart->currentIndex()); });
    connect(BitBtn41, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.BitBtn41, Rises_ComboBox_Chart->currentIndex()); });
}

// Answers which bodies the retrograde picker may offer: those with a cycle flag other than 0, cut
// down further to the computed natal bodies when the pickers are restricted and the natal chart is
// chosen.
TByteSet TWWEv_Iter::RetrogradeReferenceBodies(int Chart) const
{
    TByteSet bodies;
    // A fresh record on each turn keeps the flag of one body from being taken for that of the
    // next.
    for (int b = 0; b < IterBodySlots; ++b) {
        CycleInfo info;
        BodyCycleInfo(b, info);
        if (info.Flag != 0) bodies.set(static_cast<std::size_t>(b));
    }
    // Chart 0 is the Natal row. For Transit the cycle test stands alone, even with restricted
    // pickers, unlike PickReferenceBodies, which then returns the transit bodies.
    if (RestrictPickers && Chart == 0) {
        TByteSet natal;
        ComputedBodiesSet(ChartRecords[0], natal);
        bodies &= natal;
    }
    return bodies;
}

// Reads the controls of the given page into plain choices and calls its generator with the
// context. True means the page was dealt with here; other pages go on to AddFromChartPages, whose
// answer is returned. The picked body sets are not part of the choices: the buttons keep them in
// IteratorSets().
bool TWWEv_Iter::AddFromMorePages(int Page, TIterContext& Context)
{
    switch (Page) {
    case PositionPage: {
        TPositionPageChoices c;
        // Row 1 is "Ingress in". Comparing with 1 also turns the -1 of an empty selection into 0,
        // "Position in".
        c.Mode = Pos_ComboBox_Mode->currentIndex() == 1 ? 1 : 0;
        c.Chart = Pos_ComboBox_Chart->currentIndex();
        const int item = Pos_ComboBox_Coord->currentIndex();
        // The row is translated to a code through the table whose order the box has to match; no
        // selection or a row past the table gives 0.
        c.Coordinate = item >= 0 && item < static_cast<int>(PositionCoordItems.size())
                           ? PositionCoordItems[static_cast<std::size_t>(item)].Code
                           : 0;
        c.HouseChart = Pos_ComboBox_Houses->currentIndex() == 1 ? 1 : 0;
        c.SplitBodies = SpeedButton6->isChecked();
        c.SplitPlaces = SpeedButton7->isChecked();
        GeneratePositions(Context, c);
        return true;
    }
    case PatternsPage: {
        TPatternPageChoices c;
        c.ApexChart = Figure_ComboBox_Rasw1->currentIndex();
        c.OtherChart = Figure_ComboBox_Rasw2->currentIndex();
        // The edit holds D.MMSS: 2.30 means 2 degrees 30 minutes and becomes 2.5.
        c.Orb = DmsToDecimal(Figure_Orb->Value());
        c.GrandTrine = Figure_GrandTrine->isChecked();
        c.GrandSquare = Figure_GrandSquare->isChecked();
        GeneratePatterns(Context, c);
        return true;
    }
    case CoordinatesPage: {
        TCoordinatesPageChoices c;
        c.Chart = Coord_ComboBox_Chart->currentIndex();
        const int item = Coord_ComboBox_Coord->currentIndex();
        // Same lookup as on the position page, but in a table of its own: the two boxes list
        // different coordinates, so row 2 is "Siderial" there and "Phase" here.
        c.Coordinate = item >= 0 && item < static_cast<int>(CoordinatesCoordItems.size())
                           ? CoordinatesCoordItems[static_cast<std::size_t>(item)].Code
                           : 0;
        c.StepItem = Coord_ComboBox_Step->currentIndex();
        c.Presence = Coord_Presence->isChecked();
        GenerateCoordinates(Context, c);
        return true;
    }
    case DaysPage:
        // The record is filled by position, week first and month second; swapped arguments would
        // compile just as well, as both are bool.
        GenerateDays(Context, TDaysPageChoices{Days_Week->isChecked(), Days_Month->isChecked()});
        return true;
    case HoursPage:
        GeneratePlanetaryHours(Context, Hours_ComboBox_Mode->currentIndex());
        return true;
    case GravitationPage:
        GenerateGravitation(Context, CheckedItems(*Grav_Items));
        return true;
    case RetrogradesPage:
        // Filled by position again: chart, then retrograde, then direct.
        GenerateRetrogrades(Context,
                            TRetrogradePageChoices{Retro_ComboBox_Chart->currentIndex(),
                                                   Retro_Retrograde->isChecked(), Retro_Direct->isChecked()});
        return true;
    case PhasesPage:
        GeneratePhases(
            Context, TPhasePageChoices{Phase_ComboBox_Chart->currentIndex(), Phase_Subdivision->isChecked()});
        return true;
    case BackFrontPage:
        // Order of the fields: first chart, second chart, mode, greatest angle in decimal degrees.
        // Mode is 0 for "Front Of" and 1 for everything else, so an empty selection counts as
        // "Back To".
        GenerateBackFront(Context, TBackFrontPageChoices{LeftRight_ComboBox_Rasw1->currentIndex(),
                                                         LeftRight_ComboBox_Rasw2->currentIndex(),
                                                         LeftRight_ComboBox_Mode->currentIndex() == 0 ? 0 : 1,
                                                         DmsToDecimal(LeftRight_MaxAngle->Value())});
        return true;
    case TowardsPage: {
        TTowardsPageChoices c;
        c.Chart1 = ComeTo_ComboBox_Rasw1->currentIndex();
        c.Chart2 = ComeTo_ComboBox_Rasw2->currentIndex();
        // currentIndex() is -1 when nothing is selected; max turns that into 0, "towards".
        c.Direction = std::max(ComeTo_ComboBox_Mode->currentIndex(), 0);
        c.Harmonic = ComeTo_Harmonic->value();
        c.StepItem = ComeTo_ComboBox_Step->currentIndex();
        c.Coordinates = CheckedItems(*ComeTo_Coords);
        GenerateTowards(Context, c);
        return true;
    }
    case WaxingPage: {
        // No chart is passed on this page, because both of its buttons pick bodies with chart 1.
        TWaxingPageChoices c;
        c.Harmonic = Wax_Harmonic->value();
        c.StepItem = Wax_ComboBox_Step->currentIndex();
        c.Coordinates = CheckedItems(*Wax_Coords);
        c.Waning = Wax_Waning->isChecked();
        c.Waxing = Wax_Waxing->isChecked();
        c.Graded = Wax_Graded->isChecked();
        GenerateWaxing(Context, c);
        return true;
    }
    case StelliumPage: {
        TStelliumPageChoices c;
        c.Chart = Stel_ComboBox_Chart->currentIndex();
        c.MinPlanets = Stel_Min->value();
        // Row 1 is "Anywhere on Zodiac". SectorItem below is filled even then, although its box is
        // hidden.
        c.Anywhere = Stel_ComboBox_Position->currentIndex() == 1;
        c.SectorItem = Stel_ComboBox_Step->currentIndex();
        c.Divisions = Stel_Divide->value();
        c.MaxSector = Stel_MaxSector->value();
        c.Geo = Stel_Geo->isChecked();
        c.Helio = Stel_Helio->isChecked();
        GenerateStellium(Context, c);
        return true;
    }
    case ZodiacalAspectsPage: {
        TZodiacalAspectPageChoices c;
        c.Chart1 = Zod_ComboBox_Rasw1->currentIndex();
        c.Chart2 = Zod_ComboBox_Rasw2->currentIndex();
        // Mode and house chart fall back to row 0, "Zodiacal aspect" and "Natal Houses", when
        // nothing is selected.
        c.Mode = std::max(Zod_ComboBox_Mode->currentIndex(), 0);
        c.HouseChart = Zod_ComboBox_Houses->currentIndex() == 1 ? 1 : 0;
        c.SplitFirst = Zod_Split1->isChecked();
        c.SplitSecond = Zod_Split2->isChecked();
        c.SplitDistances = Zod_Split3->isChecked();
        // Bit 0 is the same sign, so ticking "The same Sign" and "4 th" gives {0, 3}.
        c.Distances = CheckedItems(*Zod_Distances);
        GenerateZodiacalAspects(Context, c);
        return true;
    }
    case BetweenPage:
        // The angle goes first and is converted from D.MMSS; the starting 90.0 stays 90.
        GenerateBetween(Context,
                        TBetweenPageChoices{DmsToDecimal(Between_MaxAngle->Value()),
                                            Between_Between->isChecked(), Between_ApplySep->isChecked()});
        return true;
    case RisesBeforePage:
        GenerateRisesBefore(Context, Rises_ComboBox_Chart->currentIndex());
        return true;
    case DoublePositionPage:
        // The order is first mode (ComboBox24), second mode (ComboBox25), coordinates
        // (ComboBox23). All three are plain row numbers, so a swap would go unnoticed by the
        // compiler.
        GenerateDoublePositions(Context, TDoublePositionPageChoices{std::max(ComboBox24->currentIndex(), 0),
                                                                    std::max(ComboBox25->currentIndex(), 0),
                                                                    std::max(ComboBox23->currentIndex(), 0)});
        return true;
    default:
        return AddFromChartPages(Page, Context);
    }
}

} // namespace qv
