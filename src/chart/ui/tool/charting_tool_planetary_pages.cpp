// The Charting Tool's pages of the planetary and measuring figures: 13 "Equidistant Lines (Planetary
// Time)", 16 "Advanced" (the strings), 21 "Planetary Price Slice", 22 "Multi Planetary Fan ", 23
// "Counters" and 24 "Planetary Fan".
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/primitive.hpp"
#include "chart/tool/planetary_edits.hpp"
#include "chart/tool/tool_files.hpp"
#include "chart/ui/tool/charting_tool_window.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "prices/series/time_set.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using platform::ToUnicode;

// The position in this table is the body number kept in the figure's fields: 0 is Sun, 9 is Pluto,
// 10 is Asc and 11 is MC. The lists built from it write their index straight into those fields, so
// reordering or inserting a name would change what stored figures mean.
const char* const BodyItems[] = {"Sun",    "Moon",   "Mercury", "Venus", "Mars", "Jupiter",
                                 "Saturn", "Uranus", "Neptune", "Pluto", "Asc",  "MC"};
// The index is what PlLines_Scale and PlLines1_Scale hold. Each entry is ten times the one before,
// so entry i reads as 10^(i-6) dollars per degree: entry 4 is 0.01 $, entry 6 is 1 $ and entry 10
// is 10000 $.
const char* const ScaleItems[] = {"1 deg=0.000001 $", "1 deg=0.00001 $", "1 deg=0.0001 $", "1 deg=0.001 $",
                                  "1 deg=0.01 $",     "1 deg=0.1 $",     "1 deg=1 $",      "1 deg=10 $",
                                  "1 deg=100 $",      "1 deg=1000 $",    "1 deg=10000 $"};

// Builds a list whose row number equals the body number, so that handlers can store currentIndex()
// without translation. The Parent owns the box.
QComboBox* BodyList(QWidget* Parent)
{
    auto* box = platform::MakeCombo(Parent, nullptr);
    for (const char* b : BodyItems)
        box->addItem(QString::fromLatin1(b));
    return box;
}

void SetIndex(QComboBox* Box, int V)
{
    // A stored value outside the list shows as no selection instead of a wrong entry: in a
    // twelve-row body list, 11 selects MC, while 12 and -1 both give -1.
    Box->setCurrentIndex(V >= 0 && V < Box->count() ? V : -1);
}

// Installs a vertical layout as the layout of Page, which takes the widgets as its children. The
// closing stretch takes up spare height, so the controls stay packed at the top.
QVBoxLayout* Stack(QWidget* Page, std::initializer_list<QWidget*> Widgets)
{
    auto* l = new QVBoxLayout(Page);
    for (QWidget* w : Widgets)
        l->addWidget(w);
    l->addStretch();
    return l;
}

// The place of the figure's series in decimal degrees.
std::pair<double, double> Place(const TPrimitive& F)
{
    // A figure without a series is placed at longitude 0, latitude 0, so the angle calculations
    // still receive a usable pair.
    if (!F.Series) return {0, 0};
    return {DmsToDecimal(F.Series->Longitude), DmsToDecimal(F.Series->Latitude)};
}

// Turns a figure's stored time into a moment. With TimeBar equal to 1 the stored number is a
// position in the series and needs the series to be translated; otherwise it already is the
// moment. An empty value stays empty, and a position without a series becomes empty.
double MomentOf(const TPrimitive& F, double Stored)
{
    if (IsEmptyValue(Stored)) return EmptyValue;
    if (F.TimeBar != 1) return Stored;
    return F.Series ? F.Series->PositionToTime(true, Stored) : EmptyValue;
}

// The inverse of MomentOf(), used before a computed moment is written back to t_min or t_max.
// Skipping it for a figure with TimeBar equal to 1 would put a time where a series position is
// expected.
double StoredOf(const TPrimitive& F, double Moment)
{
    if (IsEmptyValue(Moment) || F.TimeBar != 1) return Moment;
    return F.Series ? F.Series->TimeToPosition(Moment) : EmptyValue;
}

// Hands out the shared planetary object once EnsureLoaded() has succeeded, or null when it has
// not. The caller must test the pointer and must not delete it, since it points at a global.
TPlanetary_T* PlanetaryObject()
{
    TPlanetary_T& t = GlobalPlanetaryTime();
    return t.EnsureLoaded() ? &t : nullptr;
}

} // namespace

// --- page 13 "Equidistant Lines (Planetary Time)" -----------------------------------------------------

double TWW_Primitive::PlanetaryAngleAt(double Moment) const
{
    // The object set on this window takes precedence, and the shared one is the fallback. When
    // neither is available, or the moment is empty, the result is EmptyValue, which callers test
    // before using the angle.
    TPlanetary_T* time = PlanetaryTime ? PlanetaryTime : PlanetaryObject();
    if (!time || IsEmptyValue(Moment)) return EmptyValue;
    const auto [lon, lat] = Place(*Figure);
    return time->PairAngle(Figure->Pl_Time_Lines_Obj1, Figure->Pl_Time_Lines_Obj2, lon, lat, Moment,
                           Figure->Pl_Time_Lines_Zod);
}

// Recomputes the step and initial angle texts from the angles at the figure's two times. It is the
// reading side of StepApplyClick() and InitialApplyClick(), and has to run again after a change of
// body or zodiac, because both angles depend on those.
void TWW_Primitive::FillManualAngles()
{
    // Only cycle kinds 0 and 100 have a manual step and initial angle; the page's filler shows the
    // manual group for the same two kinds.
    if (Figure->Kind != TFigureKind::PlanetaryLines || (Figure->Cycle_Kind != 0 && Figure->Cycle_Kind != 100))
        return;
    const double a1 = PlanetaryAngleAt(MomentOf(*Figure, Figure->t_min));
    const double a2 = PlanetaryAngleAt(MomentOf(*Figure, Figure->t_max));
    // If either end has no angle, the texts are left as they were, because a step needs both ends.
    if (IsEmptyValue(a1) || IsEmptyValue(a2)) return;
    // The same body chosen twice stands for a single body rather than a pair. The flag is worked
    // out the same way in both apply methods, so that the shown text and its reading back agree.
    const bool one = Figure->Pl_Time_Lines_Obj1 == Figure->Pl_Time_Lines_Obj2;
    const TManualAngles m = ManualAngles(one, a1, a2);
    EditPlanetStep->setText(ToUnicode(m.Step));
    EditPlanetInitial->setText(ToUnicode(m.Initial));
    // A negative Sign means the initial angle is not expressed within a sign, so the list is
    // hidden. Otherwise Sign is the zero-based row of the list.
    ComboBoxPlanetSign->setVisible(m.Sign >= 0);
    if (m.Sign >= 0) ComboBoxPlanetSign->setCurrentIndex(m.Sign);
}

// Moves the figure's second time so that the typed step holds from the first. The text and the
// angle at t_min give a target angle, TimeOfPairAngle() gives the moment for it, and that moment
// becomes t_max. Any failure on the way returns before the figure is touched.
void TWW_Primitive::StepApplyClick()
{
    TPlanetary_T* time = PlanetaryTime ? PlanetaryTime : PlanetaryObject();
    if (!time) return;
    const double a1 = PlanetaryAngleAt(MomentOf(*Figure, Figure->t_min));
    if (IsEmptyValue(a1)) return;
    const bool one = Figure->Pl_Time_Lines_Obj1 == Figure->Pl_Time_Lines_Obj2;
    double target = 0;
    if (!StepTarget(platform::FromUnicode(EditPlanetStep->text()), one, a1, target)) return;
    const auto [lon, lat] = Place(*Figure);
    // The present t_max is passed in as the moment for the search, and the target comes from the
    // angle at t_min, so both ends of the figure take part in the result.
    const double t =
        time->TimeOfPairAngle(Figure->Pl_Time_Lines_Obj1, Figure->Pl_Time_Lines_Obj2, lon, lat,
                              MomentOf(*Figure, Figure->t_max), target, Figure->Pl_Time_Lines_Zod);
    if (IsEmptyValue(t)) return;
    // The search result is a moment, while a figure with TimeBar equal to 1 keeps series
    // positions, hence the conversion.
    Figure->t_max = StoredOf(*Figure, t);
    Changed();
}

