/*
 * Runs the modal dialog in which a chart's name, date, time, zone, place and person are edited,
 * with a panel for browsing and changing chart data bases. EditChartData drives it: ShowChart
 * spreads the chart over the controls, and after OK WriteChart gathers them again through Fields.
 * Fields and ShowFields are the common path between the controls and TChartDataFields, used also
 * for records, favorites and the current moment. In the panel, Folder and ChosenFile name the data
 * base, while Records holds the listed charts and must match ListBox1 row for row. A timer keeps
 * the buttons and the notes mark in step with this state.
 */
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"

#include "astro/atlas/atlas.hpp"
#include "astro/chartbase/chart_base_file.hpp"
#include "astro/chartbase/chart_values.hpp"
#include "astro/ui/atlas/find_place_window.hpp"
#include "chartdata/chartdialog/asc_link.hpp"
#include "chartdata/chartdialog/chart_dialog_names.hpp"
#include "chartdata/chartdialog/zone_table.hpp"
#include "chartdata/registry/operating_charts.hpp"
#include "chartdata/standarddb/standard_db.hpp"
#include "chartdata/ui/chartdialog/computer_location_dialog.hpp"
#include "chartdata/ui/chartdialog/contact_dialogs.hpp"
#include "chartdata/ui/chartdialog/favorite_charts_window.hpp"
#include "chartdata/ui/converter/chart_converter_window.hpp"
#include "chartdata/ui/findrecord/find_record_dialog.hpp"
#include "chartdata/ui/standarddb/standard_db_window.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/system_settings.hpp"
#include "core/text/file_masks.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/utc_clock.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controls/path_label.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/dialogs/advisor_window.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/file_bytes.hpp"
#include "platform/file_error.hpp"
#include "platform/local_clock.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/messagesocket/message_socket.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace fs = std::filesystem;
using platform::FromUnicode;
using platform::Named;
using platform::ToUnicode;

