/*
 * Calculates sky states over the time range of Series and draws them as labels in a panel of the
 * main chart. Settings() takes the controls' values, BitBtn1Click turns them into Result, and
 * DrawOnChart, the info list and the calendar export read Result. A change of mode, body set or
 * parallax empties Result, so old labels do not stand under new settings. Calculation handles
 * pending events as it goes, so Calculating and BreakFlag link it with the handlers that can run
 * meanwhile. Stored defaults are loaded at the first showing, unless MadeFromFile is set by then.
 */
#include "models/astromodels/ui/phenomena/phenomena_window.hpp"

#include "app/calendarfile/calendar_file.hpp"
#include "app/view/viewed_interval.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/listdrawing/pair_list_drawing.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

// SaveSettings and LoadSettings share these names; changing one makes settings already stored
// under it unreadable.
constexpr const char* OptionsSection = "OPTIONS";
constexpr const char* PlanetsSection = "PLANETS";
constexpr const char* PlanetsKey = "LP_S";
constexpr std::int32_t StripLineColour = 0x00525555;
// Colours hold red in the lowest byte, so this is red 0, green 128 and blue 128, a teal.
constexpr std::int32_t ProlongColour = 0x00808000;

QString Text(std::string_view s)
{
    return platform::ToUnicode(s);
}

} // namespace

// Leaves no blank in the argument: "My Cal.qv_ics" becomes "My%20Cal.qv_ics". Other characters
// pass unchanged.
std::string CalendarProgramArgument(const std::string& FileName)
{
    std::string out;
    for (char c : FileName)
        out += c == ' ' ? std::string("%20") : std::string(1, c);
    return out;
}

// Empty when the path cannot be made. Both callers test for that and then neither load nor save
// defaults.
std::string PhenomenaDefaultsPath()
{
    try {
        return ProgramPath(ProgramFolder("Ini") + PhenomenaDefaultFile).string();
    } catch (const platform::FileError&) {
        return {};
    }
}