// Moves the figure's first time to the typed initial angle, then applies the step again so that
// the second time follows. The sign list is read together with the text because the angle may be
// given within a sign.
void TWW_Primitive::InitialApplyClick()
{
    TPlanetary_T* time = PlanetaryTime ? PlanetaryTime : PlanetaryObject();
    if (!time) return;
    const bool one = Figure->Pl_Time_Lines_Obj1 == Figure->Pl_Time_Lines_Obj2;
    // Used twice: for the angle the figure has now, and as the moment handed to the search for the
    // new one.
    const double m1 = MomentOf(*Figure, Figure->t_min);
    const double a = PlanetaryAngleAt(m1);
    if (IsEmptyValue(a)) return;
    double target = 0;
    if (!InitialTarget(platform::FromUnicode(EditPlanetInitial->text()), ComboBoxPlanetSign->currentIndex(),
                       one, a, target))
        return;
    const auto [lon, lat] = Place(*Figure);
    const double t = time->TimeOfPairAngle(Figure->Pl_Time_Lines_Obj1, Figure->Pl_Time_Lines_Obj2, lon, lat,
                                           m1, target, Figure->Pl_Time_Lines_Zod);
    if (IsEmptyValue(t)) return;
    Figure->t_min = StoredOf(*Figure, t);
    // Must come after t_min is stored, because StepApplyClick() measures its step from the angle
    // at t_min. It can return without doing anything, for example when the step text cannot be
    // read, so the Changed() below reports the move of t_min in its own right.
    StepApplyClick();
    Changed();
}

// Offers the figure's computed line times for saving, through the common time series dialog. The
// points are added before the dialog is shown, and the dialog is destroyed on return.
void TWW_Primitive::ExportLinesClick()
{
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, ""));
    // The dialog receives the address of the series' own time zone, so the series has to stay
    // alive while the dialog is open.
    if (Figure->Series) form->TimeZone = &Figure->Series->TimeZone();
    // A copy, so that sorting leaves the order of the figure's own Line_Times alone. Pairs compare
    // by time first and by value when the times are equal.
    std::vector<std::pair<double, double>> pairs = Figure->Line_Times;
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [t, v] : pairs)
        form->Points.Add(t, v, 0);
    form->FormShow();
    platform::RunModal(*form);
}

