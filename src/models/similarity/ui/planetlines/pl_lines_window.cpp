/*
 * Lets the user describe one planetary line with controls, previews it on the main chart and
 * collects finished lines in a box. ReadDef turns the controls into a definition, from which
 * RebuildPreview makes the Preview and AddToBox a separate line in Box; the chart then calls
 * DrawOnChart to paint them. Rows of CheckListBox1 match Box by index, so a change to the order or
 * number of lines must be followed by RefreshBoxList. Updating holds back rebuilds while code sets
 * controls, and whoever sets it has to rebuild afterwards. The creator's references, such as
 * History, must be in place before the first show, which fills the lists and reads the defaults.
 */
#include "models/similarity/ui/planetlines/pl_lines_window.hpp"

#include "app/ui/modelwindows/model_openers.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

// Section and key are the same in box files and in the settings file, so both store the lines in
// one form.
constexpr const char* BoxSection = "PL_LINES";
constexpr const char* BoxKey = "LINES";
constexpr const char* BoxFilter = "Planetary Lines|*.pl_lines";
constexpr const char* BoxHint = "Open planetary lines box file";

struct NamedColour
{
    const char* Name;
    // Written blue, green, red: Maroon, 0x000080, is red at half strength.
    platform::TColor Colour;
};
// The order matters: the constructor selects entry 9, Red, by its position.
constexpr NamedColour Colours[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF}};

// A name's position is used directly as the index in both body lists, so it must agree with the
// order of PlBodyGlyph.
const char* const PlanetNames[] = {"Sun",     "Moon",   "Mercury", "Venus",   "Mars",
                                   "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto"};

// Style sheets want red, green, blue, while a TColor keeps red in its low byte, so the parts are
// written one by one. Two digits with a leading zero keep the length right: 0x0000FF becomes
// #ff0000.
QString ToggleStyle(platform::TColor Colour)
{
    return QStringLiteral("color: #%1%2%3; font-weight: bold;")
        .arg(platform::RedOf(Colour), 2, 16, QLatin1Char('0'))
        .arg(platform::GreenOf(Colour), 2, 16, QLatin1Char('0'))
        .arg(platform::BlueOf(Colour), 2, 16, QLatin1Char('0'));
}

} // namespace

// Turns the byte text of a line into something a Qt control can show: two signs map straight to
// Unicode, the other bytes go through the symbol font's glyphs.
QString PlLineDisplayText(std::string_view Text)
{
    QString out;
    // Read as unsigned, because a signed char would hold 176 as -80 and the comparisons below
    // would miss it.
    for (unsigned char c : Text) {
        if (c == 176)
            out += QChar(0x00B0);
        else if (c == 247)
            out += QChar(0x00F7);
        else
            out += platform::SymbolGlyphText(c);
    }
    return out;
}

