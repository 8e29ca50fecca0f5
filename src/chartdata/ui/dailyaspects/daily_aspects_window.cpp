/*
 * Calculates the aspects, ingresses and other events of the days from the chosen calendar date and
 * lists them in a window that stays open beside the main one. Showing the window loads the
 * settings into the controls, Calculate copies the controls back and fills Events, and closing
 * writes the settings to disk. A row number of the list is also the index into Events and into the
 * vectors of Flags, so the three are replaced together. One timer tests the events for alarms, the
 * other redraws the clock, and both go on while a calculation handles pending events.
 */
#include "chartdata/ui/dailyaspects/daily_aspects_window.hpp"

#include "app/ui/registry/main_commands.hpp"
#include "astro/ui/atlas/find_place_window.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/formula_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/tables/html_table.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/local_clock.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

using platform::FromUnicode;
using platform::Named;
using platform::ToUnicode;

namespace {

// Gives an empty string when the program folder or the path cannot be had; closeEvent takes that
// as the sign to write no settings.
std::string ProgramFile(const char* Name)
{
    try {
        return ProgramPath(ProgramFolder() + Name).string();
    } catch (const platform::FileError&) {
        return {};
    }
}

// Builds one signed entry out of an edit for the magnitude and two radio buttons for the sign, and
// hands the three widgets back through the reference parameters. The buttons are children of their
// own box because Qt makes radio buttons exclusive per parent: directly in the window, choosing N
// for the latitude would clear E of the longitude.
QWidget* EditWithLetters(QWidget* parent, THEditMask*& edit, const char* editName, THEditMaskType kind,
                         QRadioButton*& first, const char* firstCaption, const char* firstName,
                         QRadioButton*& second, const char* secondCaption, const char* secondName)
{
    auto* box = new QWidget(parent);
    edit = Named(new THEditMask(box), editName);
    edit->SetEditMaskType(kind);
    first = Named(new QRadioButton(QString::fromLatin1(firstCaption), box), firstName);
    second = Named(new QRadioButton(QString::fromLatin1(secondCaption), box), secondName);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(first);
    row->addWidget(second);
    return box;
}

// The list's lines are symbol-font text, drawn in the symbol drawing family with the font height
// the item height less 2.
QFont EventLineFont()
{
    // Painting, measuring in sizeHint and the conversion of the lines in BitBtn1Click share this
    // font, so measured widths agree with what is drawn. With items 18 pixels high it comes to 16
    // pixels.
    QFont font(QString::fromLatin1(platform::kSymbolDrawingFamily));
    font.setPixelSize(DailyLineHeight - 2);
    return font;
}

// A line of the list: black while the event is to come, grey once past, the alarm mark in red.
class EventLineDelegate : public QStyledItemDelegate
{
public:
    // The window is both the Qt parent, which deletes the delegate, and the source of the flags
    // read while painting.
    explicit EventLineDelegate(TD_History* Window) : QStyledItemDelegate(Window), window_(Window) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto row = static_cast<std::size_t>(index.row());
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        // A row without an entry in the flags is drawn as past and without a mark, so painting
        // never reads beyond the vectors.
        const bool future = row < window_->Flags.Future.size() && window_->Flags.Future[row] != 0;
        p->setPen(selected ? option.palette.highlightedText().color()
                  : future ? QColor(Qt::black)
                           : QColor(0x80, 0x80, 0x80));
        p->setFont(EventLineFont());
        // The 20 pixels left free at the start of the line hold the alarm mark drawn below.
        p->drawText(option.rect.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data().toString());
        if (row < window_->Flags.Alarm.size() && window_->Flags.Alarm[row] != 0) {
            p->setPen(Qt::red);
            // Drawing at a point takes y as the baseline, so the ascent is added to bring the top
            // of the mark just under the top of the row.
            p->drawText(option.rect.left() + 1, option.rect.top() + 1 + p->fontMetrics().ascent(),
                        QStringLiteral("\u23F0"));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The 24 pixels are the 20 of the left margin and 4 to spare; a text 300 pixels wide asks
        // for a row of 324.
        return QSize(QFontMetrics(EventLineFont()).horizontalAdvance(index.data().toString()) + 24,
                     DailyLineHeight);
    }

private:
    TD_History* window_;
};

} // namespace