// Creates the controls and wires them to whatever figure Figure points to when they are used.
// Handlers write to the figure and call Changed(); the filler added near the end does the reverse
// and also hides the controls that do not apply to the figure's Cycle_Kind.
QWidget* TWW_Primitive::BuildPlanetaryLinesPage()
{
    auto* page = new QWidget;
    ComboBoxPlanetObj1 = BodyList(page);
    ComboBoxPlanetObj2 = BodyList(page);
    ComboBoxPlanetZod = platform::MakeCombo(page, nullptr, {"Geo", "Helio", "Phase"});
    // One handler serves all three lists and stores all three values. FillManualAngles() follows
    // the assignments because it reads the new bodies from the figure.
    const auto bodiesChanged = [this] {
        // Setting a list from code emits the same signal as a user's choice. Without this guard,
        // filling the first list would store the other two while they still show the previous
        // figure's values.
        if (filling_) return;
        Figure->Pl_Time_Lines_Obj1 = ComboBoxPlanetObj1->currentIndex();
        Figure->Pl_Time_Lines_Obj2 = ComboBoxPlanetObj2->currentIndex();
        Figure->Pl_Time_Lines_Zod = ComboBoxPlanetZod->currentIndex();
        FillManualAngles();
        Changed();
    };
    for (QComboBox* box : {ComboBoxPlanetObj1, ComboBoxPlanetObj2, ComboBoxPlanetZod})
        connect(box, &QComboBox::currentIndexChanged, this, bodiesChanged);
    ButtonPlanetMenu = new QToolButton(page);
    ButtonPlanetMenu->setText(QStringLiteral("..."));
    connect(ButtonPlanetMenu, &QToolButton::clicked, this, [this, bodiesChanged] {
        // PlanetMenuChosen() receives the position in this list and decides by number, so the
        // order here and the cases there must change together.
        static const std::vector<std::string> entries{
            "Sun",  "Moon",    "Moon Phase", "Mercury Phase", "Venus Phase", "Mercury", "Venus",
            "Mars", "Jupiter", "Saturn",     "Uranus",        "Neptune",     "Pluto"};
        PopupListMenu(
            BodyMenu, this, entries, [this, bodiesChanged](int i) { PlanetMenuChosen(i); },
            QCursor::pos().x(), QCursor::pos().y());
    });
    ButtonPlanetBase = platform::MakeButton(page, nullptr, "Base");
    connect(ButtonPlanetBase, &QPushButton::clicked, this, [this] {
        // For cycle kinds 100 to 110 the button chooses the colour of up bars; for the others it
        // edits the base line style. A cancelled colour choice returns no value and leaves the
        // colour as it is.
        if (Figure->Cycle_Kind >= 100 && Figure->Cycle_Kind <= 110) {
            if (const auto c = platform::ChooseColor(static_cast<unsigned>(Figure->Bar_Color_Plus)))
                Figure->Bar_Color_Plus = static_cast<std::int32_t>(*c);
        } else {
            EditLineStyle(Figure->Cycle_Line_Style);
        }
        Changed();
    });
    ButtonPlanetOver = platform::MakeButton(page, nullptr, "Over.");
    connect(ButtonPlanetOver, &QPushButton::clicked, this, [this] {
        // The same division as for the Base button: the colour of down bars for kinds 100 to 110,
        // the style in Parallel_Line_Line for the rest.
        if (Figure->Cycle_Kind >= 100 && Figure->Cycle_Kind <= 110) {
            if (const auto c = platform::ChooseColor(static_cast<unsigned>(Figure->Bar_Color_Minus)))
                Figure->Bar_Color_Minus = static_cast<std::int32_t>(*c);
        } else {
            EditLineStyle(Figure->Parallel_Line_Line);
        }
        Changed();
    });
    ComboBoxPlanetPoint = NewIndexList(
        page, {"No point", "Point angles", "Angles & planet"},
        [this] { return Figure->Pl_Time_Lines_Point_Angle; },
        [this](int i) { Figure->Pl_Time_Lines_Point_Angle = i; });
    GroupBoxPlanetManual = new QGroupBox(QStringLiteral("Manually (deg.minsec)"), page);
    EditPlanetStep = new QLineEdit(GroupBoxPlanetManual);
    EditPlanetInitial = new QLineEdit(GroupBoxPlanetManual);
    ComboBoxPlanetSign = new QComboBox(GroupBoxPlanetManual);
    // SignAbbreviations is read from element 1, so sign 1 lands in row 0 and sign 12 in row 11.
    // The Sign from ManualAngles() and the index passed to InitialTarget() are these zero-based
    // rows.
    for (int s = 1; s <= 12; ++s)
        ComboBoxPlanetSign->addItem(QString::fromLatin1(SignAbbreviations[static_cast<std::size_t>(s)]));
    ComboBoxPlanetSign->setCurrentIndex(0);
    ButtonPlanetStep = platform::MakeButton(GroupBoxPlanetManual, nullptr, "Step");
    ButtonPlanetInitial = platform::MakeButton(GroupBoxPlanetManual, nullptr, "Initial angle");
    connect(ButtonPlanetStep, &QPushButton::clicked, this, [this] { StepApplyClick(); });
    connect(ButtonPlanetInitial, &QPushButton::clicked, this, [this] { InitialApplyClick(); });
    {
        auto* l = new QVBoxLayout(GroupBoxPlanetManual);
        auto* step = new QHBoxLayout;
        step->addWidget(ButtonPlanetStep);
        step->addWidget(EditPlanetStep, 1);
        auto* initial = new QHBoxLayout;
        initial->addWidget(ButtonPlanetInitial);
        initial->addWidget(EditPlanetInitial, 1);
        initial->addWidget(ComboBoxPlanetSign);
        l->addLayout(step);
        l->addLayout(initial);
    }
    GroupBoxPlanetMaxLines = new QGroupBox(QStringLiteral("Max Lines"), page);
    SpinPlanetMaxLines = NewSpin(GroupBoxPlanetMaxLines, 0, 10000, Figure->Pl_Time_Lines_MaxLines1);
    SpinPlanetMaxLines->setSingleStep(10);
    (new QVBoxLayout(GroupBoxPlanetMaxLines))->addWidget(SpinPlanetMaxLines);
    ComboBoxPlanetDraw = NewIndexList(
        page, {"Line", "Arrow", "All"}, [this] { return Figure->Pl_Time_Lines_What_Draw; },
        [this](int i) { Figure->Pl_Time_Lines_What_Draw = i; });
    GroupBoxPlanetSteps = new QGroupBox(QStringLiteral("Steps (deg.min)"), page);
    MemoSteps = new QPlainTextEdit(GroupBoxPlanetSteps);
    ButtonPlanetStepsOK = platform::MakeButton(GroupBoxPlanetSteps, nullptr, "Ok");
    ButtonPlanetStepsH = platform::MakeButton(GroupBoxPlanetSteps, nullptr, "H");
    SpinPlanetStepsH = new QSpinBox(GroupBoxPlanetSteps);
    SpinPlanetStepsH->setRange(1, 360);
    SpinPlanetStepsH->setValue(12);
    connect(ButtonPlanetStepsOK, &QPushButton::clicked, this, [this] {
        StoreSteps();
        Changed();
    });
    connect(ButtonPlanetStepsH, &QPushButton::clicked, this, [this] {
        // The generated line replaces whatever the memo held, and is stored at once, so OK need
        // not be pressed afterwards. The memo is filled before StoreSteps(), which is given no
        // text of its own.
        MemoSteps->setPlainText(ToUnicode(HarmonicStepsLine(SpinPlanetStepsH->value())));
        StoreSteps();
        Changed();
    });
    {
        auto* l = new QVBoxLayout(GroupBoxPlanetSteps);
        l->addWidget(MemoSteps);
        auto* row = new QHBoxLayout;
        row->addWidget(ButtonPlanetStepsOK);
        row->addWidget(ButtonPlanetStepsH);
        row->addWidget(SpinPlanetStepsH);
        l->addLayout(row);
    }
    ButtonPlanetExport = platform::MakeButton(page, nullptr, "");
    ButtonPlanetExport->setToolTip(QStringLiteral("Save lines into Excel file"));
    connect(ButtonPlanetExport, &QPushButton::clicked, this, [this] {
        // The button has two jobs. For kinds 100 to 110 it is labelled "Line" and edits
        // Cycle_Line_Style, since the Base button is then taken by the bar colour; for the others
        // it exports the line times.
        if (Figure->Cycle_Kind >= 100 && Figure->Cycle_Kind <= 110) {
            EditLineStyle(Figure->Cycle_Line_Style);
            Changed();
        } else {
            ExportLinesClick();
        }
    });
    SpinPlanetFont = new QSpinBox(page);
    SpinPlanetFont->setRange(1, 100);
    connect(SpinPlanetFont, &QSpinBox::valueChanged, this, [this](int v) {
        if (filling_) return;
        // The size goes into LabelFontSize, not into a field reached through Figure, and the
        // filler loads it from there as well.
        LabelFontSize = v;
        Changed();
    });
    CheckBoxPlanetFillout = NewCheck(page, "Fillout bar", Figure->Bar_FillOut);
    CheckBoxPlanetPrice = new QCheckBox(QStringLiteral("Price"), page);
    connect(CheckBoxPlanetPrice, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        // Written as 1 or 0. The filler ticks the box for exactly 1, so any other stored value
        // shows as unticked.
        Figure->Pl_Time_Lines_Prolong = on ? 1 : 0;
        Changed();
    });
    // Loads the page from the figure. The bodies, zodiac, font and price box are loaded for every
    // kind of figure; the steps text and the visibility rules apply to planetary lines alone.
    fillers_.push_back([this] {
        SetIndex(ComboBoxPlanetObj1, Figure->Pl_Time_Lines_Obj1);
        SetIndex(ComboBoxPlanetObj2, Figure->Pl_Time_Lines_Obj2);
        SetIndex(ComboBoxPlanetZod, Figure->Pl_Time_Lines_Zod);
        SpinPlanetFont->setValue(LabelFontSize);
        CheckBoxPlanetPrice->setChecked(Figure->Pl_Time_Lines_Prolong == 1);
        // What follows interprets Cycle_Kind, which is done here for this kind of figure only.
        if (Figure->Kind != TFigureKind::PlanetaryLines) return;
        MemoSteps->setPlainText(ToUnicode(Figure->Pl_Time_Lines_Steps));
        const int k = Figure->Cycle_Kind;
        // Kind 100 is a bar but not a timeBar, and that difference decides the body controls. With
        // k = 100 the bar colours and the body lists are both shown; with k = 105 the colours stay
        // and the body lists, zodiac, menu and point list go; with k = 0 the line controls appear
        // instead of the bar ones.
        const bool bar = k >= 100 && k <= 110, timeBar = k >= 101 && k <= 110;
        GroupBoxPlanetManual->setVisible((k == 0 || k == 100) && !timeBar);
        // Kind 3 takes its lines from the typed steps, so the steps group and the "Max Lines"
        // group are never shown together.
        GroupBoxPlanetSteps->setVisible(k == 3);
        GroupBoxPlanetMaxLines->setVisible(k != 3);
        ButtonPlanetMenu->setVisible(!timeBar);
        ButtonPlanetBase->setText(QString::fromLatin1(bar ? "Up bar" : "Base"));
        ButtonPlanetOver->setText(QString::fromLatin1(bar ? "Down bar" : "Over."));
        ButtonPlanetExport->setText(QString::fromLatin1(bar ? "Line" : ""));
        ComboBoxPlanetDraw->setVisible(!bar);
        CheckBoxPlanetPrice->setVisible(!bar);
        CheckBoxPlanetFillout->setVisible(bar);
        for (QWidget* w :
             {static_cast<QWidget*>(ComboBoxPlanetPoint), static_cast<QWidget*>(ComboBoxPlanetObj1),
              static_cast<QWidget*>(ComboBoxPlanetObj2), static_cast<QWidget*>(ComboBoxPlanetZod)})
            w->setVisible(!timeBar);
        // Comes after the early return and the visibility settings; it decides by itself whether
        // the sign list inside the manual group is shown.
        FillManualAngles();
    });
    auto* bodies = new QHBoxLayout;
    bodies->addWidget(ComboBoxPlanetObj1);
    bodies->addWidget(ComboBoxPlanetObj2);
    bodies->addWidget(ButtonPlanetMenu);
    auto* l = new QVBoxLayout(page);
    l->addLayout(bodies);
    // The casts give the braced list one element type; without them the loop could not deduce a
    // type from a mixture of widget classes.
    for (QWidget* w :
         {static_cast<QWidget*>(ComboBoxPlanetZod), static_cast<QWidget*>(ButtonPlanetBase),
          static_cast<QWidget*>(ButtonPlanetOver), static_cast<QWidget*>(ComboBoxPlanetPoint),
          static_cast<QWidget*>(GroupBoxPlanetManual), static_cast<QWidget*>(GroupBoxPlanetMaxLines),
          static_cast<QWidget*>(ComboBoxPlanetDraw), static_cast<QWidget*>(GroupBoxPlanetSteps),
          static_cast<QWidget*>(ButtonPlanetExport),
          static_cast<QWidget*>(new QLabel(QStringLiteral("Font"), page)),
          static_cast<QWidget*>(SpinPlanetFont), static_cast<QWidget*>(CheckBoxPlanetFillout),
          static_cast<QWidget*>(CheckBoxPlanetPrice)})
        l->addWidget(w);
    l->addStretch();
    return page;
}