// Builds the controls first and connects them afterwards. The body and anchor lists stay empty
// here because they depend on History, which the creator sets later; showEvent fills them.
TMM_Pl_Lines::TMM_Pl_Lines(platform::Form* owner) : TPredictorForm(owner)
{
    setObjectName(QString::fromLatin1(PlanetaryLinesClass));
    setWindowTitle(QString::fromLatin1(PlLinesCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* top = new QVBoxLayout(this);

    auto* bodies = new QHBoxLayout;
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "+");
    SpeedButton1->setCheckable(true);
    ComboBox7 = platform::MakeCombo(this, "ComboBox7", {"Nat", "Trs"}, 1);
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "-");
    SpeedButton2->setCheckable(true);
    ComboBox8 = platform::MakeCombo(this, "ComboBox8", {"Nat", "Trs"}, 1);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    SpeedButton4 = platform::MakeToolButton(this, "SpeedButton4", "...", "Planet");
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Puts the same planet on both sides, and gives the first body the kind ("Nat" or "Trs") of
    // the second.
    for (int p = 0; p < 10; ++p)
        PopupMenu1->addAction(QString::fromLatin1(PlanetNames[p]), this, [this, p] {
            // Each index change would rebuild the preview, so they are held back and one rebuild
            // follows.
            Updating = true;
            ComboBox2->setCurrentIndex(p);
            ComboBox1->setCurrentIndex(p);
            ComboBox7->setCurrentIndex(ComboBox8->currentIndex());
            Updating = false;
            RebuildPreview();
        });
    ComboBox3 = platform::MakeCombo(this, "ComboBox3", {"Geo", "Helio"}, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, ComboBox7, ComboBox2, SpeedButton2,
                                                      ComboBox8, ComboBox1, SpeedButton4, ComboBox3})
        bodies->addWidget(w);
    top->addLayout(bodies);

    ComboBox10 = Named(new QComboBox(this), "ComboBox10");
    // Hidden, but still in use: ReadDef takes the anchor bar from it and the settings store it.
    ComboBox10->hide();
    ComboBox4 = platform::MakeCombo(this, "ComboBox4", {"O", "H", "L", "C"}, 3);
    ComboBox4->hide();

    auto* scale = new QGridLayout;
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 1, 1000, 1);
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    // Eleven empty rows; refreshScaleList writes their texts, which depend on two spin boxes. The
    // row number itself is the definition's ScaleIndex.
    for (int i = 0; i <= 10; ++i)
        ListBox1->addItem(QString());
    ListBox1->setCurrentRow(6);
    ColorBox1 = Named(new QComboBox(this), "ColorBox1");
    // The colour travels as item data, so WindowColor never has to interpret a name.
    for (const NamedColour& c : Colours)
        ColorBox1->addItem(QString::fromLatin1(c.Name), static_cast<int>(c.Colour));
    ColorBox1->setCurrentIndex(9);
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 1, 10, 1);
    CheckBox1 = platform::MakeCheck(this, "CheckBox1", "Mirror", false);
    SpinEdit3 = platform::MakeSpin(this, "SpinEdit3", 1, 10000, 1);
    scale->addWidget(new QLabel(QStringLiteral("H"), this), 0, 0);
    scale->addWidget(SpinEdit1, 0, 1);
    scale->addWidget(new QLabel(QStringLiteral("Multiply"), this), 0, 2);
    scale->addWidget(SpinEdit3, 0, 3);
    scale->addWidget(ListBox1, 1, 0, 1, 4);
    scale->addWidget(ColorBox1, 2, 0);
    scale->addWidget(SpinEdit2, 2, 1);
    scale->addWidget(CheckBox1, 2, 2);
    top->addLayout(scale);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    auto* shift = new QWidget(PageControl1);
    auto* sl = new QGridLayout(shift);
    NumInp1 = Named(new QDoubleSpinBox(shift), "NumInp1");
    NumInp1->setDecimals(5);
    // The default range of a QDoubleSpinBox, 0 to 99.99, would refuse negative and large shifts.
    NumInp1->setRange(-1e9, 1e9);
    NumInp2 = Named(new QDoubleSpinBox(shift), "NumInp2");
    NumInp2->setDecimals(5);
    NumInp2->setRange(-1e9, 1e9);
    ComboBox5 = platform::MakeCombo(shift, "ComboBox5", {"days", "bars", "hours", "minutes"}, 0);
    BitBtn1 = Named(new QPushButton(QStringLiteral("ok"), shift), "BitBtn1");
    sl->addWidget(new QLabel(QStringLiteral("Vertical Shift= $"), shift), 0, 0);
    sl->addWidget(NumInp1, 0, 1);
    sl->addWidget(new QLabel(QStringLiteral("Horizontal Shift= "), shift), 1, 0);
    sl->addWidget(NumInp2, 1, 1);
    sl->addWidget(ComboBox5, 1, 2);
    sl->addWidget(BitBtn1, 2, 2);
    PageControl1->addTab(shift, QStringLiteral("Shift"));
    PageControl1->addTab(new QWidget(PageControl1), QStringLiteral("Optimize"));
    top->addWidget(PageControl1);

    auto* options = new QHBoxLayout;
    CheckBox2 = platform::MakeCheck(this, "CheckBox2", "Preview", true);
    CheckBox3 = platform::MakeCheck(this, "CheckBox3", "Point harmonics", false);
    CheckBox4 = platform::MakeCheck(this, "CheckBox4", "Emphasize first harmonic", false);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, CheckBox3, CheckBox4})
        options->addWidget(w);
    top->addLayout(options);

    auto* boxRow = new QHBoxLayout;
    SpeedButton3 = platform::MakeToolButton(this, "SpeedButton3", ">>", "Add to the box");
    SpeedButton5 = platform::MakeToolButton(this, "SpeedButton5", "Open", BoxHint);
    SpeedButton6 = platform::MakeToolButton(this, "SpeedButton6", "Save", BoxHint);
    SpeedButton7 = platform::MakeToolButton(this, "SpeedButton7", "Del", "Delete planetary line");
    SpeedButton8 = platform::MakeToolButton(this, "SpeedButton8", "Clr", "Clear");
    SpeedButton9 = platform::MakeToolButton(this, "SpeedButton9", "Opt", "Planetary line options");
    SpeedButton10 = platform::MakeToolButton(this, "SpeedButton10", "Def", "Use these settings as defailt");
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton5, SpeedButton6, SpeedButton7,
                                                      SpeedButton8, SpeedButton9, SpeedButton10})
        boxRow->addWidget(w);
    top->addLayout(boxRow);
    top->addWidget(new QLabel(QStringLiteral("Planetary Lines Box"), this));
    CheckListBox1 = Named(new TCheckListBox(this), "CheckListBox1");
    top->addWidget(CheckListBox1, 1);

    auto* status = new QHBoxLayout;
    Shape1 = Named(new QLabel(this), "Shape1");
    Shape1->setFixedSize(14, 14);
    Panel1 = Named(new QLabel(this), "Panel1");
    TrackBar1 = Named(new QSlider(Qt::Horizontal, this), "TrackBar1");
    TrackBar1->setRange(0, 150);
    TrackBar1->setToolTip(QStringLiteral("Transparency"));
    status->addWidget(Shape1);
    status->addWidget(Panel1, 1);
    status->addWidget(TrackBar1);
    top->addLayout(status);

    SetSignDown(true);
    SetMidpointDown(false);
    const auto rebuild = [this] { RebuildPreview(); };
    // clicked comes only from the user and not from setChecked, so SetSignDown can set the button
    // without coming back here.
    connect(SpeedButton1, &QToolButton::clicked, this, [this](bool Down) {
        SetSignDown(Down);
        RebuildPreview();
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this](bool Down) {
        SetMidpointDown(Down);
        RebuildPreview();
    });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    // Unlike clicked, these signals also fire when code sets the index, which is what Updating
    // guards against.
    for (QComboBox* c : {ComboBox7, ComboBox2, ComboBox8, ComboBox1, ComboBox3, ComboBox10, ComboBox4})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, rebuild);
    connect(ColorBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // SetWindowColor selects an index itself with Updating set, so this return also stops the
        // handler from calling itself.
        if (Updating) return;
        SetWindowColor(WindowColor());
        RebuildPreview();
    });
    connect(ListBox1, &QListWidget::currentRowChanged, this, rebuild);
    // The scale texts contain both values, so they are renewed before the preview.
    for (QSpinBox* s : {SpinEdit1, SpinEdit3})
        connect(s, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
            refreshScaleList();
            RebuildPreview();
        });
    connect(SpinEdit2, qOverload<int>(&QSpinBox::valueChanged), this, rebuild);
    connect(CheckBox1, &QCheckBox::toggled, this, rebuild);
    // The two shift boxes and the unit chooser have no connection of their own: a new shift takes
    // effect with "ok", or with the next rebuild for another reason.
    connect(BitBtn1, &QPushButton::clicked, this, rebuild);
    // These options are read while drawing and are not part of a line's definition, so a repaint
    // is enough.
    for (QCheckBox* c : {CheckBox2, CheckBox3, CheckBox4})
        connect(c, &QCheckBox::toggled, this, [this] { repaintChart(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { AddToBox(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] {
        platform::FileDialogOptions o;
        o.title = BoxHint;
        o.filter = BoxFilter;
        o.initialDir = ProgramPath(ProgramFolder("Work")).string();
        if (const auto f = platform::OpenFileName(o)) OpenBoxFile(*f);
    });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] {
        platform::FileDialogOptions o;
        o.title = BoxHint;
        o.filter = BoxFilter;
        o.initialDir = ProgramPath(ProgramFolder("Work")).string();
        if (const auto f = platform::SaveFileName(o)) {
            std::filesystem::path p(*f);
            // The saved name ends in .pl_lines whatever was typed: "a.txt" becomes "a.pl_lines".
            p.replace_extension(".pl_lines");
            if (!SaveBoxFile(p.string()))
                platform::ShowMessage("The box could not be written to " + p.string());
        }
    });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { DeleteSelected(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { ClearBox(); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { EditSelectedLine(); });
    connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { EditSelectedLine(); });
    // Saves the box together with the controls. WriteSettings lets its exceptions out, so they are
    // caught here.
    connect(SpeedButton10, &QToolButton::clicked, this, [this] {
        try {
            WriteSettings(ProgramPath(PlLinesDefaultsFile).string());
        } catch (const std::exception& e) {
            platform::ShowMessage(std::string("The settings could not be written: ") + e.what());
        }
    });
    // Fires for any change to an item, not only its tick; copying the tick state again then
    // changes nothing.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* Item) {
        const int i = CheckListBox1->row(Item);
        if (i < 0 || i >= static_cast<int>(Box.size())) return;
        Box[static_cast<std::size_t>(i)]->Visible = Item->checkState() == Qt::Checked;
        repaintChart();
    });
    // The slider ends at 150, which gives 105 / 255 or about 0.41, so the window cannot fade out
    // completely.
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int V) { setWindowOpacity((255 - V) / 255.0); });
    refreshScaleList();
}

