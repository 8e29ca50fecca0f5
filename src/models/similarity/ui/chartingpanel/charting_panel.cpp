/*
 * Builds a floating tool window that lists the figures of one price series and lets the user show,
 * delete, copy, lock, load, save and derive them, with a second page that edits program-wide
 * drawing settings. The buttons and list signals lead to small methods that ask Figures() for the
 * series afresh and treat a list row number as the index into its Figures. Several of them finish
 * by broadcasting FiguresRemovedMessage, which OnMessage answers by rebuilding the list. While
 * code fills the controls, filling_ is true and the handlers that would write values back do
 * nothing.
 */
#include "models/similarity/ui/chartingpanel/charting_panel.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "app/ui/mainwindow/chartmouse/figure_commands.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/primitive.hpp"
#include "core/base/empty_value.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/dms.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "prices/series/time_set.hpp"
#include "prices/worksheet/task_file.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qv {

namespace {

// CopyFigure writes this section of copy.ini and reads it back, so both passes must use the same
// name.
constexpr const char* CopySection = "DOUBLE";

// LastMode is the inclusive upper bound of the accepted modes, chosen by the caller: RefreshList
// passes 7 and TwoDClick passes 6. Mode 0 and figures that are not TPrimitive never count.
bool IsMeasuring(const TPrimitiveAbstract& Figure, int LastMode)
{
    const auto* p = dynamic_cast<const TPrimitive*>(&Figure);
    if (!p) return false;
    const int mode = p->MeasureModeIndex();
    return mode >= 1 && mode <= LastMode;
}

// Accepts a null pointer, since dynamic_cast of null gives null, so SelectionChanged can pass
// SelectedFigure() unchecked. This test only governs ButtonH; HClick narrows the cycle kinds
// further and builds a figure for 0, 100 and 101.
bool TakesHarmonics(const TPrimitiveAbstract* Figure)
{
    const auto* p = dynamic_cast<const TPrimitive*>(Figure);
    return p && p->Kind == TFigureKind::PlanetaryLines &&
           (p->Cycle_Kind == 0 || (p->Cycle_Kind >= 100 && p->Cycle_Kind <= 110));
}

} // namespace

// Text that is not a whole number, such as "2.5" or an empty answer, gives -1, and so does a typed
// "-1". HClick refuses -1 and also 0, which it would otherwise divide by.
int ParseHarmonic(const std::string& Text)
{
    const QString t = QString::fromStdString(Text).trimmed();
    bool ok = false;
    const int h = t.toInt(&ok);
    return ok ? h : -1;
}

// Moves each of the three low bytes 1.35 times as far from 255, which deepens the colour while
// keeping full channels full. A channel of 200 becomes 255 - 55 * 1.35 = 180.75, rounded to 181;
// 255 stays 255; 66 or less would fall to zero or below and ends at 0. The top byte of Colour is
// dropped, so the result has zero there.
std::uint32_t HarmonicColour(std::uint32_t Colour)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double c = static_cast<double>((Colour >> shift) & 0xFF);
        const double v = 255 + (c - 255) * 1.35;
        const auto channel = static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
        result |= channel << shift;
    }
    return result;
}

// Replaces only the last extension, or adds one when there is none: "plan.txt" and "plan" both
// give "plan.cht", while "plan.v2.txt" gives "plan.v2.cht".
std::string ChartingToolsFileName(const std::string& FileName)
{
    return std::filesystem::path(FileName).replace_extension(".cht").string();
}