// Translates a row of the body menu into a pair of bodies and a zodiac. A plain body is stored in
// both places, which the rest of the page treats as a single body; a phase entry pairs the body
// with the Sun.
void TWW_Primitive::PlanetMenuChosen(int Entry)
{
    // The zodiac starts from the present choice, so plain bodies keep it and only the three phase
    // entries replace it.
    int a = 0, b = 0, zod = ComboBoxPlanetZod->currentIndex();
    switch (Entry) {
    case 0:
        a = b = 0;
        break;
    case 1:
        a = b = 1;
        break;
    case 2:
        // Moon Phase: Moon (1) against Sun (0), with the zodiac set to row 0, "Geo".
        a = 1, b = 0, zod = 0;
        break;
    case 3:
        // Mercury Phase: Mercury (2) against Sun (0), with the zodiac set to row 1, "Helio". Venus
        // Phase below differs only in its body, 3.
        a = 2, b = 0, zod = 1;
        break;
    case 4:
        a = 3, b = 0, zod = 1;
        break;
    default:
        // The three phase entries sit between the Moon and Mercury, hence the shift by 3, which
        // holds up to "Pluto": entry 12 becomes body 9.
        a = b = Entry - 3; // "Mercury" (5) is body 2
        break;
    }
    ComboBoxPlanetObj1->setCurrentIndex(a);
    ComboBoxPlanetObj2->setCurrentIndex(b);
    ComboBoxPlanetZod->setCurrentIndex(zod);
    // Each list above that really changes fires its own handler, which stores the lists as they
    // stand at that moment, possibly with only the first one updated. Writing all three fields
    // here makes the final state independent of which signals were sent.
    Figure->Pl_Time_Lines_Obj1 = a;
    Figure->Pl_Time_Lines_Obj2 = b;
    Figure->Pl_Time_Lines_Zod = zod;
    FillManualAngles();
    Changed();
}

// --- page 16 "Advanced" ---------------------------------------------------------------------------

QWidget* TWW_Primitive::BuildStringsPage()
{
    // Primitive1617_Kind selects one of three tabs: 0 is F, 1 is AR and 2 is H. Primitive1617_Val1
    // has two uses, the number of overtones for kinds 0 and 2 and the AR order for kind 1, which
    // is why the two spin boxes check the kind before writing.
    auto* page = new QWidget;
    ButtonStringWave = NewStyleButton(page, "Wave", Figure->Fib_Base_Line);
    ButtonStringOver = NewStyleButton(page, "Over.", Figure->Retr_Line);
    ButtonStringBase = NewStyleButton(page, "Base", Figure->Pitchfork_Angle_Style);
    ComboBoxStringScale = NewIndexList(
        page, {"Autoscale", "Scale Manually", "Full Screen"}, [this] { return Figure->Primitive1617_Val2; },
        [this](int i) { Figure->Primitive1617_Val2 = i; });
    SpinStringOvertones = new QSpinBox(page);
    SpinStringOvertones->setRange(1, 48);
    connect(SpinStringOvertones, &QSpinBox::valueChanged, this, [this](int v) {
        // For kind 1 the field holds the AR order, so a change of the overtones box must not reach
        // it.
        if (filling_ || (Figure->Primitive1617_Kind != 0 && Figure->Primitive1617_Kind != 2)) return;
        Figure->Primitive1617_Val1 = v;
        Changed();
    });
    PageControlStringKind = new QTabWidget(page);
    auto* f = new QWidget;
    ComboBoxStringWaveForm = NewIndexList(
        f, {"Sin", "Step", "Triangle"}, [this] { return Figure->Primitive1617_Val5; },
        [this](int i) { Figure->Primitive1617_Val5 = i; });
    CheckBoxStringOvertones = new QCheckBox(QStringLiteral("View Overtones"), f);
    connect(CheckBoxStringOvertones, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        Figure->Primitive1617_Val3 = on ? 1 : 0;
        Changed();
    });
    Stack(f, {ComboBoxStringWaveForm, CheckBoxStringOvertones});
    auto* ar = new QWidget;
    SpinStringAROrder = new QSpinBox(ar);
    SpinStringAROrder->setRange(3, 1000);
    connect(SpinStringAROrder, &QSpinBox::valueChanged, this, [this](int v) {
        // The counterpart of the check in the overtones box: for kinds 0 and 2 this field is the
        // number of overtones.
        if (filling_ || Figure->Primitive1617_Kind != 1) return;
        // The fit's arrays hold an order of 400 at most.
        Figure->Primitive1617_Val1 = std::min(v, 400);
        Changed();
    });
    Stack(ar, {new QLabel(QStringLiteral("AR order"), ar), SpinStringAROrder});
    auto* h = new QWidget;
    MemoStringPeriods = new QPlainTextEdit(h);
    ButtonStringPeriodsOK = platform::MakeButton(h, nullptr, "OK");
    LabelStringUnit = new QLabel(h);
    connect(ButtonStringPeriodsOK, &QPushButton::clicked, this, [this] {
        std::string text;
        const QString memo = MemoStringPeriods->toPlainText();
        if (!memo.isEmpty())
            for (const QString& line : memo.split(QLatin1Char('\n')))
                text += platform::FromUnicode(line) + "@";
        Figure->Advanced_Lines = text;
        Changed();
    });
    Stack(h, {MemoStringPeriods, ButtonStringPeriodsOK, LabelStringUnit});
    PageControlStringKind->addTab(f, QStringLiteral("F"));
    PageControlStringKind->addTab(ar, QStringLiteral("AR"));
    PageControlStringKind->addTab(h, QStringLiteral("H"));
    auto* target = new QWidget;
    ListStringTarget = new QListWidget(target);
    // The row number is the value kind stored in Primitive1617_Val4, so the rows must follow the
    // numbering that ValueKindName() uses.
    for (int k = 0; k < ValueKindCount; ++k)
        ListStringTarget->addItem(ToUnicode(ValueKindName(ValueKindNames, k)));
    connect(ListStringTarget, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that nothing is selected, as when the filler meets a stored kind outside
        // the list; it is not a value to store.
        if (filling_ || row < 0) return;
        Figure->Primitive1617_Val4 = row;
        Changed();
    });
    Stack(target, {ListStringTarget});
    auto* pages = new QTabWidget(page);
    pages->addTab(PageControlStringKind, QStringLiteral("Kind"));
    pages->addTab(target, QStringLiteral("Target"));
    // The tab shows the figure's kind and does not change it. It is connected after the three tabs
    // are added, so the first tab becoming current during construction does not run the handler.
    connect(PageControlStringKind, &QTabWidget::currentChanged, this, [this](int index) {
        const int kind = std::clamp(Figure->Primitive1617_Kind, 0, 2);
        // Setting the index back emits the signal once more, but then index equals kind and the
        // handler stops. The clamp matches the one in the filler; with different limits the two
        // would disagree about the tab for a kind outside 0 to 2.
        if (index != kind) PageControlStringKind->setCurrentIndex(kind); // a change of tab is refused
    });
    fillers_.push_back([this] {
        const int kind = Figure->Primitive1617_Kind;
        // Only the box that owns Primitive1617_Val1 for this kind is loaded; the other keeps its
        // number, which means nothing for this figure.
        if (kind == 0 || kind == 2)
            SpinStringOvertones->setValue(std::clamp(Figure->Primitive1617_Val1, 1, 48));
        if (kind == 1) SpinStringAROrder->setValue(std::clamp(Figure->Primitive1617_Val1, 3, 1000));
        PageControlStringKind->setCurrentIndex(std::clamp(kind, 0, 2));
        CheckBoxStringOvertones->setChecked(Figure->Primitive1617_Val3 != 0);
        // A stored kind that has no row clears the selection.
        ListStringTarget->setCurrentRow(Figure->Primitive1617_Val4 >= 0 &&
                                                Figure->Primitive1617_Val4 < ValueKindCount
                                            ? Figure->Primitive1617_Val4
                                            : -1);
        // Periods are counted in bars when the figure keeps series positions, and in days
        // otherwise.
        LabelStringUnit->setText(QString::fromLatin1(Figure->TimeBar == 1 ? "bars" : "days"));
        // Splits the stored string at "@" and puts the parts on separate lines, undoing what the
        // OK button builds. For other kinds of figure the memo is left untouched.
        if (Figure->Kind == TFigureKind::Strings) {
            QStringList lines;
            for (const std::string_view w : TextWords(Figure->Advanced_Lines, MakeCharSet("@")))
                lines << ToUnicode(std::string(w));
            MemoStringPeriods->setPlainText(lines.join(QLatin1Char('\n')));
        }
    });
    Stack(page, {ButtonStringWave, ButtonStringOver, ButtonStringBase, ComboBoxStringScale,
                 new QLabel(QStringLiteral("Overtones"), page), SpinStringOvertones, pages});
    return page;
}