TMM_Pl_Lines::~TMM_Pl_Lines()
{
    // Members are destroyed only after this body, so the lines still exist while the repaint is
    // requested.
    repaintChart();
}

// One list serves both writing and reading, so a control added here is stored and restored
// together. The colour is missing because it may be outside the fixed palette, and the two toggles
// because they carry text and style; they are saved under "OPTIONS". The shift controls are not
// stored here.
std::vector<QObject*> TMM_Pl_Lines::settingControls() const
{
    return {ComboBox7, ComboBox2, ComboBox8, ComboBox1, ComboBox3, ListBox1,  ComboBox10, ComboBox4,
            SpinEdit1, CheckBox1, CheckBox2, SpinEdit2, CheckBox3, SpinEdit3, CheckBox4};
}

// The time of the first chart record, read anew for each line that is built or loaded.
double TMM_Pl_Lines::NatalMoment()
{
    return ChartRecords[0].T;
}

// Sets the tick, text and colour of the button together, so that code and clicks leave the same
// look. Down means "+" and a sign of 1 in ReadDef, up means "-" and -1.
void TMM_Pl_Lines::SetSignDown(bool Down)
{
    SpeedButton1->setChecked(Down);
    SpeedButton1->setText(QString::fromLatin1(Down ? "+" : "-"));
    SpeedButton1->setStyleSheet(ToggleStyle(Down ? platform::clRed : platform::clBlue));
}