// Controls are created with Qt parents, which own and delete them; the member pointers only refer
// to them. The order matters in two places: starting values are set before the matching handlers
// are connected, and the timer starts only once the buttons it touches exist.
TWW_Primitive_Panel::TWW_Primitive_Panel(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QString::fromLatin1(ChartingPanelCaption));
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowOpacity(230.0 / 255.0);
    resize(260, 360);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = platform::Named(new QTabWidget(this), "PageControl1");
    auto* page = new QWidget(PageControl1);
    PageControl1->addTab(page, QStringLiteral("Elements"));
    layout->addWidget(PageControl1);
    auto* pageLayout = new QVBoxLayout(page);
    const auto button = [&](const char* name, const char* caption) {
        return platform::Named(new QPushButton(QString::fromLatin1(caption), page), name);
    };
    const auto tool = [&](const char* name, const char* caption) {
        auto* b = platform::Named(new QToolButton(page), name);
        b->setText(QString::fromLatin1(caption));
        return b;
    };
    auto* row1 = new QHBoxLayout;
    ButtonDelete = button("ButtonDelete", "Delete ");
    ButtonClear = button("ButtonClear", "Clear");
    ButtonOptions = button("ButtonOptions", "Options");
    ButtonCopy = button("ButtonCopy", "Make Copy");
    for (QWidget* w : {static_cast<QWidget*>(ButtonDelete), static_cast<QWidget*>(ButtonClear),
                       static_cast<QWidget*>(ButtonOptions), static_cast<QWidget*>(ButtonCopy)})
        row1->addWidget(w);
    auto* row2 = new QHBoxLayout;
    ButtonLock = button("ButtonLock", "Lock All");
    ButtonUnlock = button("ButtonUnlock", "Unlock All");
    ButtonOpen = button("ButtonOpen", "Open");
    ButtonSave = button("ButtonSave", "Save");
    for (QWidget* w : {static_cast<QWidget*>(ButtonLock), static_cast<QWidget*>(ButtonUnlock),
                       static_cast<QWidget*>(ButtonOpen), static_cast<QWidget*>(ButtonSave)})
        row2->addWidget(w);
    auto* row3 = new QHBoxLayout;
    Button2D = tool("Button2D", "2D");
    ButtonH = tool("ButtonH", "H");
    ButtonH->setToolTip(QStringLiteral("Harmonics"));
    ButtonH->setEnabled(false);
    ButtonFree = tool("ButtonFree", "Free");
    Button45 = tool("Button45", "45 deg");
    ButtonMinus45 = tool("ButtonMinus45", "-45 deg");
    auto* angles = new QButtonGroup(this);
    angles->setExclusive(true);
    for (QToolButton* b : {ButtonFree, Button45, ButtonMinus45}) {
        b->setCheckable(true);
        angles->addButton(b);
    }
    // Checked before the toggled handlers are connected, so building the panel does not write
    // ChartingLineMode.
    ButtonFree->setChecked(true);
    for (QWidget* w :
         {static_cast<QWidget*>(Button2D), static_cast<QWidget*>(ButtonH), static_cast<QWidget*>(ButtonFree),
          static_cast<QWidget*>(Button45), static_cast<QWidget*>(ButtonMinus45)})
        row3->addWidget(w);
    pageLayout->addLayout(row1);
    pageLayout->addLayout(row2);
    pageLayout->addLayout(row3);
    CheckListBox1 = platform::Named(new QListWidget(page), "CheckListBox1");
    CheckListBox1->setProperty("checkList", true);
    pageLayout->addWidget(CheckListBox1, 1);

    connect(ButtonDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ClearClick(); });
    connect(ButtonOptions, &QPushButton::clicked, this, [this] { OptionsClick(); });
    connect(ButtonCopy, &QPushButton::clicked, this, [this] { MakeCopyClick(); });
    connect(ButtonLock, &QPushButton::clicked, this, [this] { LockAll(true); });
    connect(ButtonUnlock, &QPushButton::clicked, this, [this] { LockAll(false); });
    connect(ButtonOpen, &QPushButton::clicked, this, [this] { OpenClick(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(Button2D, &QToolButton::clicked, this, [this] { TwoDClick(); });
    connect(ButtonH, &QToolButton::clicked, this, [this] { HClick(); });
    // In an exclusive group one click toggles two buttons, the old one off and the new one on. The
    // three handlers react to the "on" signal only, so the order in which the two signals arrive
    // does not matter.
    connect(ButtonFree, &QToolButton::toggled, this, [](bool on) {
        if (on) ChartingLineMode = FigureLineMode::Free;
    });
    connect(Button45, &QToolButton::toggled, this, [](bool on) {
        if (on) ChartingLineMode = FigureLineMode::Deg45;
    });
    connect(ButtonMinus45, &QToolButton::toggled, this, [](bool on) {
        if (on) ChartingLineMode = FigureLineMode::DegMinus45;
    });
    connect(CheckListBox1, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { OptionsClick(); });
    // itemChanged reports changes made by code as well as the user's clicks on a check box, hence
    // the filling_ test. The row is checked against the series too, because the list may be older
    // than the figures it shows.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (filling_) return;
        TTime_Set* s = Figures();
        const int row = CheckListBox1->row(item);
        if (!s || row < 0 || row >= static_cast<int>(s->Figures.size())) return;
        s->Figures[static_cast<std::size_t>(row)]->Use = item->checkState() == Qt::Checked;
        RepaintChart();
    });
    auto* options = new QWidget(PageControl1);
    PageControl1->addTab(options, QStringLiteral("Options"));
    auto* form = new QFormLayout(options);
    const auto spin = [&](const char* name, int lo, int hi, const char* suffix) {
        auto* b = platform::Named(new QSpinBox(options), name);
        b->setRange(lo, hi);
        if (suffix) b->setSuffix(QString::fromLatin1(suffix));
        return b;
    };
    const auto check = [&](const char* name, const char* caption) {
        return platform::Named(new QCheckBox(QString::fromLatin1(caption), options), name);
    };
    EditRadius = spin("EditRadius", 1, 20, " px");
    SnapRadius = spin("SnapRadius", 1, 200, " bars");
    MultiSelection = check("MultiSelection", "Multi selection");
    AnchorSize = spin("AnchorSize", 1, 20, " px");
    AnchorColor = platform::Named(new QPushButton(QStringLiteral("Color"), options), "AnchorColor");
    ActiveCursor = check("ActiveCursor", "Active Cursor");
    DisplayHints = check("DisplayHints", "Display Hints");
    FibEllipses = platform::Named(new QComboBox(options), "FibEllipses");
    FibEllipses->addItems({QStringLiteral("Inner R"), QStringLiteral("Outer R")});
    PlanetaryFontSize = spin("PlanetaryFontSize", 1, 50, nullptr);
    CriticalCycle = spin("CriticalCycle", 0, 100, nullptr);
    form->addRow(QStringLiteral("Edit Radius"), EditRadius);
    form->addRow(QStringLiteral("Snap Radius"), SnapRadius);
    form->addRow(MultiSelection);
    form->addRow(QStringLiteral("Anchors: Size"), AnchorSize);
    form->addRow(QStringLiteral("Anchors:"), AnchorColor);
    form->addRow(ActiveCursor);
    form->addRow(DisplayHints);
    form->addRow(QStringLiteral("Fib. Ellipses adjust"), FibEllipses);
    form->addRow(QStringLiteral("Planetary Time: Font Size"), PlanetaryFontSize);
    form->addRow(QStringLiteral("Critical cycle"), CriticalCycle);
    // Runs before the handlers below are connected, so the first fill cannot reach them; later
    // fills from showEvent rely on filling_ instead.
    LoadOptionsPage();
    // Connects a spin box to a setter that is skipped while the page is being filled. The setter
    // is captured by copy, so it outlives this constructor along with the connection.
    const auto onSpin = [this](QSpinBox* box, auto apply) {
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this, apply](int v) {
            if (!filling_) apply(v);
        });
    };
    onSpin(EditRadius, [](int v) { Primitive_D_Selected = v; });
    // The spin box range ends at 200, so the value fits the unsigned byte without wrapping.
    onSpin(SnapRadius, [](int v) { High_Low_LookUp_D = static_cast<std::uint8_t>(v); });
    onSpin(AnchorSize, [this](int v) {
        Primitive_Metka_Radius = v;
        RepaintChart();
    });
    onSpin(PlanetaryFontSize, [this](int v) {
        LabelFontSize = v;
        RepaintChart();
    });
    onSpin(CriticalCycle, [this](int v) {
        QV_Critical_X_Cycles_For_Angle_Presentation = v;
        RepaintChart();
    });
    connect(MultiSelection, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        QV_Charting_Tools_MultiSelection = on;
        ApplyMultiSelection();
    });
    connect(ActiveCursor, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        Use_Active_Cursor = on;
        RepaintChart();
    });
    connect(DisplayHints, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) Use_Design_Hints = on;
    });
    connect(FibEllipses, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        // A combo box reports index -1 when it has no current entry, and that must not be stored
        // as a setting.
        if (filling_ || i < 0) return;
        Primitive_Fib_Ellipse_Adjust_To = i;
        RepaintChart();
    });
    connect(AnchorColor, &QPushButton::clicked, this, [this] { AnchorColorClick(); });

    // Every 500 ms TimerTick brings the Delete and Make Copy buttons into line with the selection,
    // so they can lag behind it by up to half a second.
    timer_ = std::make_unique<platform::Timer>(this, 500);
    timer_->OnTimer = [this] { TimerTick(); };
    timer_->SetEnabled(true);
    FormCreated();
}