// --- page 21 "Planetary Price Slice" -----------------------------------------------------------------

QWidget* TWW_Primitive::BuildPlanetarySlicePage()
{
    // This page edits the same Pl_Time_Lines_ bodies and zodiac as the planetary lines page,
    // through lists of its own. Each page's filler reads those fields for any kind of figure, so
    // both sets of lists follow the same values.
    auto* page = new QWidget;
    SpinSliceAmount = NewSpin(page, 1, 1000, Figure->Pl_Adjusted_Chart_Amount);
    ComboBoxSliceLocation = NewIndexList(
        page, {"All together", "Veritcal", "Vertical+Data"},
        [this] { return Figure->Pl_Adjusted_Chart_Location; },
        [this](int i) { Figure->Pl_Adjusted_Chart_Location = i; });
    ComboBoxSliceObj1 = BodyList(page);
    ComboBoxSliceObj2 = BodyList(page);
    ComboBoxSliceZod = platform::MakeCombo(page, nullptr, {"Geo", "Helio", "Phase"});
    for (QComboBox* box : {ComboBoxSliceObj1, ComboBoxSliceObj2, ComboBoxSliceZod})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            // All three lists are stored together, so a signal arriving halfway through a fill
            // would overwrite fields not yet loaded into their lists.
            if (filling_) return;
            Figure->Pl_Time_Lines_Obj1 = ComboBoxSliceObj1->currentIndex();
            Figure->Pl_Time_Lines_Obj2 = ComboBoxSliceObj2->currentIndex();
            Figure->Pl_Time_Lines_Zod = ComboBoxSliceZod->currentIndex();
            Changed();
        });
    fillers_.push_back([this] {
        SetIndex(ComboBoxSliceObj1, Figure->Pl_Time_Lines_Obj1);
        SetIndex(ComboBoxSliceObj2, Figure->Pl_Time_Lines_Obj2);
        SetIndex(ComboBoxSliceZod, Figure->Pl_Time_Lines_Zod);
    });
    Stack(page, {new QLabel(QStringLiteral("Amount"), page), SpinSliceAmount, ComboBoxSliceLocation,
                 ComboBoxSliceObj1, ComboBoxSliceObj2, ComboBoxSliceZod});
    return page;
}

// --- page 22 "Multi Planetary Fan " (filled only for its kind) ----------------------------------------

void TWW_Primitive::PaintFanBodies()
{
    // Rewrites the text, font and colours of every row from the figure. Each of these setters can
    // emit itemChanged, whose handler stores the set of bodies and calls Changed(), so callers
    // among the handlers raise filling_ around the call.
    if (!ListFanBodies) return;
    const int basis = Figure->PlLines_BasisObj;
    for (int i = 0; i < ListFanBodies->count(); ++i) {
        QListWidgetItem* item = ListFanBodies->item(i);
        std::string text = BodyItems[i];
        // A basis of -1 means the body by itself and leaves the plain name. Otherwise the row
        // shows the difference: row 4 with basis 0 reads "Mars-Sun", while the basis body's own
        // row stays plain.
        if (basis >= 0 && basis <= 11 && basis != i) text += std::string("-") + BodyItems[basis];
        if (text.size() > 20) text.resize(20);
        item->setText(ToUnicode(text));
        // With the heliocentric choice (1), the Moon (1) is struck out. As the basis it strikes
        // out every row, because each difference would then involve it.
        const bool struck = Figure->PlLines_Zod == 1 && (i == 1 || basis == 1);
        QFont font = item->font();
        font.setStrikeOut(struck);
        item->setFont(font);
        // Black is what remains for Asc and MC, rows 10 and 11, as the colours in PlLines_Color
        // are read for the first ten bodies only. A struck row is grey whatever its own colour is.
        QColor colour(Qt::black);
        if (struck)
            colour = QColor(0x80, 0x80, 0x80);
        else if (i < 10)
            colour = platform::ToQColor(
                static_cast<platform::TColor>(Figure->PlLines_Color[static_cast<std::size_t>(i)]));
        item->setForeground(colour);
        item->setBackground(Qt::white);
    }
}

// Builds the controls of the multi-body fan. The fillers added while it runs are wrapped at the
// end, so that they act for this kind of figure alone.
QWidget* TWW_Primitive::BuildMultiFanPage()
{
    auto* page = new QWidget;
    // Marks where this page's fillers begin. It has to be taken before any control is created, or
    // a filler added earlier would escape the wrapping loop below.
    const std::size_t first = fillers_.size();
    ListFanBodies = new QListWidget(page);
    ListFanBodies->setViewMode(QListView::ListMode);
    for (const char* b : BodyItems) {
        auto* item = new QListWidgetItem(QString::fromLatin1(b), ListFanBodies);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The signal comes for any change of an item, its text and colour included, not just for a
    // tick. The set is therefore rebuilt from all the ticks instead of being adjusted by the one
    // item.
    connect(ListFanBodies, &QListWidget::itemChanged, this, [this] {
        if (filling_) return;
        // Only the first ten items are bodies of the set.
        TByteSet set;
        for (int i = 0; i < 10; ++i)
            if (ListFanBodies->item(i)->checkState() == Qt::Checked) set.set(static_cast<std::size_t>(i));
        Figure->PlLines_Obj = set;
        Changed();
    });
    connect(ListFanBodies, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int i = ListFanBodies->row(item);
        // Asc and MC have rows but no entry in the ten body colours, so a double click on them
        // does nothing.
        if (i < 0 || i >= 10) return;
        auto& colour = Figure->PlLines_Color[static_cast<std::size_t>(i)];
        if (const auto c = platform::ChooseColor(static_cast<unsigned>(colour)))
            colour = static_cast<std::int32_t>(*c);
        // Repainting changes the items, and without the flag each change would come back through
        // the itemChanged handler above.
        filling_ = true;
        PaintFanBodies();
        filling_ = false;
        Changed();
    });
    ComboBoxFanBasis = new QComboBox(page);
    // "Itself" takes row 0 and pushes the bodies down by one, so the stored basis is the row minus
    // 1: "Itself" is -1, Sun is 0 and MC is 11. The filler adds the 1 back.
    ComboBoxFanBasis->addItem(QStringLiteral("Itself"));
    for (const char* b : BodyItems)
        ComboBoxFanBasis->addItem(QString::fromLatin1(b));
    connect(ComboBoxFanBasis, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0) return;
        Figure->PlLines_BasisObj = i - 1;
        filling_ = true;
        PaintFanBodies();
        filling_ = false;
        Changed();
    });
    ComboBoxFanZod = platform::MakeCombo(page, nullptr, {"Geo", "Helio"});
    ComboBoxFanScale = new QComboBox(page);
    for (const char* s : ScaleItems)
        ComboBoxFanScale->addItem(QString::fromLatin1(s));
    ComboBoxFanAlign = platform::MakeCombo(page, nullptr, {"Alignment righ", "Whole scale"});
    for (QComboBox* box : {ComboBoxFanZod, ComboBoxFanScale, ComboBoxFanAlign})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (filling_) return;
            // All three values are stored by whichever list changed. The repaint is needed because
            // the zodiac decides which rows are struck out.
            Figure->PlLines_Zod = ComboBoxFanZod->currentIndex();
            Figure->PlLines_Scale = ComboBoxFanScale->currentIndex();
            Figure->PlLines_Allign = ComboBoxFanAlign->currentIndex();
            filling_ = true;
            PaintFanBodies();
            filling_ = false;
            Changed();
        });
    LabelFanScaleTo = new QLabel(QStringLiteral("Scale to"), page);
    ComboBoxFanScaleTo = BodyList(page);
    connect(ComboBoxFanScaleTo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0) return;
        Figure->PlLines_ScaleObj = i;
        Changed();
    });
    SpinFanH = NewSpin(page, 1, 100, Figure->PlLines_H);
    SpinFanW = NewSpin(page, 1, 10, Figure->PlLines_Width);
    ButtonFanPlusMinus = new QToolButton(page);
    ButtonFanPlusMinus->setCheckable(true);
    connect(ButtonFanPlusMinus, &QToolButton::toggled, this, [this](bool down) {
        // Set before the filling_ test, so the sign follows the button during a fill too. A
        // pressed button means minus.
        ButtonFanPlusMinus->setText(QString::fromLatin1(down ? "-" : "+"));
        if (filling_) return;
        Figure->PlLines_PlusMinus = down;
        Changed();
    });
    LabelFanScale = new QLabel(QStringLiteral("Scale"), page);
    CheckBoxFanMirror = NewCheck(page, "Mirror", Figure->PlLines_Mirror);
    fillers_.push_back([this] {
        // Only rows 0 to 9 are looked up in the set; Asc and MC always show unticked.
        for (int i = 0; i < ListFanBodies->count(); ++i)
            ListFanBodies->item(i)->setCheckState(
                i < 10 && Figure->PlLines_Obj.test(static_cast<std::size_t>(i)) ? Qt::Checked
                                                                                : Qt::Unchecked);
        SetIndex(ComboBoxFanBasis, Figure->PlLines_BasisObj + 1);
        SetIndex(ComboBoxFanZod, Figure->PlLines_Zod);
        SetIndex(ComboBoxFanScale, Figure->PlLines_Scale);
        SetIndex(ComboBoxFanAlign, Figure->PlLines_Allign);
        SetIndex(ComboBoxFanScaleTo, Figure->PlLines_ScaleObj);
        ButtonFanPlusMinus->setChecked(Figure->PlLines_PlusMinus);
        // The toggled signal is sent only when the state changes, so a button already in the right
        // state would otherwise never receive its text.
        ButtonFanPlusMinus->setText(QString::fromLatin1(Figure->PlLines_PlusMinus ? "-" : "+"));
        // PlLines_Kind decides how the scale is given. Kind 1 shows the "Scale to" body, kind 0
        // shows the scale list and the plus/minus button, and any other kind shows neither.
        const bool free = Figure->PlLines_Kind == 1;
        LabelFanScaleTo->setVisible(free);
        ComboBoxFanScaleTo->setVisible(free);
        ButtonFanPlusMinus->setVisible(!free && Figure->PlLines_Kind == 0);
        ComboBoxFanScale->setVisible(Figure->PlLines_Kind == 0);
        LabelFanScale->setVisible(Figure->PlLines_Kind == 0);
        PaintFanBodies();
    });
    // Wraps each filler of this page in a test of the figure's kind. The capture copies the old
    // filler before the slot is overwritten; calling through the slot instead would make the
    // wrapper call itself without end.
    for (std::size_t i = first; i < fillers_.size(); ++i)
        fillers_[i] = [this, fill = fillers_[i]] {
            if (Figure->Kind == TFigureKind::MultiPlanetaryFan) fill();
        };
    Stack(page, {ListFanBodies, new QLabel(QStringLiteral("Basis"), page), ComboBoxFanBasis, ComboBoxFanZod,
                 LabelFanScale, ComboBoxFanScale, ComboBoxFanAlign, LabelFanScaleTo, ComboBoxFanScaleTo,
                 new QLabel(QStringLiteral("H"), page), SpinFanH, new QLabel(QStringLiteral("W"), page),
                 SpinFanW, ButtonFanPlusMinus, CheckBoxFanMirror});
    return page;
}