TMM_Phenomen1::TMM_Phenomen1(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(Text(PhenomenaWindowCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    InfoShape = Named(new QFrame(this), "InfoShape");
    InfoShape->setFixedSize(16, 16);
    // The index of an entry is the mode number that ComboBox1Change compares and Settings() passes
    // on, so the entries must keep this order.
    ComboBox1 = platform::MakeCombo(this, "ComboBox1",
                                    {"Moon Position", "Planetary Positions", "Planet Direct/Retrograde",
                                     "Planetary Position In Mundo", "Terms/Faces/Dec./Degrees/Duads",
                                     "Planetary Hours", "Planetary Phases"},
                                    0);
    Gauge1 = Named(new QProgressBar(this), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->hide();
    BitBtn2 = Named(new QPushButton(this), "BitBtn2");
    BitBtn2->setFont(platform::WidgetFont("OrvuFont"));
    // Here the index is the division number. The entry at DivisionParts gets its text replaced by
    // SpinEdit1Change.
    ComboBox2 = platform::MakeCombo(this, "ComboBox2",
                                    {"Egyptian Terms", "Ptolemey Terms", "Faces", "Decanates", "Degrees",
                                     "Parts", "Classic Duads", "Modern Duads", "Duad Zodiac",
                                     "Egypt.Terms of Duads", "Ptol.Terms of Duads"},
                                    DivisionFaces);
    ComboBox3 = platform::MakeCombo(this, "ComboBox3", {"Geo", "Helio", "In Mundo", "R. Asc", "Sidereal"}, 0);
    ComboBox4 = platform::MakeCombo(this, "ComboBox4", {"Tropical", "Sidereal"}, 0);
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 2, 2000000, 72);
    Label1 = Named(new QLabel("H", this), "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    CheckBox3 = Named(new QCheckBox("Subdivision", this), "CheckBox3");
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 2, 1000, 7);
    SpinEdit3 = platform::MakeSpin(this, "SpinEdit3", 4, 1000, 24, 2);
    Label4 = Named(new QLabel("hours per day", this), "Label4");
    BitBtn1 = Named(new QPushButton("Calculate", this), "BitBtn1");
    BitBtn3 = Named(new QPushButton("Break", this), "BitBtn3");
    BitBtn3->hide();
    Label2 = Named(new QLabel("Height", this), "Label2");
    TrackBar1 = Named(new QSlider(Qt::Horizontal, this), "TrackBar1");
    TrackBar1->setRange(10, 200);
    TrackBar1->setValue(100);
    Label3 = Named(new QLabel("Parallax", this), "Label3");
    ComboBox5 = platform::MakeCombo(this, "ComboBox5", {"Default", "Use", "Do not use"}, 0);
    CheckBox1 = Named(new QCheckBox("Prolong", this), "CheckBox1");
    CheckBox2 = Named(new QCheckBox("Transp.", this), "CheckBox2");
    SpeedButton5 = Named(new QToolButton(this), "SpeedButton5");
    SpeedButton5->setText("Cal");
    SpeedButton5->setToolTip("Calendar");
    BitBtn4 = Named(new QPushButton("Info", this), "BitBtn4");
    BitBtn5 = Named(new QPushButton("Def", this), "BitBtn5");
    BitBtn5->setToolTip("Use these settings as defailt");

    int row = 0;
    grid->addWidget(InfoShape, row, 3);
    grid->addWidget(ComboBox1, row, 0, 1, 3);
    // Lies in the same cells as ComboBox1, and BitBtn3 below shares BitBtn1's cell. BitBtn1Click
    // shows one of each pair at a time.
    grid->addWidget(Gauge1, row++, 0, 1, 3);
    grid->addWidget(BitBtn2, row++, 0, 1, 3);
    grid->addWidget(ComboBox2, row, 0);
    grid->addWidget(ComboBox3, row, 1);
    grid->addWidget(ComboBox4, row++, 2);
    grid->addWidget(Label1, row, 0);
    grid->addWidget(SpinEdit1, row++, 1);
    grid->addWidget(CheckBox3, row, 0);
    grid->addWidget(SpinEdit2, row, 1);
    grid->addWidget(SpinEdit3, row, 2);
    grid->addWidget(Label4, row++, 3);
    grid->addWidget(BitBtn1, row, 0);
    grid->addWidget(BitBtn3, row, 0);
    grid->addWidget(Label2, row, 1);
    grid->addWidget(TrackBar1, row++, 2);
    grid->addWidget(Label3, row, 0);
    grid->addWidget(ComboBox5, row, 1);
    grid->addWidget(CheckBox1, row, 2);
    grid->addWidget(CheckBox2, row++, 3);
    grid->addWidget(SpeedButton5, row, 0);
    grid->addWidget(BitBtn4, row, 1);
    grid->addWidget(BitBtn5, row++, 2);

    // Connected only after all controls have their starting values, so none of the handlers runs
    // against a half-built window. The first update is made by hand at the end of the constructor.
    QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    QObject::connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    QObject::connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    // Needs no mode test, as the user sees the box in mode 5 only. LoadSettings can toggle it in
    // any mode, but its later ComboBox1Change sets the visibility again.
    QObject::connect(CheckBox3, &QCheckBox::toggled, this,
                     [this] { SpinEdit2->setVisible(CheckBox3->isChecked()); });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Just raises the flag. The click arrives during a calculation because the progress callback
    // handles pending events.
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { BreakFlag = true; });
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    QObject::connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    QObject::connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    // Parallax goes into the calculation, so the results are dropped. The slider and CheckBox1
    // below affect drawing only and need no more than a repaint.
    QObject::connect(ComboBox5, &QComboBox::currentIndexChanged, this, [this] { ClearResults(); });
    QObject::connect(TrackBar1, &QSlider::valueChanged, this, [this] { RepaintMainChart(); });
    QObject::connect(CheckBox1, &QCheckBox::toggled, this, [this] { RepaintMainChart(); });
    QObject::connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    RenewSetCaption();
    ComboBox1Change();
    FormCreated();
}

// Unless Closing is set, the other forms get WM_MODEL_WINDOWS twice, with WParam 1 and then 2. The
// main chart is repainted in either case.
TMM_Phenomen1::~TMM_Phenomen1()
{
    Tag = 1000;
    if (!Closing) {
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 1, 0);
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 2, 0);
    }
    RepaintMainChart();
}