// Down shows "/" and makes ReadDef set Midpoint.
void TMM_Pl_Lines::SetMidpointDown(bool Down)
{
    SpeedButton2->setChecked(Down);
    SpeedButton2->setText(QString::fromLatin1(Down ? "/" : "-"));
    SpeedButton2->setStyleSheet(ToggleStyle(Down ? platform::clRed : platform::clBlue));
}

platform::TColor TMM_Pl_Lines::WindowColor() const
{
    return static_cast<platform::TColor>(ColorBox1->currentData().toInt());
}

// Selects the colour in the list and shows it in the status square. It does not rebuild the
// preview; the caller does.
void TMM_Pl_Lines::SetWindowColor(platform::TColor Color)
{
    int at = ColorBox1->findData(static_cast<int>(Color));
    // A colour outside the palette gets its own "Custom" entry, since WindowColor can only return
    // what the list holds. A later call with the same colour finds that entry.
    if (at < 0) {
        ColorBox1->addItem(QStringLiteral("Custom"), static_cast<int>(Color));
        at = ColorBox1->count() - 1;
    }
    // The former value is put back rather than false, because ReadSettings and showEvent call this
    // with Updating already set and go on changing controls afterwards.
    const bool updating = Updating;
    Updating = true;
    ColorBox1->setCurrentIndex(at);
    Updating = updating;
    ApplyLineColor(Color);
    Shape1->setStyleSheet(QStringLiteral("background: #%1%2%3; border: 1px solid black;")
                              .arg(platform::RedOf(Color), 2, 16, QLatin1Char('0'))
                              .arg(platform::GreenOf(Color), 2, 16, QLatin1Char('0'))
                              .arg(platform::BlueOf(Color), 2, 16, QLatin1Char('0')));
}