// --- page 23 "Counters" ---------------------------------------------------------------------------

std::vector<TPrimitive*> TWW_Primitive::CounterGroup() const
{
    // Collects the other figures that a counter setting is to be passed on to. The current figure
    // is left out because callers have already set it, and members of other classes are skipped by
    // the cast. Without a group the result is empty. The pointers are borrowed and must not be
    // deleted.
    std::vector<TPrimitive*> group;
    if (FigureGroup)
        for (TPrimitiveAbstract* f : *FigureGroup)
            if (auto* p = dynamic_cast<TPrimitive*>(f); p && p != Figure) group.push_back(p);
    return group;
}

// The single way by which a counter scale reaches the figure: the plus, minus and harmonic scale
// choices all write the text first and then come through here, so each is limited and passed to
// the group alike.
void TWW_Primitive::CounterScaleOKClick()
{
    double v = 0;
    // Text that is not a number leaves the figure and its group as they were.
    if (!TextToFloatTry(platform::FromUnicode(EditCounterScale->text()), v, 0)) return;
    // Limits the scale to ten million either way: 25000000 is stored as 10000000. The edit keeps
    // the typed text, as only the stored number is limited.
    v = std::clamp(v, -10000000.0, 10000000.0);
    Figure->Counter_Scale = v;
    SetGroupCounterScale(CounterGroup(), v);
    Changed();
}

// Moves the scale one rung up or down the ladder. It starts from the text in the edit, so a number
// typed but not yet confirmed counts; if that text is unreadable it starts from the stored scale.
void TWW_Primitive::CounterScaleStep(bool Up)
{
    double v = 0;
    if (!TextToFloatTry(platform::FromUnicode(EditCounterScale->text()), v, 0)) v = Figure->Counter_Scale;
    v = Up ? ScaleLadderUp(v) : ScaleLadderDown(v);
    // The new value travels through the text, so what gets stored is the number as displayed, with
    // at most seven decimals, and not the ladder's unrounded value.
    EditCounterScale->setText(ToUnicode(TrimShort(FloatToFixedText(15, 7, v))));
    CounterScaleOKClick();
}

// Offers scales worked out from the counter's horizontal and price distances and the list of
// harmonic angles. The list is asked for at every click, and nothing pops up when it yields no
// choices.
void TWW_Primitive::CounterHarmonicScalesClick()
{
    const std::vector<TScaleChoice> choices =
        HarmonicScaleChoices(Figure->Counter_DeltaX, Figure->Counter_DeltaPrice,
                             ReadHarmonicAngles(ProgramPath("2D_Harmonic_Angles.lst").string()));
    if (choices.empty()) return;
    std::vector<std::string> texts;
    // The texts stay in step with choices, since the menu reports a row number that is used as an
    // index into choices.
    for (const TScaleChoice& c : choices)
        texts.push_back(c.Text);
    // The handler keeps its own copy of choices, because the local vector ends with this method
    // while the menu may call back later.
    PopupListMenu(
        ScaleMenu, this, texts,
        [this, choices](int i) {
            // A row may carry a text without a usable value; choosing it leaves the scale alone.
            if (i < 0 || i >= static_cast<int>(choices.size()) ||
                IsEmptyValue(choices[static_cast<std::size_t>(i)].Value))
                return;
            EditCounterScale->setText(
                ToUnicode(TrimShort(FloatToFixedText(15, 7, choices[static_cast<std::size_t>(i)].Value))));
            CounterScaleOKClick();
        },
        QCursor::pos().x(), QCursor::pos().y());
}