namespace {

// A masked edit with its two exclusive letters.
QWidget* EditWithLetters(QWidget* parent, THEditMask*& edit, const char* editName, THEditMaskType kind,
                         QRadioButton*& first, const char* firstCaption, const char* firstName,
                         QRadioButton*& second, const char* secondCaption, const char* secondName)
{
    auto* box = new QWidget(parent);
    edit = Named(new THEditMask(box), editName);
    edit->SetEditMaskType(kind);
    // The two letters get a parent of their own because Qt makes radio buttons exclusive among
    // siblings. With the dialog as common parent, choosing N for the latitude would clear the E of
    // the longitude and of the zone.
    auto* letters = new QWidget(box);
    first = Named(new QRadioButton(QString::fromLatin1(firstCaption), letters), firstName);
    second = Named(new QRadioButton(QString::fromLatin1(secondCaption), letters), secondName);
    auto* l = new QHBoxLayout(letters);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(first);
    l->addWidget(second);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(letters);
    return box;
}

// The folder of a remembered location (absolute; "\" read as "/").
fs::path RememberedFolder(const std::string& Text)
{
    // Any failure to resolve the text gives an empty path, which RestoreLocation takes as nothing
    // to restore.
    try {
        return ProgramPath(Text);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

// Builds the controls first, then the layouts, the connections and the effects of the options. The
// order matters: the connections and the event filters need the finished controls, and the closing
// CheckBox1Click measures the finished layout.
TDATA_DLG::TDATA_DLG(const TChartDataDialogOptions& Options, platform::Form* owner)
    : TAjustXYForm(owner), options_(Options)
{
    setWindowTitle(QStringLiteral("Input Data"));
    resize(640, 640);

    NameEdit = Named(new QLineEdit(this), "NameEdit");
    QFont bold = NameEdit->font();
    bold.setBold(true);
    NameEdit->setFont(bold);
    NameEdit->setMaxLength(static_cast<int>(ChartNameCapacity));
    YearEdit = Named(new TLongEditMask(this), "YearEdit");
    YearEdit->SetMinValue(ChartYearLow);
    YearEdit->SetMaxValue(ChartYearHigh);
    SpinButton1 = Named(new QWidget(this), "SpinButton1");
    SpinUp = Named(new QToolButton(SpinButton1), "SpinUp");
    SpinUp->setArrowType(Qt::UpArrow);
    SpinDown = Named(new QToolButton(SpinButton1), "SpinDown");
    SpinDown->setArrowType(Qt::DownArrow);
    auto* spin = new QVBoxLayout(SpinButton1);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    spin->addWidget(SpinUp);
    spin->addWidget(SpinDown);
    MonthEdit = Named(new TLongEditMask(this), "MonthEdit");
    MonthEdit->SetLongType(TLongType::L_1_12);
    ComboBox3 = Named(new QComboBox(this), "ComboBox3");
    // MonthAbbreviations is read from index 1, so month m stands in row m - 1 of the list.
    for (int m = 1; m <= 12; ++m)
        ComboBox3->addItem(QString::fromLatin1(MonthAbbreviations[static_cast<std::size_t>(m)]));
    DayEdit = Named(new QSpinBox(this), "DayEdit");
    DayEdit->setRange(1, 31);
    Calendar1 = Named(new QCalendarWidget(this), "Calendar1");
    TimeEdit = Named(new THEditMask(this), "TimeEdit");
    TimeEdit->SetEditMaskType(THEditMaskType::H24);
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    ComboBox2->addItems({QStringLiteral("am/pm"), QStringLiteral("military")});
    // A parent of their own keeps am and pm exclusive of each other only.
    auto* halves = new QWidget(this);
    RadioButton_am = Named(new QRadioButton(QStringLiteral("am"), halves), "RadioButton_am");
    RadioButton_pm = Named(new QRadioButton(QStringLiteral("pm"), halves), "RadioButton_pm");
    auto* halfRow = new QHBoxLayout(halves);
    halfRow->setContentsMargins(0, 0, 0, 0);
    halfRow->addWidget(RadioButton_am);
    halfRow->addWidget(RadioButton_pm);
    QWidget* zone = EditWithLetters(this, GreenEdit, "GreenEdit", THEditMaskType::H24, RadioButton1, "E",
                                    "RadioButton1", RadioButton2, "W", "RadioButton2");
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    // The rows keep the order of ChartZoneTable, since ComboBox1Change uses the chosen row as an
    // index into that table.
    for (const TZoneRow& row : ChartZoneTable)
        ComboBox1->addItem(QString::fromLatin1(row.Text));
    PlaceEdit = Named(new QLineEdit(this), "PlaceEdit");
    QWidget* lat = EditWithLetters(this, LatEdit, "LatEdit", THEditMaskType::L90, RadioN, "N", "RadioN",
                                   RadioS, "S", "RadioS");
    QWidget* lon = EditWithLetters(this, LongEdit, "LongEdit", THEditMaskType::L180, RadioE, "E", "RadioE",
                                   RadioW, "W", "RadioW");
    Panel9 = Named(new QFrame(this), "Panel9");
    ComboBox4 = Named(new QComboBox(Panel9), "ComboBox4");
    // The row number itself is the value of the Sex field, and in ComboBox5 that of the Relation
    // field. Reordering either list would change what existing charts show.
    ComboBox4->addItems({QStringLiteral("Female"), QStringLiteral("Male")});
    ComboBox5 = Named(new QComboBox(Panel9), "ComboBox5");
    ComboBox5->addItems({QStringLiteral("Stranger"), QStringLiteral("Mother"), QStringLiteral("Father"),
                         QStringLiteral("Doughter"), QStringLiteral("Sun")});
    auto* person = new QHBoxLayout(Panel9);
    person->setContentsMargins(0, 0, 0, 0);
    person->addWidget(ComboBox4);
    person->addWidget(ComboBox5);
    Shape1 = Named(new QLabel(QString(QChar(0x25CF)), this), "Shape1");
    Shape1->setStyleSheet(QStringLiteral("color: red"));
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Show DB"), this), "CheckBox1");
    CheckBox1->setChecked(true);
    BitBtn4 = platform::MakeButton(this, "BitBtn4", "Now");
    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    // The handler is captured by value, because the connection lives on after this local lambda is
    // gone.
    const auto action = [this](const char* caption, const char* name, void (TDATA_DLG::*handler)()) {
        QAction* a = PopupMenu1->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    action("Here and Now", "HereandNow1", &TDATA_DLG::HereandNow1Click);
    action("Now Only", "NowOnly1", &TDATA_DLG::NowOnly1Click);
    action("Here Only", "HereOnly1", &TDATA_DLG::HereOnly1Click);
    PopupMenu1->addSeparator();
    action("Computer Location", "ComputerLocation1", &TDATA_DLG::ComputerLocation1Click);
    BitBtn5 = platform::MakeButton(this, "BitBtn5", "Atlas");
    BitBtn7 = platform::MakeButton(this, "BitBtn7", "Notes");
    BitBtn10 = platform::MakeButton(this, "BitBtn10", "...", "Computer Location");
    BitBtn8 = platform::MakeButton(this, "BitBtn8", "ACS");
    BitBtn8->setVisible(false);
    SpeedButton1 = platform::MakeButton(this, "SpeedButton1", "@", "Mail and e_Mail address");
    SpeedButton3 = platform::MakeButton(this, "SpeedButton3", "Mail", "Send e-mail");
    SpeedButton34 = platform::MakeButton(this, "SpeedButton34", "Fav", "Favorite Charts");
    OKBtn = platform::MakeButton(this, "OKBtn", "OK");
    OKBtn->setDefault(true);
    CancelBtn = platform::MakeButton(this, "CancelBtn", "Cancel");

    Panel1 = Named(new QFrame(this), "Panel1");
    DirectoryLabel = Named(new TPathLabel(Panel1), "DirectoryLabel");
    DirectoryListBox1 = Named(new QListWidget(Panel1), "DirectoryListBox1");
    FileListBox1 = Named(new QListWidget(Panel1), "FileListBox1");
    ListBox1 = Named(new QListWidget(Panel1), "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BitBtn1 = platform::MakeButton(Panel1, "BitBtn1", "<<", "Export Record");
    BitBtn9 = platform::MakeButton(Panel1, "BitBtn9", "DB");
    MaskEdit1 = Named(new QLineEdit(Panel1), "MaskEdit1");
    BitBtn2 = platform::MakeButton(Panel1, "BitBtn2", "Add", "Add record to Data Base");
    BitBtnDelete = platform::MakeButton(Panel1, "BitBtnDelete", "Del", "Delete record from Data Base");
    BitBtn3 = platform::MakeButton(Panel1, "BitBtn3", "New DB", "Create New Data Base");
    BitBtn6 = platform::MakeButton(Panel1, "BitBtn6", "Find in files", "Find record in ALL Data Base");
    BitBtn12 = platform::MakeButton(Panel1, "BitBtn12", "Conv", "Convertor");
    SpeedButton2 = platform::MakeButton(Panel1, "SpeedButton2", "");
    SpeedButton2->setFixedSize(8, 8);
    Animate1 = Named(new QProgressBar(Panel1), "Animate1");
    Animate1->setRange(0, 0); // a busy indicator
    Animate1->setTextVisible(false);
    // Small, and keeping its place while hidden: shown during a read, it moves no button and widens
    // no dialog.
    Animate1->setFixedSize(24, 16);
    QSizePolicy busy = Animate1->sizePolicy();
    busy.setRetainSizeWhenHidden(true);
    Animate1->setSizePolicy(busy);
    Animate1->setVisible(false);
    // "DB" needs the standard data base.
    BitBtn9->setEnabled(StandardDbExists());

    auto* grid = new QGridLayout;
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), r, 0);
    grid->addWidget(NameEdit, r, 1, 1, 3);
    grid->addWidget(SpeedButton34, r, 4);
    grid->addWidget(SpeedButton1, r, 5);
    grid->addWidget(SpeedButton3, r++, 6);
    grid->addWidget(new QLabel(QStringLiteral("Year"), this), r, 0);
    auto* year = new QHBoxLayout;
    year->addWidget(YearEdit);
    year->addWidget(SpinButton1);
    grid->addLayout(year, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("Month"), this), r, 2);
    grid->addWidget(MonthEdit, r, 3);
    grid->addWidget(ComboBox3, r, 4);
    grid->addWidget(new QLabel(QStringLiteral("Day"), this), r, 5);
    grid->addWidget(DayEdit, r++, 6);
    grid->addWidget(Calendar1, r++, 1, 1, 6);
    QLabel* timeLabel = Named(new QLabel(QStringLiteral("Time"), this), "Label5");
    grid->addWidget(timeLabel, r, 0);
    grid->addWidget(TimeEdit, r, 1);
    grid->addWidget(ComboBox2, r, 2);
    grid->addWidget(halves, r, 3);
    grid->addWidget(BitBtn4, r, 4);
    grid->addWidget(BitBtn10, r++, 5);
    QLabel* zoneLabel = Named(new QLabel(QStringLiteral("Time Zone"), this), "Label9");
    grid->addWidget(zoneLabel, r, 0);
    grid->addWidget(zone, r, 1, 1, 2);
    grid->addWidget(ComboBox1, r++, 3, 1, 3);
    QLabel* placeLabel = Named(new QLabel(QStringLiteral("Place"), this), "Label6");
    grid->addWidget(placeLabel, r, 0);
    grid->addWidget(PlaceEdit, r, 1, 1, 3);
    grid->addWidget(BitBtn5, r, 4);
    grid->addWidget(BitBtn7, r, 5);
    grid->addWidget(Shape1, r++, 6);
    QLabel* latLabel = Named(new QLabel(QStringLiteral("Latitude"), this), "Label7");
    grid->addWidget(latLabel, r, 0);
    grid->addWidget(lat, r, 1, 1, 2);
    QLabel* lonLabel = Named(new QLabel(QStringLiteral("Longitude"), this), "Label8");
    grid->addWidget(lonLabel, r, 3);
    grid->addWidget(lon, r++, 4, 1, 3);
    // CoordinatesBottom measures these two boxes to find where the part above the buttons ends.
    coordinates_ = {lat, lon};

    auto* db = new QGridLayout(Panel1);
    db->addWidget(DirectoryLabel, 0, 0, 1, 3);
    db->addWidget(DirectoryListBox1, 1, 0);
    db->addWidget(FileListBox1, 1, 1);
    db->addWidget(ListBox1, 1, 2);
    auto* dbButtons = new QHBoxLayout;
    // The element type is spelled out because the controls are of different classes, from which no
    // common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{
             BitBtn1, BitBtn9, new QLabel(QStringLiteral("Find"), Panel1), MaskEdit1, BitBtn2, BitBtnDelete,
             BitBtn3, BitBtn6, BitBtn12, SpeedButton2, Animate1})
        dbButtons->addWidget(w);
    db->addLayout(dbButtons, 2, 0, 1, 3);