// A copy by value, so a control changed while a calculation runs does not alter that run. A combo
// box without a selection has index -1, which counts as entry 0.
PhenomenaSettings TMM_Phenomen1::Settings() const
{
    PhenomenaSettings s;
    s.Mode = std::max(ComboBox1->currentIndex(), 0);
    s.Chosen = Chosen;
    s.Division = std::max(ComboBox2->currentIndex(), 0);
    s.Coordinate = std::max(ComboBox3->currentIndex(), 0);
    s.SiderealZodiac = ComboBox4->currentIndex() == 1;
    s.Parts = SpinEdit1->value();
    s.Subdivide = CheckBox3->isChecked();
    s.Subdivision = SpinEdit2->value();
    s.HoursPerDay = SpinEdit3->value();
    s.Parallax = std::max(ComboBox5->currentIndex(), 0);
    return s;
}

// Without a Series the answer is no, which keeps modes 3 and 5 from being calculated.
bool TMM_Phenomen1::Intraday() const
{
    return Series && Series->TimeSet.IsIntraday();
}

void TMM_Phenomen1::CreateServicePanel(QWidget* Column)
{
    // The panel is made once; later calls change nothing. Its separate button is checked and
    // hidden because this model always has a panel of its own, as IsInSeparatePanel tells.
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, true);
    ServePanel->SeparateButton->setChecked(true);
    ServePanel->SeparateButton->hide();
    ServePanel->SetCaption(platform::FromUnicode(windowTitle()));
    ServePanel->show();
    ShowPanelColour();
}

// Until the panel exists the model's LineColor is shown. The bytes are taken from the lowest up as
// red, green and blue: 0x00BCD2CF gives rgb(207, 210, 188).
void TMM_Phenomen1::ShowPanelColour()
{
    const platform::TColor c = ServePanel ? ServePanel->Color : LineColor;
    InfoShape->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid black; "
                                            "border-radius: 4px;")
                                 .arg(c & 0xFF)
                                 .arg((c >> 8) & 0xFF)
                                 .arg((c >> 16) & 0xFF));
}

void TMM_Phenomen1::RepaintMainChart()
{
    MainView.RepaintMainChart();
}

void TMM_Phenomen1::RenewSetCaption()
{
    BitBtn2->setText(platform::SymbolText(BodySetToText(Chosen, 0)));
}

void TMM_Phenomen1::ClearResults()
{
    Result.Clear();
    RepaintMainChart();
}

// Fits the controls to the mode: bodies can be picked in all modes but 0 and 5, the division and
// coordinate boxes go with 4, the zodiac with 1 and the hour settings with 5. The results are
// dropped at the end, as they belong to the mode they were calculated for.
void TMM_Phenomen1::ComboBox1Change()
{
    const int m = ComboBox1->currentIndex();
    BitBtn2->setVisible(m == 1 || m == 2 || m == 3 || m == 4 || m == 6);
    ComboBox2->setVisible(m == 4);
    ComboBox3->setVisible(m == 4);
    ComboBox4->setVisible(m == 1);
    // Must follow the line that shows or hides ComboBox2, since it asks for that state.
    ComboBox2Change();
    CheckBox3->setVisible(m == 5);
    SpinEdit3->setVisible(m == 5);
    Label4->setVisible(m == 5);
    SpinEdit2->setVisible(m == 5 && CheckBox3->isChecked());
    // Modes 3 and 5 need an intraday series; with any other the Calculate button is greyed.
    BitBtn1->setEnabled(!((m == 3 || m == 5) && !Intraday()));
    ClearResults();
}