QWidget* TWW_Primitive::BuildCountersPage()
{
    auto* page = new QWidget;
    ButtonCounterStyle = NewStyleButton(page, "Line Sytle", Figure->Trend_Line);
    // The row number is Counter_Kind, and the rows of asterisks hold the places of numbers without
    // a name. They keep "Distance in degrees" at 9, "Days' Counter" at 14 and "2D Earth distance"
    // at 22, the numbers tested by the filler.
    ComboBoxCounterMeasure = platform::MakeCombo(page, nullptr,
                                                 {"Bars' Counter",
                                                  "Bars within interval",
                                                  "% Bars within interval",
                                                  "% Up bars within interval",
                                                  "Sum Volume",
                                                  "*************",
                                                  "*************",
                                                  "*************",
                                                  "*************",
                                                  "Distance in degrees",
                                                  "Distance in pixels",
                                                  "Arrow",
                                                  "*************",
                                                  "*************",
                                                  "Days' Counter",
                                                  "Hours' Counter",
                                                  "Earth rotation degrees",
                                                  "Planetary angle separation",
                                                  "Day-Price Distance",
                                                  "Bar-Price Distance",
                                                  "Earth rotation-Price Distance",
                                                  "2D wave",
                                                  "2D Earth distance"});
    // The list stays hidden and disabled and has no handler, so the page never changes
    // Counter_Kind; the filler still sets its row.
    ComboBoxCounterMeasure->setVisible(false);
    ComboBoxCounterMeasure->setEnabled(false);
    SpinCounterFont = new QSpinBox(page);
    SpinCounterFont->setRange(2, 100);
    connect(SpinCounterFont, &QSpinBox::valueChanged, this, [this](int v) {
        if (filling_) return;
        // The field is a single byte, and the box's range of 2 to 100 fits in it.
        Figure->Counter_FontSize = static_cast<std::uint8_t>(v);
        Changed();
    });
    ComboBoxCounterObj = BodyList(page);
    ComboBoxCounterObj2 = BodyList(page);
    ComboBoxCounterZod = platform::MakeCombo(page, nullptr, {"Geo", "Helio", "Phase"});
    // Connects one list to one byte field, chosen through a pointer to member, so that the two
    // bodies and the zodiac share the same rules.
    const auto bodies = [this](std::uint8_t TPrimitive::*Field, QComboBox* Box) {
        connect(Box, &QComboBox::currentIndexChanged, this, [this, Field](int i) {
            // An unselected list reports -1, which would turn into 255 when cast to a byte.
            if (filling_ || i < 0) return;
            Figure->*Field = static_cast<std::uint8_t>(i);
            // The group receives all three values and not just the changed one, so its figures end
            // up with the same pair and zodiac as this one. The field must already be stored at
            // this point, as the values are read from the figure.
            SetGroupCounterBodies(CounterGroup(), Figure->Counter_Obj, Figure->Counter_Obj2,
                                  Figure->Counter_Zod);
            Changed();
        });
    };
    bodies(&TPrimitive::Counter_Obj, ComboBoxCounterObj);
    bodies(&TPrimitive::Counter_Obj2, ComboBoxCounterObj2);
    bodies(&TPrimitive::Counter_Zod, ComboBoxCounterZod);
    GroupBoxCounterScale = new QGroupBox(QStringLiteral("Scale 1 degree=$X "), page);
    EditCounterScale = new QLineEdit(GroupBoxCounterScale);
    ButtonCounterScaleOK = platform::MakeButton(GroupBoxCounterScale, nullptr, "OK");
    ButtonCounterScaleUp = platform::MakeButton(GroupBoxCounterScale, nullptr, "+");
    ButtonCounterScaleDown = platform::MakeButton(GroupBoxCounterScale, nullptr, "-");
    connect(ButtonCounterScaleOK, &QPushButton::clicked, this, [this] { CounterScaleOKClick(); });
    connect(ButtonCounterScaleUp, &QPushButton::clicked, this, [this] { CounterScaleStep(true); });
    connect(ButtonCounterScaleDown, &QPushButton::clicked, this, [this] { CounterScaleStep(false); });
    {
        auto* l = new QHBoxLayout(GroupBoxCounterScale);
        l->addWidget(EditCounterScale, 1);
        l->addWidget(ButtonCounterScaleOK);
        l->addWidget(ButtonCounterScaleUp);
        l->addWidget(ButtonCounterScaleDown);
    }
    CheckBoxCounterDegr = NewCheck(page, "Degr.", Figure->Counter_PointXY);
    CheckBoxCounterEquidistant = new QCheckBox(QStringLiteral("Equidistant cycle"), page);
    GroupBoxCounterHarmonics = new QGroupBox(QStringLiteral("Harmonics (50%=50% dist;50=50\xB0)"), page);
    GroupBoxCounterHarmonics->setTitle(ToUnicode("Harmonics (50%=50% dist;50=50\xB0)"));
    EditCounterHarmonics = new QLineEdit(GroupBoxCounterHarmonics);
    EditCounterHarmonics->setMaxLength(150);
    ButtonCounterHarmonicsOK = platform::MakeButton(GroupBoxCounterHarmonics, nullptr, "OK");
    ButtonCounterHistory = platform::MakeButton(GroupBoxCounterHarmonics, nullptr, "...");
    ButtonCounterScales = platform::MakeButton(GroupBoxCounterHarmonics, nullptr, "H");
    ButtonCounterScales->setToolTip(QStringLiteral("Harmonic scales"));
    const auto harmonicsOK = [this] {
        std::string t = platform::FromUnicode(EditCounterHarmonics->text());
        // The edit's limit counts characters of its own text, while this string is measured in
        // bytes after conversion, so the limit of 150 is applied again.
        if (t.size() > 150) t.resize(150);
        Figure->Counter_Vew_Harmonics = t;
        // Also hands the text to the history, from which the "..." button builds its menu.
        PushHarmonics(HarmonicsStack, t);
        Changed();
    };
    connect(ButtonCounterHarmonicsOK, &QPushButton::clicked, this, harmonicsOK);
    connect(ButtonCounterHistory, &QPushButton::clicked, this, [this, harmonicsOK] {
        PopupListMenu(
            HistoryMenu, this, HarmonicsStack,
            [this, harmonicsOK](int i) {
                if (i < 0 || i >= static_cast<int>(HarmonicsStack.size())) return;
                // The old text is copied into the edit before harmonicsOK() runs, because that
                // call passes the text to PushHarmonics() and so may rearrange the list the index
                // refers to.
                EditCounterHarmonics->setText(ToUnicode(HarmonicsStack[static_cast<std::size_t>(i)]));
                harmonicsOK();
            },
            QCursor::pos().x(), QCursor::pos().y());
    });
    connect(ButtonCounterScales, &QPushButton::clicked, this, [this] { CounterHarmonicScalesClick(); });
    {
        auto* l = new QHBoxLayout(GroupBoxCounterHarmonics);
        l->addWidget(EditCounterHarmonics, 1);
        l->addWidget(ButtonCounterHarmonicsOK);
        l->addWidget(ButtonCounterHistory);
        l->addWidget(ButtonCounterScales);
    }
    connect(CheckBoxCounterEquidistant, &QCheckBox::toggled, this, [this](bool on) {
        // The degree box and the harmonics group only matter for an equidistant cycle. Their
        // visibility is set ahead of the filling_ test, so it follows the box even when the filler
        // ticks it.
        CheckBoxCounterDegr->setVisible(on);
        GroupBoxCounterHarmonics->setVisible(on);
        if (filling_) return;
        Figure->Counter_Vew_Equdistant = on;
        Changed();
    });
    ComboBoxCounterAlign = platform::MakeCombo(page, nullptr, {"Righ-Bottom", "Left-Top"});
    connect(ComboBoxCounterAlign, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0) return;
        Figure->Counter_Allign = i;
        // Alignment is shared with the whole group, unlike the choice of distance unit below,
        // which is stored in this figure alone.
        SetGroupCounterAlignment(CounterGroup(), i);
        Changed();
    });
    ComboBoxCounterDistance = platform::MakeCombo(page, nullptr, {"deg", "$"});
    connect(ComboBoxCounterDistance, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0) return;
        Figure->Counter_Distance_Price = i;
        Changed();
    });
    // Loads the counter controls for any kind of figure, then adapts visibility and wording to
    // Counter_Kind for measuring figures only.
    fillers_.push_back([this] {
        SetIndex(ComboBoxCounterMeasure, Figure->Counter_Kind);
        SpinCounterFont->setValue(Figure->Counter_FontSize);
        SetIndex(ComboBoxCounterObj, Figure->Counter_Obj);
        SetIndex(ComboBoxCounterObj2, Figure->Counter_Obj2);
        SetIndex(ComboBoxCounterZod, Figure->Counter_Zod);
        EditCounterScale->setText(ToUnicode(TrimShort(FloatToFixedText(15, 7, Figure->Counter_Scale))));
        CheckBoxCounterEquidistant->setChecked(Figure->Counter_Vew_Equdistant);
        // Set here as well as in the toggled handler, since no signal comes when the tick already
        // had the right state.
        CheckBoxCounterDegr->setVisible(Figure->Counter_Vew_Equdistant);
        GroupBoxCounterHarmonics->setVisible(Figure->Counter_Vew_Equdistant);
        EditCounterHarmonics->setText(ToUnicode(Figure->Counter_Vew_Harmonics));
        SetIndex(ComboBoxCounterAlign, Figure->Counter_Allign);
        SetIndex(ComboBoxCounterDistance, Figure->Counter_Distance_Price);
        if (Figure->Kind != TFigureKind::Measuring) return;
        const int k = Figure->Counter_Kind;
        // Only these measures depend on a pair of bodies: 9 is the distance in degrees, 17 the
        // planetary angle separation and 21 the 2D wave.
        const bool planets = k == 9 || k == 17 || k == 21;
        for (QComboBox* box : {ComboBoxCounterObj, ComboBoxCounterObj2, ComboBoxCounterZod})
            box->setVisible(planets);
        // These kinds relate a price to a degree, a day or a bar, and so need a number of dollars
        // per unit.
        GroupBoxCounterScale->setVisible(k == 9 || (k >= 18 && k <= 22));
        // The wording follows the horizontal unit. Kind 18 turns the scale title into "1 day=$X"
        // and the first distance entry into "days", and kind 19 does the same with bars. Replacing
        // the text of row 0 leaves its index unchanged, so the stored Counter_Distance_Price keeps
        // its meaning.
        if (k == 9 || k == 20) {
            GroupBoxCounterScale->setTitle(QStringLiteral("Scale: 1 degree=$X"));
            ComboBoxCounterDistance->setItemText(0, QStringLiteral("deg"));
        } else if (k == 18) {
            GroupBoxCounterScale->setTitle(QStringLiteral("Scale: 1 day=$X"));
            GroupBoxCounterHarmonics->setTitle(QStringLiteral("Harmonics (50%=50% dist;50=50 d)"));
            ComboBoxCounterDistance->setItemText(0, QStringLiteral("days"));
        } else if (k == 19) {
            GroupBoxCounterScale->setTitle(QStringLiteral("Scale: 1 bar =$X"));
            GroupBoxCounterHarmonics->setTitle(QStringLiteral("Harmonics (50%=50% dist;50=50 b)"));
            ComboBoxCounterDistance->setItemText(0, QStringLiteral("bars"));
        } else if (k == 21 || k == 22) {
            GroupBoxCounterHarmonics->setTitle(QStringLiteral("Radius in degrees"));
        }
    });
    Stack(page,
          {ButtonCounterStyle, ComboBoxCounterMeasure, new QLabel(QStringLiteral("Font Size"), page),
           SpinCounterFont, ComboBoxCounterObj, ComboBoxCounterObj2, ComboBoxCounterZod, GroupBoxCounterScale,
           CheckBoxCounterEquidistant, CheckBoxCounterDegr, GroupBoxCounterHarmonics, ComboBoxCounterAlign,
           new QLabel(QStringLiteral("distance in"), page), ComboBoxCounterDistance});
    return page;
}