    // Below the coordinates: the person panel, "Show DB" and the buttons; the data-base panel at the
    // bottom.
    buttonRow_ = new QWidget(this);
    auto* bottom = new QHBoxLayout(buttonRow_);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(Panel9);
    bottom->addWidget(CheckBox1);
    bottom->addWidget(BitBtn8);
    bottom->addStretch();
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(buttonRow_);
    column->addWidget(Panel1, 1);
    column->addStretch(0);

    connect(SpinUp, &QToolButton::clicked, this, [this] { SpinButton1Click(1); });
    connect(SpinDown, &QToolButton::clicked, this, [this] { SpinButton1Click(-1); });
    // textEdited comes only from typing, not from text set by the program, so ShowFields can fill
    // the edits without a calendar update for each one. Code that sets the year or month itself
    // has to call UpdateDataCalendar.
    connect(YearEdit, &QLineEdit::textEdited, this, [this] { UpdateDataCalendar(); });
    connect(YearEdit, &QLineEdit::editingFinished, this, [this] { UpdateDataCalendar(); });
    const auto monthChanged = [this] {
        // An invalid month leaves the list on its last row, as the value minus one might not be a
        // row.
        if (MonthEdit->IsValid()) ComboBox3->setCurrentIndex(MonthEdit->Value() - 1);
        UpdateDataCalendar();
    };
    connect(MonthEdit, &QLineEdit::textEdited, this, monthChanged);
    connect(MonthEdit, &QLineEdit::editingFinished, this, monthChanged);
    // activated comes only from a choice by the user, so the setCurrentIndex calls above and in
    // ShowFields do not come back here.
    connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        MonthEdit->SetValue(row + 1);
        UpdateDataCalendar();
    });
    // Unlike the edits' textEdited, valueChanged also follows a setValue by the program, which is
    // why ShowFields blocks it.
    connect(DayEdit, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdateDataCalendar(); });
    connect(Calendar1, &QCalendarWidget::clicked, this, [this] { CalendarDayToEdit(); });
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { ComputerLocation1Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton34, &QPushButton::clicked, this, [this] { SpeedButton34Click(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    // The item's text is appended to the present folder; SetFolder brings the result into its
    // plain form, so a ".." leads to the parent.
    connect(DirectoryListBox1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetFolder(Folder / FromUnicode(item->text())); });
    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBox1->setToolTip(item->text()); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtnDelete, &QPushButton::clicked, this, [this] { BitBtnDeleteClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(MaskEdit1, &QLineEdit::textChanged, this, [this] { MaskEdit1Change(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });

    // Set before the connection below, because currentIndexChanged also follows a change by the
    // program and would run ComboBox2Change on a dialog that shows no chart yet.
    ComboBox2->setCurrentIndex(TextOptions().AmPmDisplay != 0 ? 0 : 1);
    // Remembers in which display the shown time is written. ComboBox2Change needs it, since by
    // then the list already stands on the new row.
    shownTwelveHour_ = TwelveHour();
    connect(ComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ComboBox2Change(); });
    Panel9->setVisible(options_.PersonPanel);
    SpeedButton1->setVisible(options_.MailButton);
    BitBtn10->setEnabled(options_.ComputerLocation);
    // For a date alone, the controls of time, zone, place, mail and data base are hidden. They
    // still exist and are still read by Fields.
    if (options_.DateOnly) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 BitBtn4,  BitBtn10,     ComboBox2,    halves,       timeLabel, TimeEdit, zoneLabel,
                 zone,     ComboBox1,    placeLabel,   PlaceEdit,    BitBtn5,   BitBtn7,  Shape1,
                 latLabel, lat,          lonLabel,     lon,          CheckBox1, Panel1,   BitBtn12,
                 Panel9,   SpeedButton1, SpeedButton3, SpeedButton34})
            w->setVisible(false);
    }
    // The box was checked at its creation, so unchecking it here already runs CheckBox1Click
    // through the toggled connection.
    CheckBox1->setChecked(options_.ShowDataBase);
    CheckBox1->setEnabled(options_.ShowDataBase);

    Timer1 = std::make_unique<platform::Timer>(this, 300);
    // Polling spares the many places that change the selection or the name from updating the
    // buttons. Handlers that want the new state at once call Timer1Timer themselves.
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    installEventFilter(this);
    // Key presses go to the control with the focus, so each child needs the filter too. Only
    // controls that exist by now are covered; one created later would need its own
    // installEventFilter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    FormCreated();
    if (options_.DateOnly)
        resize(width(), 200);
    else
        CheckBox1Click();
}

TDATA_DLG::~TDATA_DLG() = default;

// Row 0 is "am/pm", row 1 "military".
bool TDATA_DLG::TwelveHour() const
{
    return ComboBox2->currentIndex() == 0;
}

void TDATA_DLG::ShowTimeFields(double Time)
{
    TimeEdit->SetValue(Time);
}

// Reads the time as the old display meant it, turns it into the time of a chart and shows that in
// the new display. The old meaning comes from shownTwelveHour_, which has to be replaced between
// the two conversions.
void TDATA_DLG::ComboBox2Change()
{
    // The shown time follows the display, so that OK writes the same moment.
    TChartDataFields f = Fields();
    // Only the time of this record counts; of the converted fields just Time and PM are used, so
    // the other controls keep their contents.
    TChartRecord moment;
    moment.Time = FieldsTime(f, shownTwelveHour_);
    shownTwelveHour_ = TwelveHour();
    TChartDataFields shown;
    ChartToFields(moment, shownTwelveHour_, shown);
    ShowTimeFields(shown.Time);
    (shown.PM ? RadioButton_pm : RadioButton_am)->setChecked(true);
    // Enables or disables am and pm at once instead of at the next tick.
    Timer1Timer();
}

void TDATA_DLG::ShowChart(const TChartRecord& Chart)
{
    TChartDataFields f;
    ChartToFields(Chart, TwelveHour(), f);
    ShowFields(f, options_.PersonPanel);
}