// Creates the controls, arranges them and connects the signals last, so the starting values set on
// the way trigger no handler. Saved settings, date and place are not read here but in showEvent.
TD_History::TD_History(platform::Form* owner) : TAjustXYAutoSaveForm(owner)
{
    setWindowTitle(QStringLiteral("Daily Aspects"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(820, 600);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August",
                          "September", "October", "November", "December"})
        ComboBox1->addItem(QString::fromLatin1(m));
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(-1000, 3000);
    Calendar1 = Named(new QCalendarWidget(this), "Calendar1");
    CheckBox1 = platform::MakeCheck(this, "CheckBox1", "Aspects Natal/Transit", true);
    CheckBox2 = platform::MakeCheck(this, "CheckBox2", "Aspects Transit/Transit", true);
    CheckBox3 = platform::MakeCheck(this, "CheckBox3", "Ingress in Sign", true);
    CheckBox4 = platform::MakeCheck(this, "CheckBox4", "Ingress in House", true);
    CheckBox5 = platform::MakeCheck(this, "CheckBox5", "Change Direction", true);
    CheckBox7 = platform::MakeCheck(this, "CheckBox7", "Planetary Hours", false);
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Natal Objects");
    BitBtn4 = platform::MakeButton(this, "BitBtn4", "Transit Objects");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Aspects");
    SpinEdit2 = Named(new QSpinBox(this), "SpinEdit2");
    SpinEdit2->setRange(1, 30);
    SpinEdit2->setValue(1);
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "Calculate");
    BitBtn7 = platform::MakeButton(this, "BitBtn7", "Break");
    // Break can be pressed just while BitBtn1Click is calculating, which enables the button and
    // disables it again.
    BitBtn7->setEnabled(false);
    Gauge1 = Named(new QProgressBar(this), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->setVisible(false);
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    // A view does not take ownership of its delegate; the window passed as parent does.
    ListBox1->setItemDelegate(new EventLineDelegate(this));
    QWidget* zone = EditWithLetters(this, GreenEdit, "GreenEdit", THEditMaskType::H24, RadioButton1, "E",
                                    "RadioButton1", RadioButton2, "W", "RadioButton2");
    QWidget* lat = EditWithLetters(this, LatEdit, "LatEdit", THEditMaskType::L90, RadioN, "N", "RadioN",
                                   RadioS, "S", "RadioS");
    QWidget* lon = EditWithLetters(this, LongEdit, "LongEdit", THEditMaskType::L180, RadioE, "E", "RadioE",
                                   RadioW, "W", "RadioW");
    BitBtn6 = platform::MakeButton(this, "BitBtn6", "...", "Atlas");
    CheckBox6 = platform::MakeCheck(this, "CheckBox6", "Alarm Clock ", true);
    SpinEdit3 = Named(new QSpinBox(this), "SpinEdit3");
    SpinEdit3->setRange(0, 300);
    BitBtn5 = platform::MakeButton(this, "BitBtn5", "Table");
    BitBtn8 = platform::MakeButton(this, "BitBtn8", "HTML", "HTML Document");
    Panel4 = Named(new QLabel(this), "Panel4");
    QFont bold = Panel4->font();
    bold.setBold(true);
    Panel4->setFont(bold);
    Panel4->setStyleSheet(QStringLiteral("color: red"));
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);

    auto* left = new QVBoxLayout;
    auto* date = new QHBoxLayout;
    date->addWidget(ComboBox1);
    date->addWidget(SpinEdit1);
    left->addLayout(date);
    left->addWidget(Calendar1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox7})
        left->addWidget(w);
    // The three sets in two rows, the days beside Calculate: the window keeps below the main window's
    // bars on a screen 768 pixels high.
    auto* sets = new QGridLayout;
    sets->addWidget(BitBtn3, 0, 0);
    sets->addWidget(BitBtn4, 0, 1);
    sets->addWidget(BitBtn2, 1, 0, 1, 2);
    left->addLayout(sets);
    auto* run = new QHBoxLayout;
    run->addWidget(new QLabel(QStringLiteral("for"), this));
    run->addWidget(SpinEdit2);
    run->addWidget(new QLabel(QStringLiteral("d."), this));
    run->addWidget(BitBtn1);
    run->addWidget(BitBtn7);
    left->addLayout(run);
    left->addWidget(Gauge1);
    auto* place = new QFormLayout;
    place->addRow(QStringLiteral("Time Zone"), zone);
    place->addRow(QStringLiteral("Latitude"), lat);
    place->addRow(QStringLiteral("Longitude"), lon);
    left->addLayout(place);
    left->addWidget(BitBtn6);
    auto* alarm = new QHBoxLayout;
    alarm->addWidget(CheckBox6);
    alarm->addWidget(SpinEdit3);
    alarm->addWidget(new QLabel(QStringLiteral("' before"), this));
    left->addLayout(alarm);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(Panel4);
    right->addWidget(ListBox1, 3);
    right->addWidget(Memo1, 1);
    auto* exports = new QHBoxLayout;
    exports->addStretch();
    exports->addWidget(BitBtn5);
    exports->addWidget(BitBtn8);
    right->addLayout(exports);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right, 1);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    // The activated signal comes from a choice by the user alone, while valueChanged of the year
    // also comes when the program sets it; Calendar1Change therefore blocks signals while it
    // writes the two.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { ComboBox1Change(); });
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { Calendar1Change(); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ListBox1DblClick(ListBox1->row(item)); });

    // The alarm is tested every 2 seconds and the clock below redrawn every second. Both timers
    // run from construction, and the alarm handler returns at once while there are no events.
    Timer1 = std::make_unique<platform::Timer>(this, 2000);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    Timer2 = std::make_unique<platform::Timer>(this, 1000);
    Timer2->OnTimer = [this] { Timer2Timer(); };
    Timer2->SetEnabled(true);
}