// Rewrites the texts in place, so the rows and the selected scale stay as they were.
void TMM_Pl_Lines::refreshScaleList()
{
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setText(
            PlLineDisplayText(PlLineScaleText(i, SpinEdit3->value(), SpinEdit1->value())));
}

// Clears and refills lists whose signals lead to RebuildPreview, so it has to run with Updating
// set.
void TMM_Pl_Lines::fillLists()
{
    const bool intraday = History && History->IsIntraday();
    for (QComboBox* c : {ComboBox2, ComboBox1}) {
        c->clear();
        // Daily series offer bodies 0 to 9; those from 10 up to PlFortune are added only for
        // intraday data.
        for (int b = 0; b <= (intraday ? PlFortune : 9); ++b)
            c->addItem(PlLineDisplayText(PlBodyGlyph(b)));
        // Clearing lost the selection; index 2, Mercury in the order of PlanetNames, becomes the
        // start for both bodies.
        c->setCurrentIndex(2);
    }
    ComboBox10->clear();
    // Takes index 0, so that the bars, which count from 1, have their own number as index:
    // choosing bar 3 gives AnchorBar 3, and 0 means no anchor.
    ComboBox10->addItem(QStringLiteral("No anchor"));
    if (History)
        for (int i = 1; i <= History->Count(); ++i)
            ComboBox10->addItem(
                platform::ToUnicode(History->DateTimeText(0, true, History->Bar(i)->Time, false, false, 0)));
    ComboBox10->setCurrentIndex(0);
}

// Reads a full definition from the controls without changing anything, for both the preview and
// the box.
TPlLineDef TMM_Pl_Lines::ReadDef() const
{
    TPlLineDef d;
    d.Sign = SpeedButton1->isChecked() ? 1 : -1;
    // An empty list or one without a selection reports -1; max turns that into the first entry.
    d.Body1 = std::max(0, ComboBox2->currentIndex());
    d.Body1Kind = ComboBox7->currentIndex() == 0 ? 0 : 1;
    d.Body2 = std::max(0, ComboBox1->currentIndex());
    d.Body2Kind = ComboBox8->currentIndex() == 0 ? 0 : 1;
    d.Frame = std::max(0, ComboBox3->currentIndex());
    d.AnchorBar = std::max(0, ComboBox10->currentIndex());
    d.AnchorPrice = std::max(0, ComboBox4->currentIndex());
    d.Harmonic = SpinEdit1->value();
    d.ScaleIndex = std::max(0, ListBox1->currentRow());
    d.Color = WindowColor();
    d.Width = SpinEdit2->value();
    d.Mirror = CheckBox1->isChecked();
    d.Midpoint = SpeedButton2->isChecked();
    d.Multiply = SpinEdit3->value();
    d.Shift = NumInp1->value();
    // Brings the horizontal shift to days: 12 hours become 0.5 and 90 minutes 0.0625.
    double days = NumInp2->value();
    switch (ComboBox5->currentIndex()) {
    case 1:
        // A bar's length in days is BarPeriod over OneDayJC; without History a bar counts as one
        // day.
        days *= History ? History->BarPeriod / OneDayJC : 1;
        break;
    case 2:
        days /= 24;
        break;
    case 3:
        days /= 1440;
        break;
    default:
        break;
    }
    // Stored with the opposite sign: a shift of 12 hours gives a TimeOffset of -0.5.
    d.TimeOffset = -days;
    return d;
}

void TMM_Pl_Lines::repaintChart() const
{
    MainView.RepaintMainChart();
}

void TMM_Pl_Lines::RebuildPreview()
{
    if (Updating) return;
    // A new line is built each time and replaces the former one, which unique_ptr frees. Lines in
    // Box are not touched.
    Preview = std::make_unique<TPlLine>(History, NatalMoment(), ReadDef());
    repaintChart();
}

void TMM_Pl_Lines::AddToBox()
{
    // Built as an object of its own, so later changes to the controls leave it alone. Adding at
    // the end keeps the indices of the others, and the same line may be added twice.
    Box.push_back(std::make_unique<TPlLine>(History, NatalMoment(), ReadDef()));
    RefreshBoxList();
    repaintChart();
}