// Puts a whole set of fields into the controls. The magnitudes of zone, latitude and longitude go
// into the edits and their signs into the letter pairs. WithPerson false leaves the sex and
// relation lists alone, as for a record taken from a data base.
void TDATA_DLG::ShowFields(const TChartDataFields& f, bool WithPerson)
{
    NameEdit->setText(ToUnicode(f.Name));
    YearEdit->SetValue(f.Year);
    MonthEdit->SetValue(f.Month);
    // A month outside 1 to 12 has no row, so the list stays where it is.
    if (f.Month >= 1 && f.Month <= 12) ComboBox3->setCurrentIndex(f.Month - 1);
    {
        // Without the blocker the new day would update the calendar here and again at the end.
        // DayEdit also holds the day within its range of 1 to 31.
        const QSignalBlocker block(DayEdit);
        DayEdit->setValue(f.Day);
    }
    ShowTimeFields(f.Time);
    (f.PM ? RadioButton_pm : RadioButton_am)->setChecked(true);
    (f.ZoneEast ? RadioButton1 : RadioButton2)->setChecked(true);
    GreenEdit->SetValue(f.Zone);
    // This does not emit activated, so ComboBox1Change does not replace the zone just written with
    // the one of the table row.
    ComboBox1->setCurrentIndex(f.ZoneRow);
    LatEdit->SetValue(f.Latitude);
    (f.North ? RadioN : RadioS)->setChecked(true);
    LongEdit->SetValue(f.Longitude);
    (f.East ? RadioE : RadioW)->setChecked(true);
    PlaceEdit->setText(ToUnicode(f.Place));
    // The contact block has no control in the dialog; the member carries it until Fields hands it
    // on.
    Contact = f.Contact;
    if (WithPerson) {
        // A number without a row, such as 7 in the list of two, leaves the present choice.
        if (f.Sex >= 0 && f.Sex < ComboBox4->count()) ComboBox4->setCurrentIndex(f.Sex);
        if (f.Relation >= 0 && f.Relation < ComboBox5->count()) ComboBox5->setCurrentIndex(f.Relation);
    }
    // Comes last, when year, month and day all belong to the same date.
    UpdateDataCalendar();
}

// Gathers the controls into one value without changing the chart. The sides are kept as flags
// beside unsigned numbers, so callers that need a signed zone or coordinate apply the flag
// themselves, as NowOnly1Click and BitBtn8Click do.
TChartDataFields TDATA_DLG::Fields() const
{
    // The results do not matter here: IsValid is called ahead of Value, as in UpdateDataCalendar
    // and SelectZoneInList. A bad number is reported by OKBtnClick, not here, because the timer
    // also comes through Fields.
    for (TLongEditMask* e : {YearEdit, MonthEdit})
        e->IsValid();
    for (THEditMask* e : {TimeEdit, GreenEdit, LatEdit, LongEdit})
        e->IsValid();
    TChartDataFields f;
    f.Name = FromUnicode(NameEdit->text());
    f.Year = YearEdit->Value();
    f.Month = MonthEdit->Value();
    f.Day = DayEdit->value();
    f.Time = TimeEdit->Value();
    f.PM = RadioButton_pm->isChecked();
    f.Zone = GreenEdit->Value();
    f.ZoneEast = RadioButton1->isChecked();
    f.ZoneRow = ComboBox1->currentIndex();
    f.Place = FromUnicode(PlaceEdit->text());
    f.Latitude = LatEdit->Value();
    f.North = RadioN->isChecked();
    f.Longitude = LongEdit->Value();
    f.East = RadioE->isChecked();
    f.Contact = Contact;
    // A list without a choice reports -1, which becomes 0, the first row.
    f.Sex = std::max(0, ComboBox4->currentIndex());
    f.Relation = std::max(0, ComboBox5->currentIndex());
    return f;
}

// Overwrites fields of the caller's chart, so EditChartData calls it only after OK. The
// PersonPanel option goes along to FieldsToChart.
void TDATA_DLG::WriteChart(TChartRecord& Chart) const
{
    FieldsToChart(Fields(), TwelveHour(), options_.PersonPanel, Chart);
}

// Moves the calendar to the typed date and records in calendarFeeds_ whether it shows that date. A
// year of 0 or below hides it, because it works with QDate, whose years before 1 are counted
// differently.
void TDATA_DLG::UpdateDataCalendar()
{
    YearEdit->IsValid();
    MonthEdit->IsValid();
    const int year = YearEdit->Value();
    Calendar1->setVisible(year > 0);
    // Cleared before the checks, so that each early return leaves the calendar cut off from
    // DayEdit.
    calendarFeeds_ = false;
    if (year <= 0) return;
    const QDate date(year, MonthEdit->Value(), DayEdit->value());
    // With 30 February typed, the calendar keeps its former date and clicks on it do not change
    // the day.
    if (!date.isValid()) return; // the calendar stops following an impossible date
    const QSignalBlocker block(Calendar1);
    Calendar1->setSelectedDate(date);
    calendarFeeds_ = true;
}

// Takes only the day from the click; year and month stay as typed. With March 2000 in the edits, a
// click on 2 April sets the day to 2, and the valueChanged of DayEdit then brings the calendar
// back to 2 March.
void TDATA_DLG::CalendarDayToEdit()
{
    if (!calendarFeeds_) return;
    DayEdit->setValue(Calendar1->selectedDate().day());
}

// Makes the list follow the zone edit and its letter. East counts as positive, so 5 with W is
// looked up as -5. Call it after both the number and the letter are set.
void TDATA_DLG::SelectZoneInList()
{
    GreenEdit->IsValid();
    const double zone = RadioButton1->isChecked() ? GreenEdit->Value() : -GreenEdit->Value();
    ComboBox1->setCurrentIndex(ZoneRowOf(zone));
}

// The opposite way of SelectZoneInList: the chosen row fills the edit and the letter. A zone of -5
// shows as 5 with W.
void TDATA_DLG::ComboBox1Change()
{
    const int row = ComboBox1->currentIndex();
    // Row 0 sets no zone, and -1 means that nothing is chosen; both leave the typed zone alone.
    if (row < 1 || row >= ZoneRowCount) return;
    const double zone = ChartZoneTable[static_cast<std::size_t>(row)].Zone;
    GreenEdit->SetValue(std::fabs(zone));
    (zone >= 0 ? RadioButton1 : RadioButton2)->setChecked(true);
}

void TDATA_DLG::SpinButton1Click(int Step)
{
    YearEdit->IsValid();
    YearEdit->SetValue(SpinYear(YearEdit->Value(), Step));
    // Setting the year by program emits no textEdited, so the calendar has to be told here.
    UpdateDataCalendar();
}

// Replaces name, date and time by the present moment. Zone, place, coordinates and contact stay,
// because the fields start as a copy of what the dialog shows.
void TDATA_DLG::NowOnly1Click()
{
    TChartDataFields f = Fields();
    f.Name = "Now...";
    // The clock's universal moment, shown in the zone the dialog shows.
    DateTimePlaceRecord now{};
    // The zone has to be in the record before JCToLocalDateTime, which works out the local date
    // and time for it. The date may therefore differ from that of the computer's clock.
    now.zone = f.ZoneEast ? f.Zone : -f.Zone;
    JCToLocalDateTime(now, MomentOfClockReading(platform::LocalTimeNow()));
    f.Year = now.year;
    f.Month = now.month;
    f.Day = now.day;
    // The detour through a chart record gives the time in the display now chosen, with the
    // matching PM flag.
    TChartRecord shown;
    shown.Time = now.time;
    TChartDataFields t;
    ChartToFields(shown, TwelveHour(), t);
    f.Time = t.Time;
    f.PM = t.PM;
    ShowFields(f, false);
}