// --- page 24 "Planetary Fan" (filled only for its kind) -----------------------------------------------

QWidget* TWW_Primitive::BuildPlanetaryFanPage()
{
    // The page of the single-body fan. It works on the PlLines1_ fields, separate from the
    // PlLines_ fields of the multi-body fan, and its fillers are limited to its own kind in the
    // same manner.
    auto* page = new QWidget;
    const std::size_t first = fillers_.size();
    // A list of its own instead of BodyList(), because this fan offers only the ten bodies and not
    // Asc and MC. The rows still match the common body numbers.
    ComboBoxFan1Planet = platform::MakeCombo(
        page, nullptr,
        {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"});
    ComboBoxFan1Zod = platform::MakeCombo(page, nullptr, {"Geo", "Helio"});
    ComboBoxFan1Align = platform::MakeCombo(page, nullptr, {"Alignment righ", "Whole scale"});
    ButtonFan1PlusMinus = new QToolButton(page);
    ButtonFan1PlusMinus->setCheckable(true);
    ComboBoxFan1Scale = new QComboBox(page);
    for (const char* s : ScaleItems)
        ComboBoxFan1Scale->addItem(QString::fromLatin1(s));
    CheckBoxFan1Mirror = new QCheckBox(QStringLiteral("Mirror"), page);
    // Any of the six controls writes all six fields.
    const auto six = [this] {
        ButtonFan1PlusMinus->setText(QString::fromLatin1(ButtonFan1PlusMinus->isChecked() ? "-" : "+"));
        // Because the handler stores every control at once, a signal during a fill would write
        // controls still holding the previous figure's values over fields not yet read.
        if (filling_) return;
        Figure->PlLines1_Obj = ComboBoxFan1Planet->currentIndex();
        Figure->PlLines1_Zod = ComboBoxFan1Zod->currentIndex();
        Figure->PlLines1_Allign = ComboBoxFan1Align->currentIndex();
        Figure->PlLines1_PlusMinus = ButtonFan1PlusMinus->isChecked();
        Figure->PlLines1_Scale = ComboBoxFan1Scale->currentIndex();
        Figure->PlLines1_Mirror = CheckBoxFan1Mirror->isChecked();
        Changed();
    };
    for (QComboBox* box : {ComboBoxFan1Planet, ComboBoxFan1Zod, ComboBoxFan1Align, ComboBoxFan1Scale})
        connect(box, &QComboBox::currentIndexChanged, this, six);
    connect(ButtonFan1PlusMinus, &QToolButton::toggled, this, six);
    connect(CheckBoxFan1Mirror, &QCheckBox::toggled, this, six);
    auto* harmonics = new QGroupBox(QStringLiteral("Harmonics"), page);
    // EditFan1Harmonics and ButtonFan1HarmonicsOK receive their widgets in this call, so it has to
    // come before the lines that add them to the layout.
    NewTextWithOK(harmonics, EditFan1Harmonics, ButtonFan1HarmonicsOK, Figure->PlLines1_H, 255, " ,;");
    auto* hl = new QHBoxLayout(harmonics);
    hl->addWidget(EditFan1Harmonics, 1);
    hl->addWidget(ButtonFan1HarmonicsOK);
    ButtonFan1Style = platform::MakeButton(page, nullptr, "Line Style");
    connect(ButtonFan1Style, &QPushButton::clicked, this, [this] {
        // Only the colour and thickness of Fib_Base_Line are handed to the dialog, so the rest of
        // the style stays as it is. Changed() is called only when the dialog reports success.
        if (EditLineColorAndWidth(Figure->Fib_Base_Line.Color, Figure->Fib_Base_Line.Thickness)) Changed();
    });
    fillers_.push_back([this] {
        SetIndex(ComboBoxFan1Planet, Figure->PlLines1_Obj);
        SetIndex(ComboBoxFan1Zod, Figure->PlLines1_Zod);
        SetIndex(ComboBoxFan1Align, Figure->PlLines1_Allign);
        ButtonFan1PlusMinus->setChecked(Figure->PlLines1_PlusMinus);
        // The text is set directly, because setChecked() sends no signal if the button already has
        // that state.
        ButtonFan1PlusMinus->setText(QString::fromLatin1(Figure->PlLines1_PlusMinus ? "-" : "+"));
        SetIndex(ComboBoxFan1Scale, Figure->PlLines1_Scale);
        CheckBoxFan1Mirror->setChecked(Figure->PlLines1_Mirror);
    });
    // Limits the fillers added since first to this kind of figure. Each wrapper holds a copy of
    // the filler it replaces, so fillers of pages built earlier are not affected.
    for (std::size_t i = first; i < fillers_.size(); ++i)
        fillers_[i] = [this, fill = fillers_[i]] {
            if (Figure->Kind == TFigureKind::PlanetaryFan) fill();
        };
    Stack(page, {new QLabel(QStringLiteral("Planet"), page), ComboBoxFan1Planet, ComboBoxFan1Zod,
                 ComboBoxFan1Align, ButtonFan1PlusMinus, new QLabel(QStringLiteral("Scale"), page),
                 ComboBoxFan1Scale, CheckBoxFan1Mirror, harmonics, ButtonFan1Style});
    return page;
}

} // namespace qv