// Rebuilds the rows from Box in the same order, which the handlers rely on when they use a row as
// an index.
void TMM_Pl_Lines::RefreshBoxList()
{
    // Without this, setFlags would signal a change while the row is still unticked; the
    // itemChanged handler would then set Visible to false before it is read below.
    const QSignalBlocker block(CheckListBox1);
    const int selected = CheckListBox1->currentRow();
    CheckListBox1->clear();
    for (const auto& line : Box) {
        auto* item = new QListWidgetItem(PlLineDisplayText(PlLineDescription(line->Def)), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line->Visible ? Qt::Checked : Qt::Unchecked);
    }
    // The position is restored, not the line: after deleting row 1 of 4, the line that followed is
    // selected. After deleting the last row, none is.
    if (selected >= 0 && selected < CheckListBox1->count()) CheckListBox1->setCurrentRow(selected);
}

void TMM_Pl_Lines::DeleteSelected()
{
    const int i = CheckListBox1->currentRow();
    // The row is -1 when nothing is selected.
    if (i < 0 || i >= static_cast<int>(Box.size())) return;
    Box.erase(Box.begin() + i);
    RefreshBoxList();
    repaintChart();
}

// Empties the box only; the preview stays on the chart.
void TMM_Pl_Lines::ClearBox()
{
    Box.clear();
    RefreshBoxList();
    repaintChart();
}

void TMM_Pl_Lines::EditSelectedLine()
{
    const int i = CheckListBox1->currentRow();
    if (i < 0 || i >= static_cast<int>(Box.size())) return;
    TPlLine& line = *Box[static_cast<std::size_t>(i)];
    // The dialog works on copies, so a cancelled edit leaves the line as it was.
    std::int32_t color = static_cast<std::int32_t>(line.Def.Color), width = line.Def.Width;
    if (!EditLineColorAndWidth(color, width)) return;
    line.Def.Color = static_cast<std::uint32_t>(color);
    line.Def.Width = width;
    // Colour and width are set directly in the line's definition, and no Compute is called for
    // them.
    repaintChart();
}

// Exceptions pass to the caller.
void TMM_Pl_Lines::WriteSettings(const std::string& File) const
{
    TSpecIniFile ini(File);
    WriteControls(ini, "CONTROLS", settingControls());
    ini.WriteBool("OPTIONS", "A1", SpeedButton1->isChecked());
    ini.WriteInteger("OPTIONS", "A2", static_cast<int>(WindowColor()));
    ini.WriteBool("OPTIONS", "A3", SpeedButton2->isChecked());
    SavePlLines(Box, ini, BoxSection, BoxKey);
    ini.UpdateFile();
}

// Restores the controls, the options and the box, then rebuilds the preview once. After an error
// it still runs the three refreshing steps, so the window matches whatever was read until then.
void TMM_Pl_Lines::ReadSettings(const std::string& File)
{
    try {
        const TSpecIniFile ini(File);
        // Each restored control would otherwise rebuild the preview from a mixture of old and new
        // values.
        Updating = true;
        ReadControls(ini, "CONTROLS", settingControls());
        SetSignDown(ini.ReadBool("OPTIONS", "A1", true));
        // The default 255 is 0x0000FF, the same red the constructor selects.
        SetWindowColor(static_cast<platform::TColor>(ini.ReadInteger("OPTIONS", "A2", 255)));
        SetMidpointDown(ini.ReadBool("OPTIONS", "A3", false));
        Updating = false;
        // Loaded into a local list first, so that an exception leaves the present box intact.
        TPlLineList lines;
        LoadPlLines(lines, ini, History, NatalMoment(), BoxSection, BoxKey);
        Box = std::move(lines);
    } catch (const std::exception& e) {
        // If this stayed set after an error, RebuildPreview would return at once from then on.
        Updating = false;
        platform::ShowMessage(std::string("The planetary lines settings could not be read: ") + e.what());
    }
    refreshScaleList();
    RefreshBoxList();
    RebuildPreview();
}