// Joins the stored location with the present moment. The zone must be set before NowOnly1Click,
// which reads it from the controls, and the name after it, because NowOnly1Click writes a name of
// its own.
void TDATA_DLG::HereandNow1Click()
{
    HereOnly1Click();
    GreenEdit->SetValue(std::fabs(Location_DGreen));
    (Location_DGreen >= 0 ? RadioButton1 : RadioButton2)->setChecked(true);
    SelectZoneInList();
    NowOnly1Click(); // in the place's zone
    NameEdit->setText(QStringLiteral("Here and now..."));
}

// Fills in the place and its coordinates but leaves the zone as it is; HereandNow1Click adds the
// zone. A coordinate of exactly 0 gets S or W, with no effect on its value.
void TDATA_DLG::HereOnly1Click()
{
    PlaceEdit->setText(ToUnicode(Location_Place));
    LatEdit->SetValue(std::fabs(Location_Lat));
    (Location_Lat > 0 ? RadioN : RadioS)->setChecked(true);
    LongEdit->SetValue(std::fabs(Location_Long));
    (Location_Long > 0 ? RadioE : RadioW)->setChecked(true);
    SelectZoneInList();
}

void TDATA_DLG::ComputerLocation1Click()
{
    const TChartDataFields f = Fields();
    // The typed date is passed at noon, whatever time is typed.
    ShowComputerLocation(JulianCenturies1900(f.Year, f.Month, f.Day, 12.0));
}

// Looks up the typed place in the atlas for the typed date at noon and takes over what was chosen.
// Cancelling changes nothing.
void TDATA_DLG::BitBtn5Click()
{
    const TChartDataFields f = Fields();
    std::string name;
    // Starting from EmptyValue makes it possible to tell afterwards which values the atlas filled
    // in.
    double zone = EmptyValue, longitude = EmptyValue, latitude = EmptyValue;
    // The place is cut to 90 characters to agree with the capacity of 90 given at the end of the
    // call.
    if (!AtlasFindPlace(font(), CutToCapacity(f.Place, 90), name,
                        JulianCenturies1900(f.Year, f.Month, f.Day, 12.0), zone, longitude, latitude, 90))
        return;
    // A place lacking either coordinate is not taken over at all, not even its name.
    if (IsEmptyValue(latitude) || IsEmptyValue(longitude)) return;
    PlaceEdit->setText(ToUnicode(name));
    LatEdit->SetValue(std::fabs(latitude));
    (latitude > 0 ? RadioN : RadioS)->setChecked(true);
    LongEdit->SetValue(std::fabs(longitude));
    (longitude > 0 ? RadioE : RadioW)->setChecked(true);
    // Without a zone from the atlas the present one stays. The list comes last because it is
    // looked up from the edit and the letter.
    if (!IsEmptyValue(zone)) {
        (zone >= 0 ? RadioButton1 : RadioButton2)->setChecked(true);
        GreenEdit->SetValue(std::fabs(zone));
        SelectZoneInList();
    }
}

// The path depends on the typed name and date, so editing either one points to another notes file.
// The callers catch the platform::FileError that can arise on the way.
fs::path TDATA_DLG::NotesFile() const
{
    const TChartDataFields f = Fields();
    return platform::ProgramFolder() / NotesFileName(f.Name, f.Year, f.Month, f.Day);
}

void TDATA_DLG::BitBtn7Click()
{
    try {
        EditNotesFile(NotesFile());
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

// Starts the external program with the date, place and signed coordinates. The answer comes later
// and by another way: a WM_ASC_LINK message reaches OnMessage, which has AscLinkMessage read the
// result file.
void TDATA_DLG::BitBtn8Click()
{
    const fs::path folder = platform::ProgramFolder();
    std::optional<fs::path> program = platform::FindFileInFolder(folder, "Asc");
    // The second name is tried only when the first is not in the folder.
    if (!program) program = platform::FindFileInFolder(folder, "Asc.exe");
    if (!program) {
        platform::ShowMessage(AscProgramMissingText);
        return;
    }
    const TChartDataFields f = Fields();
    // South and west become negative: 33.5 with S is passed as -33.5.
    const double latitude = f.North ? f.Latitude : -f.Latitude;
    const double longitude = f.East ? f.Longitude : -f.Longitude;
    // The socket has to exist before the program starts, because its path is among the arguments.
    // As a member it outlives this method and can receive the late answer; another click replaces
    // it.
    ascSocket_ =
        std::make_unique<platform::MessageSocket>(*this, "AscLink", std::vector<int>{platform::WM_ASC_LINK});
    QStringList arguments;
    for (const std::string& a :
         AscArguments(f.Day, f.Month, f.Year, FromUnicode(windowTitle()), latitude, longitude, f.Place))
        arguments << ToUnicode(a);
    // Appended behind the arguments that AscArguments builds, so the socket path is the last one.
    arguments << QString::fromStdString(ascSocket_->Path());
    if (!QProcess::startDetached(QString::fromStdString(program->string()), arguments))
        platform::ShowMessage(AscProgramMissingText);
}

// Takes place, coordinates and zone from the file the external program left in the program folder.
// A missing file, or one that ReadAscLink does not accept, leaves the dialog as it is.
void TDATA_DLG::AscLinkMessage()
{
    const auto bytes = platform::ReadFileBytes(platform::ProgramFolder() / AscLinkFileName);
    if (!bytes) return;
    const std::optional<TAscLink> link = ReadAscLink(*bytes);
    if (!link) return;
    PlaceEdit->setText(ToUnicode(link->Place));
    LatEdit->SetValue(std::fabs(link->Latitude));
    (link->Latitude >= 0 ? RadioN : RadioS)->setChecked(true);
    LongEdit->SetValue(std::fabs(link->Longitude));
    (link->Longitude >= 0 ? RadioE : RadioW)->setChecked(true);
    GreenEdit->SetValue(std::fabs(link->Zone));
    (link->Zone >= 0 ? RadioButton1 : RadioButton2)->setChecked(true);
    // Needs the edit and the letter set above, from which it looks up the row.
    SelectZoneInList();
}

void TDATA_DLG::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TAjustXYForm::OnMessage(message, wParam, lParam);
    // The message only announces the file; its parameter has to match before the file is read.
    if (message == platform::WM_ASC_LINK && wParam == AscLinkParameter) AscLinkMessage();
}

// Notes a press of the break key in any control of the dialog by setting the program's break flag.
// The event is not swallowed: it goes on to the base class, so the control still gets the key as
// usual.
bool TDATA_DLG::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (platform::IsBreakKey(key->key(), key->text())) platform::SetBreakFlag(true);
    }
    return TAjustXYForm::eventFilter(watched, event);
}