void TMM_Phenomen1::ComboBox2Change()
{
    // isHidden() tells only whether the box itself was hidden. isVisible() would also be false
    // while the window is not yet shown, as in the constructor, and the spin box would then stay
    // hidden.
    const bool parts = !ComboBox2->isHidden() && ComboBox2->currentIndex() == DivisionParts;
    SpinEdit1->setVisible(parts);
    Label1->setVisible(parts);
}

// Writes the size of one part into the list entry. 72 parts give exactly 5 degrees and use text
// form 1; 7 parts give about 51.43 and use form 2. Changing an entry's text leaves the selection
// alone, so no change handler runs.
void TMM_Phenomen1::SpinEdit1Change()
{
    const double size = 360.0 / std::max(SpinEdit1->value(), 2);
    const std::string text = AngleToText(size == std::floor(size) ? 1 : 2, size) + " intervals";
    ComboBox2->setItemText(DivisionParts, Text(text));
}

void TMM_Phenomen1::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    ShowPanelColour();
    if (shown_) return;
    // Later showings stop above, so defaults do not overwrite what the user has set since. A
    // window filled from a file must have MadeFromFile set before its first showing for the same
    // reason.
    shown_ = true;
    if (!MadeFromFile) {
        const std::string defaults = PhenomenaDefaultsPath();
        if (!defaults.empty()) LoadSettings(defaults);
    }
    // Needed even when nothing was loaded, since the entry otherwise keeps its plain starting
    // text.
    SpinEdit1Change();
}

void TMM_Phenomen1::BitBtn2Click()
{
    // The slots the dialog may offer: 1 to 9 for phases, else all slots that have a result list,
    // less the ones named below when the series is not intraday.
    TByteSet allowed;
    if (ComboBox1->currentIndex() == PhenomenaPhases) {
        for (int s = 1; s <= 9; ++s)
            allowed.set(static_cast<std::size_t>(s));
    } else {
        for (int s = 0; s < PhenomenaBodyLists; ++s)
            allowed.set(static_cast<std::size_t>(s));
        if (!Intraday())
            for (int s : {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 35, 36, 38, 39})
                allowed.reset(static_cast<std::size_t>(s));
    }
    // The dialog works on a copy, so cancelling leaves Chosen as it was.
    TByteSet set = Chosen;
    if (!SelectObjectSet(set, allowed, "", 100, 0)) return;
    // Chosen may come from another mode, so slots not allowed here are cut: a slot 0 left in the
    // set does not survive in phases mode.
    Chosen = set & allowed;
    RenewSetCaption();
    ClearResults();
}

void TMM_Phenomen1::BitBtn1Click()
{
    // Pending events are handled during the calculation, so a second start could arrive in the
    // middle of the first; Calculating turns it away.
    if (!Series || Calculating) return;
    const PhenomenaSettings settings = Settings();
    ClearResults();
    const std::string caption = PhenomenaCaption(settings);
    setWindowTitle(Text(caption));
    if (ServePanel) ServePanel->SetCaption(caption);
    // Set before any event can be handled, so that a repaint in the meantime finds DrawOnChart
    // leaving the half-filled Result alone.
    Calculating = true;
    // A Break from an earlier run would otherwise stop this one at once.
    BreakFlag = false;
    BitBtn3->show();
    BitBtn1->hide();
    Gauge1->show();
    ComboBox1->hide();
    PhenomenaRange range;
    range.T0 = Series->TMin;
    range.T1 = Series->TMax;
    // The series keeps its place in degrees, minutes and seconds; the calculation takes decimal
    // degrees.
    range.Latitude = DmsToDecimal(Series->TimeSet.Latitude);
    range.Longitude = DmsToDecimal(Series->TimeSet.Longitude);
    range.Intraday = Intraday();
    WorkMonitor monitor;
    // Progress runs from 0 to 1, so 0.256 shows as 26 on the gauge. Handling pending events here
    // is what lets the gauge repaint and the Break click come through.
    monitor.onProgress = [this](double f) {
        Gauge1->setValue(static_cast<int>(std::lround(f * 100)));
        platform::ProcessPendingEvents();
    };
    CalculatePhenomena(settings, range, ProgramChartComputeOptions(), Result, &BreakFlag, &monitor);
    // Has to be cleared before the repaint below, or DrawOnChart would leave the panel white.
    Calculating = false;
    BitBtn3->hide();
    BitBtn1->show();
    Gauge1->hide();
    ComboBox1->show();
    RepaintMainChart();
}