// Defined here because the header merely declares platform::Timer, and deleting through the
// unique_ptr members needs the complete type.
TD_History::~TD_History() = default;

// Puts the window in its starting state in layers: the defaults, the natal set taken from chart 0,
// the settings file over both, then the controls, today's date, the place of chart 2 and the
// interpretation texts.
void TD_History::showEvent(QShowEvent* e)
{
    TAjustXYAutoSaveForm::showEvent(e);
    Settings = DailyAspectsSettings{};
    TBodySet natal;
    // The preset takes the slots marked with exactly 1, whereas BitBtn3Click counts every nonzero
    // mark.
    for (int slot = 0; slot < ChartSlotCount; ++slot)
        if (ChartRecords[0].BodyOn[static_cast<std::size_t>(slot)] == 1)
            natal.set(static_cast<std::size_t>(slot));
    Settings.Natal = natal;
    // Has to follow the defaults and the natal preset; in the reverse order these would overwrite
    // what was read from the file.
    ReadDailySettings(ProgramFile(DailyAspectsIni), Settings);
    ReadSettingsIntoControls();
    // The calendar (which the calculation reads) shows today; the month list and the year follow it.
    Calendar1->setSelectedDate(platform::LocalDateToday());
    // Called directly because the calendar sends no signal when today was selected already, and
    // the month list and the year would then keep their old values.
    Calendar1Change();
    const TChartRecord& c = ChartRecords[2];
    SetPlace({c.Zone, c.Latitude, c.Longitude});
    Texts = TMemoInfo(ProgramFile(DailyTextsFile));
}

