// The pick buttons, the planet status buttons and the timer's page rules of the Events Model Editor.
#include "astro/chart/chart_options.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "events/definition/event_text.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/editor/pick_rows.hpp"
#include "eventsui/editor/dialogs/editor_small_windows.hpp"
#include "eventsui/editor/dialogs/planets_status_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace qv {

namespace {

#define QV_CONDITION(expr) [](TEventDef& d) -> TRulerCondition& { return d.expr; }

struct StatusButton
{
    const char* Name;
    int Kind;
    TRulerCondition& (*Field)(TEventDef&);
};

const StatusButton StatusButtons[] = {
    {"Asp_BitBtn14", 2, QV_CONDITION(Aspect.A11)},
    {"BitBtn14", 2, QV_CONDITION(Aspect.A44)},
    {"Figure_Planet1_Status_BitBtn", 10, QV_CONDITION(PlanetaryPattern.F2A)},
    {"BitBtn_MoonAspect_Planet_Status", 25, QV_CONDITION(MoonFirstLastAspect.MA4)},
};

// The lists of a search mode drawn with arrow marks besides those the pages mark themselves.
const char* const ArrowMarkedLists[] = {"Vel1_ComboBox_ContMera", "VelDif_ComboBox_ContMera",
                                        "Cord_ComboBox_ContMera", "AdvAsp_ComboBoxDiskrCont",
                                        "ComboBox_Pict_Cont",     "ComboBox15",
                                        "AstTech_ComboBox_Cont"};

} // namespace

void TWW_EdEv::ConnectPickButtons()
{
    for (const TPickRow& row : EditorPickRows())
        if (auto* button = Control<QPushButton>(row.Button))
            connect(button, &QPushButton::clicked, this, [this, &row] { PickButtonClick(row); });
    for (const StatusButton& s : StatusButtons)
        if (auto* button = Control<QPushButton>(s.Name))
            connect(button, &QPushButton::clicked, this,
                    [this, button, s] { PlanetStatusClick(button, s.Kind, s.Field); });
    for (const char* name : ArrowMarkedLists)
        if (auto* box = Control<QComboBox>(name)) UseArrowMarks(box);
    // 'Direct/Retro': choosing the motion reads the pages.
    if (auto* motion = Control<QComboBox>("Vel_ComboBox3"))
        connect(motion, &QComboBox::activated, this, [this] { ReadEventPages(); });
    BitBtn5->show();
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
}

void TWW_EdEv::PickButtonClick(const TPickRow& Row)
{
    if (Row.ReadPagesFirst) ReadEventPages();
    TEventDef& d = EditorPageEvents()[static_cast<std::size_t>(Row.Page)];
    TPickContext context;
    ComputedBodiesSet(ChartRecords[0], context.ComputedBodies);
    context.AspectsInUse = AspectsInUse;
    if (auto* kind = Control<QComboBox>("ComboBox_Pict_Kind2")) context.PictureKindRow = kind->currentIndex();
    TByteSet set = PickStartSet(Row, d);
    SelectObjectSet(set, PickReferenceSet(Row, d, context), Row.Caption, Row.Mode, Row.Limit);
    int harmonic = 1;
    if (auto* spin = Control<QSpinBox>("Med_HSpinEdit")) harmonic = spin->value();
    ApplyPickResult(Row, d, set, harmonic);
    if (auto* button = Control<QPushButton>(Row.Button))
        button->setText(platform::SymbolText(PickCaption(Row, d)));
}

void TWW_EdEv::PlanetStatusClick(QPushButton* Button, int Kind, TRulerCondition& (*Field)(TEventDef&))
{
    TRulerCondition& condition = Field(EditorPageEvents()[static_cast<std::size_t>(Kind)]);
    EditRulerCondition(condition, font());
    Button->setText(platform::SymbolText(RulerConditionText(condition)));
}

void TWW_EdEv::BitBtn5Click()
{
    TEventDef d;
    if (PickFromEventsClipboard(d)) ShowDefinitionOnPage(d);
}