void TDATA_DLG::SpeedButton1Click()
{
    EditContactBlock(font(), Contact);
}

void TDATA_DLG::SpeedButton3Click()
{
    OpenMailLink(Contact.EMail, "", DateTimeToText(1, LocalClockCenturies(platform::LocalTimeNow())));
}

// Offers the chart as typed to the favorites window and takes the chosen one back. The choice goes
// through TakeRecord, so a favorite with an impossible date is refused with a message and the
// controls stay as they were.
void TDATA_DLG::SpeedButton34Click()
{
    TDD_Favorite favorites;
    favorites.setFont(font());
    PlaceControlAtCursor(&favorites, true, true);
    WriteChart(favorites.CurrentChart);
    favorites.CurrentChart.Contact = Contact;
    if (platform::RunModal(favorites) != platform::mrOk) return;
    TakeRecord(ChartToChartBaseRecord(favorites.ChosenChart));
}

// The boxes may lie in nested layouts and differ in height, so each lower edge is mapped into the
// dialog's own coordinates and the lowest one counts.
int TDATA_DLG::CoordinatesBottom() const
{
    int bottom = 0;
    for (const QWidget* w : coordinates_)
        bottom = std::max(bottom, w->mapTo(this, QPoint(0, w->height())).y());
    return bottom;
}

// With the coordinates ending at 400 and a panel of 200, the height is 647 with the panel shown
// and 447 without it.
int ShowDbHeight(int CoordinatesBottom, bool Shown, int PanelHeight)
{
    return CoordinatesBottom + 47 + (Shown ? PanelHeight : 0);
}

// Shows or hides the data-base panel and fits the dialog's height to it, leaving the width alone.
// It runs on each toggle, at the end of the constructor and at the first show.
void TDATA_DLG::CheckBox1Click()
{
    if (options_.DateOnly) {
        Panel1->setVisible(false);
        return;
    }
    // Taken before the panel may be hidden, so that a height the user gave it by resizing the
    // dialog comes back when it is shown again.
    if (Panel1->isVisible()) panelHeight_ = Panel1->height();
    const bool shown = CheckBox1->isChecked();
    Panel1->setVisible(shown);
    // The row of buttons fills the 47 pixels below the coordinates with the layout's gaps around it
    // (more where the font needs it), so that the panel takes the rest and keeps its height.
    const QMargins margins = layout()->contentsMargins();
    const int gaps = 2 * layout()->spacing() + margins.bottom();
    // With a spacing of 6 and a bottom margin of 9 the gaps are 21, leaving 26 for the row. A row
    // that needs 40 gets 40, and the space below the coordinates grows from 47 to 61.
    const int row = std::max(buttonRow_->layout()->sizeHint().height(), 47 - gaps);
    buttonRow_->setFixedHeight(row);
    // Applies the new row height and visibility now, so that CoordinatesBottom measures current
    // positions.
    layout()->activate();
    const int below = std::max(47, gaps + row);
    const int panel = std::max(panelHeight_, Panel1->sizeHint().height());
    // ShowDbHeight adds 47 itself, so only the excess is passed: 61 below the coordinates gives 14
    // more.
    resize(width(), ShowDbHeight(CoordinatesBottom() + below - 47, shown, panel));
}

void TDATA_DLG::showEvent(QShowEvent* e)
{
    TAjustXYForm::showEvent(e);
    // Later shows skip this and keep the size the dialog has by then.
    if (!shownOnce_ && !options_.DateOnly) CheckBox1Click(); // with the font the dialog is shown in
    shownOnce_ = true;
}

// --- the data-base panel -----------------------------------------------------------------------------

void TDATA_DLG::FillFolderLists()
{
    DirectoryLabel->SetPath(ToUnicode(Folder.string()));
    // The qualifier picks the free function; without it the name would mean this method, which
    // takes no arguments.
    qv::FillFolderLists(DirectoryListBox1, FileListBox1, Folder, ChartDataBaseMask);
}

// Makes another folder current and empties the record list, since no file is chosen there yet. A
// path that cannot be resolved or is not a directory changes nothing.
void TDATA_DLG::SetFolder(const fs::path& NewFolder)
{
    std::error_code error;
    // weakly_canonical also accepts paths that do not exist, hence the separate directory test.
    const fs::path folder = fs::weakly_canonical(NewFolder, error);
    if (error || !fs::is_directory(folder, error)) return;
    Folder = folder;
    // Chosen file, records and list rows are emptied together; a leftover name would let Add or
    // Del work on a path in the new folder.
    ChosenFile.clear();
    ClearDbRecords();
    FillDbListBox(-1);
    FillFolderLists();
}

// Chooses a file by its exact name and reads it. A name missing from the list changes nothing, so
// after SetFolder an empty ChosenFile tells the caller that the file was not found.
void TDATA_DLG::SelectFile(const std::string& Name)
{
    const auto found = FileListBox1->findItems(ToUnicode(Name), Qt::MatchExactly);
    if (found.isEmpty()) return;
    FileListBox1->setCurrentItem(found.front());
    // setCurrentItem emits no itemClicked, so the reading has to be started by hand.
    FileListBox1Click();
}

// With no file chosen this is the folder itself, so callers test ChosenFile first.
std::string TDATA_DLG::ChosenPath() const
{
    return (Folder / ChosenFile).string();
}

// Drops the records together with their origin. ListBox1 is not touched, so each caller goes on to
// FillDbListBox.
void TDATA_DLG::ClearDbRecords()
{
    Records.clear();
    fromStandard_ = false;
}

// Rebuilds the list from Records, one row for each record in the same order. BitBtn1Click and
// MaskEdit1Change use a row number as an index into Records and the other way round. A Row out of
// range, such as -1, selects nothing.
void TDATA_DLG::FillDbListBox(int Row)
{
    ListBox1->clear();
    for (const TChartBaseRecord& r : Records)
        ListBox1->addItem(ToUnicode(r.Name));
    if (Row >= 0 && Row < ListBox1->count()) ListBox1->setCurrentRow(Row);
}

// Reads the chosen data base into Records and shows it with Row selected. No chosen file, a file
// of unknown kind or a failed read all end in an empty list. Standard charts that were listed are
// gone afterwards, because ClearDbRecords comes first.
void TDATA_DLG::ReadChosenFile(int Row)
{
    ClearDbRecords();
    if (!ChosenFile.empty() && DataFileKind(ChosenFile) != KindUnknown) {
        Animate1->setVisible(true);
        ChartBaseContents contents;
        if (ChartBaseReadFile(ChosenPath(), contents)) {
            for (TChartBaseRecord& r : contents.Records) {
                r.ListFlag = 1;
                Records.push_back(std::move(r));
            }
        }
        Animate1->setVisible(false);
    }
    FillDbListBox(Row);
}

void TDATA_DLG::FileListBox1Click()
{
    QListWidgetItem* item = FileListBox1->currentItem();
    // With no current item the name becomes empty, and the call below then clears the list.
    ChosenFile = item ? FromUnicode(item->text()) : std::string();
    ReadChosenFile(0);
}