bool TMM_Pl_Lines::SaveBoxFile(const std::string& File) const
{
    try {
        TSpecIniFile ini(File);
        // Empties a file that already exists, so that nothing of an earlier box remains beside the
        // new lines.
        ini.EraseAllSections();
        SavePlLines(Box, ini, BoxSection, BoxKey);
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        // The failure is only reported back; the caller shows the message, while OpenBoxFile shows
        // its own.
        return false;
    }
}

bool TMM_Pl_Lines::OpenBoxFile(const std::string& File)
{
    try {
        const TSpecIniFile ini(File);
        TPlLineList lines;
        LoadPlLines(lines, ini, History, NatalMoment(), BoxSection, BoxKey);
        // The opened lines replace the box and are not added to it. The move comes only after a
        // successful load.
        Box = std::move(lines);
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The planetary lines box could not be read: ") + e.what());
        return false;
    }
    RefreshBoxList();
    repaintChart();
    return true;
}

// Computes the hidden lines of the box as well, so they are up to date when ticked again. Preview
// is null until the first show.
void TMM_Pl_Lines::RecomputeAll()
{
    if (Preview) Preview->Compute();
    for (auto& line : Box)
        line->Compute();
    repaintChart();
}

void TMM_Pl_Lines::CreateServicePanel(QWidget* Column)
{
    // Repeated calls keep the first panel.
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, false);
    ServePanel->SeparateButton->setChecked(false);
    // The switch for a separate panel is turned off and hidden, so the user cannot select one
    // here.
    ServePanel->SeparateButton->hide();
    ServePanel->show();
}

bool TMM_Pl_Lines::IsShownOnChart() const
{
    // Until CreateServicePanel has run, the answer is no.
    return ServePanel && ServePanel->ShowBox && ServePanel->ShowBox->isChecked();
}

// Paints the preview and then the ticked lines of the box, which therefore lie on top of it.
// Nothing is drawn until the creator has set History, the view and both price limits.
void TMM_Pl_Lines::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                               int)
{
    if (!History || !View || !ViewPriceLo || !ViewPriceHi) return;
    int first = View->ViewFirstBar, last = View->ViewLastBar;
    // Bars count from 1, so a smaller number means the view has no bar range; the bars nearest to
    // its time limits are taken instead.
    if (first < 1 || last < 1) {
        first = History->NearestTimeIndex(0, View->ViewTMin);
        last = History->NearestTimeIndex(0, View->ViewTMax);
    }
    const auto draw = [&](const TPlLine& Line, std::string& Status) {
        Line.Draw(Canvas, R, *ViewPriceLo, *ViewPriceHi, View->ViewTMin, View->ViewTMax, first, last, BarAxis,
                  CheckBox3->isChecked(), CheckBox4->isChecked(), Status);
    };
    if (CheckBox2->isChecked() && Preview) {
        draw(*Preview, PreviewStatus);
        Panel1->setText(QString::fromLatin1("Status: ") + QString::fromLatin1(PreviewStatus.c_str()));
    }
    // The status texts of box lines are dropped, so that Panel1 speaks of the preview alone.
    std::string ignored;
    for (const auto& line : Box)
        if (line->Visible) draw(*line, ignored);
}

void TMM_Pl_Lines::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        // The lines were built from the released data, so the window closes and does not pass the
        // message on.
        close();
        return;
    }
    if (message == platform::WM_PRICE_RECORDS_ADDED) {
        // The added records change what the lines are computed from, so they are all computed
        // again.
        RecomputeAll();
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

void TMM_Pl_Lines::showEvent(QShowEvent* Event)
{
    TPredictorForm::showEvent(Event);
    // The setup below belongs to the first show; a window hidden and shown again keeps its lines
    // and controls.
    if (shown_) return;
    shown_ = true;
    // Filling the lists changes their indices many times, and a preview built in between would be
    // wasted.
    Updating = true;
    SetWindowColor(LineColor);
    fillLists();
    Updating = false;
    const std::filesystem::path defaults = ProgramPath(PlLinesDefaultsFile);
    // A window from a worksheet does not take the defaults, which would replace its box.
    // ReadSettings ends with RebuildPreview, so both branches leave a preview.
    if (!FromWorksheet && std::filesystem::exists(defaults))
        ReadSettings(defaults.string());
    else
        RebuildPreview();
}

} // namespace qv