void TD_History::ReadSettingsIntoControls()
{
    CheckBox1->setChecked(Settings.Categories[DailyNatalTransit]);
    CheckBox2->setChecked(Settings.Categories[DailyTransitTransit]);
    CheckBox3->setChecked(Settings.Categories[DailySignIngress]);
    CheckBox4->setChecked(Settings.Categories[DailyHouseIngress]);
    CheckBox5->setChecked(Settings.Categories[DailyDirection]);
    SpinEdit2->setValue(Settings.Days);
}

// Brings the categories and the number of days up to date before a calculation and before saving.
// The natal, transit and aspect sets need no copying, since their dialogs work on Settings itself;
// the place and the alarm controls are not part of it.
void TD_History::ControlsIntoSettings()
{
    Settings.Categories[DailyNatalTransit] = CheckBox1->isChecked();
    Settings.Categories[DailyTransitTransit] = CheckBox2->isChecked();
    Settings.Categories[DailySignIngress] = CheckBox3->isChecked();
    Settings.Categories[DailyHouseIngress] = CheckBox4->isChecked();
    Settings.Categories[DailyDirection] = CheckBox5->isChecked();
    Settings.Categories[DailyPlanetaryHours] = CheckBox7->isChecked();
    Settings.Days = SpinEdit2->value();
}

// Joins each magnitude with its letter: E and N count as positive, W and S as negative, so 5 with
// W gives -5. The zone is in degrees and minutes form, which is why Timer2Timer converts it before
// use.
DailyPlace TD_History::Place() const
{
    DailyPlace p;
    p.Zone = RadioButton1->isChecked() ? GreenEdit->Value() : -GreenEdit->Value();
    p.Latitude = RadioN->isChecked() ? LatEdit->Value() : -LatEdit->Value();
    p.Longitude = RadioE->isChecked() ? LongEdit->Value() : -LongEdit->Value();
    return p;
}

void TD_History::SetPlace(const DailyPlace& p)
{
    // The edits take the magnitude and the buttons the sign, the reverse of Place. Zero selects W
    // for the zone but N and E for the coordinates; the zone then reads back as -0.0, which
    // compares equal to 0.
    GreenEdit->SetValue(std::fabs(p.Zone));
    (p.Zone > 0 ? RadioButton1 : RadioButton2)->setChecked(true);
    LatEdit->SetValue(std::fabs(p.Latitude));
    (p.Latitude >= 0 ? RadioN : RadioS)->setChecked(true);
    LongEdit->SetValue(std::fabs(p.Longitude));
    (p.Longitude >= 0 ? RadioE : RadioW)->setChecked(true);
}

// Runs the calculation on the interface thread and keeps the window alive through the progress
// callback. The list, Events and Flags are exchanged after it has finished, in one go.
void TD_History::BitBtn1Click()
{
    // The callback handles pending events, so another click could enter this handler while it is
    // still at work; without the guard in hand it leaves.
    platform::BusyGuard guard(this);
    if (!guard) return;
    ControlsIntoSettings();
    // An earlier Break leaves the flag set, and the new run would stop at its first progress step.
    Break = false;
    BitBtn7->setEnabled(true);
    Gauge1->setVisible(true);
    const QDate day = Calendar1->selectedDate();
    // Works on a copy, because the alarm timer and clicks in the list can come during the
    // calculation and need Events to match the rows and flags still shown.
    std::vector<DailyEvent> events = Events;
    const bool done =
        ComputeDailyAspects(Settings, day.year(), day.month(), day.day(), Place(), ChartRecords[0],
                            ChartRecords[2], ProgramChartComputeOptions(), events, [this](int percent) {
                                Gauge1->setValue(percent);
                                platform::ProcessPendingEvents();
                                // Returning false asks for the end of the calculation. The wish
                                // comes either from the Break button or from the break key, which
                                // keyPressEvent records in the platform's flag.
                                return !Break && !platform::BreakRequested();
                            });
    BitBtn7->setEnabled(false);
    Gauge1->setVisible(false);
    if (!done) return; // a broken calculation keeps the previous list, events and flags
    Events = std::move(events);
    // The flags are made anew from the new events, so alarms switched by hand in the previous list
    // are not carried over.
    ResetDailyFlags(Events, DailyPresent(), Flags);
    ListBox1->clear();
    const QFontMetrics metrics(EventLineFont());
    for (const DailyEvent& e : Events)
        ListBox1->addItem(platform::SymbolText(e.Line, &metrics));
    // The text belonged to a row of the old list.
    Memo1->clear();
}