TWW_Primitive_Panel::~TWW_Primitive_Panel() = default;

// An explicitly set Series wins over the program's own series. The result is null when neither
// exists, so each caller has to test it.
TTime_Set* TWW_Primitive_Panel::Figures() const
{
    if (Series) return Series;
    TFindDynamic* series = ProgramSeries();
    return series ? &series->TimeSet : nullptr;
}

void TWW_Primitive_Panel::RepaintChart()
{
    if (Chart) Chart->update();
}

// Rebuilds one row per figure in the order of the series, which keeps row number and figure index
// equal. The selection is lost, so a caller that still needs the chosen figures must collect them
// first.
void TWW_Primitive_Panel::RefreshList()
{
    // Without this flag the rebuild would damage the figures: setFlags already raises itemChanged
    // while the new item has no check state, and the handler would store Use = false before the
    // next line reads it.
    filling_ = true;
    CheckListBox1->clear();
    bool measuring = false;
    if (TTime_Set* s = Figures())
        for (const auto& f : s->Figures) {
            auto* item = new QListWidgetItem(platform::ToUnicode(f->GetKindName()), CheckListBox1);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(f->Use ? Qt::Checked : Qt::Unchecked);
            measuring = measuring || IsMeasuring(*f, 7);
        }
    CheckListBox1->setCurrentRow(-1);
    CheckListBox1->clearSelection();
    filling_ = false;
    Button2D->setEnabled(measuring);
}