// Lists charts from the standard data base in place of those of the chosen file. ChosenFile stays,
// so that Add can write the listed charts into it.
void TDATA_DLG::TakeStandardCharts(std::vector<TChartBaseRecord> Charts)
{
    ClearDbRecords();
    Records = std::move(Charts);
    // Set after ClearDbRecords, which resets it. The flag turns off deleting, because the rows no
    // longer stand for records of the chosen file.
    fromStandard_ = true;
    FillDbListBox(0);
    Timer1Timer();
}

// Puts a record into the controls, or refuses it with a message and returns false when its date
// does not exist. The sex and relation lists are left alone.
bool TDATA_DLG::TakeRecord(const TChartBaseRecord& Record)
{
    if (!IsCalendarDate(Record.Year, Record.Month, Record.Day)) {
        platform::ShowMessage(ImpossibleDateText(Record.Name, Record.Day, Record.Month, Record.Year));
        return false;
    }
    // Starts from the present controls, so a field that RecordToFields does not set keeps its
    // value.
    TChartDataFields f = Fields();
    RecordToFields(Record, TwelveHour(), f);
    ShowFields(f, false);
    return true;
}

// Needed because DayEdit allows 1 to 31 in any month, so 31 April can be typed. It stands before
// both ways out of the dialog: adding to a data base and OK.
bool TDATA_DLG::TypedDateIsReal() const
{
    const TChartDataFields f = Fields();
    if (IsCalendarDate(f.Year, f.Month, f.Day)) return true;
    platform::ShowMessage(ImpossibleDateText("", f.Day, f.Month, f.Year));
    return false;
}

void TDATA_DLG::BitBtn1Click()
{
    const int row = ListBox1->currentRow();
    // The second test covers a list row without a record behind it.
    if (row < 0 || row >= static_cast<int>(Records.size())) return;
    TakeRecord(Records[static_cast<std::size_t>(row)]);
}