void TD_History::BitBtn7Click()
{
    // Merely leaves a mark; the calculation sees it when its progress callback next returns.
    Break = true;
}

// Offers the slots switched on in chart 0. A changed set shows in the list after the next
// Calculate, as nothing is recalculated here; the same holds for the two handlers that follow.
void TD_History::BitBtn3Click()
{
    TByteSet reference;
    for (int slot = 0; slot < ChartSlotCount; ++slot)
        if (ChartRecords[0].BodyOn[static_cast<std::size_t>(slot)] != 0)
            reference.set(static_cast<std::size_t>(slot));
    SelectObjectSet(Settings.Natal, reference, "Natal", 0, 100);
}

void TD_History::BitBtn4Click()
{
    TByteSet all;
    BodySetAll(all);
    SelectObjectSet(Settings.Transit, all, "Transit", 0, 100);
}

void TD_History::BitBtn2Click()
{
    SelectObjectSet(Settings.Aspects, ByteSetRange(1, 24), "", 1, 100);
}

// Moves the calendar to the chosen month and year and keeps the day as far as the month allows:
// from 31 January, choosing February 2023 gives min(31, 28), the 28th. The calendar's signal then
// leads to Calendar1Change.
void TD_History::ComboBox1Change()
{
    const QDate chosen(SpinEdit1->value(), ComboBox1->currentIndex() + 1, 1);
    // QDate knows no year 0, so while the year passes through 0 the calendar keeps its date.
    if (!chosen.isValid()) return;
    const int day = std::min(Calendar1->selectedDate().day(), chosen.daysInMonth());
    Calendar1->setSelectedDate(QDate(chosen.year(), chosen.month(), day));
}

void TD_History::Calendar1Change()
{
    const QDate day = Calendar1->selectedDate();
    // Unblocked, the year would run ComboBox1Change while the month list is still old: going from
    // 31 December 2023 to 1 January 2024, it would throw the calendar to 1 December 2024.
    const QSignalBlocker year(SpinEdit1), month(ComboBox1);
    SpinEdit1->setValue(day.year());
    ComboBox1->setCurrentIndex(day.month() - 1);
}

void TD_History::ListBox1Click()
{
    Memo1->clear();
    const int row = ListBox1->currentRow();
    // Row -1 means that no line is current; the memo then stays empty, as it does for an event
    // without an interpretation.
    if (row < 0 || row >= static_cast<int>(Events.size())) return;
    const std::string text = DailyInterpretation(Texts, Events[static_cast<std::size_t>(row)].Event);
    if (!text.empty()) Memo1->setPlainText(ToUnicode(text));
}

void TD_History::ListBox1DblClick(int Row)
{
    // The row is repainted only if the alarm was really switched.
    if (ToggleDailyAlarm(Flags, Row)) RepaintList();
}

void TD_History::RepaintList()
{
    // The flags live outside the list's items, so the list does not notice their change and has to
    // be told to draw again.
    ListBox1->viewport()->update();
}

void TD_History::Timer1Timer()
{
    if (Events.empty() || !CheckBox6->isChecked()) return;
    bool changed = false;
    // Two results come back: the alarm now due, if there is one, and through the last argument
    // whether flags have changed and the colours or marks need redrawing.
    const auto alarm = CheckDailyAlarm(Events, DailyPresent(), SpinEdit3->value(), Flags, &changed);
    if (alarm) {
        // The row is selected before the message opens, so the event can be seen behind it.
        // Selecting by program sends no itemClicked, and the memo keeps its text.
        ListBox1->setCurrentRow(alarm->Index);
        if (isMinimized()) showNormal();
        platform::Beep();
        platform::MessageBox(alarm->Text, "");
    }
    if (alarm || changed) RepaintList();
}