void TWW_EdEv::PageTimerRules()
{
    // Controls by page, since some names stand on several pages.
    const auto find = [this](int kind, const char* name) -> QWidget* {
        QWidget* sheet = Pages[static_cast<std::size_t>(kind)].Sheet;
        return sheet ? sheet->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    };
    const auto row = [&](int kind, const char* name) {
        auto* box = qobject_cast<QComboBox*>(find(kind, name));
        return box ? box->currentIndex() : -1;
    };
    const auto checked = [&](int kind, const char* name) {
        auto* box = qobject_cast<QCheckBox*>(find(kind, name));
        return box && box->isChecked();
    };
    const auto enable = [&](int kind, const char* name, bool on) {
        if (QWidget* w = find(kind, name)) w->setEnabled(on);
    };
    // 'Zodiac': the ingress type for "Ingress in".
    enable(0, "Pos_ComboBox_IngressType", row(0, "Pos_ComboBox3") == 1);
    // 'Aspects', 'Middle Points', 'FAM Model': an orb of 0 is a culmination (no direction on 'FAM Model').
    const auto zeroOrb = [&](int kind, const char* orb) {
        auto* edit = dynamic_cast<THEditMask*>(find(kind, orb));
        return edit && edit->IsValid() && edit->RealValue() == 0;
    };
    const auto select = [&](int kind, const char* name, int r) {
        if (auto* box = qobject_cast<QComboBox*>(find(kind, name)); box && box->currentIndex() != r)
            box->setCurrentIndex(r);
    };
    if (zeroOrb(2, "Asp_HEditMask1")) select(2, "Asp_ComboBox4", 1);
    if (zeroOrb(3, "Med_HEditMask")) select(3, "Med_ComboBox_ContMera", 1);
    if (zeroOrb(8, "Angl_Orb_HEditMask")) {
        select(8, "Angl_Continue_ComboBox", 1);
        select(8, "Angl_AspType_ComboBox", 2);
    }
    if (row(8, "Angl_Continue_ComboBox") == 1) select(8, "Angl_AspType_ComboBox", 2);
    // 'Aspects': "Horary" for exactly one of "Applying" and "Separating".
    enable(2, "Asp_CheckBox_Horary",
           checked(2, "Asp_CheckBox_Applying") != checked(2, "Asp_CheckBox_Separating"));
    // 'Middle Points': the harmonic for the conjunction alone.
    enable(3, "Med_HSpinEdit", EditorPageEvents()[3].Midpoint.M3 == MakeByteSet({1}));
    // 'Position': signs in the coordinates that have them.
    const int coord = row(4, "Cord_ComboBox_Mera");
    enable(4, "Cord_BitBtn_Zod", coord < 3 || coord == 7 || coord == 8);
    // 'Stellium': the arc's centre when it is used.
    enable(23, "HEditMask_InSector_Arc_Center", checked(23, "CheckBox_InSector_Use"));
    // 'Age': the second limit for "Between".
    if (QWidget* w = find(29, "MaskEdit_TrsTime_T2")) ShowRow(w, row(29, "ComboBox_TrsTime_Kind") == 2);
    // 'Cycles/Gravit.': the static cycle for the rows 4 and 25, its extra number for row 25.
    const int cycle = row(30, "ComboBox_NumKind");
    for (const char* name : {"NumInp_Num_Cycle", "HEditMask_Num_AddAngle"})
        if (QWidget* w = find(30, name)) ShowRow(w, cycle == 4 || cycle == 25);
    if (QWidget* w = find(30, "NumInp2")) ShowRow(w, cycle == 25);
    // 'Pl. Hours/Lunar D.': the ruling bodies for "Planetary Hours".
    if (QWidget* w = find(32, "BitBtn_PlanetaryH_S")) ShowRow(w, row(32, "ComboBox4") <= 0);
    // 'Asteroid Asp.': the asteroid panel while the Swiss Ephemeris is used; its marker red without it,
    // green with it.
    const bool swiss = ChartOptions.Swiss_Ephem_Loaded;
    enable(26, "Panel_Asteroids", swiss);
    if (QWidget* marker = find(26, "Shape_Asteroids")) {
        const QString style = swiss ? QStringLiteral("background: #00ff00; border-radius: 6px;")
                                    : QStringLiteral("background: #ff0000; border-radius: 6px;");
        if (marker->styleSheet() != style) marker->setStyleSheet(style);
    }
    // 'Angle Diff./Orbit': the curvature for the triangle waves (rows 18 and 19).
    const int function = row(31, "ComboBox_NumAngl_Func");
    if (QWidget* w = find(31, "Panel20")) w->setVisible(function == 18 || function == 19);
    // 'Aspect Strength': the search mode for the culmination rows 0 and 2.
    const int culmination = row(45, "AdvAsp_ComboBox_CulmKind");
    enable(45, "AdvAsp_ComboBoxDiskrCont", culmination == 0 || culmination == 2);
}

} // namespace qv