// Gathers the states in time order, so those of different bodies interleave. The mode stored in
// Result, not the combo box, tells which lists were filled. The copy can be sorted without
// touching Result.
TOrvuDoubleAndStringList TMM_Phenomen1::AllStates() const
{
    TOrvuDoubleAndStringList all;
    const auto add = [&all](const TOrvuDoubleAndStringList& l) {
        for (int i = 0; i < l.Count(); ++i) {
            const TDoubleAndString& item = l.GetItem(i);
            all.Add(item.Text, item.Colour, item.Value, item.TextColour, item.Int1, item.Int2);
        }
    };
    if (Result.Mode == PhenomenaMoonPosition || Result.Mode == PhenomenaPlanetaryHours)
        add(Result.Main);
    else
        for (const TOrvuDoubleAndStringList& l : Result.Bodies)
            add(l);
    all.Sort(-1); // ascending
    return all;
}

std::vector<std::string> TMM_Phenomen1::DatedLines() const
{
    std::vector<std::string> lines;
    if (!Series) return lines;
    const TOrvuDoubleAndStringList all = AllStates();
    for (int i = 0; i < all.Count(); ++i) {
        const TDoubleAndString& item = all.GetItem(i);
        // A state dated at the very start of the range is left out. The comparison is exact, so
        // one even slightly later is kept.
        if (item.Value == Series->TMin) continue;
        lines.push_back(Series->TimeSet.DateTimeTextFull(0, false, false, false, false, item.Value) + "  " +
                        item.Text);
    }
    return lines;
}

// One line per state for the calendar file: the time as a number, the byte 0x01, then the event.
// The two fields match the "Date@Event" heading given to the writer.
std::vector<std::string> TMM_Phenomen1::CalendarLines() const
{
    std::vector<std::string> lines;
    if (!Series) return lines;
    const TOrvuDoubleAndStringList all = AllStates();
    for (int i = 0; i < all.Count(); ++i) {
        const TDoubleAndString& item = all.GetItem(i);
        if (item.Value == Series->TMin) continue;
        // The event is cut to 10 bytes. A text of exactly two bytes gets the byte 0xF7 between
        // them, and others go in as they are.
        std::string event = item.Text.substr(0, 10);
        if (event.size() == 2) event = std::string(1, event[0]) + '\xF7' + event[1];
        lines.push_back(FloatToFixedText(18, 15, item.Value) + '\x01' + event);
    }
    return lines;
}

void TMM_Phenomen1::BitBtn4Click()
{
    ShowInfoList(PhenomenaWindowCaption, DatedLines(), "OrvuFont");
}

void TMM_Phenomen1::SpeedButton5Click()
{
    if (!Series) return;
    platform::FileDialogOptions options;
    options.title = "Save As";
    options.filter = "QV Calendar|*.qv_ics";
    // A work folder that cannot be found costs only the starting folder; the dialog still opens.
    try {
        options.initialDir = ProgramPath(ProgramFolder("Work")).string();
    } catch (const platform::FileError&) {
    }
    const std::optional<std::string> chosen = platform::SaveFileName(options);
    if (!chosen) return;
    const std::vector<std::string> lines = CalendarLines();
    QInputDialog input(this);
    input.setWindowTitle(QStringLiteral("Input Header for your Calendar"));
    input.setLabelText(QStringLiteral("Header"));
    input.setTextValue(QString());
    // Cancelling the header question does not cancel the export: the file is then written with an
    // empty header.
    const std::string header = platform::RunModal(input) == platform::mrOk
                                   ? platform::FromUnicode(input.textValue())
                                   : std::string();
    std::filesystem::path file(*chosen);
    // Any extension typed is replaced: "may.txt" is written as "may.qv_ics".
    file.replace_extension(".qv_ics");
    try {
        WriteCalendarExchangeFile(file.string(), lines, Series->TimeSet.TimeZone(), "", "Arial@OrvuFont",
                                  "PHENOMENA", "Date@Event", Series->GetReferenceT(),
                                  Series->TimeSet.Latitude, Series->TimeSet.Longitude, header);
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The calendar file cannot be written: ") + e.what());
        // Nothing was written, so the calendar program is not started.
        return;
    }
    platform::ProcessPendingEvents();
    std::string message;
    // PhenomenaCalendarStarter, when set, takes the place of the usual start. A failed start is
    // reported only if it supplies a message.
    const auto& start = PhenomenaCalendarStarter ? PhenomenaCalendarStarter : StartCalendarProgram;
    if (!start(CalendarProgramArgument(file.string()), message) && !message.empty())
        platform::ShowMessage(message);
}