// The current row can remain current after it has been deselected, so being current is not enough
// and isSelected is tested as well. With several rows selected, this gives the current one only.
TPrimitiveAbstract* TWW_Primitive_Panel::SelectedFigure() const
{
    TTime_Set* s = Figures();
    const int row = CheckListBox1->currentRow();
    if (!s || row < 0 || row >= static_cast<int>(s->Figures.size())) return nullptr;
    if (!CheckListBox1->item(row)->isSelected()) return nullptr;
    return s->Figures[static_cast<std::size_t>(row)].get();
}

// Returns non-owning pointers in list order. The loop stops at the shorter of the list and the
// series, so an outdated list cannot index past the figures.
std::vector<TPrimitiveAbstract*> TWW_Primitive_Panel::SelectedFigures() const
{
    std::vector<TPrimitiveAbstract*> figures;
    TTime_Set* s = Figures();
    if (!s) return figures;
    for (int row = 0; row < CheckListBox1->count() && row < static_cast<int>(s->Figures.size()); ++row)
        if (CheckListBox1->item(row)->isSelected())
            figures.push_back(s->Figures[static_cast<std::size_t>(row)].get());
    return figures;
}

void TWW_Primitive_Panel::ApplyMultiSelection()
{
    CheckListBox1->setSelectionMode(QV_Charting_Tools_MultiSelection ? QAbstractItemView::ExtendedSelection
                                                                     : QAbstractItemView::SingleSelection);
}

void TWW_Primitive_Panel::TimerTick()
{
    const bool selected = !SelectedFigures().empty();
    ButtonDelete->setEnabled(selected);
    ButtonCopy->setEnabled(selected);
}

void TWW_Primitive_Panel::SelectionChanged()
{
    ButtonH->setEnabled(TakesHarmonics(SelectedFigure()));
}