// Adds the typed chart to the chosen data base by rewriting the whole file: its present records,
// then any listed standard charts, then the new one. With 10 charts in the file and 3 standard
// ones listed, 14 are written.
void TDATA_DLG::BitBtn2Click()
{
    if (ChosenFile.empty() || !TypedDateIsReal()) return;
    // What the file holds now, read again, so that nothing of it is lost.
    ChartBaseContents contents;
    std::error_code error;
    // A file that no longer exists is not an error; it is written anew with the added charts only.
    // One that exists but cannot be read stops here, since rewriting would destroy its contents.
    if (fs::exists(ChosenPath(), error) && !ChartBaseReadFile(ChosenPath(), contents)) {
        platform::ShowMessage("The data base " + ChosenFile + " cannot be read; it is not rewritten.");
        return;
    }
    // Records that could not be read are not in contents.Records, so rewriting would lose them.
    if (contents.Unreadable > 0) {
        platform::ShowMessage(UnreadableRecordsText(ChosenFile, contents.Unreadable));
        return;
    }
    std::vector<TChartBaseRecord> all = std::move(contents.Records);
    // Must come before ReadChosenFile, which clears both Records and the flag.
    if (fromStandard_) all.insert(all.end(), Records.begin(), Records.end());
    const TChartBaseRecord added = FieldsToRecord(Fields(), TwelveHour());
    all.push_back(added);
    bool written = false;
    try {
        TChartBaseFile file;
        written = ChartBaseWrite(file, all, ChosenPath());
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
    // Also runs after a failed write, so the list shows what the file really holds.
    ReadChosenFile(0);
    // The chart as the data base gives it back: where its kind cannot keep the chart as typed, the
    // user is told what changed.
    if (written && Records.size() == all.size()) {
        const std::string changes = AddedChartChanges(added, Records.back());
        if (!changes.empty())
            platform::ShowMessage("In " + ChosenFile + " the chart reads back otherwise: " + changes + ".");
    }
}

// Describes how a chart read back differs from the one added; an empty text means no difference
// was found. Both are unpacked first, so the values are compared and not the packed forms, with
// 1e-9 passed as the tolerance.
std::string AddedChartChanges(const TChartBaseRecord& Added, const TChartBaseRecord& Read)
{
    DateTimePlaceRecord a, r;
    UnpackChartRecord(Added, a);
    UnpackChartRecord(Read, r);
    std::string changes = ChartChanges(a, Added.Name, r, Read.Name, 1e-9);
    // The contact block is not part of the unpacked values, so it is compared on the records
    // themselves. The comma is added only behind an earlier change.
    if (Added.Contact != Read.Contact)
        changes += (changes.empty() ? "" : ", ") + std::string("the address and e-mail are not kept");
    return changes;
}

// Deletes the selected charts from the chosen file after a question. The rows of the list serve as
// record numbers for ChartBaseDeleteRecords, which is why the list must show the file and not
// standard charts.
void TDATA_DLG::BitBtnDeleteClick()
{
    if (fromStandard_ || ChosenFile.empty()) return;
    std::vector<int> selected;
    for (const QListWidgetItem* item : ListBox1->selectedItems())
        selected.push_back(ListBox1->row(item));
    // selectedItems promises no order, so the rows are sorted before RowsToDelete combines them
    // with the current row.
    std::sort(selected.begin(), selected.end());
    const std::vector<int> rows = RowsToDelete(ListBox1->currentRow(), selected);
    if (!rows.empty() && platform::AskYesNo(DeleteChartsQuestion(static_cast<int>(rows.size())), "")) {
        Animate1->setVisible(true);
        try {
            TChartBaseFile file;
            const ChartBaseRewrite done = ChartBaseDeleteRecords(file, ChosenPath(), rows);
            if (done.Unreadable > 0)
                platform::ShowMessage(UnreadableRecordsText(ChosenFile, done.Unreadable));
        } catch (const platform::FileError& e) {
            platform::ShowMessage(e.what());
        }
        Animate1->setVisible(false);
    }
    // Runs on every path past the first test, also after a refusal, and puts the selection on the
    // first chart.
    ReadChosenFile(0);
}

void TDATA_DLG::BitBtn3Click()
{
    platform::FileDialogOptions options;
    options.filter = ChartDataBaseFilter; // the dialog shows the .wdd entry, the proposed name's kind
    options.initialDir = platform::ProgramFolder().string();
    options.defaultName = "NewBase.WDD";
    const std::optional<std::string> name = platform::SaveFileName(options);
    if (!name) return;
    fs::path file(*name);
    // Only a name without an extension is completed: "Base" becomes "Base.WDD", while "Base.kvr"
    // stays.
    if (file.extension().empty()) file += ".WDD";
    try {
        // A new data base begins as an empty file.
        platform::SaveFileAtomically(file, std::string());
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
        return;
    }
    // Refilling the folder lists loses the current file item, so the choice is noted here and
    // restored below. Records stays as it is, and setCurrentItem emits no itemClicked, so the file
    // is not read again.
    const std::string chosen = ChosenFile;
    const int row = ListBox1->currentRow();
    FillFolderLists();
    if (!chosen.empty()) {
        const auto found = FileListBox1->findItems(ToUnicode(chosen), Qt::MatchExactly);
        if (!found.isEmpty()) FileListBox1->setCurrentItem(found.front());
        ListBox1->setCurrentRow(row);
    }
}

// Searches the data bases of a folder and goes to the chart found: its folder, its file, then its
// row. SetFolder has to come first, because SelectFile looks the name up in the list of the
// current folder.
void TDATA_DLG::BitBtn6Click()
{
    char drive = ' ';
    std::string folder;
    std::string file;
    int row = -1;
    // The name within the file systems' 255 bytes; the folder whole, however deep it lies.
    if (!FindRecordDialog(font(), drive, folder, row, 255, file, std::numeric_limits<int>::max())) return;
    SetFolder(folder);
    SelectFile(file);
    // Replaces the first row, which reading the file has selected.
    if (!ChosenFile.empty() && row >= 0 && row < ListBox1->count()) ListBox1->setCurrentRow(row);
    Timer1Timer();
    // The list gets the focus and the pointer glides onto it.
    ListBox1->setFocus();
    GlideCursorToControl(nullptr, ListBox1);
}

void TDATA_DLG::BitBtn9Click()
{
    std::vector<TChartBaseRecord> charts;
    SelectStandardCharts(charts);
    // An empty choice keeps the present list.
    if (!charts.empty()) TakeStandardCharts(std::move(charts));
}

void TDATA_DLG::BitBtn12Click()
{
    RunChartConverter(this);
    FillFolderLists(); // a data base written there shows up
    // Marks the chosen file again in the refilled list; its records are not read anew.
    if (!ChosenFile.empty()) {
        const auto found = FileListBox1->findItems(ToUnicode(ChosenFile), Qt::MatchExactly);
        if (!found.isEmpty()) FileListBox1->setCurrentItem(found.front());
    }
}

// Moves the selection while the user types. The names are taken in the order of Records, so the
// row found is also the row in ListBox1; without a match the selection stays.
void TDATA_DLG::MaskEdit1Change()
{
    std::vector<std::string> names;
    for (const TChartBaseRecord& r : Records)
        names.push_back(r.Name);
    const int row = FindRowByPrefix(names, FromUnicode(MaskEdit1->text()));
    if (row >= 0) ListBox1->setCurrentRow(row);
}

// Writes the names now listed to Headers.txt in the program folder, in the form HeadersLines gives
// them and with CR LF after each line. Each run replaces the file.
void TDATA_DLG::SpeedButton2Click()
{
    std::vector<std::string> rows;
    for (int i = 0; i < ListBox1->count(); ++i)
        rows.push_back(FromUnicode(ListBox1->item(i)->text()));
    std::string data;
    for (const std::string& line : HeadersLines(rows))
        data += line + "\r\n";
    try {
        platform::SaveFileAtomically(platform::ProgramFolder() / "Headers.txt", data);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

// Brings the buttons, the am and pm choice and the notes mark in line with the present state. It
// runs at each tick and is called directly where the change should show at once.
void TDATA_DLG::Timer1Timer()
{
    BitBtn1->setEnabled(ListBox1->currentRow() >= 0 && !Records.empty());
    BitBtn2->setEnabled(!ChosenFile.empty());
    // Standard charts cannot be deleted here: their rows do not stand for records of the chosen
    // file.
    BitBtnDelete->setEnabled(!ChosenFile.empty() && !fromStandard_);
    RadioButton_am->setEnabled(TwelveHour());
    RadioButton_pm->setEnabled(TwelveHour());
    std::error_code error;
    bool notes = false;
    // Errors count as no notes and are kept silent; a message would come up again at each tick.
    try {
        notes = fs::exists(NotesFile(), error);
    } catch (const platform::FileError&) {
    }
    Shape1->setVisible(notes && !options_.DateOnly);
}

// Closes the dialog only when the numbers and the date hold. The chart itself is written by
// EditChartData once the modal run has ended.
void TDATA_DLG::OKBtnClick()
{
    // A year or month out of its limits is named first; the dialog stays open for the correction.
    if (!CheckNumberInputs(this) || !TypedDateIsReal()) return;
    // The am/pm choice is kept for the next dialog, whose constructor reads it. Cancel leaves it
    // unchanged.
    TextOptions().AmPmDisplay = TwelveHour() ? 1 : 0;
    SetModalResult(platform::mrOk);
}

// Goes back to the folder, file and row of the last dialog, as far as they still exist. Each step
// that fails ends the restoring, with the earlier steps left in place.
void TDATA_DLG::RestoreLocation()
{
    // A blank drive means that no location has been remembered.
    if (D_Data_SaveDrive == ' ') return;
    const fs::path folder = RememberedFolder(D_Data_SaveDirectory);
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return;
    SetFolder(folder);
    if (D_Data_SaveFileN.empty()) return;
    SelectFile(D_Data_SaveFileN);
    if (ChosenFile.empty()) return;
    // The file may hold fewer charts than before; then the first row, selected by reading it,
    // stays.
    if (D_Data_ListBox1ItemIndex >= 0 && D_Data_ListBox1ItemIndex < ListBox1->count())
        ListBox1->setCurrentRow(D_Data_ListBox1ItemIndex);
}

void TDATA_DLG::RememberLocation() const
{
    // Without a folder the location remembered earlier stays.
    if (Folder.empty()) return;
    // Any sign but a blank would do for RestoreLocation, which tests only for that.
    D_Data_SaveDrive = '/';
    D_Data_SaveDirectory = Folder.string();
    D_Data_SaveFileN = ChosenFile;
    D_Data_ListBox1ItemIndex = ListBox1->currentRow();
}

// Edits a chart in a modal dialog and returns true after OK. On any other ending Chart is left
// untouched.
bool EditChartData(TChartRecord& Chart, int, const std::string& Caption,
                   const TChartDataDialogOptions& Options)
{
    TDATA_DLG dialog(Options);
    dialog.setWindowTitle(ToUnicode(CaptionToToken(Caption)));
    dialog.ShowChart(Chart);
    // Set after the constructor has measured the dialog, so the first showEvent fits the height
    // again for this font.
    dialog.setFont(MainWindowQFont());
    if (Options.ShowDataBase && !Options.DateOnly) {
        try {
            // The program folder is the starting point; RestoreLocation replaces it when a
            // remembered folder still exists. If it cannot be found, the dialog opens without it.
            dialog.SetFolder(platform::ProgramFolder());
        } catch (const platform::FileError&) {
        }
        dialog.RestoreLocation();
    }
    // Sets the buttons before the dialog appears, not at the first tick.
    dialog.Timer1Timer();
    PlaceControlAtCursor(&dialog, true, true);
    const bool ok = platform::RunModal(dialog) == platform::mrOk;
    // The location is remembered after Cancel too, so it stands before the test of the result.
    if (Options.ShowDataBase && !Options.DateOnly) dialog.RememberLocation();
    if (!ok) return false;
    dialog.WriteChart(Chart);
    // Comes after WriteChart, when the chart already has its new values.
    if (OperatingBd()) SyncOperatingCharts();
    return true;
}

} // namespace qv