void TMM_Phenomen1::BitBtn5Click()
{
    const std::string file = PhenomenaDefaultsPath();
    if (file.empty()) return;
    std::error_code error;
    // An error is not reported here; SaveSettings tells the user if the file then cannot be
    // written.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    SaveSettings(file);
}

void TMM_Phenomen1::CheckBox2Click()
{
    setWindowOpacity(CheckBox2->isChecked() ? PhenomenaTranslucency / 255.0 : 1.0);
}

void TMM_Phenomen1::SaveSettings(const std::string& FileName)
{
    try {
        TSpecIniFile ini(FileName);
        // LoadSettings names the same controls; one added here must be added there as well, or it
        // is stored but not restored.
        WriteControls(ini, OptionsSection,
                      {ComboBox1, ComboBox2, ComboBox4, SpinEdit1, ComboBox3, ComboBox5, CheckBox1, CheckBox2,
                       TrackBar1, CheckBox3, SpinEdit2, SpinEdit3});
        ini.WriteByteSet(PlanetsSection, PlanetsKey, Chosen);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The settings cannot be written: ") + e.what());
    }
}

void TMM_Phenomen1::LoadSettings(const std::string& FileName)
{
    std::error_code error;
    try {
        // A missing file is no error: the controls and the body set stay as they are.
        if (!std::filesystem::is_regular_file(platform::IniFile::ResolveFileName(FileName), error)) return;
        const TSpecIniFile ini(FileName);
        {
            // Keeps the handlers of these four from running while only some of the values are
            // read. ComboBox1Change and the calls after it do their work once everything is in
            // place; ComboBox1Change also drops the results, which covers the parallax box.
            const QSignalBlocker a(ComboBox1), b(ComboBox5), c(SpinEdit1), d(ComboBox2);
            ReadControls(ini, OptionsSection,
                         {ComboBox1, ComboBox2, ComboBox4, SpinEdit1, ComboBox3, ComboBox5, CheckBox1,
                          CheckBox2, TrackBar1, CheckBox3, SpinEdit2, SpinEdit3});
        }
        // A copy of the present set serves as the default if the file has none, because Chosen
        // itself is the output.
        const TByteSet present = Chosen;
        ini.ReadByteSet(PlanetsSection, PlanetsKey, Chosen, present);
    } catch (const std::exception&) {
        return;
    }
    ComboBox1Change();
    ComboBox2Change();
    SpinEdit1Change();
    CheckBox2Click();
    RenewSetCaption();
}