// The choice is held as pointers and not as row numbers, because rows shift as figures are erased.
// After the erase those pointers are dangling, and the list is rebuilt at once so that rows match
// indices again.
void TWW_Primitive_Panel::DeleteClick()
{
    TTime_Set* s = Figures();
    const std::vector<TPrimitiveAbstract*> chosen = SelectedFigures();
    if (!s || chosen.empty()) return;
    std::erase_if(s->Figures, [&](const auto& p) {
        return std::find(chosen.begin(), chosen.end(), p.get()) != chosen.end();
    });
    RefreshList();
    RepaintChart();
}

void TWW_Primitive_Panel::ClearClick()
{
    if (TTime_Set* s = Figures()) s->ClearPrimitives();
    RefreshList();
    RepaintChart();
}

// Also reached by double-clicking a row. The null group argument means a single figure is edited;
// TwoDClick passes a whole group instead.
void TWW_Primitive_Panel::OptionsClick()
{
    TPrimitiveAbstract* f = SelectedFigure();
    const auto& edit = ChartFigureServices().EditProperties;
    if (!f || !edit) return;
    edit(*f, Chart, "", nullptr, PriceScale, TimeScale);
    RepaintChart();
}

// The selection is collected once, before the loop, so a list rebuild caused by the first copy
// does not cut the run short. The first figure that fails, or is not a TPrimitive, ends the run
// and leaves the earlier copies in place.
void TWW_Primitive_Panel::MakeCopyClick()
{
    for (TPrimitiveAbstract* figure : SelectedFigures())
        if (!CopyFigure(dynamic_cast<TPrimitive*>(figure))) return;
}

// Duplicates a figure by saving it to copy.ini and loading that section into a newly created
// figure of the same Kind and TimeBar. Whatever SaveToIni and LoadFromIni do not carry is
// therefore not copied.
bool TWW_Primitive_Panel::CopyFigure(TPrimitive* f)
{
    TTime_Set* s = Figures();
    if (!s || !f) return false;
    const std::string file = ProgramFolder("Ini") + "copy.ini";
    try {
        std::filesystem::create_directories(ProgramPath(ProgramFolder("Ini")));
        TSpecIniFile ini(ProgramPath(file));
        // Keys left by an earlier copy, perhaps of another kind of figure, would otherwise be read
        // into this one.
        ini.EraseSection(CopySection);
        f->SaveToIni(ini, CopySection);
        // Writes the section out before the second TSpecIniFile below opens the same file.
        ini.UpdateFile();
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
        return false;
    }
    platform::ProcessPendingEvents();
    std::unique_ptr<TPrimitive> copy = TPrimitive::Create(f->Kind, f->TimeBar, *s, 0);
    {
        TSpecIniFile ini(ProgramPath(file));
        copy->LoadFromIni(ini, CopySection, true);
    }
    platform::ProcessPendingEvents();
    s->Figures.push_back(std::move(copy));
    platform::BroadcastToForms(FiguresRemovedMessage, 0, 0);
    return true;
}

// The broadcast lets the other forms take up the new state; in this panel it rebuilds the list and
// so clears the selection.
void TWW_Primitive_Panel::LockAll(bool Locked)
{
    if (TTime_Set* s = Figures())
        for (const auto& f : s->Figures)
            f->Locked = Locked;
    platform::BroadcastToForms(FiguresRemovedMessage, 0, 0);
    RepaintChart();
}

void TWW_Primitive_Panel::OpenClick()
{
    platform::FileDialogOptions options;
    options.filter = ChartingToolsFilter;
    options.initialDir = platform::ProgramFolder().string();
    // The series is looked up after the dialog closes, so a series that is absent by then is
    // simply not loaded into. The broadcast below is sent in every case, including a cancelled
    // dialog or a load that threw.
    if (const auto name = platform::OpenFileName(options); name && Figures()) {
        try {
            LoadFigureList(*Figures(), *name, false);
        } catch (const std::exception& e) {
            platform::ShowMessage(e.what());
        }
    }
    platform::BroadcastToForms(FiguresRemovedMessage, 0, 0);
    RepaintChart();
}