void TD_History::Timer2Timer()
{
    // The zone is read from the controls at every tick, so the clock follows an edited zone within
    // a second.
    Panel4->setText(ToUnicode(FormatDateTimeText(0, false, DailyPresent(), DmsToDecimal(Place().Zone))));
}

// Translates from Events and not from the list, whose items hold symbol-font text; the result has
// one line per event in the same order.
std::vector<std::string> TD_History::ReadableLines() const
{
    std::vector<std::string> lines;
    lines.reserve(Events.size());
    for (const DailyEvent& e : Events) {
        std::string line;
        FormulaToText(e.Line, line);
        lines.push_back(std::move(line));
    }
    return lines;
}

void TD_History::BitBtn5Click()
{
    try {
        ExecuteTableExportLines(ReadableLines(), "Arial", ChartRecords[0].ChartName + " / DAILY ASPECTS");
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

void TD_History::BitBtn8Click()
{
    platform::FileDialogOptions options;
    options.filter = "HTML Document|*.htm";
    const std::optional<std::string> chosen = platform::SaveFileName(options);
    if (!chosen) return;
    std::filesystem::path file(*chosen);
    // An extension typed by the user is kept: "day" becomes "day.htm", "day.txt" stays.
    if (file.extension().empty()) file += ".htm";
    HtmlMemoSource memo;
    memo.fontName = "Arial";
    memo.lines = ReadableLines();
    try {
        SaveMemoAsHtml(memo, file); // every text escaped
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

// Asks the atlas for a place, passing noon of the calendar's day as the moment, and changes
// nothing if the dialog is cancelled.
void TD_History::BitBtn6Click()
{
    const QDate day = Calendar1->selectedDate();
    const double T = JulianCenturies1900(day.year(), day.month(), day.day(), 12.0);
    std::string name;
    double zone = EmptyValue, longitude = EmptyValue, latitude = EmptyValue;
    if (!AtlasFindPlace(font(), "", name, T, zone, longitude, latitude, 78)) return;
    DailyPlace p = Place();
    // EmptyValue marks what the atlas did not fill in. The coordinates are taken only as a pair,
    // so that a latitude never joins the longitude of another place; the zone is taken by itself.
    if (latitude != EmptyValue && longitude != EmptyValue) {
        p.Latitude = latitude;
        p.Longitude = longitude;
    }
    if (zone != EmptyValue) p.Zone = zone;
    SetPlace(p);
}

void TD_History::keyPressEvent(QKeyEvent* e)
{
    // Sets the flag that the progress callback asks for; the key still goes on to the base class.
    if (platform::IsBreakKey(e->key(), e->text())) platform::SetBreakFlag(true);
    TAjustXYAutoSaveForm::keyPressEvent(e);
}

void TD_History::closeEvent(QCloseEvent* e)
{
    // Tells a calculation still under way to stop at its next progress step.
    Break = true;
    platform::ProcessPendingEvents();
    ControlsIntoSettings();
    const std::string ini = ProgramFile(DailyAspectsIni);
    // Without a program folder there is nowhere to write. A failed write is reported, and the
    // window closes all the same.
    if (!ini.empty()) {
        try {
            WriteDailySettings(ini, Settings);
        } catch (const platform::FileError& error) {
            platform::ShowMessage(error.what());
        }
    }
    TAjustXYAutoSaveForm::closeEvent(e);
}

void InstallDailyAspects()
{
    // Every call opens another window without an owner; it deletes itself on closing, so no
    // pointer is kept.
    RegisterMainCommand("SpeedButton20Click", [] {
        auto* window = new TD_History;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setFont(MainWindowQFont());
        window->show();
    });
}

} // namespace qv