// Paints the white panel first, so it is blank also when there is nothing to show. Modes with a
// single list fill the whole of R; the others split it into one strip per working body.
void TMM_Phenomen1::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                                int)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    if (Calculating || !Series) return;
    double from = Series->TMin, to = Series->TMax;
    // With a view only its visible part is drawn, counted in bars or in time to suit the axis;
    // without one the whole series is.
    if (View) {
        from = BarAxis ? View->ViewFirstBar : View->ViewTMin;
        to = BarAxis ? View->ViewLastBar : View->ViewTMax;
    }
    // An empty or reversed range would make the position formula below divide by zero or run
    // backwards.
    if (!(to > from)) return;
    // Result keeps times. On a bar axis a copy gets bar positions instead, so the same results
    // serve both axes.
    const auto onAxis = [&](const TOrvuDoubleAndStringList& List) {
        if (!BarAxis) return List;
        TOrvuDoubleAndStringList copy = List;
        for (int i = 0; i < copy.Count(); ++i)
            copy.GetItem(i).Value = Series->TimeSet.TimeToPosition(copy.GetItem(i).Value);
        return copy;
    };
    const auto prolong = [&](const TOrvuDoubleAndStringList& List) {
        if (!CheckBox1->isChecked()) return;
        Canvas.pen.Color = ProlongColour;
        Canvas.pen.Width = 1;
        for (int i = 0; i < List.Count(); ++i) {
            const double v = List.GetItem(i).Value;
            // Linear mapping: with from 0, to 100 and R from 0 to 500, a value of 25 lands at x
            // 125. Values outside the view fall outside R and are skipped.
            const int x =
                R.Left + static_cast<int>(std::lround((v - from) / (to - from) * (R.Right - R.Left)));
            if (x < R.Left || x > R.Right) continue;
            Canvas.MoveTo(x, R.Top);
            // Drawn up to y 0, so the line leaves the panel and crosses everything above it on the
            // canvas.
            Canvas.LineTo(x, 0);
        }
    };
    if (Result.Mode == PhenomenaMoonPosition || Result.Mode == PhenomenaPlanetaryHours) {
        Canvas.font.Name = "OrvuFont";
        Canvas.font.SetSize(9);
        const TOrvuDoubleAndStringList list = onAxis(Result.Main);
        DrawLabels(list, Canvas, R, from, to);
        prolong(list);
    } else {
        Canvas.font.Name = "OrvuFont";
        Canvas.font.SetSize(8);
        const int n = static_cast<int>(Result.Working.count());
        int row = 0;
        for (int s = 0; s < PhenomenaBodyLists && n > 0; ++s) {
            if (!Result.Working.test(static_cast<std::size_t>(s))) continue;
            // Strips are numbered from 1 by working bodies, not by slot: with slots 1 and 4
            // working there are two strips and slot 4 takes the second.
            const TRect strip = GridCellRect(R, 1, n, 0, 0, 1, ++row);
            const TOrvuDoubleAndStringList list = onAxis(Result.Bodies[static_cast<std::size_t>(s)]);
            DrawLabels(list, Canvas, strip, from, to);
            Canvas.pen.Color = StripLineColour;
            Canvas.pen.Width = 1;
            Canvas.MoveTo(strip.Left, strip.Top);
            Canvas.LineTo(strip.Right, strip.Top);
            prolong(list);
        }
    }
    const std::string caption = platform::FromUnicode(windowTitle());
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    // The caption stands left of the panel and ends one pixel before it.
    Canvas.TextOut(R.Left - Canvas.TextWidth(caption) - 1, R.Top + 1, caption);
    // The fill at the top of this method sets the brush colour but not its style, so the style
    // must not be left clear.
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

bool TMM_Phenomen1::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TMM_Phenomen1::GetServePanel()
{
    return ServePanel;
}

bool TMM_Phenomen1::IsInSeparatePanel() const
{
    return true;
}

// The slider gives a percentage. Modes with a single list need only a quarter of it: 100 gives 25,
// and 10 gives 2.5, rounded to 3. The mode is that of the stored results, not of the combo box.
int TMM_Phenomen1::GetSeparatePanelPercent() const
{
    const int p = TrackBar1->value();
    if (Result.Mode == PhenomenaMoonPosition || Result.Mode == PhenomenaPlanetaryHours)
        return static_cast<int>(std::lround(p * 25.0 / 100.0));
    return p;
}

void TMM_Phenomen1::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // The window closes when the data is released, because its drawing and its exports read
    // Series. The message goes no further.
    if (message == platform::WM_DATA_RELEASED) {
        close();
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

} // namespace qv