void TWW_Primitive_Panel::SaveClick()
{
    platform::FileDialogOptions options;
    options.filter = ChartingToolsFilter;
    options.initialDir = platform::ProgramFolder().string();
    const auto name = platform::SaveFileName(options);
    if (!name || !Figures()) return;
    try {
        SaveFigureList(*Figures(), ChartingToolsFileName(*name));
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

// Opens one property dialog for all measuring figures together, whatever is selected. The first in
// series order is the figure being edited, and the group, which includes that first one, goes
// along as non-owning pointers.
void TWW_Primitive_Panel::TwoDClick()
{
    std::vector<TPrimitiveAbstract*> group;
    if (TTime_Set* s = Figures())
        for (const auto& f : s->Figures)
            if (IsMeasuring(*f, 6)) group.push_back(f.get());
    if (const auto& edit = ChartFigureServices().EditProperties; edit && !group.empty())
        edit(*group.front(), Chart, "", &group, PriceScale, TimeScale);
    platform::BroadcastToForms(FiguresRemovedMessage, 0, 0);
    RepaintChart();
}

// Adds a new figure that starts where the selected one does and spans 1/h of it: of the angle
// travelled for cycle kinds 0 and 100, of the time axis for 101. The new figure joins the series
// only after every calculation has succeeded, so an early return discards it and changes nothing.
void TWW_Primitive_Panel::HClick()
{
    TTime_Set* s = Figures();
    auto* f = dynamic_cast<TPrimitive*>(SelectedFigure());
    if (!s || !f) {
        ButtonH->setEnabled(false);
        return;
    }
    std::string answer;
    // When HarmonicAnswer is set it supplies the text and no dialog is shown.
    if (HarmonicAnswer) {
        answer = HarmonicAnswer();
    } else {
        QInputDialog input(this);
        input.setWindowTitle(QStringLiteral("Harmonic"));
        input.setLabelText(QStringLiteral("Input Harmonic"));
        input.setTextValue(QStringLiteral("3"));
        if (platform::RunModal(input) != platform::mrOk) return;
        answer = input.textValue().toStdString();
    }
    const int h = ParseHarmonic(answer);
    if (h == -1 || h == 0 || f->Kind != TFigureKind::PlanetaryLines) return;
    std::unique_ptr<TPrimitive> n;
    if (f->Cycle_Kind == 0 || f->Cycle_Kind == 100) {
        n = TPrimitive::Create(13, f->TimeBar, *s, f->Cycle_Kind);
        n->Cycle_Kind = f->Cycle_Kind;
        n->t_min = f->t_min;
        n->price_min = f->price_min;
        n->t_max = f->t_max;
        n->price_max = f->price_max;
        n->ClickProceessed = f->ClickCount;
        n->Pl_Time_Lines_Obj1 = f->Pl_Time_Lines_Obj1;
        n->Pl_Time_Lines_Obj2 = f->Pl_Time_Lines_Obj2;
        n->Pl_Time_Lines_Zod = f->Pl_Time_Lines_Zod;
        n->Pl_Time_Lines_Point_Angle = f->Pl_Time_Lines_Point_Angle;
        n->Pl_Time_Lines_MaxLines1 = f->Pl_Time_Lines_MaxLines1;
        n->Pl_Time_Lines_What_Draw = f->Pl_Time_Lines_What_Draw;
        n->Bar_Color_Plus =
            static_cast<std::int32_t>(HarmonicColour(static_cast<std::uint32_t>(f->Bar_Color_Plus)));
        n->Bar_Color_Minus =
            static_cast<std::int32_t>(HarmonicColour(static_cast<std::uint32_t>(f->Bar_Color_Minus)));
        // With TimeBar 1 the ends are bar positions and are converted to times for the angle
        // calculation; the new end is converted back before it is stored. Otherwise the ends are
        // used as times directly.
        const double t1 = f->TimeBar == 1 ? s->PositionToTime(true, f->t_min) : f->t_min;
        const double t2 = f->TimeBar == 1 ? s->PositionToTime(true, f->t_max) : f->t_max;
        const double lon = DmsToDecimal(s->Longitude), lat = DmsToDecimal(s->Latitude);
        TPlanetary_T& planetary = GlobalPlanetaryTime();
        const int b1 = f->Pl_Time_Lines_Obj1, b2 = f->Pl_Time_Lines_Obj2, zod = f->Pl_Time_Lines_Zod;
        const double a1 = planetary.PairAngle(b1, b2, lon, lat, t1, zod);
        const double a2 = planetary.PairAngle(b1, b2, lon, lat, t2, zod);
        if (IsEmptyValue(a1) || IsEmptyValue(a2)) return;
        // Finds the time at which the pair reaches the first 1/h of the angle. With a1 = 10, a2 =
        // 100 and h = 3 the target is 10 + 90 / 3 = 40. An empty result means no such time was
        // found, and no figure is added.
        const double end = planetary.TimeOfPairAngle(b1, b2, lon, lat, t1, a1 + (a2 - a1) / h, zod);
        if (IsEmptyValue(end)) return;
        n->t_max = f->TimeBar == 1 ? s->TimeToPosition(end) : end;
    } else if (f->Cycle_Kind == 101) {
        n = TPrimitive::Create(13, f->TimeBar, *s, 101);
        n->Cycle_Kind = 101;
        n->t_min = f->t_min;
        n->price_min = f->price_min;
        n->price_max = f->price_max;
        n->ClickProceessed = f->ClickCount;
        // Divides the axis span directly, with no angles involved: t_min 100, t_max 220 and h = 3
        // give an end of 140. No position conversion is needed, since both ends are in the same
        // unit.
        n->t_max = f->t_min + (f->t_max - f->t_min) / h;
    } else {
        return; // the other planetary bars have no harmonic figure
    }
    // The reference stays valid after the move, because only ownership passes to the series and n
    // is then null. The figure is already in the series when its properties open, and it stays
    // there however that dialog ends.
    TPrimitive& added = *n;
    s->Figures.push_back(std::move(n));
    if (const auto& edit = ChartFigureServices().EditProperties)
        edit(added, Chart, "", nullptr, PriceScale, TimeScale);
    platform::BroadcastToForms(FiguresRemovedMessage, 0, 0);
    RepaintChart();
}

// Shows the current global settings. A spin box clamps a value outside its range, and because
// filling_ mutes the handlers the clamped number is only displayed and the global keeps its own
// value.
void TWW_Primitive_Panel::LoadOptionsPage()
{
    // A plain flag and not a counter: this method and RefreshList both end by setting it to false,
    // so neither may be called from inside the other's fill.
    filling_ = true;
    EditRadius->setValue(Primitive_D_Selected);
    SnapRadius->setValue(High_Low_LookUp_D);
    MultiSelection->setChecked(QV_Charting_Tools_MultiSelection);
    // Called directly because the check box handler, which normally does this, is muted during the
    // fill.
    ApplyMultiSelection();
    AnchorSize->setValue(Primitive_Metka_Radius);
    ActiveCursor->setChecked(Use_Active_Cursor);
    DisplayHints->setChecked(Use_Design_Hints);
    FibEllipses->setCurrentIndex(std::clamp(Primitive_Fib_Ellipse_Adjust_To, 0, 1));
    PlanetaryFontSize->setValue(LabelFontSize);
    CriticalCycle->setValue(QV_Critical_X_Cycles_For_Angle_Presentation);
    filling_ = false;
}

void TWW_Primitive_Panel::AnchorColorClick()
{
    if (const auto colour = platform::ChooseColor(Primitive_Metka_Color)) Primitive_Metka_Color = *colour;
    RepaintChart(); // also when the dialog was cancelled
}

// The base class handles the message first. This is the one place where figure changes announced
// by broadcast, from this panel or elsewhere, reach the list.
void TWW_Primitive_Panel::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TOrvuFontForm::OnMessage(message, wParam, lParam);
    if (message == FiguresRemovedMessage) RefreshList();
}

// Both pages are reloaded on each show, so settings and figures that changed while the panel was
// hidden appear correctly.
void TWW_Primitive_Panel::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    LoadOptionsPage();
    RefreshList();
}

} // namespace qv
